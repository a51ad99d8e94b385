/*
 * Tests the station's employee and job history views against a handful of seeded punches. SetUp
 * adds four punches over two employees and two jobs, plus an INFO row for O'J1, and then starts
 * the main window. Each test first queues an answer for the chooser dialog through dialogs, then
 * calls openEmployeeHistory or openJobHistory. It then checks the view's title, the grid's
 * headings, widths, row order and cell texts. Last, it checks the close: the launching button is
 * enabled again and the punch window's frame is maximized again.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QMdiSubWindow>

#include "ViewsFixture.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "station/views/EmployeeHis.h"
#include "station/views/HistoryChoosers.h"
#include "station/views/JobHis.h"

namespace viewstest {
namespace {

// Begins with '|' so it joins straight onto the first column's heading; both views share these
// twelve headings and differ only in that first column.
const QString kHeadings =
    "|Firsts |Seconds |Clocks |Time/Date |Description |Bad Cuts |Missing Cuts |Machine Trouble "
    "|Bad Fabric |Station Number |Station Type |Supervisor";

class History : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // The single extra value goes to FSUPERVISOR; addPunch itself stores station 1 and station
        // type Cutting.
        addPunch("E1", "J100", "Clock In", "2026-01-05 08:00:00", true,
                 {db::Value::fromBool(false)}, "FSUPERVISOR");
        // The four values fill the four named fields in order. Grid row 2 shows them as "1,234"
        // Firsts, "Cut panels" Description, "True" Missing Cuts and "True" Supervisor.
        addPunch("E1", "J100", "Clock Out", "2026-01-05 16:30:00", true,
                 {db::Value::fromLong(1234), db::Value("Cut panels"), db::Value::fromBool(true),
                  db::Value::fromBool(true)},
                 "FAITEMS, FJOBBABBLE, FTROUBLE2, FSUPERVISOR");
        // An open punch at another station type, without a station number.
        execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATIONTYPE, FCLEARED, FAITEMS, "
            "FBITEMS) VALUES ('E1', 'O''J1', 'Clock In', '2026-01-06 07:00:00', 'Packaging', 0, "
            "5, 2)");
        // Neither extra values nor extra fields, so E2's Firsts stay null and show as "" in the
        // job history.
        addPunch("E2", "O'J1", "Clock In", "2026-01-04 09:15:00", true);
        // The job number's quote is doubled inside the SQL literal; the stored number is O'J1.
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FFINISH) VALUES ('O''J1', 'a', 'INV1', 0)");
        startMain();
    }
    // Double-clicks `entry` in the chooser `name` when it is shown.
    void expectChoice(const QString& name, const QString& entry) {
        // The handler runs later, when the modal named `name` opens, so `entry` is captured by
        // value.
        dialogs->expectModal(name, [entry](QWidget& w) {
            doubleClick(*support::find<QListWidget>(w, "List1"), entry);
        });
    }
};

TEST_F(History, EmployeeHistoryListsNewestFirstInItsColumns) {
    QAbstractButton* button = punchButton("CmdEmphis");
    // The chooser entry is composed from the display name and the id, and the view reads the id
    // back out of it.
    expectChoice("EmployeeList", support::entry("Adams, Ann", "E1"));
    station::openEmployeeHistory(*main, button, employeeEntries());
    auto* view = child<station::EmployeeHis>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->employee, "E1");
    EXPECT_EQ(view->windowTitle(), "Employee History - E1");
    // The launching button stays disabled while its view is open.
    EXPECT_FALSE(button->isEnabled());

    const ui::Grid& grid = *support::find<ui::Grid>(*view, "MSFlexGrid1");
    // Every column but the two count columns carries the '<' alignment mark in the format string.
    EXPECT_EQ(grid.formatString(),
              "<Job Number|Firsts |Seconds |<Clocks |<Time/Date |<Description |<Bad Cuts |<Missing "
              "Cuts |<Machine Trouble |<Bad Fabric |<Station Number |<Station Type |<Supervisor");
    EXPECT_EQ(gridRow(grid, 0).join('|'), "Job Number" + kHeadings);
    // Widths in twips, one per column, each converted to pixels with the same twipsToPixels the
    // view would use.
    const int widths[] = {1000, 800,  800,  1200, 2000, 10000, 1200,
                          1200, 1500, 1200, 1200, 2000, 1200};
    for (int col = 0; col < 13; ++col)
        EXPECT_EQ(grid.columnWidth(col), ui::twipsToPixels(widths[col])) << col;

    // One heading row plus E1's three punches, newest first: the open Packaging punch on the 6th,
    // then 16:30 and 08:00 on the 5th.
    ASSERT_EQ(grid.rows(), 4);
    // The raw INSERT set no station number, so it shows as " 0". Unset flags, the supervisor among
    // them, read "False". The missing description is "".
    EXPECT_EQ(gridRow(grid, 1),
              QStringList({"O'J1", "5", "2", "Clock In", "01/06/2026 07:00:00 AM", "", "False",
                           "False", "False", "False", " 0", "Packaging", "False"}));
    // FBITEMS was never set, so Seconds is empty. FSTATION 1 becomes " 1", and 16:30 shows as
    // 04:30:00 PM in the en_US locale.
    EXPECT_EQ(gridRow(grid, 2),
              QStringList({"J100", "1,234", "", "Clock Out", "01/05/2026 04:30:00 PM", "Cut panels",
                           "False", "True", "False", "False", " 1", "Cutting", "True"}));
    EXPECT_EQ(gridRow(grid, 3)[0], "J100");
    EXPECT_EQ(gridRow(grid, 3)[4], "01/05/2026 08:00:00 AM");

    auto* punchFrame = qobject_cast<QMdiSubWindow*>(punchin().parentWidget());
    // Unmaximizes the punch frame so that the close can be seen to maximize it again.
    punchFrame->showNormal();
    ASSERT_TRUE(support::click(*view, "CmbClose"));
    settle();
    // settle delivers the deferred delete, so the closed view no longer shows up in findChild.
    EXPECT_EQ(child<station::EmployeeHis>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(punchFrame->isMaximized());
}

TEST_F(History, EmployeesWithoutPunchesGetTheMessage) {
    QAbstractButton* button = punchButton("CmdEmphis");
    // An entry shorter than 61 characters gives an empty id, which finds nothing.
    for (const QString& entry : {support::entry("Dunn, Dora", "E4"), QString("Dunn, Dora")}) {
        expectChoice("EmployeeList", entry);
        dialogs->expectMessage("No records are available for the selected employee!");
        // The bare name is appended so that the chooser offers it as an entry that can be
        // double-clicked.
        station::openEmployeeHistory(*main, button, employeeEntries() << "Dunn, Dora");
        settle();
        EXPECT_EQ(child<station::EmployeeHis>(), nullptr);
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST_F(History, JobHistoryThroughTheJobChooser) {
    QAbstractButton* button = punchButton("CmdJobhis");
    QStringList offered;
    // offered is captured by reference and filled before the choice is made, because the handler
    // runs while the modal dialog is open.
    dialogs->expectModal("JobList", [&offered](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Select Job");
        auto* list = support::find<QListWidget>(w, "List1");
        offered = texts(*list);
        doubleClick(*list, "O'J1");
    });
    // {"J200"} is the station's own list; it is appended after the distinct jobs, which is why
    // J200 appears twice.
    station::openJobHistory(*main, button, {"J200"});
    // Every job once, however many splits; a station's own list appended.
    EXPECT_EQ(offered, QStringList({"J100", "J200", "J300", "J400", "O'J1", "J200"}));

    auto* view = child<station::JobHis>();
    ASSERT_NE(view, nullptr);
    // Unlike the employee title, there is no space after the hyphen.
    EXPECT_EQ(view->windowTitle(), "Job History -O'J1");
    const ui::Grid& grid = *support::find<ui::Grid>(*view, "MSFlexGrid1");
    // "Employee " keeps its trailing space before kHeadings' leading '|'.
    EXPECT_EQ(gridRow(grid, 0).join('|'), "Employee " + kHeadings);
    EXPECT_EQ(grid.columnWidth(0), ui::twipsToPixels(1500));
    // O'J1 has two punches: E1's on the 6th sorts before E2's on the 4th.
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(gridRow(grid, 1)[0], "E1");
    EXPECT_EQ(gridRow(grid, 2)[0], "E2");
    EXPECT_EQ(gridRow(grid, 2)[1], "");  // no firsts recorded

    // The close box of its frame closes it the same way.
    auto* punchFrame = qobject_cast<QMdiSubWindow*>(punchin().parentWidget());
    punchFrame->showNormal();
    auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Closing the MDI frame itself must end the view just as the view's own close button does.
    frame->close();
    settle();
    EXPECT_EQ(child<station::JobHis>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(punchFrame->isMaximized());
}

TEST_F(History, JobsWithoutPunchesAndChoosersLeftWithoutChoice) {
    QAbstractButton* button = punchButton("CmdJobhis");
    // J300 has no punches, so choosing it yields the message and no view.
    expectChoice("JobList", "J300");
    dialogs->expectMessage("No records are available for the selected job!");
    station::openJobHistory(*main, button);
    settle();
    EXPECT_EQ(child<station::JobHis>(), nullptr);
    EXPECT_TRUE(button->isEnabled());

    // Escape leaves the chooser without a choice; the button works again.
    dialogs->expectModal("JobList", [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    station::openJobHistory(*main, button);
    EXPECT_EQ(child<station::JobHis>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace viewstest
