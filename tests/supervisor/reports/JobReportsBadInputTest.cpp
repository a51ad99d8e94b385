/*
 * One table-driven test runs each case twice, once to the printer and once to the preview, through
 * runOnBadInput. That helper arranges the data, runs the report, drops PUNCHES at a given progress
 * step when asked, expects the case's message and returns what was drawn. The checks then look at
 * the progress log, the texts drawn and the totals stored in INFO. A second test makes a PDF saved
 * from the preview be refused, for each of the two reports.
 */
#include <functional>

#include <gtest/gtest.h>

#include "supervisor/reports/JobCostRep.h"
#include "supervisor/reports/ManufacturingRep.h"
#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/reports/ReportChecks.h"

// The job cost and manufacturing reports on input that is missing, odd or
// taken away while they run: each case ends with one message at most,
// nothing half printed or half stored, and the program going on.
namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

class JobReportsBadInputTest : public JobReportsTestBase {};

TEST_F(JobReportsBadInputTest, EachCaseEndsCleanly) {
    const QDate week(2026, 1, 4);
    // cost binds a job number into a report call. manufacturing covers Sunday 4 January to
    // Saturday 10 January.
    const auto cost = [](const QString& job) {
        return [job](const ReportOutput& out) { return supervisor::JobCostRep(out, job); };
    };
    const auto manufacturing = [week](const ReportOutput& out) {
        return supervisor::ManufacturingRep(out, week, week.addDays(6));
    };
    const auto priced = [](double price) {
        return db::Value::fromCurrency(db::Currency::fromDouble(price));
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<bool(const ReportOutput&)> report;
        QString message;            // none: it prints
        QStringList texts;          // among what it prints
        QStringList stored;         // INFO's totals afterwards
        int dropAt = 0;             // PUNCHES dropped at this progress step
        bool progressShown = true;  // its toolbar shown before any message
    };
    const Case cases[] = {
        {"a week without punches",
         [&] { addSpan("J1", "Cutting", "E1", "2026-01-03 08:00", "2026-01-03 09:00"); },
         manufacturing,
         supervisor::kNoPeriodPunches,
         {},
         {},
         0,
         false},
        {"a week of jobs no longer in INFO",
         [&] {
             // J9 has no INFO row, so its income is $0 while its hour still costs 9.96.
             addSpan("J9", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00",
                     db::Value::fromLong(5), db::Value::fromLong(5));
         },
         manufacturing,
         {},
         {"$0", "$9.96", "Number of Hours:", "1.00"},
         {}},
        {"Null price, minutes, item and description",
         [&] {
             addSplit({.job = "J1"});
             // A packaging hour with no price, minutes, item or description still prints, with
             // zeros and an empty Inventory ID.
             addSpan("J1", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00",
                     db::Value::fromLong(3));
         },
         cost("J1"),
         {},
         {"Inventory ID: ", "Expected Income:", "$0.00", "Actual Cost:", "$9.96"},
         {"J1 a 0.0000 9.9600"}},
        {"punches without a job or a count",
         [&] {
             addSplit({.job = "J1", .price = priced(2), .item = "INV1"});
             // A span with a Null job and a span with a Null first count are both still counted
             // among the two projects.
             addSpan(db::Value::null(), "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00",
                     db::Value::fromLong(4));
             addSpan("J1", "Packaging", "E2", "2026-01-06 08:00", "2026-01-06 09:00",
                     db::Value::null(), db::Value::fromLong(4));
         },
         manufacturing,
         {},
         {"$0", "Number of Projects:", "2"},
         {}},
        {"a job number with an apostrophe and a letter beyond ASCII",
         [&] {
             // The two job numbers differ only in their first letter, so only the non-ASCII job's
             // own row may be read or written. Its figures are 2 x (3 + 1) = 8.00 income and 30 x
             // 0.166 = 4.98 cost.
             addSplit({.job = "O'Neil", .price = priced(1)});
             addSplit({.job = QString::fromUtf8("\xc3\x96'Neil"), .price = priced(2)});
             addSpan(QString::fromUtf8("\xc3\x96'Neil"), "Packaging", "E2", "2026-01-05 08:00",
                     "2026-01-05 08:30", db::Value::fromLong(3), db::Value::fromLong(1));
         },
         cost(QString::fromUtf8("\xc3\x96'Neil")),
         {},
         {QString::fromUtf8("Job Cost Report for Job: \xc3\x96'Neil"), "4", "$8.00"},
         {"O'Neil a Null Null", QString::fromUtf8("\xc3\x96'Neil a 8.0000 4.9800")}},
        {"the same in the manufacturing report",
         [&] {
             // The manufacturing report leaves both rows' totals Null.
             addSplit({.job = "O'Neil", .price = priced(1)});
             addSplit({.job = QString::fromUtf8("\xc3\x96'Neil"), .price = priced(2)});
             addSpan(QString::fromUtf8("\xc3\x96'Neil"), "Packaging", "E2", "2026-01-05 08:00",
                     "2026-01-05 08:30", db::Value::fromLong(3), db::Value::fromLong(1));
         },
         manufacturing,
         {},
         {"$8", "100%"},
         {"O'Neil a Null Null", QString::fromUtf8("\xc3\x96'Neil a Null Null")}},
        {"PUNCHES dropped while the job's figures are read",
         [&] {
             addSplit({.job = "J1", .price = priced(2)});
             // dropAt 1 removes PUNCHES at the first progress step, after the job was found, and
             // the run must end with the one general message and no totals.
             addSpan("J1", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00",
                     db::Value::fromLong(3), db::Value::fromLong(0));
         },
         cost("J1"),
         "The report could not be completed.",
         {},
         {"J1 a Null Null"},
         1},
        {"PUNCHES dropped while the projects are summed",
         [&] {
             addSplit({.job = "J1", .price = priced(2)});
             addSpan("J1", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00",
                     db::Value::fromLong(3), db::Value::fromLong(0));
             addSpan("J2", "Cutting", "E1", "2026-01-05 08:00", "2026-01-05 09:00");
         },
         manufacturing,
         "The report could not be completed.",
         {},
         {"J1 a Null Null"},
         1},
    };
    for (const Case& c : cases) {
        // The printer and the preview each get the whole case, arranged afresh by runOnBadInput.
        for (const bool onPaper : {true, false}) {
            const std::string what = std::string(c.what) + (onPaper ? " (printer)" : " (preview)");
            QStringList texts;
            for (const Drawn& drawn :
                 runOnBadInput({c.arrange, c.report, c.message, c.dropAt}, onPaper, what))
                texts << drawn.text;
            // Only a case whose check fails before the report starts has no "show " as its first
            // progress entry.
            EXPECT_EQ(progress.log().front().startsWith("show "), c.progressShown) << what;
            for (const QString& text : c.texts)
                EXPECT_TRUE(texts.contains(text)) << what << ": " << text.toStdString();
            // An empty stored list means the case makes no claim about INFO.
            if (!c.stored.isEmpty()) {
                EXPECT_EQ(storedTotals(), c.stored) << what;
            }
        }
    }
}

TEST_F(JobReportsBadInputTest, APdfThatCannotBeWrittenLeavesNoFileAndThePreviewAsItWas) {
    addSplit({.job = "J1", .price = db::Value::fromCurrency(db::Currency::fromDouble(2))});
    addSpan("J1", "Packaging", "E2", "2026-01-05 08:00", "2026-01-05 09:00", db::Value::fromLong(3),
            db::Value::fromLong(0));
    // Both reports go to the preview, where the PDF save is offered.
    const std::function<bool()> reports[] = {
        [this] { return supervisor::JobCostRep(toPreview(), "J1"); },
        [this] {
            return supervisor::ManufacturingRep(toPreview(), {2026, 1, 4}, {2026, 1, 10});
        },
    };
    for (const auto& report : reports) {
        ASSERT_TRUE(report());
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        // Taken before the refused save, to show that the save attempt stores nothing.
        const QStringList stored = storedTotals();
        support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir,
                                              "The report could not be completed.");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(storedTotals(), stored);
        // Deleted so that the next report opens its own window.
        delete window;
    }
}

}  // namespace
