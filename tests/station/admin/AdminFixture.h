#pragma once

#include <memory>

#include <QString>

#include "platform/db/Database.h"
#include "station/MainForm.h"
#include "station/StationProgram.h"
#include "tests/support/core/CoreFixtures.h"
#include "tests/support/ui/UiTest.h"

class QWidget;

namespace admintest {

// A station program that only names its station type; the administration
// windows need nothing else of it.
class TestProgram : public StationProgram {
public:
    QString stationType() const override { return "Cutting"; }
    bool checkClockedIn(MainForm&, bool) override { return true; }
    PunchWindow* createPunchWindow(MainForm&) override { return nullptr; }
};

// A station database with employees E1 "Adams, Ann" (pay group 1, phone,
// social security number), E2 "Baker, Bob" (pay group 2) and E3 "Cole, Cy"
// (inactive), and the work descriptions "Cut panels" and "Sew O'Hara's
// order"; the main window of a station in administrative login; scripted
// dialogs that fail the test when something unscripted shows.
class AdminTest : public coretest::CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, shown and active (its menus are not wired here).
    MainForm& mainForm();

    long long count(const QString& sqlFromWhere, const db::Params& params = {});
    // A single value read from the file.
    db::Value value(const QString& sql, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});

    std::unique_ptr<coretest::TestDatabase> database;
    std::unique_ptr<uitest::TestDialogs> dialogs;
    TestProgram program;
    std::unique_ptr<MainForm> main;
};

// Leaving a box as the user does by Tab.
void leave(QWidget& box);
// Lets queued handlers (a window's activation) and deferred deletes run.
void settle();

}  // namespace admintest
