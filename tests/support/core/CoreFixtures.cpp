/*
 * Builds and restores the process state that core tests rely on. TestDatabase makes a database
 * file in its own temporary folder and seeds it through short-lived workspaces. resetProcessValues
 * puts the process-wide globals back to their defaults. FakeClock takes the place of ui's clock
 * while it lives. CoreTest::SetUp and TearDown run these steps in a fixed order around each test.
 */
#include "tests/support/core/CoreFixtures.h"

#include <QDir>
#include <QFile>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Startup.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/ui/UiTest.h"

namespace coretest {

TestDatabase::TestDatabase(const std::vector<SeedRow>& seed, const QString& fileName)
    : m_path(m_dir.file(fileName)) {
    // A failed create is only a non-fatal failure, and the seed rows are still attempted.
    if (!createDatabase(m_path)) ADD_FAILURE() << "could not create " << m_path.toStdString();
    for (const SeedRow& row : seed) execute(row.sql, row.params);
}

void TestDatabase::execute(const QString& sql, const db::Params& params) {
    // Every call opens and closes its own workspace, so the file is not held open between
    // statements.
    db::Workspace workspace("Seed");
    db::Database database = workspace.openDatabase(m_path);
    database.execute(sql, params);
    database.close();
    workspace.close();
}

void TestDatabase::openAsMain() {
    // openDatabase works from the global databasePath, so the path has to be set first.
    databasePath = m_path;
    openDatabase();
}

QString makeFileWithTables(const QString& path, const QStringList& names) {
    db::Workspace workspace("Make");
    db::Database database = workspace.createDatabase(path);
    for (const QString& name : names) {
        db::TableDef table{name, {{"FX", db::FieldType::Text, 10, false}}};
        // A later matching definition overwrites an earlier one; with no match the table keeps the
        // FX placeholder field.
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
    // mainDb is closed before being replaced with an empty Database, and the default workspace is
    // closed before mainWorkspace is cleared.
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

FakeClock::FakeClock(qint64 startMs) : m_now(startMs) { ui::setClock(this); }

FakeClock::~FakeClock() {
    // Uninstalls only when this clock is still the installed one, so a clock installed later stays
    // in place.
    if (&ui::clock() == this) ui::setClock(nullptr);
}

void FakeClock::idle(qint64 maxMs) {
    ui::doEvents();
    // The step is at least 1 ms, so a wait loop that passes 0 or a negative maximum still sees
    // time move; for example, idle(0) advances both counters by 1.
    const qint64 step = maxMs > 0 ? maxMs : 1;
    m_now += step;
    m_idled += step;
}

void TestHost::showConfiguration() {
    ++configurationShown;
    // Every call is counted, even when the test set no callback.
    if (configuration) configuration();
}

void CoreTest::SetUp() {
    uitest::failTestOnUnscriptedDialogs();
    // Drops any clock a previous test left installed before the globals are reset.
    ui::setClock(nullptr);
    resetProcessValues();
    sandbox = std::make_unique<SettingsSandbox>();
    setSettingsKey("TWK");
    // The clock is made last; it installs itself, and TearDown destroys it after the reset.
    clock = std::make_unique<FakeClock>();
}

void CoreTest::TearDown() {
    resetProcessValues();
    clock.reset();
    sandbox.reset();
}

}  // namespace coretest
