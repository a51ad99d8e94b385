/*
 * Runs the weekly and detail hours reports over unusual punch data and over failures, then checks
 * what they print and what they leave behind. The first test seeds each case into an emptied
 * PUNCHES table and runs both reports onto a RecordingSurface. It then compares the rows cut out
 * by weeklyRows and rowTexts. Another test pages through a preview filtered to an id containing an
 * apostrophe, then prints it to PDF. The failure tests drop a table while a progress step shows,
 * or break an open preview, and expect the single kFailed message and nothing left over.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "tests/supervisor/reports/HoursTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// Both hours reports over punches and employees they do not expect, and
// over failures: each ends cleanly, with one message at most, nothing half
// printed and the program running.
namespace {

using print::RecordingSurface;
using supervisor::FrmReport;

// The one message each failure test queues on dialogs before running a report.
const QString kFailed = "The report could not be completed.";

class HoursBadInputTest : public HoursTestBase {
protected:
    // The two reports, on an output, for kWeek and all employees.
    static inline const std::function<bool(const supervisor::ReportOutput&)> kReports[] = {
        [](const supervisor::ReportOutput& out) { return supervisor::WeeklyHoursRep(out, kWeek); },
        [](const supervisor::ReportOutput& out) { return supervisor::DetailHoursRep(out, kWeek); },
    };
    // Indexed in step with kReports, so a trace names the report that ran.
    static constexpr const char* kNames[] = {"weekly", "detail"};

    // The weekly rows: the texts between the day heads and the totals row.
    static QStringList weeklyRows(const QStringList& texts) {
        // The first "Total" closes the day heads and the last one opens the totals row, so the
        // slice between them is the employee rows with their eight values each.
        const qsizetype heads = texts.indexOf("Total");
        return texts.mid(heads + 1, texts.lastIndexOf("Total") - heads - 1);
    }
};

// One seeding of the tables together with the rows each report should print for it; what labels
// any failure.
struct InputCase {
    const char* what;
    std::function<void()> seed;
    QStringList weekly;  // the weekly rows: each name and its eight values
    QStringList detail;  // the detail rows, blanks left out
};

TEST_F(HoursBadInputTest, UnexpectedPunchesAndEmployeesPrintAsStored) {
    const QString z = "0.00";
    // Builds a name's eight weekly values: seven days holding h at hoursDay and "0.00" elsewhere,
    // then the total. For example, zeros(1, "2.00") gives 0.00, 2.00, five 0.00, 2.00; a negative
    // hoursDay gives eight "0.00".
    const auto zeros = [&](int hoursDay, const QString& h) {
        QStringList row;
        for (int k = 0; k < 7; ++k) row << (k == hoursDay ? h : z);
        return row << (hoursDay < 0 ? z : h);
    };
    // Formats a punch time the way the detail rows show it.
    const auto t = &HoursTestBase::timeText;
    const InputCase cases[] = {
        {"a week of clock-outs only",
         [this] { punch("E1", "Clock Out", 1, "12:00:00", "J1"); },
         QStringList{"Adams, Ann"} + zeros(-1, z),
         {"Adams, Ann"}},
        {"an employee no longer in EMPLOY",
         [this] {
             // E7 has punches but no EMPLOY row; both reports show the id where a name would be.
             punch("E7", "Clock In", 1, "08:00:00", "J1");
             punch("E7", "Clock Out", 1, "10:00:00", "J1", "Gone");
         },
         QStringList{"E7"} + zeros(1, "2.00"),
         {"E7", "J1", "Gone", t(1, "08:00:00"), t(1, "10:00:00"), "2.00"}},
        {"punches without an employee pair among themselves",
         [this] {
             // The null-employee in and out pair only with each other, giving 1.00 under an empty
             // name. E1's lone clock-out adds no hours, and its description is not printed.
             punch(nullptr, "Clock In", 1, "08:00:00", "J1");
             punch("E1", "Clock Out", 1, "08:30:00", "J1", "Not theirs");
             punch(nullptr, "Clock Out", 1, "09:00:00", "J1", "Theirs");
         },
         QStringList{""} + zeros(1, "1.00") + QStringList{"Adams, Ann"} + zeros(-1, z),
         {"J1", "Theirs", t(1, "08:00:00"), t(1, "09:00:00"), "1.00", "Adams, Ann"}},
        {"no job and no description",
         [this] {
             // With a null job and description nothing is printed for them, since rowTexts drops
             // blank texts.
             punch("E1", "Clock In", 2, "08:00:00", nullptr);
             punch("E1", "Clock Out", 2, "09:00:00", nullptr, nullptr);
         },
         QStringList{"Adams, Ann"} + zeros(2, "1.00"),
         {"Adams, Ann", t(2, "08:00:00"), t(2, "09:00:00"), "1.00"}},
        {"an employee without a name",
         [this] {
             // With a NULL FNAME both reports fall back to the id; the detail row shows J100 for
             // the job, which this punch call does not pass.
             execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E5', NULL, -1)");
             punch("E5", "Clock In", 3, "08:00:00");
             punch("E5", "Clock Out", 3, "08:30:00");
         },
         QStringList{"E5"} + zeros(3, "0.50"),
         {"E5", "J100", t(3, "08:00:00"), t(3, "08:30:00"), "0.50"}},
        {"another punch text",
         [this] {
             // The expected 4.00 for 08:00 to 12:00 shows that the Lunch punch neither ends nor
             // splits the stretch.
             punch("E1", "Clock In", 4, "08:00:00");
             punch("E1", "Lunch", 4, "10:00:00");
             punch("E1", "Clock Out", 4, "12:00:00");
         },
         QStringList{"Adams, Ann"} + zeros(4, "4.00"),
         {"Adams, Ann", "J100", t(4, "08:00:00"), t(4, "12:00:00"), "4.00"}},
        {"apostrophes and letters beyond ASCII",
         [this] {
             // The doubled apostrophe in the SQL literal stores O'B1; punch binds its values, so
             // it takes the id as written.
             execute(
                 "INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('O''B1', 'O''Brien, Zoë', -1)");
             punch("O'B1", "Clock In", 5, "08:00:00", "J'7");
             punch("O'B1", "Clock Out", 5, "09:00:00", "J'7", "Zoë's seam");
         },
         QStringList{"O'Brien, Zoë"} + zeros(5, "1.00"),
         {"O'Brien, Zoë", "J'7", "Zoë's seam", t(5, "08:00:00"), t(5, "09:00:00"), "1.00"}},
    };
    // Only PUNCHES is emptied, so EMPLOY rows added by earlier cases stay for later ones.
    for (const InputCase& c : cases) {
        execute("DELETE FROM PUNCHES");
        c.seed();
        RecordingSurface weekly;
        ASSERT_TRUE(supervisor::WeeklyHoursRep(to(weekly), kWeek)) << c.what;
        EXPECT_EQ(weeklyRows(weekly.texts()), c.weekly) << c.what;
        RecordingSurface detail;
        ASSERT_TRUE(supervisor::DetailHoursRep(to(detail), kWeek)) << c.what;
        EXPECT_EQ(rowTexts(detail.texts()), c.detail) << c.what;
    }
}

TEST_F(HoursBadInputTest, AnIdWithAnApostropheFindsItsRowsOnEveryPageAndInPrintReport) {
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('O''B1', 'O''Brien, Zoë', -1)");
    // Forty pairs: i / 12 puts twelve on each of days 0 to 2 and four on day 3. Start hours cycle
    // from 06 to 17, and each out is 45 minutes later, so every pair is 0.75. For example, i = 13
    // gives day 1, 07:00:00 to 07:45:00.
    for (int i = 0; i < 40; ++i) {
        const QString in = QString("%1:00:00").arg(6 + i % 12, 2, 10, QChar('0'));
        punch("O'B1", "Clock In", i / 12, in, "J'7");
        punch("O'B1", "Clock Out", i / 12, QString(in).replace(":00:00", ":45:00"), "J'7",
              "Zoë's seam");
    }
    // An unpaired E1 punch in the same week, which the O'B1-only report must leave out.
    punch("E1", "Clock In", 1, "08:00:00", "J1");
    // The third argument limits the detail report to this one employee.
    ASSERT_TRUE(supervisor::DetailHoursRep(toPreview(), kWeek, QString("O'B1")));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 2);
    // Page 1 is shown first and each later page is reached with CmdNext; every page has to begin
    // with the employee's name.
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList rows = rowTexts(support::pageTexts(window->shownPage()));
        EXPECT_EQ(rows.value(0), "O'Brien, Zoë") << "page " << page;
        EXPECT_TRUE(rows.contains("Zoë's seam")) << "page " << page;
        EXPECT_FALSE(rows.contains("Adams, Ann")) << "page " << page;
    }
    const QString file = dir.file("printed.pdf");
    dialogs->expectPrint(true, file);
    support::click(*window, "CmdPrint");
    const QString printed = support::pdf::drawnText(file);
    // One "0.75" is expected for each of the forty pairs.
    EXPECT_EQ(printed.count("0.75"), 40);
    EXPECT_FALSE(printed.contains("Adams, Ann"));
}

TEST_F(HoursBadInputTest, ATableDroppedAtAProgressStepEndsTheReportWithOneMessage) {
    punch("E1", "Clock In", 1, "08:00:00");
    punch("E1", "Clock Out", 1, "12:00:00");
    // Copies that let each round recreate the table it dropped.
    execute("CREATE TABLE KEPT_PUNCHES AS SELECT * FROM PUNCHES");
    execute("CREATE TABLE KEPT_EMPLOY AS SELECT * FROM EMPLOY");
    for (const char* table : {"PUNCHES", "EMPLOY"}) {
        for (int r = 0; r < 2; ++r) {
            for (const bool printer : {true, false}) {
                SCOPED_TRACE(std::string(table) + ", " + kNames[r] +
                             (printer ? ", printer" : ", preview"));
                // Drops the table while the progress step is showing, so the report fails partway
                // through its run.
                progress.onShow = [&] { execute(QString("DROP TABLE %1").arg(table)); };
                RecordingSurface paper;
                dialogs->expectMessage(kFailed);
                EXPECT_FALSE(kReports[r](printer ? to(paper) : toPreview()));
                EXPECT_TRUE(dialogs->done());
                support::expectNothingLeft(paper, progress);
                // Cleared before the table is restored, so no later progress step drops the fresh
                // copy.
                progress.onShow = nullptr;
                // The %1 fills in both names, for example CREATE TABLE PUNCHES AS SELECT * FROM
                // KEPT_PUNCHES.
                execute(QString("CREATE TABLE %1 AS SELECT * FROM KEPT_%1").arg(table));
            }
        }
    }
}

TEST_F(HoursBadInputTest, AnOpenPreviewMeetsFailuresAndStaysAsItWas) {
    // Sixty workers on three days each give more than one page, so CmdNext can move to page 2
    // before the failure checks.
    addWorkers(60, 3);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(kNames[r]);
        ASSERT_TRUE(kReports[r](toPreview()));
        FrmReport* window = FrmReport::loaded();
        support::click(*window, "CmdNext");
        support::expectPrintCancelledKeepsThePage(*dialogs, *window);
        support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir, kFailed);
        // The punches dropped by another program.
        support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, "PUNCHES", kFailed);
        // Deleted so the next round's FrmReport::loaded() returns the new window.
        delete window;
    }
}

}  // namespace
