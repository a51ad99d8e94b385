/*
 * Checks the cut history report for one job, printed both on a recording surface and in the
 * preview window. Each test adds cut records through the fixture and runs CutHistoryRep. It then
 * reads the recorded texts in order, with their positions, fonts and bold-underline marks, or the
 * window's page table and shown pages. Material group headings are found by being bold and
 * underlined. Rows are located as runs of seven texts after a heading. The progress and dialog
 * doubles record the calls the report makes, so tests can compare their exact sequence.
 */
#include <gtest/gtest.h>

#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/OneJobFixture.h"
#include "tests/support/PdfProbe.h"

namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::CutHistoryRep;
using supervisor::FrmReport;

// The exact text the dialog double must receive when no cut of the job can be printed.
const QString kNoHistory = "There is no history of cuts for that Job Number.";
// Each printed row is seven texts in a row, so row i of a group starts kRowItems * i texts after
// its heading.
constexpr int kRowItems = 7;

class CutHistoryRepTest : public OneJobFixture {
protected:
    // Runs the report into the preview and returns the window FrmReport::loaded() then gives,
    // which callers check for null before use.
    FrmReport* preview(const QString& job = "J100") {
        EXPECT_TRUE(CutHistoryRep(toPreview(), job));
        return FrmReport::loaded();
    }
    // The headings of material groups: bold, underlined texts.
    static QStringList headings(const std::vector<Recorded>& log, int page = 0) {
        QStringList found;
        // Page 0 takes headings from every page; otherwise an entry matches by its page, and
        // entries recorded with page 0 match by their drawing number instead.
        for (const Recorded& e : log)
            if (e.kind == Recorded::Kind::Text && e.bold && e.underline &&
                (page == 0 || e.page == page || (e.page == 0 && e.drawing == page)))
                found << e.text;
        return found;
    }
    // The same selection over the items of one preview page rather than over a surface's log.
    static QStringList headings(const print::PreviewPage& page) {
        QStringList found;
        for (const print::PageItem& item : page.items())
            if (item.kind == print::PageItem::Kind::Text && item.font.bold() &&
                item.font.underline())
                found << item.text;
        return found;
    }
};

TEST_F(CutHistoryRepTest, RowsShowTheirFiguresInTheirFormatsAndPlaces) {
    // A known employee whose name is null, so the last case prints an empty name column, unlike an
    // employee missing from the table.
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E3', NULL, -1)");
    struct Case {
        const char* why;
        Cut cut;
        QStringList row;  // time, station, name, the four ply figures
    };
    // All times fall on one day, so only the clock part and the am/pm suffix vary between rows.
    const auto at = [](int hour, int minute, int second) {
        return db::Value::fromDateTime(QDateTime(QDate(2026, 2, 3), QTime(hour, minute, second)));
    };
    // Starts from the fixture's default Cut, whose printed figures the first case shows, sets the
    // time and then applies the case's change.
    const auto cut = [](db::Value time, auto change) {
        Cut c;
        c.time = time;
        change(c);
        return c;
    };
    const db::Value null = db::Value::null();
    // Listed in the order the report prints them: the null time sorts first, then the times of day
    // in order.
    const Case cases[] = {
        {"no time, listed first",
         cut(null, [](Cut&) {}),
         {"", "7", "Adams, Ann", "2.0", "36.5", "10.0", "20.0"}},
        {"thousands and a tenth",
         cut(at(0, 0, 0),
             [](Cut& c) {
                 // 1234.56 prints grouped with one decimal as "1,234.6", and 0.04 rounds to "0.0".
                 c.unitsPerPly = db::Value::fromSingle(1234.56f);
                 c.totalUnits = db::Value::fromSingle(0.04f);
             }),
         {"03/02/2026 12:00:00am", "7", "Adams, Ann", "1,234.6", "36.5", "10.0", "0.0"}},
        {"a Single half rounds up",
         cut(at(9, 30, 0),
             [](Cut& c) {
                 // As a float, 0.35f is stored a little below 0.35, yet the row must show "0.4".
                 c.inchesPerPly = db::Value::fromSingle(0.35f);
                 c.station = db::Value::fromLong(12);
             }),
         {"03/02/2026 09:30:00am", "12", "Adams, Ann", "2.0", "0.4", "10.0", "20.0"}},
        {"afternoon, missing figures",
         cut(at(14, 5, 9),
             [&](Cut& c) {
                 // Every nullable figure is null, and each prints as an empty text while time and
                 // name still show.
                 c.station = c.unitsPerPly = c.inchesPerPly = c.totalPly = c.totalUnits = null;
             }),
         {"03/02/2026 02:05:09pm", "", "Adams, Ann", "", "", "", ""}},
        {"an employee without a name",
         cut(at(23, 59, 59), [](Cut& c) { c.employee = db::Value("E3"); }),
         {"03/02/2026 11:59:59pm", "7", "", "2.0", "36.5", "10.0", "20.0"}},
    };
    for (const Case& c : cases) addCut(c.cut);

    RecordingSurface printer;
    ASSERT_TRUE(CutHistoryRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    // indexOf gives -1 when the heading is missing, which makes first 0 and fails the assertion.
    const qsizetype first = texts.indexOf("Velvet") + 1;
    ASSERT_GT(first, 0);
    // Row i is compared as the slice [first + 7i, first + 7i + 7).
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(texts.mid(first + kRowItems * static_cast<qsizetype>(i), kRowItems), cases[i].row)
            << cases[i].why;

    // The time at the left edge, the station right-aligned at 0.27, the name
    // at 0.3 and the figures right-aligned at 0.6, 0.73, 0.86 and 0.99, all
    // on the row's line.
    const double w = printer.scaleWidth();
    // Each searched text occurs once among the rows: "12" and "0.4" only in the third case.
    const Recorded* time = support::findText(printer.log(), "03/02/2026 09:30:00am");
    const Recorded* station = support::findText(printer.log(), "12");
    const Recorded* name = support::findText(printer.log(), "Adams, Ann");
    const Recorded* inches = support::findText(printer.log(), "0.4");
    ASSERT_TRUE(time && station && name && inches);
    EXPECT_EQ(time->at.x(), 0);
    EXPECT_EQ(time->fontSize, 12);
    EXPECT_NEAR(support::rightEdge(*station), 0.27 * w, 0.5);
    EXPECT_NEAR(name->at.x(), 0.3 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(*inches), 0.73 * w, 0.5);
    EXPECT_EQ(station->at.y(), time->at.y());
    EXPECT_EQ(inches->at.y(), time->at.y());
    // "0.0" is the second case's total units, the rightmost column.
    const Recorded* units = support::findText(printer.log(), "0.0");
    EXPECT_NEAR(support::rightEdge(*units), 0.99 * w, 0.5);
}

TEST_F(CutHistoryRepTest, TheHeaderHasItsTitleAndTwoLineHeads) {
    // One default cut is enough to print the header and one group.
    addCut({});
    RecordingSurface printer;
    ASSERT_TRUE(CutHistoryRep(to(printer), "J100"));
    EXPECT_EQ(printer.orientation(), print::kPortrait);
    const QStringList texts = printer.texts();
    // The header is the plant line, the title with the job, eight heads, two blank texts and then
    // the group heading.
    EXPECT_EQ(texts.mid(0, 13),
              QStringList({"Tarnwick Test Plant", "Cutting History for Job: J100", "Time",
                           "Station", "Number", "Employee", "Units/Ply", "Inches/Ply", "Total Ply",
                           "Total Units", " ", " ", "Velvet"}));
    const double w = printer.scaleWidth();
    const auto text = [&](const char* t) { return support::findText(printer.log(), t); };
    EXPECT_EQ(text("Station")->at.y(), text("Time")->at.y());
    EXPECT_EQ(text("Employee")->at.y(), text("Time")->at.y());
    // "Number" is the second line of the Station head, exactly one text height below it.
    EXPECT_EQ(text("Number")->at.y(), text("Station")->at.y() + text("Station")->height);
    EXPECT_NEAR(text("Station")->at.x(), 0.2 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(*text("Units/Ply")), 0.61 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(*text("Total Units")), w, 0.5);
    EXPECT_TRUE(text("Time")->bold);
    EXPECT_EQ(text("Time")->fontSize, 14);
    // One update per printed record, as the three-cut preview test also shows.
    EXPECT_EQ(progress.log(), QStringList({"show Generating Job Cutting History Report", "set 0 1",
                                           "update", "hide"}));
}

TEST_F(CutHistoryRepTest, RecordsGroupUnderTheirMaterialAMissingOneUnderAnEmptyHeading) {
    const auto at = [](int minute) {
        return db::Value::fromDateTime(QDateTime(QDate(2026, 2, 3), QTime(8, minute)));
    };
    // Two cuts with a null material come first, then two with "Felt".
    for (int minute : {0, 1}) {
        Cut c;
        c.material = db::Value::null();
        c.time = at(minute);
        addCut(c);
    }
    for (int minute : {2, 3}) {
        Cut c;
        c.material = db::Value("Felt");
        c.time = at(minute);
        addCut(c);
    }
    RecordingSurface printer;
    ASSERT_TRUE(CutHistoryRep(to(printer), "J100"));
    // The null material is headed by an empty string, printed before "Felt".
    EXPECT_EQ(headings(printer.log()), QStringList({"", "Felt"}));
    // Each heading follows a line holding one blank, the first one too.
    const QStringList texts = printer.texts();
    const qsizetype felt = texts.indexOf("Felt");
    // The text just before a heading is a single blank.
    EXPECT_EQ(texts[felt - 1], " ");
    EXPECT_EQ(texts.count("Adams, Ann"), 4);
    // Keeps the last bold underlined empty text; it must exist and start at the left edge.
    const Recorded* emptyHeading = nullptr;
    for (const Recorded& e : printer.entries(Recorded::Kind::Text))
        if (e.bold && e.underline && e.text.isEmpty()) emptyHeading = &e;
    ASSERT_NE(emptyHeading, nullptr);
    EXPECT_EQ(emptyHeading->at.x(), 0);
}

TEST_F(CutHistoryRepTest, RecordsWithoutAnEmployeeOnFileAreLeftOut) {
    Cut correction;
    // An employee code absent from the employee table, so this cut is dropped.
    correction.employee = db::Value("CUTMOD");
    correction.material = db::Value("Felt");
    addCut(correction);
    dialogs->expectMessage(kNoHistory);
    RecordingSurface printer;
    // With only dropped cuts, the report shows the message, returns false, starts no document and
    // still hides the progress.
    EXPECT_FALSE(CutHistoryRep(to(printer), "J100"));
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_EQ(progress.log().back(), "hide");

    // A default cut added beside the dropped one prints alone under its own material.
    addCut({});
    ASSERT_TRUE(CutHistoryRep(to(printer), "J100"));
    EXPECT_EQ(headings(printer.log()), QStringList({"Velvet"}));
    EXPECT_FALSE(printer.texts().contains("Felt"));
}

TEST_F(CutHistoryRepTest, AGroupSplitByAPageBreakIsHeadedAgainOnlyOnThePreview) {
    // Eighty cuts are enough to need at least two sheets.
    addCuts(80);
    RecordingSurface printer;
    ASSERT_TRUE(CutHistoryRep(to(printer), "J100"));
    // The EndDoc entry carries the number of the last sheet.
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 2);
    // On paper the heading of the split group is printed once, not again on the second sheet.
    EXPECT_EQ(headings(printer.log()), QStringList({"Velvet"}));
    // Every sheet repeats the two title lines at its top.
    EXPECT_EQ(textsOn(printer, 2).mid(0, 2),
              QStringList({"Tarnwick Test Plant", "Cutting History for Job: J100"}));
    for (const Recorded& e : printer.entries(Recorded::Kind::Text)) {
        // Row time texts are the am texts in the 12-point row font; each must lie within 80% of
        // the usable height plus three lines.
        if (e.text.endsWith("am") && e.fontSize == 12) {
            EXPECT_LE(e.at.y(), 0.8 * (printer.scaleHeight() - e.height) + 3 * e.height);
        }
    }

    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kCutHistoryRep);
    // entry(p) is the number of records shown through page p, with entry(0) equal to 0, so page p
    // shows entry(p) - entry(p - 1) rows.
    const supervisor::PageTable& table = window->pages();
    const int pages = table.pageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(table.entry(pages), 80);
    int rows = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = shownTexts();
        // Unlike paper, every preview page heads its rows with the group again.
        EXPECT_EQ(headings(window->shownPage()), QStringList({"Velvet"})) << page;
        EXPECT_EQ(texts.count("Adams, Ann"), table.entry(page) - table.entry(page - 1)) << page;
        rows += static_cast<int>(texts.count("Adams, Ann"));
        // The preview footer has two blanks after "Page:".
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        // The last row stays above the footer.
        const print::PreviewPage& drawn = window->shownPage();
        // footerRule gives the y of the footer's rule, which every row's bottom must stay above.
        const double rule = support::footerRule(drawn);
        for (const print::PageItem& item : drawn.items())
            if (item.kind == print::PageItem::Kind::Text && item.text == "Adams, Ann") {
                EXPECT_LE(item.from.y() + item.height, rule) << page;
            }
    }
    EXPECT_EQ(rows, 80);
}

TEST_F(CutHistoryRepTest, AOnePagePreviewHasItsPageButtonsDisabled) {
    addCuts(3);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pages().entry(0), 0);
    EXPECT_EQ(window->pages().entry(1), 3);
    // All four page buttons are disabled when the table holds one page.
    EXPECT_EQ(buttons(), "0000");
    EXPECT_EQ(shownTexts().count("Adams, Ann"), 3);
    EXPECT_EQ(progress.log().count("update"), 3);
}

TEST_F(CutHistoryRepTest, TheDrawerSaysWhenTheRecordsHaveGone) {
    addCuts(2);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // The preview draws its pages from the database again, so deleting the cuts under an open
    // window is noticed on the next draw.
    execute("DELETE FROM CUTS");
    dialogs->expectMessage("Job Number does not exist");
    // Going to the first page redraws, shows the message and leaves the page empty.
    window->CmdFst_Click();
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(CutHistoryRepTest, SaveAsPdfWritesEveryPage) {
    addCuts(80);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);

    const QString file = dir.file("cuts.pdf");
    // The save dialog double answers with this file name.
    dialogs->expectSaveFile(file);
    support::click(*window, "CmdPdf");
    const int sheets = support::pdf::pageCount(file);
    ASSERT_GE(sheets, 2);
    EXPECT_EQ(support::pdf::drawnText(file).count("Adams, Ann"), 80);
    // The PDF footer on the last sheet has a single blank after "Page:", unlike the preview's
    // footer.
    EXPECT_TRUE(support::pdf::pageText(file, sheets).contains(QString("Page: %1").arg(sheets)));
    // Saving as PDF leaves the same preview window loaded.
    EXPECT_EQ(FrmReport::loaded(), window);
}

}  // namespace
