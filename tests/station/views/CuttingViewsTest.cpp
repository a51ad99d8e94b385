/*
 * Tests the cutting history and material information views, each opened from a punch-window button
 * through a job chooser. SetUp seeds CUTS, INFO, MATIND and INVID rows before the main window
 * starts. expectJob queues a handler that double-clicks the job in the chooser, so each open
 * consumes one expectation. The grid checks cover header texts, column widths given in twips, row
 * order and number formatting. Non-negative numbers carry a leading space and always use a decimal
 * point.
 */
#include <QAbstractButton>
#include <QListWidget>
#include <QLocale>

#include "ViewsFixture.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "station/cutting/views/CutHis.h"
#include "station/cutting/views/CutInfo.h"
#include "station/cutting/views/CuttingViews.h"

namespace viewstest {
namespace {

class CuttingViews : public ViewsTest {
protected:
    // The rows are inserted before startMain, so they exist when the punch window and its buttons
    // are created.
    void SetUp() override {
        ViewsTest::SetUp();
        addCut("E1", "J100", "2026-01-05 08:00:00", db::Value::fromLong(1), "Denim", 2.5f, 12.25f,
               10, 25);
        // A correction row of the supervisor program, without a station.
        addCut("CUTMOD", "J100", "2026-01-06 09:00:00", db::Value::null(), "Lining", -1.5f, 0, 0,
               -3);
        addCut("E2", "J200", "2026-01-07 09:00:00", db::Value::fromLong(1), "Denim", 1, 1, 1, 1);
        // The job's apostrophe is doubled in the INFO insert below because that statement is built
        // as literal SQL.
        addCut("E2", "O'J1", "2026-01-07 10:00:00", db::Value::fromLong(4), "Thread", 1, 2, 3, 4);
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FFINISH) VALUES ('O''J1', 'a', 'INV1', 0)");
        execute("INSERT INTO MATIND (FMATERIAL, FINCHES) VALUES ('Denim', -1), ('Lining', 0)");
        execute(
            "UPDATE INVID SET FINCHES = 12.5, FQTY = 3, FCOLOR = 'Blue' WHERE FMATERIAL = 'Denim'");
        execute("UPDATE INVID SET FINCHES = 40 WHERE FMATERIAL = 'Lining'");
        startMain();
    }
    void addCut(const QString& employee, const QString& job, const QString& time,
                const db::Value& station, const QString& material, float unitPly, float inchPly,
                float totalPly, float totalUnits) {
        db::Date when;
        // The ISO text is parsed into a db::Date so FTIME is bound as a date rather than a string.
        db::Date::fromIso(time, when);
        execute(
            "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
            "FTOT_PLY, FTOT_UNITS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {db::Value(employee), db::Value(job), db::Value::fromDate(when), station,
             db::Value(material), db::Value::fromSingle(unitPly), db::Value::fromSingle(inchPly),
             db::Value::fromSingle(totalPly), db::Value::fromSingle(totalUnits)});
    }
    void expectJob(const QString& chooser, const QString& job) {
        // The chooser's title is checked, then the job is double-clicked in its List1 to pick it.
        dialogs->expectModal(chooser, [job](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), "Select Job");
            doubleClick(*support::find<QListWidget>(w, "List1"), job);
        });
    }
    const ui::Grid& grid(QWidget& view) { return *support::find<ui::Grid>(view, "MSFlexGrid1"); }
};

TEST_F(CuttingViews, CuttingHistoryShowsNumbersWithAPointInAnyLocale) {
    const struct {
        QLocale locale;
        const char* firstTime;
        const char* secondTime;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "01/06/2026 09:00:00 AM",
         "01/05/2026 08:00:00 AM"},
        {QLocale(QLocale::German, QLocale::Germany), "06.01.2026 09:00:00", "05.01.2026 08:00:00"},
    };
    QAbstractButton* button = punchButton("CmdCuttinghis");
    for (const auto& c : cases) {
        // Dates follow the default locale, while the numbers keep a point in both cases.
        QLocale::setDefault(c.locale);
        // Queued inside the loop because each open of the history consumes one chooser.
        expectJob("CutList", "J100");
        cutting::openCuttingHistory(*main, button);
        auto* view = child<cutting::CutHis>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), "Cutting History -J100");
        EXPECT_FALSE(button->isEnabled());
        const ui::Grid& g = grid(*view);
        EXPECT_EQ(gridRow(g, 0).join('|'),
                  "Employee |Time/Date |Station Number |Material |Unit/Ply |Inches/Ply |Total Ply "
                  "|Total Units");
        // Widths in twips, compared after conversion to pixels.
        const int widths[] = {1500, 1700, 1500, 2000, 800, 1000, 800, 800};
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(g.columnWidth(col), ui::twipsToPixels(widths[col])) << col;
        // A header plus the two J100 rows, newest first. The correction row's missing station
        // shows as " 0", and its negative values carry a minus sign instead of the space.
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(gridRow(g, 1),
                  QStringList({"CUTMOD", c.firstTime, " 0", "Lining", "-1.5", " 0", " 0", "-3"}));
        EXPECT_EQ(gridRow(g, 2),
                  QStringList({"E1", c.secondTime, " 1", "Denim", " 2.5", " 12.25", " 10", " 25"}));
        ASSERT_TRUE(support::click(*view, "CndClose"));
        settle();
        EXPECT_EQ(child<cutting::CutHis>(), nullptr);
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST_F(CuttingViews, CuttingHistoryOfAnApostropheJobAndOfAJobWithoutRecords) {
    QAbstractButton* button = punchButton("CmdCuttinghis");
    expectJob("CutList", "O'J1");
    cutting::openCuttingHistory(*main, button);
    auto* view = child<cutting::CutHis>();
    ASSERT_NE(view, nullptr);
    // Only the header and the single apostrophe-job row.
    ASSERT_EQ(grid(*view).rows(), 2);
    EXPECT_EQ(gridRow(grid(*view), 1)[3], "Thread");
    ASSERT_TRUE(support::click(*view, "CndClose"));
    settle();

    // J400 has no CUTS rows, so the message is shown, no view opens and the button is enabled
    // again.
    expectJob("CutList", "J400");
    dialogs->expectMessage("No records are available for the selected job!");
    cutting::openCuttingHistory(*main, button);
    settle();
    EXPECT_EQ(child<cutting::CutHis>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(CuttingViews, MaterialInformationListsTheItemsLinesOnce) {
    QAbstractButton* button = punchButton("CmdCuttinginfo");
    // J400 has two splits of INV1; Thread has no catalogue entry.
    expectJob("MatList", "J400");
    cutting::openMaterialInformation(*main, button);
    auto* view = child<cutting::CutInfo>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Cutting Information-J400");
    EXPECT_FALSE(button->isEnabled());
    const ui::Grid& g = grid(*view);
    // The grid's format string left-aligns all four columns.
    EXPECT_EQ(g.formatString(), "<Material |<Inches |<Quantity |<Color");
    EXPECT_EQ(gridRow(g, 0), QStringList({"Material", "Inches", "Quantity", "Color"}));
    const int widths[] = {2000, 800, 800, 1200};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(g.columnWidth(col), ui::twipsToPixels(widths[col])) << col;
    ASSERT_EQ(g.rows(), 3);
    // Denim shows the INVID inches, quantity and colour. Lining shows empty inches and colour with
    // quantity " 0".
    EXPECT_EQ(gridRow(g, 1), QStringList({"Denim", "12.5", " 3", "Blue"}));
    EXPECT_EQ(gridRow(g, 2), QStringList({"Lining", "", " 0", ""}));
    ASSERT_TRUE(support::click(*view, "CndClose"));
    settle();
    EXPECT_TRUE(button->isEnabled());

    // The item of J200 has no materials.
    expectJob("MatList", "J200");
    dialogs->expectMessage("No records are available for the selected job!");
    cutting::openMaterialInformation(*main, button);
    settle();
    EXPECT_EQ(child<cutting::CutInfo>(), nullptr);
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace viewstest
