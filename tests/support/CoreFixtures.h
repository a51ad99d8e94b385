#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/ChildHost.h"
#include "core/HostWindow.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestDatabase.h"

// Fixtures for tests of core/ and of every window built on it.
namespace support {

// The production schema, made by the system's own database builder.
MakeDatabase productionSchema();

// Makes the file the process's database: databasePath and openDatabase().
void openAsMain(const TestDatabase& database);

// A file with the given tables, each with the production definition's fields
// when the name matches one (letter case ignored), else a single text field.
// Returns the path.
QString makeFileWithTables(const QString& path, const QStringList& names);
// The names of the production tables, as the database builder spells them.
QStringList productionNames();

// Sets the process-wide values back to their defaults, closes mainDb and the
// default workspace and closes the splash.
void resetProcessValues();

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

// A host for child windows without a program's main window: a shown main
// window with a workspace, for tests of one child window.
class TestChildHost : public ChildHost {
public:
    TestChildHost();
    QMdiArea* workspace() override { return m_workspace; }
    QWidget* hostWidget() override { return &m_window; }

private:
    QMainWindow m_window;
    QMdiArea* m_workspace;
};

// Test base: settings sandbox, dialogs that fail the test when unscripted,
// the test clock, and the process values reset before and after each test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<SettingsSandbox> sandbox;
    std::unique_ptr<TestClock> clock;
};

}  // namespace support
