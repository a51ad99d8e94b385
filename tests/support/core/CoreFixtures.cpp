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

SettingsSandbox::SettingsSandbox()
    : m_oldHome(qgetenv("HOME")),
      m_oldXdg(qgetenv("XDG_CONFIG_HOME")),
      m_hadHome(qEnvironmentVariableIsSet("HOME")),
      m_hadXdg(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    QDir().mkpath(m_dir.file(".config"));
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configDir().toLocal8Bit());
    setSettingsKey("TWK");
}

SettingsSandbox::~SettingsSandbox() {
    if (m_hadHome)
        qputenv("HOME", m_oldHome);
    else
        qunsetenv("HOME");
    if (m_hadXdg)
        qputenv("XDG_CONFIG_HOME", m_oldXdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString SettingsSandbox::configDir() const { return m_dir.file(".config"); }
QString SettingsSandbox::settingsFile() const { return configDir() + "/MBK/registry.ini"; }
QString SettingsSandbox::oldSettingsFile() const { return configDir() + "/MBK/oldsettings.ini"; }
bool SettingsSandbox::settingsFileExists() const { return QFile::exists(settingsFile()); }

TestDatabase::TestDatabase(const std::vector<SeedRow>& seed, const QString& fileName)
    : m_path(m_dir.file(fileName)) {
    if (!createDatabase(m_path)) ADD_FAILURE() << "could not create " << m_path.toStdString();
    for (const SeedRow& row : seed) execute(row.sql, row.params);
}

void TestDatabase::execute(const QString& sql, const db::Params& params) {
    db::Workspace workspace("Seed");
    db::Database database = workspace.openDatabase(m_path);
    database.execute(sql, params);
    database.close();
    workspace.close();
}

void TestDatabase::openAsMain() {
    databasePath = m_path;
    openDatabase();
}

void resetProcessValues() {
    closeSplash();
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
    if (&ui::clock() == this) ui::setClock(nullptr);
}

void FakeClock::idle(qint64 maxMs) {
    ui::doEvents();
    const qint64 step = maxMs > 0 ? maxMs : 1;
    m_now += step;
    m_idled += step;
}

void TestHost::showConfiguration() {
    ++configurationShown;
    if (configuration) configuration();
}

void CoreTest::SetUp() {
    uitest::failTestOnUnscriptedDialogs();
    ui::setClock(nullptr);
    resetProcessValues();
    sandbox = std::make_unique<SettingsSandbox>();
    clock = std::make_unique<FakeClock>();
}

void CoreTest::TearDown() {
    resetProcessValues();
    clock.reset();
    sandbox.reset();
}

}  // namespace coretest
