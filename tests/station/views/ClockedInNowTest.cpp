/*
 * Tests the view of employees clocked in now. Five parallel lists (name, station type, station,
 * time, job) show the open punches of known employees, and a Log Out button clears a whole group
 * of punches after a supervisor password and a confirmation. The fixture opens the view from its
 * menu item, finds its lists by name, seeds a group of punches with near neighbours, and counts
 * uncleared punches and written Clock Out rows. Dialog expectations are queued in the order the
 * view raises them: password first, then the question, then any message.
 */
#include <QAction>
#include <QDateTime>
#include <QListWidget>
#include <QMdiSubWindow>

#include "ViewsFixture.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "station/views/FrmNow.h"

namespace viewstest {
namespace {

// The confirmation asked before clocking out. Tests answer it Yes or No, or never reach it.
const QString kConfirmQuestion = "Are you sure you wish to clock them out?";

class ClockedInNow : public ViewsTest {
protected:
    // Returns nullptr when the view closed itself while loading, as when nobody is clocked in.
    station::FrmNow* openView() {
        menuItem("menProgNow")->trigger();
        return child<station::FrmNow>();
    }
    QListWidget& list(const QString& name) {
        return *support::find<QListWidget>(*child<station::FrmNow>(), name);
    }
    // Two employees on J100 in the same second at two stations, and punches
    // that differ from them in type, job or second.
    void addGroupAndNeighbours() {
        addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 08:00:00");
        addOpenPunch("E2", "J100", 2, "Cutting", "2026-01-05 08:00:00");
        addOpenPunch("E4", "J100", 1, "Packaging", "2026-01-05 08:00:00");
        addOpenPunch("E4", "J200", 1, "Cutting", "2026-01-05 08:00:00");
        // Same employee, job and type as the first punch but one second later, so it lies outside
        // the group that Log Out clears.
        addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 08:00:01");
    }
    long long openCount() {
        // FCLEARED is bound as a boolean parameter rather than written as a literal.
        return count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)});
    }
    long long clockOuts() { return count("PUNCHES WHERE FINOUT = 'Clock Out'"); }
};

TEST_F(ClockedInNow, NobodyClockedInShowsItsMessageAndCloses) {
    startMain();
    QAction* item = menuItem("menProgNow");
    // With no open punches the message is shown, no view stays open and the menu item remains
    // enabled.
    dialogs->expectMessage("There are no employees clocked in now.");
    item->trigger();
    settle();
    EXPECT_EQ(child<station::FrmNow>(), nullptr);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ClockedInNow, ListsEveryOpenPunchOfKnownEmployeesByName) {
    startMain();
    // Listed although it is from an earlier day and of another type, because it is still open.
    // E9's punch is dropped for lack of an EMPLOY row, and E4's cleared punch is not shown.
    addOpenPunch("E2", "J100", 2, "Packaging", "2026-01-04 07:00:00");  // another day, type
    addOpenPunch("E1", "J200", 1, "Cutting", "2026-01-05 14:30:05");
    addOpenPunch("E9", "J100", 1, "Cutting", "2026-01-05 09:00:00");  // no such employee
    addPunch("E4", "J100", "Clock In", "2026-01-05 06:00:00", true);
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Employees Clocked in Now");
    EXPECT_FALSE(menuItem("menProgNow")->isEnabled());

    // Rows run newest time first (14:30:05 before the previous day's 07:00). Times use
    // month/day/year with a 12-hour clock.
    EXPECT_EQ(texts(list("LstNow")), QStringList({"Adams, Ann", "Baker, Bob"}));
    EXPECT_EQ(texts(list("List1")), QStringList({"Cutting", "Packaging"}));
    EXPECT_EQ(texts(list("List2")), QStringList({"1", "2"}));
    EXPECT_EQ(texts(list("List3")),
              QStringList({"01/05/2026 02:30:05 PM", "01/04/2026 07:00:00 AM"}));
    EXPECT_EQ(texts(list("List4")), QStringList({"J200", "J100"}));

    // A click in one list selects the same row in all five.
    list("List3").setCurrentRow(1);
    for (const char* name : {"LstNow", "List1", "List2", "List3", "List4"})
        EXPECT_EQ(list(name).currentRow(), 1) << name;

    // The punch window is restored to normal size here so that the later check shows closing the
    // view maximizes it again.
    auto* punchFrame = qobject_cast<QMdiSubWindow*>(punchin().parentWidget());
    ASSERT_NE(punchFrame, nullptr);
    punchFrame->showNormal();
    ASSERT_TRUE(support::click(*view, "CmdClose"));
    settle();
    EXPECT_EQ(child<station::FrmNow>(), nullptr);
    EXPECT_TRUE(menuItem("menProgNow")->isEnabled());
    EXPECT_TRUE(punchFrame->isMaximized());
}

TEST_F(ClockedInNow, LogOutClearsEveryPunchOfThatTypeJobAndSecond) {
    startMain();
    addGroupAndNeighbours();
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    // Choosing the name selects the same row in the other lists, so the station list shows 2 for
    // that employee.
    ASSERT_TRUE(support::choose(*view, "LstNow", "Baker, Bob"));
    EXPECT_EQ(list("List2").currentItem()->text(), "2");

    expectSupervisorPassword();
    dialogs->expectMessage(kConfirmQuestion, ui::Answer::Yes);
    // One-second margins on both sides bracket the FTIME written for each Clock Out.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(support::click(*view, "cmdout"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // Only the two punches of the group are cleared.
    EXPECT_EQ(openCount(), 3);
    // The group is matched on FTIME, FJOB and FSTATIONTYPE only: the two punches are at stations 1
    // and 2 yet both are cleared. That leaves 3 of the 5 seeded punches open.
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ? AND FTIME = '2026-01-05 08:00:00' AND FJOB = "
                    "'J100' AND FSTATIONTYPE = 'Cutting'",
                    {db::Value::fromBool(true)}),
              2);
    db::Recordset rs =
        mainDb.openRecordset("SELECT * FROM PUNCHES WHERE FINOUT = 'Clock Out' ORDER BY FEMPLOYEE",
                             db::RecordsetType::Snapshot);
    QStringList employees;
    for (; !rs.eof(); rs.moveNext()) {
        employees << rs.field("FEMPLOYEE").toString();
        EXPECT_EQ(rs.field("FJOB").toString(), "J100");
        EXPECT_TRUE(rs.field("FAUTOLOG").toBool());
        EXPECT_EQ(rs.field("FJOBBABBLE").toString(), "Autolog");
        EXPECT_EQ(rs.field("FSTATION").toLong(), 2);  // the selected row's station
        EXPECT_EQ(rs.field("FSTATIONTYPE").toString(), "Cutting");
        EXPECT_EQ(rs.field("FAITEMS").toLong(), 0);
        EXPECT_TRUE(rs.field("FCLEARED").toBool());
        // Compared with an explicit false value, so a NULL here would fail.
        EXPECT_EQ(rs.field("FSUPERVISOR"), db::Value::fromBool(false));
        EXPECT_TRUE(rs.field("FBITEMS").isNull());
        const QDateTime written = rs.field("FTIME").toDateTime();
        EXPECT_TRUE(written >= before && written <= after);
    }
    rs.close();
    EXPECT_EQ(employees, QStringList({"E1", "E2"}));
    // The lists are re-read after Log Out: 5 seeded punches minus the 2 cleared.
    EXPECT_EQ(list("LstNow").count(), 3);  // refreshed
}

TEST_F(ClockedInNow, CancelNoAndNoSelectionChangeNothing) {
    startMain();
    addGroupAndNeighbours();
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    // A punch made after the load shows whether the view was refreshed.
    addOpenPunch("E2", "J200", 3, "Assembly", "2026-01-05 10:00:00");

    // Cancel at the password: nothing changes and the lists stay as they were.
    ASSERT_TRUE(support::choose(*view, "LstNow", "Baker, Bob"));
    // Cancelling the password ends Log Out before the question. The list still shows 5 rows
    // although 6 punches are open, so no refresh happened.
    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbCancel"); });
    ASSERT_TRUE(support::click(*view, "cmdout"));
    EXPECT_EQ(openCount(), 6);
    EXPECT_EQ(list("LstNow").count(), 5);

    // No at the question: nothing changes, the view is refreshed.
    expectSupervisorPassword();
    // Answering No writes nothing but refreshes the view, which now shows the sixth punch.
    dialogs->expectMessage(kConfirmQuestion, ui::Answer::No);
    ASSERT_TRUE(support::click(*view, "cmdout"));
    EXPECT_EQ(openCount(), 6);
    EXPECT_EQ(clockOuts(), 0);
    EXPECT_EQ(list("LstNow").count(), 6);

    // No row selected: the password, no question, a refresh.
    addOpenPunch("E2", "J300", 3, "Assembly", "2026-01-05 11:00:00");
    // The refresh left no row selected. Log Out still asks for the password, skips the question
    // and refreshes to 7.
    EXPECT_EQ(list("LstNow").currentRow(), -1);
    expectSupervisorPassword();
    ASSERT_TRUE(support::click(*view, "cmdout"));
    EXPECT_EQ(openCount(), 7);
    EXPECT_EQ(clockOuts(), 0);
    EXPECT_EQ(list("LstNow").count(), 7);
}

// The lists getting the focus at opening choose nobody: Log Out then acts
// on no row until the user picks one.
TEST_F(ClockedInNow, NoRowIsSelectedAtOpeningEvenWithTheFocus) {
    startMain();
    addGroupAndNeighbours();
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    // Both focus reasons are tried. Moving the focus between two lists must not select a row in
    // any of the five.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason}) {
        list("List1").setFocus(reason);
        list("LstNow").setFocus(reason);
        for (const char* name : {"LstNow", "List1", "List2", "List3", "List4"})
            EXPECT_TRUE(list(name).selectedItems().isEmpty()) << name;
    }
    expectSupervisorPassword();
    ASSERT_TRUE(support::click(*view, "cmdout"));
    // Log Out with no chosen row leaves all 5 punches open and writes no Clock Out.
    EXPECT_EQ(openCount(), 5);
    EXPECT_EQ(clockOuts(), 0);
}

TEST_F(ClockedInNow, AFailedRowRollsBackTheWholeLogOut) {
    startMain();
    addGroupAndNeighbours();
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    addOpenPunch("E2", "J200", 3, "Assembly", "2026-01-05 10:00:00");

    // Another workspace holds E2's punch of the group; E1's comes first.
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(database->path());
    db::Recordset held = otherDb.openRecordset(
        "SELECT FEMPLOYEE, FCLEARED FROM PUNCHES WHERE FEMPLOYEE = ? AND FJOB = ? AND "
        "FSTATIONTYPE = ?",
        db::RecordsetType::Dynaset, {db::Value("E2"), db::Value("J100"), db::Value("Cutting")});
    // Starting an edit holds E2's group row from a second workspace. E1's row is handled first, so
    // the failure comes part-way through the group.
    held.edit();

    ASSERT_TRUE(support::choose(*view, "LstNow", "Baker, Bob"));
    expectSupervisorPassword();
    dialogs->expectMessage(kConfirmQuestion, ui::Answer::Yes);
    dialogs->expectMessage(
        "The employee was unable to be clocked out.\rThey will need to be clocked out manually.");
    ASSERT_TRUE(support::click(*view, "cmdout"));
    // The held row is released only after the click returns, so the failure happens during Log
    // Out.
    held.cancelUpdate();
    held.close();
    other.close();

    // E1's clearing and Clock Out were undone along with the rest: all 6 punches are open and no
    // Clock Out exists.
    EXPECT_EQ(openCount(), 6);
    EXPECT_EQ(clockOuts(), 0);
    EXPECT_EQ(list("LstNow").count(), 5);  // not refreshed
}

TEST_F(ClockedInNow, LoggingOutTheLastPunchesClosesTheView) {
    startMain();
    addOpenPunch("E2", "J100", 2, "Packaging", "2026-01-05 08:00:00");
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    // Choosing by job in List4 selects the row just as choosing a name does.
    ASSERT_TRUE(support::choose(*view, "List4", "J100"));
    expectSupervisorPassword();
    dialogs->expectMessage(kConfirmQuestion, ui::Answer::Yes);
    // Once the last open punch is cleared, this message is shown and the view closes, re-enabling
    // its menu item.
    dialogs->expectMessage("Since the last refresh all employees have clocked out");
    ASSERT_TRUE(support::click(*view, "cmdout"));
    settle();
    EXPECT_EQ(child<station::FrmNow>(), nullptr);
    EXPECT_TRUE(menuItem("menProgNow")->isEnabled());
    EXPECT_EQ(openCount(), 0);
    // The Clock Out row carries the chosen row's station and station type.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FSTATION = 2 AND FSTATIONTYPE = "
                    "'Packaging'"),
              1);
}

TEST_F(ClockedInNow, ShowCurrentStationTypeFiltersOrFallsBackToAll) {
    startMain();
    addOpenPunch("E2", "J100", 2, "Packaging", "2026-01-05 08:00:00");
    addOpenPunch("E4", "J200", 1, "Assembly", "2026-01-05 08:00:00");
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);

    // No open punch has this station's type, so the message is shown and both rows stay listed.
    // The refresh button then reads "Show All".
    dialogs->expectMessage("There are no employees clocked in at the current station type");
    ASSERT_TRUE(support::click(*view, "cmdcurrent"));
    EXPECT_EQ(texts(list("LstNow")), QStringList({"Baker, Bob", "Dunn, Dora"}));
    EXPECT_EQ(support::textOf(*view, "cmdRefresh"), "Show All");

    // A Cutting punch gives the filter a match, and only that row is listed.
    addOpenPunch("E1", "J100", 3, "Cutting", "2026-01-05 09:00:00");
    ASSERT_TRUE(support::click(*view, "cmdcurrent"));
    EXPECT_EQ(texts(list("LstNow")), QStringList({"Adams, Ann"}));
    EXPECT_EQ(texts(list("List1")), QStringList({"Cutting"}));

    // The refresh button lists all 3 open punches and keeps its "Show All" caption.
    ASSERT_TRUE(support::click(*view, "cmdRefresh"));
    EXPECT_EQ(list("LstNow").count(), 3);
    EXPECT_EQ(support::textOf(*view, "cmdRefresh"), "Show All");
}

TEST_F(ClockedInNow, AnAdministratorLogsOutWithoutThePassword) {
    startMain();
    // The administrator login is accepted with an empty password, and no punch window is open
    // afterwards.
    dialogs->expectModal("FrmAdminPass", [](QWidget& w) {
        support::setText(w, "TxtPass", "");
        support::click(w, "CmbOk");
    });
    main->adminLogin();
    settle();
    ASSERT_TRUE(main->adminLoggedIn());
    ASSERT_EQ(main->punchWindow(), nullptr);

    addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 08:00:00");
    addOpenPunch("E2", "J200", 1, "Cutting", "2026-01-05 08:00:00");
    station::FrmNow* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(support::choose(*view, "LstNow", "Adams, Ann"));
    // No password expectation is queued: an administrator goes straight to the question, and only
    // the chosen employee's punch is cleared.
    dialogs->expectMessage(kConfirmQuestion, ui::Answer::Yes);
    ASSERT_TRUE(support::click(*view, "cmdout"));
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(main->adminLoggedIn());

    ASSERT_TRUE(support::click(*child<station::FrmNow>(), "CmdClose"));
    settle();
    // Closing the view while logged in as administrator does not bring back a punch window.
    EXPECT_EQ(main->punchWindow(), nullptr);
    EXPECT_TRUE(menuItem("menProgNow")->isEnabled());
}

}  // namespace
}  // namespace viewstest
