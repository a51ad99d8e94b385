/*
 * Runs the job-information, cutting-history and specification passes against input they cannot
 * print as it stands. This covers a job number with apostrophes and non-ASCII letters, the empty
 * job entry, a table dropped during the pass or while the preview is open, a cancelled print
 * dialog and a PDF folder that cannot be written. Each test walks kReports, which gives each
 * pass's function, the tables it reads and its no-job message. addLongJob fills enough rows for
 * several pages. A pass writes either to a RecordingSurface printer through to() or to the preview
 * through toPreview(). The preview window is then taken from FrmReport::loaded(), and each test
 * deletes it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "tests/supervisor/documents/OneJobFixture.h"
#include "tests/support/reports/ReportChecks.h"

// What the three one-job reports do with input they cannot print as it
// is: each case ends with one message at most, nothing half printed, and
// the program going on.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;
using supervisor::ReportOutput;

// Expected once whenever a database failure ends a pass, empties a page or refuses a PDF.
const QString kFailed = "The report could not be completed.";

struct Report {
    const char* name;
    // Returns false when the pass ends with a message instead of output.
    bool (*pass)(const ReportOutput&, QString);
    // Each of these is dropped in turn by the two table tests.
    QStringList tables;  // what it reads, besides INFO for the job
    QString noJob;       // the pass's message for a job without rows
};
// Its order matches expected[] in the first test, which indexes both arrays together.
const Report kReports[] = {
    {"JobInfoRep", &supervisor::JobInfoRep, {"INFO"}, "Job Number does not exist"},
    {"CutHistoryRep",
     &supervisor::CutHistoryRep,
     {"CUTS", "EMPLOY"},
     "There is no history of cuts for that Job Number."},
    {"JobSpecRep",
     &supervisor::JobSpecRep,
     {"INFO", "INVID", "SPECS"},
     "The selected ID was not found.\rPlease try the report again."},
};

class OneJobBadInputTest : public OneJobFixture {
protected:
    // A job that fills several pages of each report.
    void addLongJob(const QString& job) {
        // Gives 60 INFO rows, 80 cuts, 60 INVID rows and one SPECS row.
        addSplits(60, job);
        addCuts(80, "Velvet", job);
        // The recursive query yields i from 1 to 60. The material is "M" plus the last three
        // characters of "000" and i, so i = 7 gives "0007", then "007", then "M007". The step
        // number is (i - 1) / 4 + 1, so rows 1 to 4 are Step 1 and row 60 is Step 15.
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) WITH RECURSIVE k(i) AS "
            "(SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 60) SELECT 'INV1', "
            "'M' || substr('000' || i, -3), 'Step ' || ((i - 1) / 4 + 1), i FROM k");
        // The job is bound as a parameter, so quotes in the number reach the table as they are.
        execute(
            "INSERT INTO SPECS (FJOB, FCOMPANY, FPASS, FCOMMENTS) VALUES (?, 'Harbor', 'PASS', "
            "'Checked')",
            {db::Value(job)});
    }
    // Fails the test if the pass returns false; the caller deletes the returned window, which may
    // be null.
    FrmReport* preview(const Report& r, const QString& job = "J100") {
        EXPECT_TRUE(r.pass(toPreview(), job)) << r.name;
        return FrmReport::loaded();
    }
    // Copies the table to KEPT_<table> before a test drops it.
    void keep(const QString& table) {
        execute("CREATE TABLE KEPT_" + table + " AS SELECT * FROM " + table);
    }
    // Only works after the table has been dropped, since the table's name must be free again.
    void restore(const QString& table) {
        execute("CREATE TABLE " + table + " AS SELECT * FROM KEPT_" + table);
    }
};

TEST_F(OneJobBadInputTest, AJobNumberWithApostrophesAndLettersFindsItsRowsAndShowsAsChosen) {
    const QString job = QString::fromUtf8("O'Brien Ü");
    addLongJob(job);
    // Only the first four rows, those of Step 1, get the step name with apostrophes.
    execute("UPDATE INVID SET FSTEP = ? WHERE FSTEPORDER <= 4",
            {db::Value(QString::fromUtf8("Säum O'Hara's edge"))});
    // The comment holds a CR LF pair; the expected texts list "Don't fold" and "Grüße" as two
    // separate texts.
    execute("UPDATE SPECS SET FCOMMENTS = ?",
            {db::Value(QString::fromUtf8("Don't fold\r\nGrüße"))});
    // The report must still show the quoted job.
    addSplits(2, "O");  // a job whose number the quoted one starts with
    struct Expect {
        const char* report;
        QStringList texts;
    };
    const Expect expected[] = {
        {"JobInfoRep", {"Job Information Report for Job: " + job}},
        {"CutHistoryRep", {"Cutting History for Job: " + job}},
        {"JobSpecRep",
         {job, QString::fromUtf8("Säum O'Hara's edge"), "Don't fold", QString::fromUtf8("Grüße")}},
    };
    for (std::size_t i = 0; i < std::size(kReports); ++i) {
        const Report& r = kReports[i];
        RecordingSurface printer;
        ASSERT_TRUE(r.pass(to(printer), job)) << r.name;
        for (const QString& text : expected[i].texts)
            EXPECT_TRUE(printer.texts().contains(text)) << r.name << ": " << text.toStdString();
        FrmReport* window = preview(r, job);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportInputs()[1].toString(), job) << r.name;
        // The long job must fill at least two pages of each report.
        EXPECT_GE(window->pages().pageCount(), 2) << r.name;
        // The last page must draw something, not only the first.
        support::click(*window, "CmdLast");
        EXPECT_FALSE(shownTexts().isEmpty()) << r.name;
        delete window;
    }
}

TEST_F(OneJobBadInputTest, TheEmptyJobEntryGivesEachReportsMessage) {
    addLongJob("J100");
    // Cutting records without a job number are listed as the empty entry.
    Cut withoutJob;
    withoutJob.job = QString();
    addCut(withoutJob);
    // addCut stores the empty job as an empty string, and this turns it into NULL. Passing "" must
    // then fail on both sides with the no-job message, no document and no preview.
    execute("UPDATE CUTS SET FJOB = NULL WHERE FJOB = ''");
    for (const Report& r : kReports) {
        for (const bool printerSide : {true, false}) {
            RecordingSurface printer;
            dialogs->expectMessage(r.noJob);
            EXPECT_FALSE(r.pass(printerSide ? to(printer) : toPreview(), "")) << r.name;
            EXPECT_TRUE(dialogs->done()) << r.name;
            EXPECT_FALSE(printer.hasDocument()) << r.name;
            EXPECT_EQ(FrmReport::loaded(), nullptr) << r.name;
        }
    }
}

TEST_F(OneJobBadInputTest, ATableDroppedDuringThePassEndsItWithOneMessage) {
    addLongJob("J100");
    for (const Report& r : kReports) {
        for (const QString& table : r.tables) {
            keep(table);
            for (const bool printerSide : {true, false}) {
                SCOPED_TRACE(std::string(r.name) + ", " + table.toStdString() +
                             (printerSide ? ", printer" : ", preview"));
                // By another program while the pass shows its progress.
                progress.onShow = [&] { execute("DROP TABLE " + table); };
                RecordingSurface printer;
                dialogs->expectMessage(kFailed);
                EXPECT_FALSE(r.pass(printerSide ? to(printer) : toPreview(), "J100"));
                progress.onShow = nullptr;
                EXPECT_TRUE(dialogs->done());
                // Nothing may be left on the printer and the progress display must be closed.
                support::expectNothingLeft(printer, progress);
                restore(table);
            }
            execute("DROP TABLE KEPT_" + table);
        }
    }
}

TEST_F(OneJobBadInputTest, ATableDroppedWhileThePreviewIsOpenEmptiesTheNextPage) {
    addLongJob("J100");
    for (const Report& r : kReports) {
        for (const QString& table : r.tables) {
            SCOPED_TRACE(std::string(r.name) + " " + table.toStdString());
            FrmReport* window = preview(r);
            ASSERT_NE(window, nullptr);
            // The helper drops the table with the preview open and expects the next page to come
            // out empty with kFailed.
            support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, table, kFailed);
            delete window;
        }
    }
}

TEST_F(OneJobBadInputTest, ACancelledPrintDialogLeavesThePreviewOnItsPage) {
    addLongJob("J100");
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.name);
        FrmReport* window = preview(r);
        ASSERT_NE(window, nullptr);
        // Starts from page 2, so the check below shows the cancelled print did not move the
        // preview back.
        support::click(*window, "CmdNext");
        progress.clearLog();
        support::expectPrintCancelledKeepsThePage(*dialogs, *window);
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(window->pages().currentPage(), 2);
        EXPECT_TRUE(progress.log().isEmpty()) << "nothing printed";
        delete window;
    }
}

TEST_F(OneJobBadInputTest, APdfIntoAFolderThatCannotBeWrittenLeavesNoFile) {
    addLongJob("J100");
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.name);
        FrmReport* window = preview(r);
        ASSERT_NE(window, nullptr);
        support::click(*window, "CmdNext");
        // The refused PDF must leave no file and keep the preview on page 2, without showing
        // progress.
        support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir, kFailed);
        EXPECT_FALSE(progress.shown());
        delete window;
    }
}

}  // namespace
