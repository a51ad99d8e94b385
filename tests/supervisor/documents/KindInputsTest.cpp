// The inputs of every report kind the preview shows: what its load member
// stores in which numbered input, and the struct of its inputs beside its
// pass, which gives the inputs in that order and reads them back by name for
// the page drawer and "Print Report".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "supervisor/reports/RecordBreakerRep.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/reports/ReportScope.h"

namespace {

using namespace supervisor;

// A kind, its inputs as its pass hands them over, and the numbered inputs
// that must hold them.
struct KindCase {
    // Shown through SCOPED_TRACE so a failure names the case it came from.
    const char* name;
    // The kind reportKind() must report after the load; the test also gathers these to check that
    // every kind from 1 to kLastReportKind has a case.
    int kind;
    // Opens the preview on the report with the inputs, as the pass does.
    std::function<void(FrmReport&)> load;
    // Inputs 1, 2, ... as they must be stored.
    QVariantList stored;
    // The struct's own inputs (toInputs).
    QVariantList given;
    // Whether the struct read back from the stored inputs is the one loaded.
    std::function<bool(const ReportInputs&)> readsBack;
};

// Builds a case from a typed inputs struct, which must offer toInputs(), a static fromInputs() and
// operator==. The load lambda and the read-back lambda each hold their own copy of the struct. So
// the case can be run after the braced arguments passed in here are gone. The read-back succeeds
// when fromInputs of the window's stored inputs compares equal to the struct that was loaded.
template <typename Inputs>
KindCase kindCase(const char* name, int kind, const Inputs& inputs, const QVariantList& stored,
                  const std::function<void(FrmReport&, const Inputs&)>& load) {
    return {name,
            kind,
            [load, inputs](FrmReport& window) { load(window, inputs); },
            stored,
            inputs.toInputs(),
            [inputs](const ReportInputs& in) { return Inputs::fromInputs(in) == inputs; }};
}

// A fixed week shared by several cases; the record-breaker case also uses it as the start of a
// thirty-day range.
const QDate kWeek(2026, 3, 1);

// One case per kind, with two for detail hours (one employee and everyone) and one OneJobInputs
// case each for three kinds. Most stored lists repeat the struct's values. For everyone's detail
// hours, nullopt is stored as an invalid QVariant. For record breakers, the ranking is stored
// wrapped by QVariant::fromValue. Job information uses "J100 " with its trailing space, so the
// value is expected back unchanged.
std::vector<KindCase> kindCases() {
    // Ten entries, two jobs (one with an apostrophe) and eight empty strings, stored whole as the
    // single third input of required materials.
    const QStringList leftOut = {"J7", "J'8", "", "", "", "", "", "", "", ""};
    // Two rows, so the job-steps case stores 2 as its third input.
    const std::vector<StepRow> rows = {{"Cut", 125, 2, "E1"}, {"Sew", 60, 0, "E2"}};
    // Held as one input; the read-back compares it field by field through the struct's operator==.
    const Ranking ranking = {{"J5", {50'000}, {20'000}, {30'000}},
                             {"J2", {10'000}, {40'000}, {-30'000}}};
    // Five inputs from a struct with four fields: the flag, the rows as a list, their count, the
    // job and the isjob flag. The count is not a struct field, so steps_load must be handed
    // rows.size() beside the rows.
    QVariantList stepsStored = {true, stepRowsList(rows), 2, "J200", true};
    // Each load calls the kind's own load member with the struct's fields in order; only record
    // breakers goes through the generic load.
    return {
        kindCase<CompletedInputs>("units completed", kCompletedRep, {kWeek, false, true},
                                  {kWeek, false, true},
                                  [](FrmReport& w, const CompletedInputs& in) {
                                      w.completed_load(in.week, in.group, in.group2);
                                  }),
        kindCase<PriorityInputs>("priority summary", kPriorityRep, {true, false, "GTP"},
                                 {true, false, "GTP"},
                                 [](FrmReport& w, const PriorityInputs& in) {
                                     w.pri_load(in.detailpri, in.grouppri, in.order);
                                 }),
        kindCase<RequiredMatsInputs>("required materials", kRequiredMatsRep, {2, "3", leftOut},
                                     {2, "3", leftOut},
                                     [](FrmReport& w, const RequiredMatsInputs& in) {
                                         w.req_load(in.priorityreq, in.conditionreq, in.pass);
                                     }),
        kindCase<JobMatsInputs>(
            "required materials of a job", kJobMatsRep, {"J'100"}, {"J'100"},
            [](FrmReport& w, const JobMatsInputs& in) { w.req2_load(in.conditionreq); }),
        kindCase<WeeklyHoursInputs>(
            "weekly hours", kWeeklyHoursRep, {kWeek}, {kWeek},
            [](FrmReport& w, const WeeklyHoursInputs& in) { w.week_load(in.week); }),
        kindCase<DetailHoursInputs>(
            "hours detail of one employee", kDetailHoursRep, {kWeek, "E2"}, {kWeek, "E2"},
            [](FrmReport& w, const DetailHoursInputs& in) { w.detail_load(in.week, in.employee); }),
        kindCase<DetailHoursInputs>(
            "hours detail of everyone", kDetailHoursRep, {kWeek, std::nullopt}, {kWeek, QVariant()},
            [](FrmReport& w, const DetailHoursInputs& in) { w.detail_load(in.week, in.employee); }),
        kindCase<OneJobInputs>("job information", kJobInfoRep, {"J100 "}, {"J100 "},
                               [](FrmReport& w, const OneJobInputs& in) { w.info_load(in.job); }),
        kindCase<OneJobInputs>("cutting history", kCutHistoryRep, {"J101"}, {"J101"},
                               [](FrmReport& w, const OneJobInputs& in) { w.cuts_load(in.job); }),
        kindCase<HeaderDocumentInputs>(
            "project order", kJobOrderRep,
            {"J100", "Harbour Outfitters", "PO-4471", "Spring run", "Double-stitch", false},
            {"J100", "Harbour Outfitters", "PO-4471", "Spring run", "Double-stitch", false},
            [](FrmReport& w, const HeaderDocumentInputs& in) {
                // Project order and cut sheet share HeaderDocumentInputs but load through
                // different members; here byjob is false, in the cut sheet it is true.
                w.job_load(in.job, in.Customer, in.Po, in.descript, in.Special, in.byjob);
            }),
        kindCase<HeaderDocumentInputs>(
            "cut sheet", kCutSheetRep,
            {"INV-7", "Harbour Outfitters", "PO-4471", "Spring run", "Double-stitch", true},
            {"INV-7", "Harbour Outfitters", "PO-4471", "Spring run", "Double-stitch", true},
            [](FrmReport& w, const HeaderDocumentInputs& in) {
                w.cut_load(in.job, in.Customer, in.Po, in.descript, in.Special, in.byjob);
            }),
        kindCase<StripCutInputs>("strip cut sheet", kStripCutRep,
                                 {"J100", "Harbour Outfitters", "Spring run", false},
                                 {"J100", "Harbour Outfitters", "Spring run", false},
                                 [](FrmReport& w, const StripCutInputs& in) {
                                     w.strip_load(in.job, in.Customer, in.descript, in.byjob);
                                 }),
        kindCase<BillOfMaterialsInputs>("bill of materials", kBillOfMaterialsRep,
                                        {"J400", 150.5, true}, {"J400", 150.5, true},
                                        [](FrmReport& w, const BillOfMaterialsInputs& in) {
                                            w.instant_load(in.job, in.total, in.byjob);
                                        }),
        kindCase<PrioritySortedInputs>(
            "priority summary by job", kPrioritySortedRep, {"Job"}, {"Job"},
            [](FrmReport& w, const PrioritySortedInputs& in) { w.jobinv_load(in.sort); }),
        // The pass hands over its ranking too, through the generic load,
        // after the four choices.
        kindCase<RecordBreakerInputs>(
            "record breakers", kRecordBreakerRep, {false, kWeek, kWeek.addDays(30), 7, ranking},
            {false, kWeek, kWeek.addDays(30), 7, QVariant::fromValue(ranking)},
            [](FrmReport& w, const RecordBreakerInputs& in) {
                // Stored equals given here by construction, so this case checks where the five
                // inputs land and that inputs 6 onward keep what the earlier report left.
                w.load(kRecordBreakerRep, in.toInputs());
            }),
        kindCase<JobStepsInputs>("job steps", kJobStepsRep, {true, rows, "J200", true}, stepsStored,
                                 [](FrmReport& w, const JobStepsInputs& in) {
                                     // The rows go in once as a list and once as their count;
                                     // size() is unsigned, hence the cast.
                                     w.steps_load(in.detail, stepRowsList(in.rows),
                                                  static_cast<int>(in.rows.size()), in.job,
                                                  in.isjob);
                                 }),
        kindCase<OneJobInputs>("specification sheet", kJobSpecRep, {"J102"}, {"J102"},
                               [](FrmReport& w, const OneJobInputs& in) { w.spec_load(in.job); }),
    };
}

// Every kind from 1 to kEarlierReport gets a page drawer that draws nothing, so loading a kind
// only stores its inputs.
class KindInputsTest : public support::CoreTest {
protected:
    // A report shown before, with all six inputs.
    static constexpr int kEarlierReport = kLastReportKind + 1;

    // CoreTest::SetUp runs first because the report scope is built from its clock.
    void SetUp() override {
        CoreTest::SetUp();
        scope = std::make_unique<support::ReportScope>(*clock);
        // Pages that draw nothing: only the inputs are looked at.
        for (int kind = 1; kind <= kEarlierReport; ++kind)
            FrmReport::registerReport(
                kind, [](ReportSurface&, const ReportInputs&) {}, nullptr);
    }
    // Runs in the reverse order of SetUp, so the scope goes before the clock it was built on.
    void TearDown() override {
        scope.reset();
        CoreTest::TearDown();
    }

    std::unique_ptr<support::ReportScope> scope;
};

TEST_F(KindInputsTest, EachKindStoresItsInputsInItsSlotsAndReadsThemBackByName) {
    std::set<int> kinds;
    // One window serves all cases; each case starts from the state the "left" load puts it in.
    FrmReport& window = FrmReport::open();
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        kinds.insert(c.kind);
        // What an earlier report left in the inputs its kind does not list.
        window.load(kEarlierReport, {"left", "left", "left", "left", "left", "left"});
        c.load(window);
        EXPECT_EQ(window.reportKind(), c.kind);
        const ReportInputs& in = window.reportInputs();
        // An ASSERT failure returns from the whole test body, so later cases and the coverage
        // check are skipped.
        ASSERT_EQ(c.given.size(), c.stored.size()) << "the struct gives as many inputs";
        for (qsizetype i = 0; i < c.stored.size(); ++i) {
            // Inputs are numbered from 1: list index 0 is input 1.
            const int number = static_cast<int>(i) + 1;
            EXPECT_EQ(in[number], c.stored[i]) << "input " << number << " as stored";
            EXPECT_EQ(c.given[i], c.stored[i]) << "input " << number << " as the struct gives it";
        }
        // For example, job information stores one input, so inputs 2 through kCount must still
        // read "left".
        for (auto number = static_cast<int>(c.stored.size()) + 1; number <= ReportInputs::kCount;
             ++number)
            EXPECT_EQ(in[number], QVariant("left")) << "input " << number << " is not the kind's";
        EXPECT_TRUE(c.readsBack(in)) << "the struct reads back what was loaded";
    }
    // Kinds collapse in the set, so the two detail-hours cases count once, and a kind with no case
    // shows as a difference.
    std::set<int> every;
    for (int kind = 1; kind <= kLastReportKind; ++kind) every.insert(kind);
    EXPECT_EQ(kinds, every) << "a case for every kind the preview shows";
}

}  // namespace
