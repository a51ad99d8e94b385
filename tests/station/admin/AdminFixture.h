#pragma once

#include <memory>

#include <QString>

#include "platform/db/Database.h"
#include "station/StationMainForm.h"
#include "station/StationProgram.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

class QWidget;

namespace admintest {

// A station program that only names its station type; the administration
// windows need nothing else of it.
class TestProgram : public station::StationProgram {
public:
    QString stationType() const override { return "Cutting"; }
    bool checkClockedIn(station::StationHost&, bool) override { return true; }
    station::PunchWindow* createPunchWindow(station::StationHost&) override { return nullptr; }
};

// A station database with employees E1 "Adams, Ann" (pay group 1, phone,
// social security number), E2 "Baker, Bob" (pay group 2) and E3 "Cole, Cy"
// (inactive), and the work descriptions "Cut panels" and "Sew O'Hara's
// order"; the main window of a station in administrative login; scripted
// dialogs that fail the test when something unscripted shows.
class AdminTest : public support::CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, shown and active.
    station::StationMainForm& mainForm();
    // Opens an administration window in the main window's workspace as its
    // menu item `menuItem` does.
    void openChild(QWidget* window, const char* menuItem);

    long long count(const QString& sqlFromWhere, const db::Params& params = {});
    // A single value read from the file.
    db::Value value(const QString& sql, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});

    std::unique_ptr<support::TestDatabase> database;
    std::unique_ptr<support::TestDialogs> dialogs;
    TestProgram program;
    std::unique_ptr<station::StationMainForm> main;
};

using support::leave;
// Lets queued handlers (a window's activation) and deferred deletes run.
void settle();

}  // namespace admintest
