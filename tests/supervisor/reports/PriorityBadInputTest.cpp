/*
 * Runs both priority summaries against data they do not expect and against failures met partway
 * through. Each test loops over kSummaries, so every check is made once for the sorted summary and
 * once for the grouped one, and several tests also repeat it for paper and for the preview. The
 * tests work on the INFO table. A test that needs a clean table deletes its rows first, and the
 * table-drop test copies the rows to KEPT and rebuilds INFO after each run. A run is judged by its
 * return value, the message the dialogs stub expects, what the recording surface holds and the
 * progress log.
 */
#include <functional>
#include <vector>

#include <QPrinter>

#include <gtest/gtest.h>

#include "platform/print/ProgramPrinter.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "tests/supervisor/reports/PriorityTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// Both priority summaries over splits they do not expect and over failures:
// each ends cleanly, with one message at most, nothing half printed and the
// program running.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

// The first line of every failure message here; the figure-too-large test adds a second line after
// a carriage return.
const QString kFailed = "The report could not be completed.";

class PriorityBadInputTest : public PriorityTestBase {
protected:
    using Report = std::function<bool(const supervisor::ReportOutput&)>;
    // Pairs a summary with a name for failure output and with its report kind. The kind picks
    // which expected lines apply in the first test and which step the table-drop test skips.
    struct Summary {
        const char* name;
        Report run;
        int kind;
    };
    // The sorted summary by job number and the priority summary with detail,
    // grouped by pay group within priority.
    static inline const Summary kSummaries[] = {
        {"sorted",
         [](const supervisor::ReportOutput& out) {
             return supervisor::PrioritySortedRep(out, "Job");
         },
         supervisor::kPrioritySortedRep},
        {"grouped",
         [](const supervisor::ReportOutput& out) {
             // The two true arguments are detail and grouping, in that order, as in the
             // combination table of the priority summary's own tests.
             return supervisor::PriorityRep(out, true, true, "PTG");
         },
         supervisor::kPriorityRep},
    };
};

// One set of splits and the lines each summary must print for it on page 0, compared as textsOf
// gives them.
struct InputCase {
    const char* what;
    std::vector<PriorityTestBase::Split> splits;
    QStringList sorted;   // the lines of the sorted summary by job number
    QStringList grouped;  // the lines of the priority summary
};

TEST_F(PriorityBadInputTest, UnexpectedSplitsPrintAsStored) {
    // Fields a split leaves out take the values the expected lines show: inventory I1, priority 1,
    // pay group 10, description Chair, total quantity 10. Both "NULL" and nullptr come out as
    // empty cells, and an empty key still gets a head of its own with empty sums.
    const InputCase cases[] = {
        {"every field empty but the job and its items remaining",
         {{.number = "N1",
           .invno = nullptr,
           .description = nullptr,
           .pri = "NULL",
           .group = "NULL",
           .rem = "2",
           .minper = "NULL",
           .money = "NULL",
           .qty = "NULL"}},
         {"N1 |  |  |  |  |  |  | "},
         {" |  | ", " |  | ", "N1 |  |  | 2 |  | "}},
        {"an empty price or minutes beside a full one: the sums of the full",
         {{.number = "N1", .rem = "2", .minper = "NULL", .money = "3"},
          {.number = "N2", .rem = "1", .minper = "60", .money = "NULL"}},
         {"N1 | I1 | 1 | 10 | Chair | 10 |  | $6.00", "N2 | I1 | 1 | 10 | Chair | 10 | 1.0 | "},
         {"1 | 1.0 | $6.00", "10 | 1.0 | $6.00", "N1 | I1 | Chair | 2 |  | $6.00",
          "N2 | I1 | Chair | 1 | 1.0 | "}},
        {"items remaining 0, below 0 or empty are left out",
         {{.number = "A0", .rem = "0"},
          {.number = "A1", .rem = "-1.5"},
          {.number = "A2", .rem = "NULL"},
          {.number = "A3", .rem = "0.25", .minper = "60", .money = "4"}},
         {"A3 | I1 | 1 | 10 | Chair | 10 | 0.3 | $1.00"},
         {"1 | 0.3 | $1.00", "10 | 0.3 | $1.00", "A3 | I1 | Chair | .25 | 0.3 | $1.00"}},
        {"apostrophes and letters beyond ASCII, cut at 30 characters",
         {{.number = "O'B1",
           .invno = "Zö'1",
           .description = "Zoë's «chair» with ünïcödé trim, long",
           .rem = "1",
           .minper = "60",
           .money = "1"},
          {.number = "O'B2",
           .invno = "Zö'1",
           .description = "𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞",
           .rem = "1",
           .minper = "60",
           .money = "1",
           .cut = true}},
         {"O'B1 | Zö'1 | 1 | 10 | Zoë's «chair» with ünïcödé tri | 10 | 1.0 | $1.00",
          "O'B2 | Zö'1 | 1 | 10 | 𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞 | 10 | 1.0 | $1.00"},
         {"1 | 2.0 | $2.00", "10 | 2.0 | $2.00",
          "O'B1 | Zö'1 | Zoë's «chair» with ünïcödé tri | 1 | 1.0 | $1.00",
          "O'B2 | Zö'1 | 𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞 | 1 | X | 1.0 | $1.00"}},
    };
    // In the second case empty cells stay empty and the sums take the filled ones. N1 gives 2 × $3
    // = $6.00 and no hours, and N2 gives 1 × 60 / 60 = 1.0 hours and no income, so both heads read
    // 1.0 and $6.00. In the third case only A3 is listed: 0.25 × 60 / 60 hours shows as 0.3, 0.25
    // × $4 shows as $1.00, and its 0.25 items show as .25.
    for (const InputCase& c : cases) {
        // Each case starts from an empty table, so splits of the previous case add nothing to its
        // lines or sums.
        execute("DELETE FROM INFO");
        for (const Split& split : c.splits) addSplit(split);
        for (const Summary& summary : kSummaries) {
            // A fresh surface for each run, so the lines of one summary are never read as the
            // other's.
            RecordingSurface printer;
            ASSERT_TRUE(summary.run(to(printer))) << c.what << ", " << summary.name;
            // In the fourth case "Zoë's «chair» with ünïcödé trim, long" keeps its first 30
            // characters, ending at "tri". Only the grouped list has a Cut column, so only it
            // shows the X of O'B2.
            const QStringList& expected =
                summary.kind == supervisor::kPriorityRep ? c.grouped : c.sorted;
            EXPECT_EQ(listed(textsOf(linesOf(printer, 0))), listed(expected))
                << c.what << ", " << summary.name;
        }
    }
}

TEST_F(PriorityBadInputTest, NoSplitWithItemsRemainingPrintsAndShowsNothing) {
    // The only rows have items remaining of 0, below 0 or empty, and neither summary lists such
    // rows.
    for (const char* rem : {"0", "-1", "NULL"}) addSplit({.rem = rem});
    for (const Summary& summary : kSummaries) {
        for (const bool printer : {true, false}) {
            const std::string where =
                std::string(summary.name) + (printer ? ", printer" : ", preview");
            RecordingSurface paper;
            // Cleared before each run so that back() reads this run's last step.
            progress.clearLog();
            dialogs->expectMessage("There are no jobs with items remaining.");
            // On the preview path paper is never passed to the summary, so there the two checks on
            // paper below hold whatever the summary does.
            EXPECT_FALSE(summary.run(printer ? to(paper) : toPreview())) << where;
            EXPECT_TRUE(dialogs->done()) << where;
            EXPECT_FALSE(paper.hasDocument()) << where;
            EXPECT_TRUE(paper.entries(Recorded::Kind::Text).empty()) << where;
            // Neither path leaves a preview window loaded.
            EXPECT_EQ(FrmReport::loaded(), nullptr) << where;
            // The progress display is hidden even though nothing was printed.
            EXPECT_EQ(progress.log().back(), "hide") << where;
        }
    }
}

// Income beyond an amount's range: no exponent and no digits beyond the
// currency's, but the one message of a figure too large, nothing printed.
TEST_F(PriorityBadInputTest, IncomeTooLargeForAnAmountEndsTheReportSayingSo) {
    addSplit({.number = "N1", .rem = "2", .minper = "60", .money = "3"});
    // N1 alone would print, but N2's income is 1,000,000 × 900,000,000,000,000 = 9 × 10^20, beyond
    // an amount's range, while its 1,000,000 hours are not.
    addSplit({.number = "N2", .rem = "1000000", .minper = "60", .money = "900000000000000"});
    for (const Summary& summary : kSummaries) {
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(std::string(summary.name) + (printer ? ", printer" : ", preview"));
            RecordingSurface paper;
            // The common first line, a carriage return, then the reason.
            dialogs->expectMessage(kFailed +
                                   "\rA figure computed from the stored values is too large.");
            EXPECT_FALSE(summary.run(printer ? to(paper) : toPreview()));
            EXPECT_TRUE(dialogs->done());
            support::expectNothingLeft(paper, progress);
        }
    }
}

TEST_F(PriorityBadInputTest, ATableDroppedAtAProgressStepEndsTheReportWithOneMessage) {
    // Twenty J splits at priority 1, pay group 10, and twenty K splits at priority 2, pay group
    // 20.
    addSplits(20, "J", "1", "10");
    addSplits(20, "K", "2", "20");
    // A copy of the rows, made once, from which INFO is rebuilt after every run that dropped it.
    execute("CREATE TABLE KEPT AS SELECT * FROM INFO");
    struct Step {
        const char* name;
        bool atUpdate;  // at the fifth split, else as the toolbar shows
    };
    for (const Summary& summary : kSummaries) {
        for (const Step step : {Step{"shown", false}, Step{"fifth split", true}}) {
            // The sorted summary has read its splits before the first step.
            if (step.atUpdate && summary.kind == supervisor::kPrioritySortedRep) continue;
            for (const bool printer : {true, false}) {
                SCOPED_TRACE(std::string(summary.name) + ", " + step.name +
                             (printer ? ", printer" : ", preview"));
                // Drops the table the summary reads while the summary is still running.
                const auto drop = [this] { execute("DROP TABLE IF EXISTS INFO"); };
                if (step.atUpdate)
                    progress.onUpdate = [&](int value) {
                        if (value == 5) drop();
                    };
                else
                    progress.onShow = drop;
                RecordingSurface paper;
                dialogs->expectMessage(kFailed);
                EXPECT_FALSE(summary.run(printer ? to(paper) : toPreview()));
                EXPECT_TRUE(dialogs->done());
                support::expectNothingLeft(paper, progress);
                // Both hooks are cleared before the next pass, because the update hook holds drop
                // by reference and drop ends with this loop pass.
                progress.onShow = nullptr;
                progress.onUpdate = nullptr;
                // Restores the forty splits so the next run starts from the same data.
                execute("CREATE TABLE INFO AS SELECT * FROM KEPT");
            }
        }
    }
}

TEST_F(PriorityBadInputTest, AnOpenPreviewMeetsFailuresAndStaysAsItWas) {
    // 210 splits, enough for several preview pages, so CmdNext has a page to go to.
    addSplits(150, "J", "1", "10");
    addSplits(60, "K", "2", "20");
    for (const Summary& summary : kSummaries) {
        SCOPED_TRACE(summary.name);
        // A successful preview run leaves its window loaded. The test takes that window and
        // deletes it at the end of each pass.
        ASSERT_TRUE(summary.run(toPreview()));
        FrmReport* window = FrmReport::loaded();
        // Moves off the first page so the checks below can see that the shown page stays where it
        // was.
        support::click(*window, "CmdNext");
        support::expectPrintCancelledKeepsThePage(*dialogs, *window);
        support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir, kFailed);
        // The splits dropped by another program.
        support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, "INFO", kFailed);
        // Deleting the window leaves none loaded when the next summary runs.
        delete window;
    }
}

TEST_F(PriorityBadInputTest, SaveAsPdfFromEachPreviewWritesEveryPage) {
    addSplits(150, "J", "1", "10");
    addSplits(60, "K", "2", "20");
    for (const Summary& summary : kSummaries) {
        // The sheets the program's printer takes.
        RecordingSurface printer(print::programPrinter().pageLayout());
        ASSERT_TRUE(summary.run(to(printer)));
        // The page of the EndDoc entry is the number of the last sheet printed.
        const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
        // At least three sheets, so a PDF holding only the shown page would fail the page count
        // below.
        ASSERT_GE(sheets, 3) << summary.name;

        ASSERT_TRUE(summary.run(toPreview()));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        // Page 2 is shown before saving, so the test can check that the PDF takes every page and
        // that the window stays on page 2.
        support::click(*window, "CmdNext");
        const QString file = dir.file(QString("%1.pdf").arg(summary.name));
        // The save-file stub answers the dialog with this file.
        dialogs->expectSaveFile(file);
        support::click(*window, "CmdPdf");
        EXPECT_EQ(FrmReport::loaded(), window);
        EXPECT_EQ(window->pages().currentPage(), 2);
        EXPECT_EQ(support::pdf::pageCount(file), sheets) << summary.name;
        const QString text = support::pdf::drawnText(file);
        // J0001 is the first split and K0060 the last, by the four-digit names addSplits gives.
        EXPECT_TRUE(text.contains("J0001")) << summary.name;
        EXPECT_TRUE(text.contains("K0060")) << summary.name;
        // The last PDF page carries its own number, "Page: " followed by the sheet count.
        EXPECT_TRUE(support::pdf::pageText(file, sheets).contains(QString("Page: %1").arg(sheets)));
        delete window;
    }
}

}  // namespace
