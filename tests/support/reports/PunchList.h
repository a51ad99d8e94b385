#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/Recordset.h"
#include "supervisor/reporting/ReportInputs.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportSurface.h"

// The test report of the report framework: the punches of a period, in time
// order, optionally of one employee, with the employees' names. It draws the
// common header and footer, breaks pages at 0.9 of the page on paper and 0.8
// on the preview, where every page closes with the units of its rows, and
// says "There are no punches in this period." when it finds none (the page
// drawer too, when its rows have gone since the layout). Its page
// entries are record-set positions: page k holds the rows from entry k - 1
// up to entry k.
namespace support {

struct PunchList {
    QDate from;
    QDate to;          // inclusive
    QString employee;  // an employee id; empty for everyone

    // What the preview keeps of it: inputs 1 from, 2 to, 3 employee.
    QVariantList toInputs() const { return {from, to, employee}; }
    static PunchList fromInputs(const supervisor::ReportInputs& in) {
        return {in[1].toDate(), in[2].toDate(), in[3].toString()};
    }
};

// The report's query: its rows in time order, each with the employee's name.
db::Recordset punchListRows(const PunchList& list);

// The print pass and the page drawer.
bool PunchListRep(const supervisor::ReportOutput& output, const PunchList& list);
void punchListRepPart(supervisor::ReportSurface& surface, const PunchList& list);

// The one-page variant: punches and units per station type of the period,
// counted once by the pass and drawn from those figures.
bool PunchSummaryRep(const supervisor::ReportOutput& output, const PunchList& list);

// The punch list's kind: one of its own, outside the system's kinds, so
// that a test may register a real report beside it.
inline constexpr int kPunchListKind = supervisor::kLastReportKind + 1;

// Registers the punch list under kPunchListKind (its load member is the
// generic load, with its toInputs).
void registerPunchList();

// The caption of its progress and its message when there is nothing to show.
inline constexpr const char* kPunchListCaption = "Generating Punch List:";
inline constexpr const char* kNoPunches = "There are no punches in this period.";

// How often the report has queried the database and run its page drawer.
int punchListQueries();
int punchListDrawings();

}  // namespace support
