/*
 * Checks both required-materials reports, RequiredMatsRep and JobMatsRep, on choices that find no
 * open material, on rows with Null fields, on a table dropped mid-report and on failures met by an
 * open preview. Every case is run through the Report wrapper, so one body can run a report to a
 * recording printer surface or to the preview window. Each case sets up the dialog it expects
 * before it runs. Afterwards it checks that the dialogs were all used up, that nothing was
 * printed, that no preview window is left loaded and that the progress toolbar was hidden last.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/RequiredMatsRows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/RequiredMatsFixture.h"
#include "tests/support/reports/ReportChecks.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// Both required materials reports over choices that find nothing, fields
// they do not expect, and failures: each ends cleanly, with one message at
// most, nothing half printed and the program running.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;
using supervisor::kNullMarker;
using supervisor::ReportOutput;

// The message expected when a table goes missing during a report, either mid-run or while an open
// preview draws, exports or prints.
const QString kNotCompleted = "The report could not be completed.";

using Report = std::function<bool(const ReportOutput&)>;

class RequiredMatsBadInputTest : public RequiredMatsFixture {
protected:
    // Velvet by the inch for items A and B; J1 open on A, J2 open on B, J3
    // finished on A; item L uses only lace, which is not in the catalogue.
    void addJobs() {
        addMaterial("Velvet", 0.5, true);
        // Shorthand for Double quantities; the bill's quantity factor is given as a Long instead.
        const auto n = [](double v) { return db::Value::fromDouble(v); };
        addBill({{"A", "Velvet", n(36), db::Value::fromLong(1), "Red"},
                 {"B", "Velvet", n(36), db::Value::fromLong(1), "Red"},
                 {"L", "Lace", n(36), db::Value::fromLong(1), "Red"}});
        // J4 is the only split with priority 3, and its item L uses only Lace. That makes priority
        // 3 the "no catalogued material" case, and J4 the job of the same kind.
        addSplits({{.job = "J1", .item = "A", .pri = db::Value::fromByte(1)},
                   {.job = "J2", .item = "B", .pri = db::Value::fromByte(1)},
                   {.job = "J3", .item = "A", .pri = db::Value::fromByte(2), .finished = true},
                   {.job = "J4", .item = "L", .pri = db::Value::fromByte(3)}});
    }
    // Binds the report's inputs so each case can be called later with either output. `pass` lists
    // job numbers to leave out, as the case that excludes J1 and J2 relies on.
    static Report required(int mode, const QString& condition, const QStringList& pass = {}) {
        return [=](const ReportOutput& out) {
            return supervisor::RequiredMatsRep(out, mode, condition, pass);
        };
    }
    static Report job(const QString& number) {
        return [=](const ReportOutput& out) { return supervisor::JobMatsRep(out, number); };
    }
};

TEST_F(RequiredMatsBadInputTest, AChoiceWithoutOpenMaterialsPrintsNothingAndSaysSo) {
    addJobs();
    const struct {
        const char* name;
        Report report;
    } cases[] = {
        {"a priority whose splits are all finished", required(2, "2")},
        {"a priority whose jobs are all excluded", required(2, "1", {"J1", "J2"})},
        {"a priority whose items use no catalogued material", required(2, "3")},
        {"a material outside the catalogue", required(1, "Lace")},
        {"the marker as a material", required(1, kNullMarker)},
        {"an empty condition", required(3, "")},
        {"a finished job", job("J3")},
        {"a job whose items use no catalogued material", job("J4")},
        {"a job that does not exist", job("J99")},
        {"the marker without splits that lack a job number", job(kNullMarker)},
    };
    // Every case runs twice, once on paper and once to the preview, because each path must end the
    // same way.
    for (const auto& c : cases) {
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (printer ? ", printer" : ", preview"));
            // The progress log is shared by the host, so it is cleared here; otherwise the final
            // check that "hide" came last could see a call from an earlier run.
            host->progressCalls.clear();
            RecordingSurface paper;
            // Registers the one message the report must show. dialogs->done() then fails if that
            // message never appeared or if another dialog was still waiting.
            dialogs->expectMessage(supervisor::kNoMaterials);
            EXPECT_FALSE(c.report(printer ? to(paper) : toPreview()));
            EXPECT_TRUE(dialogs->done());
            EXPECT_TRUE(paper.entries(Recorded::Kind::Text).empty());
            // No document may be started on the surface, not only no text drawn, so a report that
            // finds nothing must decide that before it opens the printer.
            EXPECT_FALSE(paper.hasDocument());
            EXPECT_EQ(FrmReport::loaded(), nullptr);
            // Guards back() below: an empty log would otherwise be read past its end.
            ASSERT_FALSE(host->progressCalls.empty());
            EXPECT_EQ(host->progressCalls.back(), "hide");
        }
    }
}

TEST_F(RequiredMatsBadInputTest, MissingFieldsPrintAsNothing) {
    addMaterial("Velvet", 0.5, true);
    addBill(
        {{"A", "Velvet", db::Value::fromDouble(36), db::Value::fromLong(1), db::Value::null()}});
    // Both the date and the description are Null, as is the bill row's colour. The expected lines
    // show each as an empty field. The yards come from 36 inches × 1 = 1.00, and the cost from 36
    // × 0.5 = $18.00.
    addSplits(
        {{.job = "J1", .item = "A", .date = db::Value::null(), .description = db::Value::null()}});
    RecordingSurface printer;
    ASSERT_TRUE(supervisor::RequiredMatsRep(to(printer), 1, "Velvet", {}));
    // The heading keeps the spaces that would precede a colour, even though the colour is Null.
    EXPECT_EQ(bodyOf(support::textLines(printer.log(), 0, 1)),
              (QStringList{"Velvet     ", "J1|A||1.00|", "1.00|$18.00"}));
    RecordingSurface one;
    ASSERT_TRUE(supervisor::JobMatsRep(to(one), "J1"));
    EXPECT_EQ(bodyOf(support::textLines(one.log(), 0, 1)), QStringList{"Velvet     |1.00|"});
}

TEST_F(RequiredMatsBadInputTest, ATableDroppedAtAProgressStepEndsTheReportWithOneMessage) {
    addJobs();
    // Copies of both tables kept under other names, so that each dropped table can be rebuilt
    // before the next case.
    execute("CREATE TABLE KEPT_MATIND AS SELECT * FROM MATIND");
    execute("CREATE TABLE KEPT_INVID AS SELECT * FROM INVID");
    const std::pair<const char*, Report> reports[] = {{"required", required(2, "1")},
                                                      {"one job", job("J1")}};
    for (const char* table : {"MATIND", "INVID"}) {
        for (const auto& [name, report] : reports) {
            for (const bool printer : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << table << ", " << name << (printer ? ", printer" : ", preview"));
                // A progress object local to this case, so that its onShow hook fires only during
                // this run.
                support::TestProgress progress;
                // Drops the table once the report has shown its progress toolbar. The failure
                // therefore strikes after the report has started, not before.
                progress.onShow = [&] { execute(QString("DROP TABLE %1").arg(table)); };
                RecordingSurface paper;
                dialogs->expectMessage(kNotCompleted);
                EXPECT_FALSE(report(printer ? ReportOutput(paper, progress)
                                            : ReportOutput::previewWindow(progress)));
                EXPECT_TRUE(dialogs->done());
                // Checks through the shared helper that neither the surface nor the progress
                // toolbar was left half done.
                support::expectNothingLeft(paper, progress);
                // Restores the dropped table from its copy, so the next report and output see the
                // full data again.
                execute(QString("CREATE TABLE %1 AS SELECT * FROM KEPT_%1").arg(table));
            }
        }
    }
}

TEST_F(RequiredMatsBadInputTest, AnOpenPreviewMeetsFailuresAndStaysAsItWas) {
    addMaterial("Button", 0.25, false);
    addBill({{"P", "Button", db::Value::fromDouble(1), db::Value::fromLong(1), "Black"}});
    // Creates 90 splits numbered J001 to J090, with quantities 1 to 90. This gives both reports
    // enough rows to fill at least three preview pages.
    addNumberedSplits(90, "P");
    execute("UPDATE INFO SET FNUMBER = 'J1'");  // one job of 90 splits of one date
    // Each split gets the date 2026-01-01 plus its quantity in days, so all 90 dates differ.
    // Because the one-job report sums by material, colour and date, it then also prints 90 lines.
    execute("UPDATE INFO SET FDATE = datetime('2026-01-01', '+' || FQTY || ' days')");
    const std::pair<const char*, Report> reports[] = {{"required", required(2, "1")},
                                                      {"one job", job("J1")}};
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(report(toPreview()));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        ASSERT_GE(window->pages().pageCount(), 3);
        // Moves to page 2, so that each helper can confirm the preview stays on that page after a
        // failure.
        support::click(*window, "CmdNext");
        support::expectPrintCancelledKeepsThePage(*dialogs, *window);
        support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir, kNotCompleted);
        // The bill of materials dropped by another program.
        support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, "INVID",
                                                 kNotCompleted);
        // Closes this preview, so the next report opens a window of its own and
        // FrmReport::loaded() refers to that one.
        delete window;
    }
}

}  // namespace
