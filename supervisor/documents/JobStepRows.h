#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QVariantList>

#include "platform/db/Recordset.h"

// The figures of the job steps report: a job's clock-ins paired with their
// clock-outs, summed per step (the clock-out's work description) and, broken
// down by employee, per step and employee; and the texts its lines show.
//
// Reads through the process-wide `mainDb` with bound values and writes
// nothing; a database error reaches the caller as db::DbError.
namespace supervisor {

// One line of the report.
struct StepRow {
    QString step;  // the clock-outs' FJOBBABBLE; Null reads as the empty step
    std::int64_t minutes = 0;
    std::int64_t items = 0;  // the clock-outs' FAITEMS; Null counts 0
    QString employee;        // the clock-in's FEMPLOYEE when broken down, else empty

    bool operator==(const StepRow&) const = default;
};

// The job an inventory id stands for: the job number of the first INFO row,
// in table order, that has the id; nullopt when no row has it.
std::optional<QString> firstJobOfItem(const QString& inventoryId);

// The job's punches as the pairing reads them: rowid, FINOUT, FTIME,
// FJOBBABBLE, FAITEMS, FEMPLOYEE and the employee's rank among the job's
// employees, in employee, time and table order.
db::Recordset jobStepPunches(const QString& job);

// The job's rows, one per step (and employee, with `detail`), in the order
// of creation: the table order of the clock-ins that first met them.
//
// Pairing, per employee of the job (matched as the file compares text; a Null
// employee is one of its own): the clock-ins are taken in time order, ties in
// table order, and each takes the earliest clock-out at or after its own time
// that no earlier clock-in has taken, so a clock-out ends one period at most.
// A clock-in left without one, a punch without a time and a FINOUT other than
// exactly "Clock In" or "Clock Out" count nothing. A pair's minutes are the
// minute boundaries passed from the clock-in to the clock-out; its items the
// clock-out's.
std::vector<StepRow> jobStepRows(const QString& job, bool detail);

// Sorts the rows by step, comparing character codes one by one (upper case
// before lower case); rows of one step keep their order.
void sortSteps(std::vector<StepRow>& rows);

// The hours of a line: whole hours and the minutes left, each with the sign
// place before it, joined by ":" (" 7: 5" for 425 minutes).
QString stepHoursText(std::int64_t minutes);
// The time per item: the seconds per item, rounded half to even, as minutes
// ":" seconds without blanks or leading zeros (125 minutes and 2 items give
// "62:30"); empty when there are no items.
QString timePerItemText(std::int64_t minutes, std::int64_t items);
// The items in the picture "###,###" (0 gives the empty text).
QString stepItemsText(std::int64_t items);

// The rows as the preview keeps them among its report inputs, and back; a
// list shorter than `length` gives what it holds.
QVariantList stepRowsList(const std::vector<StepRow>& rows);
std::vector<StepRow> stepRowsFrom(const QVariantList& list, int length);

}  // namespace supervisor
