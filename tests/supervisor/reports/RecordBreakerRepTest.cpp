/*
 * Tests the record breaker report from start to finish against a test database. The fixture seeds
 * INFO splits, either with their own totals or with packaging punch spans from which missing
 * totals are computed. It then runs RecordBreakerRep on a recording printer, a PDF file or the
 * preview window, and reads the ranked entries back from the drawn text. The tests cover the
 * Toprep dialog's checks and focus, the ranking and its ties, the totals written back into INFO,
 * page layout up to 32767 places, preview paging from the kept ranking, and clean endings on
 * locked rows, write failures and bad data.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/print/PageItem.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/RecordBreakerRep.h"
#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/reports/ReportChecks.h"

// The record breaker report: its dialog's checks, the ranking, the totals it
// computes and stores, its pages drawn from the ranking it kept, and what
// ends it on bad input.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

// The period's bounding days are excluded. A split dated the 1st or the 31st is never a candidate.
const QDate kStart(2026, 3, 1);
const QDate kEnd(2026, 3, 31);

// A line of the list: place, job, income, cost, profit.
using Entry = QStringList;

// Helpers to seed March 2026 splits and to turn a run's drawn text into comparable entries.
class RecordBreakerRepTest : public JobReportsTestBase {
protected:
    // For example, 220.5 becomes a currency value that prints as $220.50.
    db::Value money(double amount) {
        return db::Value::fromCurrency(db::Currency::fromDouble(amount));
    }
    // A closed split of March 2026 with its totals.
    void addClosed(const QString& job, const QString& day, double income, double cost,
                   bool closed = true) {
        // An empty day gives a Null date, and closed false gives an open split. Neither kind of
        // split is ranked.
        addSplit({.job = job,
                  .closed = closed,
                  .date = day.isEmpty() ? db::Value::null() : date("2026-03-" + day),
                  .income = money(income),
                  .cost = money(cost)});
    }
    // Profits J2 900, J1 500, J4 500 (after J1), J3 200, J10 50, J15 to J11
    // 5 to 1, J5 -120.50; J6 and J7 on the bounding days, J8 open and J9
    // without a date are no candidates.
    void addRanked() {
        addClosed("J1", "05", 1000, 500);
        addClosed("J2", "06", 1200, 300);
        addClosed("J3", "07", 400, 200);
        addClosed("J4", "08", 600, 100);
        // J5's cost exceeds its income, so 100 - 220.50 gives the only loss. It is last among the
        // top entries and first among the bottom ones.
        addClosed("J5", "09", 100, 220.5);
        addClosed("J6", "01", 10000, 0);
        addClosed("J7", "31", 10000, 0);
        addClosed("J8", "10", 10000, 0, false);
        addClosed("J9", "", 10000, 0);
        addClosed("J10", "02", 150, 100);
        // For i from 1 to 5, job J(10+i) is dated the (10+i)th with income i and cost 0. For
        // example, i = 3 gives J13 on the 13th with a profit of 3.00.
        for (int i = 1; i <= 5; ++i)
            addClosed(QString("J%1").arg(10 + i), QString("%1").arg(10 + i), i, 0);
    }
    // J20: a first split b, open, before the candidate a, without totals,
    // 3 units at 2.00 in an hour (income 6.00, cost 9.96); j20 in another
    // letter case before both. J21: its only split, its income missing, 2
    // units at 1.00 in half an hour (income 2.00, cost 4.98).
    void addMissing() {
        // The j20 row stays Null in every stored list. The J20 job's computed totals therefore
        // reach only rows of exactly matching case.
        addSplit({.job = "j20", .dup = "x"});
        // Although it is open and never ranked, this row is J20's first row, so the report stores
        // the job's totals here (6.00 and 9.96).
        addSplit({.job = "J20", .dup = "b", .price = money(2)});
        // The default dup is the ranked candidate. A report run leaves it Null, and only Update
        // Job Totals fills it.
        addSplit({.job = "J20", .price = money(2), .closed = true, .date = date("2026-03-05")});
        // J21 has a cost of 5 but no income, so both amounts are computed. The stored cost of 5 is
        // replaced by 4.98 after the run.
        addSplit({.job = "J21",
                  .price = money(1),
                  .closed = true,
                  .date = date("2026-03-06"),
                  .cost = money(5)});
        // One hour with 3 firsts and no seconds at price 2.00 gives income 6.00. The cost, 9.96,
        // is twice J21's 4.98 because the time is twice as long.
        addSpan("J20", "Packaging", "E2", "2026-03-02 08:00", "2026-03-02 09:00",
                db::Value::fromLong(3), db::Value::fromLong(0));
        // One first plus one second counts as 2 units, so at price 1.00 the income is 2.00.
        addSpan("J21", "Packaging", "E2", "2026-03-02 10:00", "2026-03-02 10:30",
                db::Value::fromLong(1), db::Value::fromLong(1));
    }

    // The lines of the list as drawn, from the first place on.
    static std::vector<Entry> entriesOf(const std::vector<Drawn>& texts) {
        // Stays empty when no place is drawn, which is what a run that ends with a message gives.
        std::vector<Entry> entries;
        // Matches place labels such as " 12 )", with the leading space and the separated bracket.
        static const QRegularExpression place(QStringLiteral("^ [0-9]+ \\)$"));
        const auto first = std::find_if(texts.begin(), texts.end(), [](const Drawn& text) {
            return place.match(text.text).hasMatch();
        });
        if (first == texts.end()) return entries;
        // Starting the lines at the first place skips the title, the period and the column
        // headings above it.
        for (const Line& line : linesOf(texts, first->text)) {
            // Only lines labelled with a place are entries. Any other line on the page is passed
            // over.
            if (!line.label.endsWith(")")) continue;
            Entry entry{line.label};
            for (const Drawn& value : line.values)
                if (!value.text.startsWith("Page:")) entry << value.text;
            entries.push_back(entry);
        }
        return entries;
    }
    std::vector<Entry> printed(bool top, int num, print::RecordingSurface& printer,
                               QDate start = kStart, QDate end = kEnd) {
        // Fails the test when the report reports failure, but still parses whatever was drawn.
        EXPECT_TRUE(supervisor::RecordBreakerRep(to(printer), top, start, end, num));
        return entriesOf(drawnOn(printer.log()));
    }
    // Uses a printer local to the call, for tests that look only at the entries.
    std::vector<Entry> printed(bool top, int num) {
        print::RecordingSurface printer;
        return printed(top, num, printer);
    }
    static std::vector<QString> jobsOf(const std::vector<Entry>& entries) {
        std::vector<QString> jobs;
        // QStringList::value returns an empty string for an entry too short to have a job column.
        for (const Entry& entry : entries) jobs.push_back(entry.value(1));
        return jobs;
    }
    // The row id lets the peer process hold exactly one INFO row.
    qint64 rowidOf(const QString& job, const QString& dup) {
        return value("SELECT rowid FROM INFO WHERE FNUMBER = ? AND FDUP = ?",
                     {db::Value(job), db::Value(dup)})
            .toLong();
    }
};

TEST_F(RecordBreakerRepTest, TheDialogOpensEmptyWithItsNote) {
    runDialog("Toprep", [](QWidget& w) {
        // The box names keep the form's own mixed case, "TxtEnd" included.
        for (const char* box : {"txtStart", "TxtEnd", "txtNum"})
            EXPECT_EQ(support::textOf(w, box), "") << box;
        EXPECT_EQ(support::textOf(w, "Label1"), "Start Date");
        EXPECT_EQ(support::textOf(w, "Label2"), "End Date");
        EXPECT_EQ(support::textOf(w, "Label3"), "# of Jobs in Report");
        EXPECT_TRUE(support::find<QRadioButton>(w, "OptTop")->isChecked());
        EXPECT_EQ(support::textOf(w, "OptBottom"), "Bottom");
        EXPECT_EQ(support::find<QGroupBox>(w, "Frame1")->title(), "");
        EXPECT_EQ(support::find<QGroupBox>(w, "Frame2")->title(), "");
        EXPECT_EQ(support::textOf(w, "CmdCancel"), "Cancel");
        auto* note = support::find<QLabel>(w, "Label4");
        // The note is compared verbatim, including its double space and trailing spaces.
        EXPECT_EQ(note->text(),
                  "To use to most recent Job information run Update Job Totals in the Program "
                  "Menu before running this report.  ");
        EXPECT_TRUE(note->font().bold());
        EXPECT_EQ(note->font().pointSizeF(), 8.25);
        EXPECT_NE(support::find<QWidget>(w, "Line1"), nullptr);
        // The start box has the focus when the dialog opens.
        EXPECT_EQ(QApplication::focusWidget(), support::find<QLineEdit>(w, "txtStart"));
        support::click(w, "CmdCancel");
    });
    // Cancelling runs nothing, so no progress is logged.
    EXPECT_TRUE(progress.log().isEmpty());
}

TEST_F(RecordBreakerRepTest, TheDialogChecksItsBoxesInTurnAndStaysOpen) {
    addRanked();
    struct Case {
        const char* start;
        const char* end;
        const char* num;
        QString message;
        const char* focus;  // the box the focus goes back to, or none
    };
    // Both ranges written alike, as the file's own check writes them.
    const QString integerRange = "Number of Jobs must be between\r-32,768 and 32,767 !";
    const QString fromOne = "Number of Jobs must be between\r1 and 32,767 !";
    // The cases follow the order of the checks. Each case fills every box ahead of the one it
    // trips, so the all-empty case shows only the start date message.
    const Case cases[] = {
        {"", "", "", "Please enter a starting date.", nullptr},
        {"3/1/26", "", "5", "Please enter an ending date.", nullptr},
        {"3/1/26", "3/31/26", "", "Please enter the number of jobs in the report.", nullptr},
        {"soon", "3/31/26", "5", "Invalid Date!", "txtStart"},
        {"3/1/26 8:00", "3/31/26", "5", "Please enter only the date!", "txtStart"},
        {"3/1/26", "31/31/26", "5", "Invalid Date!", "TxtEnd"},
        {"3/1/26", "3/31/26", "ten", integerRange, "txtNum"},
        {"3/1/26", "3/31/26", "32768", integerRange, "txtNum"},
        {"3/1/26", "3/31/26", "0", fromOne, "txtNum"},
        {"3/1/26", "3/31/26", "-3", fromOne, "txtNum"},
        {"3/31/26", "3/1/26", "5", "The start date must come before the end date.", nullptr},
    };
    // Each case opens a fresh dialog and queues its expected message before Print is clicked.
    // done() then confirms the message was shown, and the dialog must still be open.
    for (const Case& c : cases) {
        runDialog("Toprep", [&](QWidget& w) {
            support::setText(w, "txtStart", c.start);
            support::setText(w, "TxtEnd", c.end);
            support::setText(w, "txtNum", c.num);
            support::click(w, "OptForm");
            dialogs->expectMessage(c.message);
            support::click(w, "CmdPrint");
            EXPECT_TRUE(dialogs->done()) << c.message.toStdString();
            EXPECT_TRUE(w.isVisible()) << c.message.toStdString();
            // Messages about an empty box, and the date order message, name no box to refocus.
            if (c.focus) {
                EXPECT_EQ(QApplication::focusWidget(), support::find<QLineEdit>(w, c.focus))
                    << c.message.toStdString();
            }
            support::click(w, "CmdCancel");
        });
    }
    // None of the rejected inputs started a progress display or loaded a report window.
    EXPECT_TRUE(progress.log().isEmpty());
    EXPECT_TRUE(host->progressCalls.empty());
    EXPECT_EQ(FrmReport::loaded(), nullptr);

    // Equal dates pass the checks and select nothing.
    runDialog("Toprep", [&](QWidget& w) {
        support::setText(w, "txtStart", "3/5/26");
        support::setText(w, "TxtEnd", "3/5/26");
        support::setText(w, "txtNum", "5");
        support::click(w, "OptForm");
        dialogs->expectMessage(supervisor::kNoClosedSplits);
        support::click(w, "CmdPrint");
    });
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    // The progress display was shown for the run and hidden again when it found nothing.
    EXPECT_EQ(host->progressCalls.back(), "hide");
}

TEST_F(RecordBreakerRepTest, PrintRunsTheReportOnTheFormOrThePrinterChosen) {
    addRanked();
    addMissing();
    // The print dialog cancelled: the dialog closes, nothing printed or stored.
    const QStringList before = storedTotals();
    const QString none = dir.file("none.pdf");
    runDialog("Toprep", [&](QWidget& w) {
        support::setText(w, "txtStart", "3/1/26");
        support::setText(w, "TxtEnd", "3/31/26");
        support::setText(w, "txtNum", "3");
        // Queues a cancelled print dialog. The PDF path must then not be created.
        dialogs->expectPrint(false, none);
        support::click(w, "CmdPrint");
    });
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_EQ(storedTotals(), before);
    EXPECT_TRUE(host->progressCalls.empty());

    // OptBottom with OptForm gives a bottom ranking on the preview window.
    runDialog("Toprep", [](QWidget& w) {
        support::setText(w, "txtStart", "3/1/26");
        support::setText(w, "TxtEnd", "3/31/26");
        support::setText(w, "txtNum", "3");
        support::click(w, "OptBottom");
        support::click(w, "OptForm");
        support::click(w, "CmdPrint");
    });
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kRecordBreakerRep);
    // reportInputs holds the top flag at index 1, the two dates at 2 and 3, and the count at 4.
    EXPECT_EQ(window->reportInputs()[1].toBool(), false);
    EXPECT_EQ(window->reportInputs()[2].toDate(), kStart);
    EXPECT_EQ(window->reportInputs()[3].toDate(), kEnd);
    EXPECT_EQ(window->reportInputs()[4].toInt(), 3);
    // The inputs also carry the ranking that was computed, one entry for each of the 3 places
    // asked for.
    EXPECT_EQ(supervisor::RecordBreakerInputs::fromInputs(window->reportInputs()).ranking.size(),
              3u);
    EXPECT_EQ(host->progressCalls.front(), "show Generating Record Breaker Report");
    // Deleting the window lets the later checks expect no loaded report.
    delete window;

    const QString file = dir.file("top.pdf");
    runDialog("Toprep", [&](QWidget& w) {
        support::setText(w, "txtStart", "3/1/26");
        support::setText(w, "TxtEnd", "3/31/26");
        support::setText(w, "txtNum", "2");
        // Printing to the chosen file ranks J2 first with a profit of 900.00, and loads no preview
        // window.
        dialogs->expectPrint(true, file);
        support::click(w, "CmdPrint");
    });
    const QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains("Top 2 profit producing jobs"));
    EXPECT_TRUE(text.contains("$900.00"));
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(RecordBreakerRepTest, RanksTheClosedSplitsStrictlyInsideThePeriod) {
    addRanked();
    struct Case {
        bool top;
        int num;
        std::vector<QString> jobs;
    };
    // J1 and J4 both make 500. J1 comes first because it was added first, and it stays ahead of J4
    // in the bottom list too, so ties are not reversed.
    const Case cases[] = {
        {true, 3, {"J2", "J1", "J4"}},
        {false, 2, {"J5", "J11"}},
        // Fewer candidates than asked for; equal profits in table order.
        {true, 20, {"J2", "J1", "J4", "J3", "J10", "J15", "J14", "J13", "J12", "J11", "J5"}},
        {false, 20, {"J5", "J11", "J12", "J13", "J14", "J15", "J10", "J3", "J1", "J4", "J2"}},
    };
    // Each case gets its own printer, so the title and period checks see only that run. The period
    // prints as MM/dd/yyyy.
    for (const Case& c : cases) {
        print::RecordingSurface printer;
        EXPECT_EQ(jobsOf(printed(c.top, c.num, printer)), c.jobs) << c.top << " " << c.num;
        const QString title =
            QString(c.top ? "Top " : "Bottom ") + QString::number(c.num) + " profit producing jobs";
        EXPECT_NE(support::findText(printer.log(), title), nullptr) << title.toStdString();
        EXPECT_NE(support::findText(printer.log(), "From 03/01/2026 to 03/31/2026"), nullptr);
    }

    // The place, the job and the three amounts at their print columns; a
    // loss with the minus before the "$".
    print::RecordingSurface printer;
    // Cleared so that the progress checks below count only this run.
    progress.clearLog();
    const std::vector<Entry> entries = printed(true, 20, printer);
    // J1 to J5 and J10 to J15 make 11 candidates. J6 to J9 are left out.
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0], Entry({" 1 )", "J2", "$1,200.00", "$300.00", "$900.00"}));
    EXPECT_EQ(entries[9], Entry({" 10 )", "J11", "$1.00", "$0.00", "$1.00"}));
    EXPECT_EQ(entries[10], Entry({" 11 )", "J5", "$100.00", "$220.50", "-$120.50"}));
    const std::vector<Drawn> texts = drawnOn(printer.log());
    // The four texts after the place are the job and the three amounts.
    const std::vector<Drawn> line = lineAfter(texts, " 1 )");
    ASSERT_EQ(line.size(), 4u);
    const double column = line[0].at.x() / 6;  // column 7 starts after six columns
    // For example, a job drawn at x = 600 gives a column of 100, so income is expected at 1900
    // with a tolerance of one unit.
    EXPECT_NEAR(line[1].at.x(), 19 * column, 1);
    EXPECT_NEAR(line[2].at.x(), 39 * column, 1);
    EXPECT_NEAR(line[3].at.x(), 59 * column, 1);
    // The column heading is drawn bold at 14 points.
    const print::Recorded* head = support::findText(printer.log(), "Job Number");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->bold);
    EXPECT_EQ(head->fontSize, 14);
    // The printer's page counts 50 units less down than its height.
    const std::vector<print::Recorded> scales = printer.entries(print::Recorded::Kind::ScaleHeight);
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.back().value, 50);
    // The progress range is set to the 11 candidates, and there is one update for each entry.
    EXPECT_EQ(progress.log().mid(0, 2),
              QStringList({"show Generating Record Breaker Report", "set 0 11"}));
    EXPECT_EQ(progress.log().count("update"), 11);
}

TEST_F(RecordBreakerRepTest, MissingTotalsAreComputedRankedAndStoredIntoTheJobsFirstRow) {
    addMissing();
    // J21: 2.00 - 4.98; J20: 6.00 - 9.96.
    EXPECT_EQ(printed(true, 10), std::vector<Entry>({{" 1 )", "J21", "$2.00", "$4.98", "-$2.98"},
                                                     {" 2 )", "J20", "$6.00", "$9.96", "-$3.96"}}));
    // The report stores J20's totals into its first row b, leaves the candidate a Null, stores
    // J21's into its only row, and leaves j20 untouched.
    EXPECT_EQ(storedTotals(), QStringList({"j20 x Null Null", "J20 b 6.0000 9.9600",
                                           "J20 a Null Null", "J21 a 2.0000 4.9800"}));

    // Update Job Totals stores the same into the closed splits.
    supervisor::updateJobTotals(progress);
    // Update Job Totals also fills J20 a, with the same 6.00 and 9.96.
    EXPECT_EQ(storedTotals(), QStringList({"j20 x Null Null", "J20 b 6.0000 9.9600",
                                           "J20 a 6.0000 9.9600", "J21 a 2.0000 4.9800"}));

    // Now that every candidate has its totals, a run writes nothing.
    const quint32 changes = fileChangeCounter();
    // In the bottom list, J20 at -3.96 comes before J21 at -2.98.
    EXPECT_EQ(jobsOf(printed(false, 10)), std::vector<QString>({"J20", "J21"}));
    EXPECT_EQ(fileChangeCounter(), changes);
}

TEST_F(RecordBreakerRepTest, ASecondRunRanksAndStoresAsTheFirstDid) {
    // J1: its first split a holds totals of its own (profit 10.00); b has
    // none and is ranked by the job's computed ones: 100 units at 2.00 in an
    // hour, 200.00 - 9.96. J3: its first split, open and without totals,
    // takes those its closed split b is ranked by: 1 unit at 1.00 in half an
    // hour, 1.00 - 4.98.
    addSplit({.job = "J1",
              .price = money(2),
              .closed = true,
              .date = date("2026-03-05"),
              .income = money(50),
              .cost = money(40)});
    addSplit(
        {.job = "J1", .dup = "b", .price = money(2), .closed = true, .date = date("2026-03-06")});
    addClosed("J2", "07", 100, 0);
    addSplit({.job = "J3", .price = money(1)});
    addSplit(
        {.job = "J3", .dup = "b", .price = money(1), .closed = true, .date = date("2026-03-08")});
    addSpan("J1", "Packaging", "E2", "2026-03-02 08:00", "2026-03-02 09:00",
            db::Value::fromLong(100), db::Value::fromLong(0));
    addSpan("J3", "Packaging", "E2", "2026-03-02 10:00", "2026-03-02 10:30", db::Value::fromLong(1),
            db::Value::fromLong(0));
    // After every run, J1 a keeps its own totals and J1 b stays Null although it is ranked by
    // computed ones. J3's first row holds 1.00 and 4.98, and J3 b stays Null.
    const QStringList stored = {"J1 a 50.0000 40.0000", "J1 b Null Null", "J2 a 100.0000 0.0000",
                                "J3 a 1.0000 4.9800", "J3 b Null Null"};
    // Places are blanked, because one entry's place differs between cases.
    const Entry j1a{"", "J1", "$50.00", "$40.00", "$10.00"};
    const Entry j1b{"", "J1", "$200.00", "$9.96", "$190.04"};
    const Entry j2{"", "J2", "$100.00", "$0.00", "$100.00"};
    const Entry j3{"", "J3", "$1.00", "$4.98", "-$3.98"};
    struct Case {
        bool top;
        int num;
        std::vector<Entry> entries;  // places left out
    };
    // The profits are 190.04 for j1b, 100.00 for j2, 10.00 for j1a and -3.98 for j3. The top,
    // bottom and full lists below follow that order.
    const Case cases[] = {
        {true, 2, {j1b, j2}},
        {false, 2, {j3, j1a}},
        {true, 10, {j1b, j2, j1a, j3}},
    };
    // Zero marks "no count taken yet", so only the first run of the first case skips the
    // comparison.
    quint32 changes = 0;
    for (const Case& c : cases) {
        for (const int run : {1, 2}) {
            const std::string what = std::string(c.top ? "top " : "bottom ") +
                                     std::to_string(c.num) + ", run " + std::to_string(run);
            std::vector<Entry> entries = printed(c.top, c.num);
            // The expected entries leave the place out.
            for (Entry& entry : entries) entry[0] = "";
            EXPECT_EQ(entries, c.entries) << what;
            EXPECT_EQ(storedTotals(), stored) << what;
            // Only the very first run writes: J3's totals into its first row.
            if (changes != 0) {
                EXPECT_EQ(fileChangeCounter(), changes) << what;
            }
            changes = fileChangeCounter();
        }
    }
}

TEST_F(RecordBreakerRepTest, AFirstRowTakesTheTotalsAtItsOwnPrice) {
    // J4's two closed splits lack totals and differ in price: 2 units in
    // half an hour, a at 1.00 (2.00 - 4.98), b at 3.00 (6.00 - 4.98). The
    // first row stores its own, so that a second run ranks it alike.
    addSplit({.job = "J4", .price = money(1), .closed = true, .date = date("2026-03-05")});
    addSplit(
        {.job = "J4", .dup = "b", .price = money(3), .closed = true, .date = date("2026-03-06")});
    // With 2 units in half an hour, split a at 1.00 makes 2.00 - 4.98 = -2.98 and split b at 3.00
    // makes 6.00 - 4.98 = 1.02, so b ranks first.
    addSpan("J4", "Packaging", "E2", "2026-03-02 10:00", "2026-03-02 10:30", db::Value::fromLong(2),
            db::Value::fromLong(0));
    for (const int run : {1, 2}) {
        std::vector<Entry> entries = printed(true, 10);
        for (Entry& entry : entries) entry[0] = "";
        EXPECT_EQ(entries, std::vector<Entry>({{"", "J4", "$6.00", "$4.98", "$1.02"},
                                               {"", "J4", "$2.00", "$4.98", "-$2.98"}}))
            << "run " << run;
        // Row a stores the totals at its own price of 1.00, not b's, so the second run ranks both
        // splits as the first run did.
        EXPECT_EQ(storedTotals(), QStringList({"J4 a 2.0000 4.9800", "J4 b Null Null"}))
            << "run " << run;
    }
}

TEST_F(RecordBreakerRepTest, EveryPlaceUpTo32767KeepsItsEntryOnOneLine) {
    // As many splits as a report can list, of the longest job numbers;
    // profits falling in table order.
    execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
        "INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FDATE, FINCOME, FCOST) "
        "SELECT printf('2026-%05d', i), 'a', -1, '2026-03-15 00:00:00', 99999 - i, 1 FROM n");
    // One drawn text, with the box built from its position and size.
    struct Text {
        QRectF box;
        QString text;
        double fontSize;
    };
    // Each place with the four texts after it: on the place's line, the
    // place ending before the job, the place at the foot of the line and at
    // the body's size below place 100, nothing past the right edge.
    const auto expectOneLineEach = [](const std::vector<Text>& texts, int from, int to,
                                      double width, const std::string& what) {
        // The group captures the place's number so it can be checked against the expected count.
        static const QRegularExpression place(QStringLiteral("^ ([0-9]+) \\)$"));
        int expected = from;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QRegularExpressionMatch match = place.match(texts[i].text);
            if (!match.hasMatch()) continue;
            const std::string at = what + ", place " + match.captured(1).toStdString();
            // A failed ASSERT returns only from this lambda, so the sheet or page loop goes on to
            // its next run.
            ASSERT_EQ(match.captured(1).toInt(), expected) << at;
            // Guarantees that the job and the three amounts after the place exist.
            ASSERT_LT(i + 4, texts.size()) << at;
            const Text& number = texts[i];
            const QRectF& job = texts[i + 1].box;
            // Place 42 must carry job "2026-00042".
            EXPECT_EQ(texts[i + 1].text, QString("2026-%1").arg(expected, 5, 10, QChar('0'))) << at;
            for (std::size_t k = 1; k <= 4; ++k) {
                EXPECT_NEAR(texts[i + k].box.top(), job.top(), 1) << at << " item " << k;
                EXPECT_LE(texts[i + k].box.right(), width) << at << " item " << k;
            }
            EXPECT_LE(number.box.right(), job.left()) << at;
            EXPECT_NEAR(number.box.bottom(), job.bottom(), 1) << at;
            // From place 100 on a place would touch the job at 12 points.
            if (expected < 100) {
                EXPECT_EQ(number.fontSize, 12) << at;
            }
            EXPECT_GE(number.fontSize, 6) << at;
            ++expected;
        }
        // Ending at to + 1 proves that each place from `from` to `to` appeared once, in order.
        EXPECT_EQ(expected, to + 1) << what;
    };

    // On paper, Letter and A4, every place.
    const struct {
        const char* what;
        QPageSize::PageSizeId size;
    } sheets[] = {{"Letter", QPageSize::Letter}, {"A4", QPageSize::A4}};
    for (const auto& sheet : sheets) {
        print::RecordingSurface printer(QPageLayout(QPageSize(sheet.size), QPageLayout::Portrait,
                                                    QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        // 32767, the largest count the dialog accepts, lists every split.
        ASSERT_TRUE(supervisor::RecordBreakerRep(to(printer), true, kStart, kEnd, 32767));
        std::vector<Text> texts;
        // Only non-empty texts are kept, so the place and its four texts stay next to each other.
        for (const print::Recorded& entry : printer.log())
            if (entry.kind == print::Recorded::Kind::Text && !entry.text.isEmpty())
                texts.push_back({QRectF(entry.at, QSizeF(entry.width, entry.height)), entry.text,
                                 entry.fontSize});
        expectOneLineEach(texts, 1, 32767, printer.scaleWidth(), sheet.what);
    }

    // On the preview, the page that holds place 1000 and the last one.
    ASSERT_TRUE(supervisor::RecordBreakerRep(toPreview(), true, kStart, kEnd, 2500));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const int pages = window->pages().pageCount();
    // entry(page) is the last place on a page, and entry(page - 1) + 1 is the first place on it.
    ASSERT_EQ(window->pages().entry(pages), 2500);
    int page = 1;
    while (window->pages().entry(page) < 1000) ++page;
    for (const int shown : {page, pages}) {
        while (window->pages().currentPage() < shown) support::click(*window, "CmdNext");
        std::vector<Text> texts;
        for (const print::PageItem& item : window->shownPage().items())
            if (item.kind == print::PageItem::Kind::Text && !item.text.isEmpty())
                texts.push_back({QRectF(item.from, QSizeF(item.width, item.height)), item.text,
                                 item.font.pointSizeF() > 0 ? item.font.pointSizeF()
                                                            : item.font.pixelSize() / 20.0});
        expectOneLineEach(texts, window->pages().entry(shown - 1) + 1, window->pages().entry(shown),
                          window->surface().scaleWidth(), "preview page " + std::to_string(shown));
    }
}

TEST_F(RecordBreakerRepTest, ARowHeldByAnotherProgramIsLeftAndTheReportStillPrints) {
    addMissing();
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer process holds J21's candidate row and answers "ok".
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowidOf("J21", "a"))), "ok");
    print::RecordingSurface printer;
    // J21 is still ranked with its computed totals, and the document ends exactly once.
    EXPECT_EQ(jobsOf(printed(true, 10, printer)), std::vector<QString>({"J21", "J20"}));
    EXPECT_EQ(printer.entries(print::Recorded::Kind::EndDoc).size(), 1u);
    // The held row keeps its Null income and its cost of 5. J20's first row b is still stored.
    EXPECT_EQ(storedTotals(), QStringList({"j20 x Null Null", "J20 b 6.0000 9.9600",
                                           "J20 a Null Null", "J21 a Null 5.0000"}));
    // Ends the peer's hold on the row.
    EXPECT_EQ(peer.send("cancel"), "ok");
}

TEST_F(RecordBreakerRepTest, AFailureWhileStoringLeavesNothingWrittenAndNothingPrinted) {
    addMissing();
    int stores = 0;
    // The first store goes through, and the second throws a database error.
    setWriteProbe([&stores](const char* point) {
        if (QString(point) == "jobtotals.stored" && ++stores == 2)
            throw db::DbError(db::kErrGeneral, "disk trouble");
    });
    print::RecordingSurface printer;
    dialogs->expectMessage("The report could not be completed.");
    // The report returns false after showing the failure message.
    EXPECT_FALSE(supervisor::RecordBreakerRep(to(printer), true, kStart, kEnd, 10));
    // Cleared so that storedTotals below runs without the probe.
    setWriteProbe({});
    EXPECT_EQ(stores, 2);
    // Even the first store is gone: J20 b is Null again and J21 keeps its cost of 5.
    EXPECT_EQ(storedTotals(), QStringList({"j20 x Null Null", "J20 b Null Null", "J20 a Null Null",
                                           "J21 a Null 5.0000"}));
    // Nothing was printed: there is no EndDoc on the printer.
    EXPECT_TRUE(printer.entries(print::Recorded::Kind::EndDoc).empty());
}

TEST_F(RecordBreakerRepTest, ThePreviewDrawsEachPageFromTheRankingItKept) {
    // Job Pi makes a profit of i * 10, so place k holds P(121 - k). Place 1 holds P120 and place
    // 100 holds P021.
    execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
        "INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FDATE, FINCOME, FCOST) "
        "SELECT printf('P%03d', i), 'a', -1, '2026-03-15 00:00:00', i * 10, 0 FROM n");
    print::RecordingSurface paper;
    ASSERT_TRUE(supervisor::RecordBreakerRep(to(paper), true, kStart, kEnd, 100));
    // The page number of the paper run's EndDoc is its sheet count, and the saved PDF is compared
    // with it below.
    const int sheets = paper.entries(print::Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 2);

    ASSERT_TRUE(supervisor::RecordBreakerRep(toPreview(), true, kStart, kEnd, 100));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kRecordBreakerRep);
    EXPECT_EQ(window->reportTitle(), "Top 100 profit producing jobs");
    // The preview reduces its height by 100 units, where the printer reduced it by 50.
    EXPECT_EQ(window->surface().scaleHeightReduction(), 100);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(window->pages().entry(pages), 100);

    // Every page holds the entries laid out on it, under the header.
    std::vector<QStringList> shown;
    // The preview opens on page 1, and each step through the loop moves one page forward with
    // Next.
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(window->pages().currentPage(), page);
        const QStringList texts = support::pageTexts(window->shownPage());
        shown.push_back(texts);
        EXPECT_TRUE(texts.contains("Top 100 profit producing jobs")) << page;
        // Each page ends with its page number, written with two spaces after the colon.
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        const int first = window->pages().entry(page - 1);
        const int last = window->pages().entry(page);
        const std::vector<Entry> entries = entriesOf(drawnOn(window->shownPage()));
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(last - first)) << page;
        EXPECT_EQ(entries.front()[0], QString(" %1 )").arg(first + 1)) << page;
        // The first entry of a page that begins after place `first` is P(120 - first). For
        // example, page 1 starts with P120.
        EXPECT_EQ(entries.front()[1], QString("P%1").arg(120 - first, 3, 10, QChar('0')));
        EXPECT_EQ(entries.back()[0], QString(" %1 )").arg(last)) << page;
        if (page < pages) {
            // On the first page only the last two buttons are enabled, on a middle page all four
            // are, and on the last page only the first two are.
            EXPECT_EQ(pageButtons(*window), page == 1 ? "0011" : "1111");
            support::click(*window, "CmdNext");
        }
    }
    EXPECT_EQ(pageButtons(*window), "1100");
    support::click(*window, "CmdFst");
    support::click(*window, "CmdLast");
    EXPECT_EQ(window->pages().currentPage(), pages);

    // "Save as PDF..." writes every page, and leaves the window on its page.
    const QString saved = saveFromPreview(*window, "saved.pdf");
    // Saving writes as many pages as the paper run printed, with P021, the 100th place, on the
    // last one.
    EXPECT_EQ(support::pdf::pageCount(saved), sheets);
    EXPECT_TRUE(support::pdf::pageText(saved, sheets).contains("P021")) << "the 100th";
    EXPECT_TRUE(support::pdf::pageText(saved, 1).contains("P120"));

    // The pages need no query: with INFO gone they still show.
    database->execute("DROP TABLE INFO");
    support::click(*window, "CmdFst");
    EXPECT_EQ(support::pageTexts(window->shownPage()), shown.front());
    support::click(*window, "CmdLast");
    EXPECT_EQ(support::pageTexts(window->shownPage()), shown.back());
}

TEST_F(RecordBreakerRepTest, PrintReportRunsThePassAgainFromItsFourInputs) {
    addMissing();
    addRanked();
    // Bottom 4 of both seeds gives J5, J20, J21 and J11, at -120.50, -3.96, -2.98 and 1.00.
    ASSERT_TRUE(supervisor::RecordBreakerRep(toPreview(), false, kStart, kEnd, 4));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const QStringList texts = support::pageTexts(window->shownPage());

    // A cancelled print from the preview comes first, before the print that is checked.
    cancelPrintFromPreview(*window);

    // Meanwhile a split's costs grow so that it ranks first of the four.
    ASSERT_FALSE(texts.contains("J15"));
    // J15's profit becomes 5 - 500 = -495, below J5. It can appear only if printing ranks the
    // splits again.
    execute("UPDATE INFO SET FCOST = 500 WHERE FNUMBER = 'J15'");
    const QString text = support::pdf::drawnText(printFromPreview(*window, "printed.pdf"));
    EXPECT_TRUE(text.contains("Bottom 4 profit producing jobs"));
    EXPECT_TRUE(text.contains("-$120.50"));
    EXPECT_TRUE(text.contains("J15")) << "ranked again by the pass";
}

TEST_F(RecordBreakerRepTest, EachBadInputEndsCleanly) {
    const auto money = [](double amount) {
        return db::Value::fromCurrency(db::Currency::fromDouble(amount));
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QDate start;
        QDate end;
        QString message;             // none: it prints
        std::vector<Entry> entries;  // the list it prints
        QStringList stored{};        // INFO's totals afterwards
        // A step of 0 drops nothing.
        int dropAt = 0;              // PUNCHES dropped at this progress step
    };
    const QString oNeil = QString::fromUtf8("\xc3\x96'Neil");
    // The first three cases each leave no candidate, by the bounding days, by an empty period, or
    // by a period in other years.
    const Case cases[] = {
        {"only splits on the bounding days",
         [&] {
             addClosed("J1", "01", 5, 1);
             addClosed("J2", "31", 5, 1);
         },
         kStart,
         kEnd,
         supervisor::kNoClosedSplits,
         {}},
        {"equal dates",
         [&] { addClosed("J1", "05", 5, 1); },
         QDate(2026, 3, 5),
         QDate(2026, 3, 5),
         supervisor::kNoClosedSplits,
         {}},
        {"an interval of other years",
         [&] { addClosed("J1", "05", 5, 1); },
         QDate(2024, 1, 1),
         QDate(2025, 12, 31),
         supervisor::kNoClosedSplits,
         {}},
        {"Null totals, price and job number, a split without a date",
         [&] {
             // J1 has income 1 but no cost. It is computed as 3 units at 2.00, giving 6.00, with
             // 9.96 for the hour, and the stored income 1 is replaced.
             addSplit({.job = "J1",
                       .price = money(2),
                       .closed = true,
                       .date = date("2026-03-05"),
                       .income = money(1)});
             // Without a price, J2's three units earn 0.00 against 9.96.
             addSplit({.job = "J2", .closed = true, .date = date("2026-03-06")});
             // J3 has no date, so it is not ranked, and its totals of 1 and 1 stay as stored.
             addSplit({.job = "J3", .closed = true, .income = money(1), .cost = money(1)});
             // The row with a Null job number makes 7 - 2 = 5 and ranks first. Its job prints as
             // nothing, so its entry has only four texts.
             execute(
                 "INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FDATE, FINCOME, FCOST) "
                 "VALUES (NULL, 'a', -1, '2026-03-07 00:00:00', 7, 2)");
             addSpan("J1", "Packaging", "E2", "2026-03-02 08:00", "2026-03-02 09:00",
                     db::Value::fromLong(3), db::Value::fromLong(0));
             addSpan("J2", "Packaging", "E2", "2026-03-02 10:00", "2026-03-02 11:00",
                     db::Value::fromLong(3), db::Value::fromLong(0));
         },
         kStart,
         kEnd,
         {},
         // The Null job number prints as nothing.
         {{" 1 )", "$7.00", "$2.00", "$5.00"},
          {" 2 )", "J1", "$6.00", "$9.96", "-$3.96"},
          {" 3 )", "J2", "$0.00", "$9.96", "-$9.96"}},
         {"J1 a 6.0000 9.9600", "J2 a 0.0000 9.9600", "J3 a 1.0000 1.0000", " a 7.0000 2.0000"}},
        {"job numbers with an apostrophe and a letter beyond ASCII",
         [&] {
             // This row's totals of 1 and 1 stay, and as the job's first row it receives none of
             // b's totals.
             addSplit({.job = "O'Neil", .closed = true, .income = money(1), .cost = money(1)});
             // Three firsts and one second make 4 units at 2.00, giving 8.00, with 4.98 for the
             // half hour, so the profit is 3.02.
             addSplit(
                 {.job = oNeil, .price = money(2), .closed = true, .date = date("2026-03-05")});
             // The span is recorded only under the other job number, so this O'Neil split counts
             // no units and costs 0.00.
             addSplit({.job = "O'Neil",
                       .dup = "b",
                       .price = money(1),
                       .closed = true,
                       .date = date("2026-03-06")});
             addSpan(oNeil, "Packaging", "E2", "2026-03-02 08:00", "2026-03-02 08:30",
                     db::Value::fromLong(3), db::Value::fromLong(1));
         },
         kStart,
         kEnd,
         {},
         {{" 1 )", oNeil, "$8.00", "$4.98", "$3.02"},
          {" 2 )", "O'Neil", "$0.00", "$0.00", "$0.00"}},
         // The first O'Neil row keeps its own totals.
         {"O'Neil a 1.0000 1.0000", oNeil + " a 8.0000 4.9800", "O'Neil b Null Null"}},
        {"PUNCHES dropped while missing totals are computed",
         [&] {
             // Both splits need computed totals, and dropping PUNCHES at the first progress step
             // ends the run with the message and nothing stored.
             addSplit({.job = "J1", .price = money(2), .closed = true, .date = date("2026-03-05")});
             addSplit({.job = "J2", .price = money(2), .closed = true, .date = date("2026-03-06")});
         },
         kStart,
         kEnd,
         "The report could not be completed.",
         {},
         {"J1 a Null Null", "J2 a Null Null"},
         1},
    };
    for (const Case& c : cases) {
        // Each case runs once on paper and once on the preview.
        for (const bool onPaper : {true, false}) {
            const std::string what = std::string(c.what) + (onPaper ? " (printer)" : " (preview)");
            // The report always asks for the top 10. The message and drop step come from the case.
            const BadInput run{c.arrange,
                               [&c](const supervisor::ReportOutput& out) {
                                   return supervisor::RecordBreakerRep(out, true, c.start, c.end,
                                                                       10);
                               },
                               c.message, c.dropAt};
            EXPECT_EQ(entriesOf(runOnBadInput(run, onPaper, what)), c.entries) << what;
            // Cases that list no totals are not checked.
            if (!c.stored.isEmpty()) {
                EXPECT_EQ(storedTotals(), c.stored) << what;
            }
        }
    }
}

TEST_F(RecordBreakerRepTest, DatesAreReadInTheUsersShortDateOrder) {
    addRanked();
    // The locale reads dates day first, so "01/03/2026" is the 1st of March.
    support::LocaleScope british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    runDialog("Toprep", [](QWidget& w) {
        support::setText(w, "txtStart", "01/03/2026");
        support::setText(w, "TxtEnd", "31/03/2026");
        support::setText(w, "txtNum", "2");
        support::click(w, "OptForm");
        support::click(w, "CmdPrint");
    });
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportInputs()[2].toDate(), kStart);
    EXPECT_EQ(window->reportInputs()[3].toDate(), kEnd);
    const QStringList texts = support::pageTexts(window->shownPage());
    // The period prints in the same order it was entered.
    EXPECT_TRUE(texts.contains("From 01/03/2026 to 31/03/2026"));
    // The top 2 are J2 and J1, the same as for the month entered in US order.
    EXPECT_EQ(jobsOf(entriesOf(drawnOn(window->shownPage()))), std::vector<QString>({"J2", "J1"}));
}

TEST_F(RecordBreakerRepTest, APdfThatCannotBeWrittenLeavesNoFileAndThePreviewAsItWas) {
    addRanked();
    ASSERT_TRUE(supervisor::RecordBreakerRep(toPreview(), true, kStart, kEnd, 5));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    // The helper refuses the PDF, expects the failure message, and checks that no file exists and
    // the shown page is unchanged.
    support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir,
                                          "The report could not be completed.");
}

}  // namespace
