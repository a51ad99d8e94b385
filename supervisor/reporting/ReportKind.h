#pragma once

namespace supervisor {

// The report a preview shows (reportKind), named after its print pass. Each
// load member of FrmReport sets its kind; 0 is no report (a newly opened
// window, or a one-page report, which has no load member).
enum ReportKind : int {
    kNoReport = 0,
    kCompletedRep = 1,
    kPriorityRep = 2,
    kRequiredMatsRep = 3,
    kJobMatsRep = 4,
    kWeeklyHoursRep = 5,
    kDetailHoursRep = 6,
    kJobInfoRep = 7,
    kCutHistoryRep = 8,
    kJobOrderRep = 9,
    kCutSheetRep = 10,
    kStripCutRep = 11,
    kBillOfMaterialsRep = 12,
    kPrioritySortedRep = 13,
    kRecordBreakerRep = 14,
    kJobStepsRep = 15,
    kJobSpecRep = 16,
};

inline constexpr int kLastReportKind = kJobSpecRep;

}  // namespace supervisor
