#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/HostWindow.h"
#include "platform/db/Database.h"
#include "platform/ui/Clock.h"
#include "tests/support/TempDir.h"
#include "tests/support/core/SettingsSandbox.h"

// Fixtures for tests of core/ and of every window built on it.
namespace coretest {

// A row to add to a fresh database: SQL with `?` parameters and their values.
struct SeedRow {
    QString sql;
    db::Params params;
};

// A fresh database file made by createDatabase in a temporary folder, with
// optional seed rows.
class TestDatabase {
public:
    explicit TestDatabase(const std::vector<SeedRow>& seed = {},
                          const QString& fileName = "plant.twk");
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }
    // Runs statements on the file in a workspace of its own.
    void execute(const QString& sql, const db::Params& params = {});
    // Makes it the process's database: databasePath and openDatabase().
    void openAsMain();

private:
    TempDir m_dir;
    QString m_path;
};

// A file with the given tables, each with the production definition's fields
// when the name matches one (letter case ignored), else a single text field.
// Returns the path.
QString makeFileWithTables(const QString& path, const QStringList& names);
// The names of the production tables, as the database builder spells them.
QStringList productionNames();

// Sets the process-wide values back to their defaults, closes mainDb and the
// default workspace and closes the splash.
void resetProcessValues();

// A monotonic clock that only moves when a wait lets events run (each idle
// step advances it by the time asked for), or when a test moves it. Installs
// itself while it lives.
class FakeClock : public ui::Clock {
public:
    explicit FakeClock(qint64 startMs = 1'000'000);
    ~FakeClock() override;
    qint64 nowMs() const override { return m_now; }
    void idle(qint64 maxMs) override;
    void advance(qint64 ms) { m_now += ms; }
    qint64 idledMs() const { return m_idled; }  // time that waits let pass

private:
    qint64 m_now;
    qint64 m_idled = 0;
};

// A main window for start-up tests: cancelAction, a widget that owns modal
// windows, and a configuration action the test supplies.
class TestHost : public HostWindow {
public:
    std::function<void()> configuration;  // called by showConfiguration
    int configurationShown = 0;
    QWidget* hostWidget() override { return &m_widget; }
    void showConfiguration() override;

private:
    QWidget m_widget;
};

// Test base: settings sandbox, dialogs that fail the test when unscripted,
// a fake clock, and the process values reset before and after each test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<SettingsSandbox> sandbox;
    std::unique_ptr<FakeClock> clock;
};

}  // namespace coretest
