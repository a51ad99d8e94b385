/*
 * Builds database files for tests and puts process-wide state back between tests. productionSchema
 * and makeFileWithTables write files, openAsMain makes one the process's database, and CoreTest
 * runs resetProcessValues before and after every test. TestHost and TestChildHost give start-up
 * and child-window tests a window to attach to.
 */
#include "tests/support/CoreFixtures.h"

#include <QMdiArea>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Startup.h"
#include "platform/db/Workspace.h"
#include "shared-windows/StartProgram.h"
#include "tests/support/UiTest.h"

namespace support {

MakeDatabase productionSchema() {
    return [](const QString& path) {
        if (!createDatabase(path)) ADD_FAILURE() << "could not create " << path.toStdString();
    };
}

void openAsMain(const TestDatabase& database) {
    databasePath = database.path();
    openDatabase();
}

QString makeFileWithTables(const QString& path, const QStringList& names) {
    db::Workspace workspace("Make");
    db::Database database = workspace.createDatabase(path);
    for (const QString& name : names) {
        db::TableDef table{name, {{"FX", db::FieldType::Text, 10, false}}};
        // A production table matching the name in any letter case replaces the placeholder's
        // single 10-wide text field FX with its own fields.
        for (const db::TableDef& def : productionTables())
            if (def.name.compare(name, Qt::CaseInsensitive) == 0) table.fields = def.fields;
        database.createTable(table);
    }
    database.close();
    workspace.close();
    return path;
}

QStringList productionNames() {
    QStringList names;
    for (const db::TableDef& def : productionTables()) names << def.name;
    return names;
}

void resetProcessValues() {
    closeSplash();
    // mainDb is closed before it is replaced, and the default workspace is closed before the main
    // workspace is reset.
    if (mainDb.isOpen()) mainDb.close();
    mainDb = db::Database();
    db::Workspace::defaultWorkspace().close();
    mainWorkspace = db::Workspace();
    databasePath.clear();
    companyName = "Company Name";
    dayLength = 7.5f;
    firstWeekDay = 1;
    firstMonthDay = 1;
    laborPerMinute = db::Currency{1660};
    stationNumber = 1;
    settingsAppKey = "TWK";
}

void TestHost::showConfiguration() {
    // The count rises even when no configuration action is set.
    ++configurationShown;
    if (configuration) configuration();
}

TestChildHost::TestChildHost() : m_workspace(new QMdiArea) {
    m_window.setCentralWidget(m_workspace);
    m_window.resize(800, 600);
    m_window.show();
}

void CoreTest::SetUp() {
    failTestOnUnscriptedDialogs();
    ui::setClock(nullptr);
    // Values are reset before the settings sandbox and key are set up, and reset again in TearDown
    // before the clock and sandbox are destroyed.
    resetProcessValues();
    sandbox = std::make_unique<SettingsSandbox>();
    setSettingsKey("TWK");
    clock = std::make_unique<TestClock>();
}

void CoreTest::TearDown() {
    resetProcessValues();
    clock.reset();
    sandbox.reset();
}

}  // namespace support
