/*
 * Each test seeds INFO splits, punch spans, materials, cuts and bills through the
 * JobReportsTestBase helpers, then runs supervisor::JobCostRep onto a RecordingSurface, the
 * preview window or a printer writing a PDF. rowsOf rebuilds the recorded page into Row tables: it
 * takes the lines from "Items" on and sorts each value into the Total or Per Item column by its
 * position against the surface's width, so a whole page compares with one EXPECT_EQ. storedTotals
 * reads INFO back after a run to check what was written into the job's first row. Other cases hold
 * a row open from a peer process, make a write throw through the write probe, or resize and zoom
 * the preview.
 */
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/reports/JobCostRep.h"
#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/PeerProcess.h"

// The job cost report: its figures worked out by hand, the totals it stores
// into the job's first row, its one-page preview and its dialog.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

// A line of the page: its label, the value at the Total column (or the
// Items' value) and the one at the Per Item column, "" where none.
struct Row {
    QString label;
    QString total;
    QString perItem;
    // The defaulted equality compares all three texts, so one wrong cell fails the comparison of
    // the whole vector.
    friend bool operator==(const Row&, const Row&) = default;
};

// gtest finds PrintTo by argument-dependent lookup, so a failed comparison shows each Row as
// {label | total | perItem} rather than raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << "{" << row.label.toStdString() << " | " << row.total.toStdString() << " | "
        << row.perItem.toStdString() << "}";
}

class JobCostRepTest : public JobReportsTestBase {
protected:
    // J100, split b first in the table, then a (closed), and J200: the
    // figures of J100 are worked out in EveryFigureIsWorkedOutByHand.
    void addJob100() {
        const Split job{.job = "J100",
                        .dup = "b",
                        .price = db::Value::fromCurrency(db::Currency::fromDouble(12.5)),
                        .minutesPerItem = db::Value::fromDouble(6.5),
                        .item = "INV1",
                        .description = "Blue tote"};
        // Added before the closed copy, split b is J100's first row in INFO, and that row is the
        // one that receives the stored totals.
        addSplit(job);
        // The copy keeps price, minutes, item and description, so both splits describe the same
        // job and only dup and closed differ.
        Split closed = job;
        closed.dup = "a";
        closed.closed = true;
        addSplit(closed);
        // J200 is a second job whose row must stay Null after every J100 run.
        addSplit({.job = "J200", .price = db::Value::fromCurrency(db::Currency::fromDouble(3))});
        // 07:00 to 09:05 gives 125 of the 335 actual minutes.
        addSpan("J100", "Cutting", "E1", "2026-01-05 07:00", "2026-01-05 09:05");
        // 120 minutes, 2 firsts and 1 second.
        addSpan("J100", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 10:00",
                db::Value::fromLong(2), db::Value::fromLong(1));
        // 90 minutes and 4 firsts, with no seconds given.
        addSpan("J100", "Packaging", "E3", "2026-01-05 10:00", "2026-01-05 11:30",
                db::Value::fromLong(4));
        // 0.1234 and 2.50 are the unit costs that the hand-worked material figures below multiply.
        addMaterial("Canvas", 0.1234, true);
        addMaterial("Buckle", 2.5, false);
        // Canvas is cut 4 x 50 and Buckle 3 times: 4 x 50 x 0.1234 + 3 x 2.50 = 24.68 + 7.50 =
        // 32.18, the Material Actual Cost.
        addCut("J100", "Canvas", 50, 4, 0);
        addCut("J100", "Buckle", 0, 0, 3);
        // The bill of INV1 gives the expected material per item: 36 x 0.1234 + 1 x 2 x 2.50 =
        // 9.4424.
        addBill("INV1", "Canvas", 36, 1);
        addBill("INV1", "Buckle", 1, 2);
    }

    // The rows of a page from "Items" on, each value placed by its column.
    static std::vector<Row> rowsOf(const std::vector<Drawn>& texts, double width) {
        std::vector<Row> rows;
        // Lines above "Items", such as the title block, are left out, so only the figures' rows
        // are compared.
        for (const Line& line : linesOf(texts, "Items")) {
            Row row{line.label, {}, {}};
            for (const Drawn& value : line.values) {
                // Positions are allowed less than one unit of error. With a scaleWidth of 1000, a
                // value whose left edge is at 300 or whose right edge is at 600 goes to Total, and
                // one whose right edge is at 900 goes to Per Item. A "Page:" number is allowed off
                // the columns, and any other stray value fails the test.
                if (std::abs(value.at.x() - 0.3 * width) < 1 ||
                    std::abs(value.right() - 0.6 * width) < 1)
                    row.total = value.text;
                else if (std::abs(value.right() - 0.9 * width) < 1)
                    row.perItem = value.text;
                else if (!value.text.startsWith("Page:"))
                    ADD_FAILURE() << "off every column: " << value.text.toStdString();
            }
            rows.push_back(row);
        }
        // The footer's date opens no line: it is not at the left edge.
        return rows;
    }
    // Runs the report for `job` on a fresh recorder and returns its rows. A failed run is reported
    // with the job's name but still returns whatever rows were drawn.
    std::vector<Row> printed(const QString& job) {
        print::RecordingSurface printer;
        EXPECT_TRUE(supervisor::JobCostRep(to(printer), job)) << job.toStdString();
        return rowsOf(drawnOn(printer.log()), printer.scaleWidth());
    }

    // The INFO rowid of one split, which the peer process needs in order to hold that exact row.
    qint64 rowidOf(const QString& job, const QString& dup) {
        return value("SELECT rowid FROM INFO WHERE FNUMBER = ? AND FDUP = ?",
                     {db::Value(job), db::Value(dup)})
            .toLong();
    }
};

TEST_F(JobCostRepTest, EveryFigureIsWorkedOutByHand) {
    addJob100();
    print::RecordingSurface printer;
    // ASSERT here, because without a document the checks on fonts and rows would only fail again
    // with less meaning.
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    EXPECT_TRUE(texts.contains("Job Cost Report for Job: J100"));
    EXPECT_TRUE(texts.contains("Inventory ID: INV1"));
    EXPECT_TRUE(texts.contains("Blue tote"));
    EXPECT_EQ(support::findText(printer.log(), "Job Cost Report for Job: J100")->fontSize, 18);
    EXPECT_EQ(support::findText(printer.log(), "Inventory ID: INV1")->fontSize, 16);

    // Firsts 2 + 4, seconds 1; completed 2 + 1 (the second clock-out has no
    // seconds). Minutes 125 + 120 + 90 = 335. FMINPER 6.5 rounds to 7.
    // Material per item 36 x 0.1234 + 2 x 1 x 2.50 = 9.4424 -> 9.44; cut
    // 4 x 50 x 0.1234 + 3 x 2.50 = 32.18. laborPerMinute 0.166. Amounts in the
    // computer's currency format: en_US puts a loss in parentheses.
    const std::vector<Row> expected = {
        {"Items", "", ""},
        {"Firsts:", "6", ""},
        {"Seconds:", "1", ""},
        {"Total Number Completed:", "3", ""},
        {"Labor", "Total", "Per Item"},
        {"Expected Minutes:", "21", "7"},      // 3 x 7
        {"Expected Cost:", "$3.48", "$1.16"},  // 3 x 1.16 (0.166 x 7 = 1.162)
        {"Actual Minutes:", "335", "112"},     // 335 / 3 = 111.67
        {"Actual Cost:", "$55.61", "$18.54"},  // 0.166 x 335; / 3
        {"Material", "Total", "Per Item"},
        {"Expected Cost:", "$28.32", "$9.44"},  // 3 x 9.44
        {"Actual Cost:", "$32.18", ""},
        {"Income / Outcome", "Total", "Per Item"},
        {"Expected Income:", "$37.50", "$12.50"},      // 12.50 x 3
        {"Total Costs:", "$87.79", "$29.26"},          // 32.18 + 55.61; / 3
        {"Expected Profit:", "($50.29)", "($16.76)"},  // 37.50 - 87.79; / 3
    };
    EXPECT_EQ(rowsOf(drawnOn(printer.log()), printer.scaleWidth()), expected);

    // The headings at 14 points, bold; the rows at 12.
    EXPECT_TRUE(support::findText(printer.log(), "Labor")->bold);
    EXPECT_EQ(support::findText(printer.log(), "Labor")->fontSize, 14);
    EXPECT_EQ(support::findText(printer.log(), "Actual Minutes:")->fontSize, 12);
    // Exactly one EndDoc shows that the report is one document, not a document per section.
    EXPECT_EQ(printer.entries(print::Recorded::Kind::EndDoc).size(), 1u);
    // set 0 7 declares seven steps, and exactly seven updates follow before the toolbar hides.
    EXPECT_EQ(progress.log(),
              QStringList({"show Generating Job Cost Report", "set 0 7", "update", "update",
                           "update", "update", "update", "update", "update", "hide"}));
}

// J300 has no units, so the totals that scale with units show 0 and the per-item ones that divide
// by units are blank. J400 has no minutes per item, so both Expected labor rows are dropped.
TEST_F(JobCostRepTest, RowsLeftOutOrShownAsZeroByWhatTheJobLacks) {
    // J300: no packaged units, an hour of cutting, priced and timed.
    addSplit({.job = "J300",
              .price = db::Value::fromCurrency(db::Currency::fromDouble(5)),
              .minutesPerItem = db::Value::fromDouble(10),
              .item = "INV1"});
    addMaterial("Canvas", 0.1234, true);
    addMaterial("Buckle", 2.5, false);
    addBill("INV1", "Canvas", 36, 1);
    addBill("INV1", "Buckle", 1, 2);
    addSpan("J300", "Cutting", "E1", "2026-01-05 08:00", "2026-01-05 09:00");
    // J400: no price, minutes, item or description; ten units in half an hour.
    addSplit({.job = "J400"});
    addSpan("J400", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 08:30",
            db::Value::fromLong(5), db::Value::fromLong(5));
    struct Case {
        const char* job;
        std::vector<Row> rows;
    };
    // J300: 10 x 0.166 = 1.66 expected per item, and 60 x 0.166 = 9.96 actual. J400: 30 minutes /
    // 10 units = 3, and 4.98 / 10 = 0.498, which prints as $0.50.
    const Case cases[] = {
        {"J300",
         {{"Items", "", ""},
          {"Firsts:", "0", ""},
          {"Seconds:", "0", ""},
          {"Total Number Completed:", "0", ""},
          {"Labor", "Total", "Per Item"},
          {"Expected Minutes:", "0", "10"},
          {"Expected Cost:", "$0.00", "$1.66"},
          {"Actual Minutes:", "60", ""},
          {"Actual Cost:", "$9.96", ""},
          {"Material", "Total", "Per Item"},
          {"Expected Cost:", "$0.00", "$9.44"},
          {"Actual Cost:", "$0.00", ""},
          {"Income / Outcome", "Total", "Per Item"},
          {"Expected Income:", "$0.00", "$5.00"},
          {"Total Costs:", "$9.96", ""},
          {"Expected Profit:", "($9.96)", ""}}},
        {"J400",
         {{"Items", "", ""},
          {"Firsts:", "5", ""},
          {"Seconds:", "5", ""},
          {"Total Number Completed:", "10", ""},
          {"Labor", "Total", "Per Item"},
          {"Actual Minutes:", "30", "3"},
          {"Actual Cost:", "$4.98", "$0.50"},
          {"Material", "Total", "Per Item"},
          {"Expected Cost:", "$0.00", "$0.00"},
          {"Actual Cost:", "$0.00", ""},
          {"Income / Outcome", "Total", "Per Item"},
          {"Expected Income:", "$0.00", "$0.00"},
          {"Total Costs:", "$4.98", "$0.50"},
          {"Expected Profit:", "($4.98)", "($0.50)"}}},
    };
    // `printed` makes a fresh recorder for each job, so the rows of one job cannot leak into the
    // next.
    for (const Case& c : cases) EXPECT_EQ(printed(c.job), c.rows) << c.job;

    // Without an item or a description their title lines stay empty.
    print::RecordingSurface printer;
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J400"));
    const QStringList texts = printer.texts();
    const qsizetype title = texts.indexOf("Job Cost Report for Job: J400");
    // The two lines after the title are the inventory line with an empty ID and the empty
    // description line.
    EXPECT_EQ(texts.mid(title + 1, 2), QStringList({"Inventory ID: ", ""}));
    // A job without a price stores no income.
    EXPECT_EQ(storedTotals().last(), "J400 a 0.0000 4.9800");
}

TEST_F(JobCostRepTest, AJobNotInInfoPrintsAndShowsNothing) {
    addJob100();
    // The empty job number goes the same way as an unknown one: a message and no document.
    for (const QString job : {"J999", ""}) {
        print::RecordingSurface printer;
        progress.clearLog();
        dialogs->expectMessage(supervisor::kNoSuchJob);
        EXPECT_FALSE(supervisor::JobCostRep(to(printer), job));
        EXPECT_TRUE(printer.entries(print::Recorded::Kind::EndDoc).empty());
        EXPECT_TRUE(printer.texts().isEmpty());
        // The toolbar shows and sets its range, then hides without any update, so the job check
        // comes before any figure is read.
        EXPECT_EQ(progress.log(),
                  QStringList({"show Generating Job Cost Report", "set 0 7", "hide"}));

        dialogs->expectMessage(supervisor::kNoSuchJob);
        EXPECT_FALSE(supervisor::JobCostRep(toPreview(), job));
        EXPECT_EQ(FrmReport::loaded(), nullptr);
    }
    // Neither failed lookup wrote totals to any job.
    EXPECT_EQ(storedTotals(),
              QStringList({"J100 b Null Null", "J100 a Null Null", "J200 a Null Null"}));
    // An open preview keeps its report.
    ASSERT_TRUE(supervisor::JobCostRep(toPreview(), "J100"));
    FrmReport* window = FrmReport::loaded();
    const QStringList shown = support::pageTexts(window->shownPage());
    dialogs->expectMessage(supervisor::kNoSuchJob);
    EXPECT_FALSE(supervisor::JobCostRep(toPreview(), "J999"));
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(support::pageTexts(window->shownPage()), shown);
}

// The hand figures give income 3 x 12.50 = 37.50 and cost 55.61 + 32.18 = 87.79; these are stored
// with four decimals.
TEST_F(JobCostRepTest, StoresTheJobsTotalsOnceIntoItsFirstRowAsUpdateJobTotalsWould) {
    addJob100();
    ASSERT_EQ(storedTotals(),
              QStringList({"J100 b Null Null", "J100 a Null Null", "J200 a Null Null"}));
    print::RecordingSurface printer;
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J100"));
    // Income 3 x 12.50; cost 55.61 + 32.18.
    EXPECT_EQ(storedTotals(),
              QStringList({"J100 b 37.5000 87.7900", "J100 a Null Null", "J200 a Null Null"}));

    // Update Job Totals stores the same into the closed split a.
    const supervisor::JobTotalsOutcome outcome = supervisor::updateJobTotals(progress);
    // Only one job row is written, and that is J100's closed split a.
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(storedTotals()[1], "J100 a 37.5000 87.7900");

    // With both totals there the report writes nothing; with either empty
    // it writes both.
    execute("UPDATE INFO SET FINCOME = 1, FCOST = 2 WHERE FDUP = 'b'");
    // An unchanged file change counter proves that nothing was written, not merely that the same
    // values were written again.
    const quint32 changes = fileChangeCounter();
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J100"));
    EXPECT_EQ(fileChangeCounter(), changes);
    EXPECT_EQ(storedTotals()[0], "J100 b 1.0000 2.0000");
    // With only FINCOME cleared, both columns are recomputed and FCOST's 2 is overwritten too.
    execute("UPDATE INFO SET FINCOME = NULL WHERE FDUP = 'b'");
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J100"));
    EXPECT_EQ(storedTotals()[0], "J100 b 37.5000 87.7900");
    // The printed figures never use the stored ones.
    execute("UPDATE INFO SET FINCOME = 1, FCOST = 2 WHERE FDUP = 'b'");
    // Index 15 is the last row. Its figures still come from the punches, not from the stored 1 and
    // 2.
    EXPECT_EQ(printed("J100")[15], (Row{"Expected Profit:", "($50.29)", "($16.76)"}));
}

TEST_F(JobCostRepTest, ARowHeldByAnotherProgramIsLeftAndTheReportStillPrints) {
    addJob100();
    // The peer opens the same database file, so the row it holds is a lock that the report meets
    // during its own write.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowidOf("J100", "b"))), "ok");

    const QString file = dir.file("held.pdf");
    dialogs->expectPrint(true, file);
    ASSERT_TRUE(selectPrinter(QString()));
    ASSERT_TRUE(supervisor::JobCostRep(supervisor::ReportOutput::printer(progress), "J100"));
    EXPECT_EQ(support::pdf::pageCount(file), 1);
    EXPECT_TRUE(support::pdf::drawnText(file).contains("Expected Profit:"));
    // The held row keeps its Null totals even though the PDF was printed.
    EXPECT_EQ(storedTotals()[0], "J100 b Null Null");

    // Let go, the next run stores them.
    EXPECT_EQ(peer.send("cancel"), "ok");
    print::RecordingSurface printer;
    ASSERT_TRUE(supervisor::JobCostRep(to(printer), "J100"));
    EXPECT_EQ(storedTotals()[0], "J100 b 37.5000 87.7900");
}

TEST_F(JobCostRepTest, AFailureWhileStoringLeavesNothingWrittenAndNothingPrinted) {
    addJob100();
    // The probe throws at the named point of the store, after the figures are worked out, to show
    // that a failing write rolls back and also stops the printing.
    setWriteProbe([](const char* point) {
        if (QString(point) == "jobtotals.stored")
            throw db::DbError(db::kErrGeneral, "disk trouble");
    });
    print::RecordingSurface printer;
    dialogs->expectMessage("The report could not be completed.");
    EXPECT_FALSE(supervisor::JobCostRep(to(printer), "J100"));
    // Cleared right after the run, so no later step of the test meets the throwing probe.
    setWriteProbe({});
    EXPECT_EQ(storedTotals()[0], "J100 b Null Null");
    EXPECT_TRUE(printer.entries(print::Recorded::Kind::EndDoc).empty());
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(JobCostRepTest, ThePreviewShowsOnePageKeptAcrossResizeAndZoomAndPrintsIt) {
    addJob100();
    ASSERT_TRUE(supervisor::JobCostRep(toPreview(), "J100"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    // The four page buttons read the same before and after the resize and the zoom, as the page
    // never changes.
    EXPECT_EQ(pageButtons(*window), "0000");
    EXPECT_EQ(window->reportKind(), 0);
    const QStringList texts = support::pageTexts(window->shownPage());
    EXPECT_EQ(texts.back(), "Page:  1");
    EXPECT_TRUE(texts.contains("Expected Profit:"));
    // The preview has one blank line fewer before each heading.
    const std::vector<Row> rows =
        rowsOf(drawnOn(window->shownPage()), window->surface().scaleWidth());
    // The preview also has 16 rows. Only the spacing before the headings differs from paper, so
    // rows[8] is still Labor's Actual Cost.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[8], (Row{"Actual Cost:", "$55.61", "$18.54"}));

    window->resize(700, 520);
    QApplication::processEvents();
    EXPECT_EQ(support::pageTexts(window->shownPage()), texts);
    EXPECT_EQ(pageButtons(*window), "0000");
    // Index 5 of CmbZoom is some other zoom than the opening one. The page's texts must not change
    // with it.
    support::find<QComboBox>(*window, "CmbZoom")->setCurrentIndex(5);
    EXPECT_EQ(support::pageTexts(window->shownPage()), texts);
    EXPECT_EQ(pageButtons(*window), "0000");

    // The saved PDF carries the report's title as its document title, not only as drawn text.
    const QString saved = saveFromPreview(*window, "saved.pdf");
    EXPECT_EQ(support::pdf::pageCount(saved), 1);
    EXPECT_TRUE(support::pdf::drawnText(saved).contains("Job Cost Report for Job: J100"));
    EXPECT_EQ(support::pdf::title(saved), "Job Cost Report for Job: J100");
    // A cancelled print leaves the window able to print again right after.
    cancelPrintFromPreview(*window);
    const QString printed = printFromPreview(*window, "printed.pdf");
    EXPECT_EQ(support::pdf::pageCount(printed), 1);
    const QString text = support::pdf::drawnText(printed);
    // In the PDF's extracted text the page number reads "Page: 1" with one space.
    EXPECT_TRUE(text.contains("Page: 1"));
    EXPECT_TRUE(text.contains("$87.79"));
}

}  // namespace
