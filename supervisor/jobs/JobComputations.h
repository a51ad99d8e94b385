#pragma once

#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/db/Value.h"

// The job figures of the supervisor program: the one definition of labour,
// packaged units and material cost that the job totals, the job editors and
// every report use.
//
// All functions read through the process-wide `mainDb` with read-only
// snapshots and write nothing. Every job number, station type, employee id,
// material name and date is a bound value. Text is matched as the file
// compares text: letter case (ASCII letters) and trailing blanks ignored.
//
// Errors are not caught: a database failure (no open database, a damaged row
// that does not read as its type) reaches the caller as db::DbError; a
// figure too large for its type as FigureOverflow (core/FigureOverflow.h).
// Empty values never stop a function: empty quantities count as 0, and a row
// without a matching material adds nothing.
namespace supervisor {

// A report period: every moment from the start of `firstDay` up to, not
// including, `lastDay` plus one day, so the last day counts whole when the
// dates carry no time of day. A period with an invalid (unset) date restricts
// nothing, as when no period is given.
struct Period {
    QDateTime firstDay;
    QDateTime lastDay;
};

// Which figure jobLaborTotals returns.
enum class LaborFigure {
    Minutes,  // worked minutes of the matched clock-in/clock-out spans
    Items,    // units reported at the matched clock-outs (FAITEMS + FBITEMS)
};

// Working days for a number of hours: hours / dayLength, raised to the next
// whole number unless already whole (0 -> 0, one day's hours -> 1, a little
// more -> 2). A quotient within a millionth of a whole number counts as whole,
// since the day length is single precision. Throws FigureOverflow when the
// result does not fit 32 bits (also for a day length of 0).
std::int32_t daysForHours(double hours);

// Hours of work for a number of items: items * minutesPerItem / 60.
double hoursForItems(double items, double minutesPerItem);

// Units packaged for a job: the sums over its PUNCHES rows of station type
// "Packaging", of both directions, within the period when one is given.
// sumPackagedItems adds FAITEMS + FBITEMS only of rows where both are set.
// No such row gives 0.
double sumPackagedFirsts(QString job, const std::optional<Period>& period = std::nullopt);
double sumPackagedSeconds(QString job, const std::optional<Period>& period = std::nullopt);
double sumPackagedItems(QString job, const std::optional<Period>& period = std::nullopt);

// Material cost of a job's CUTS rows (correction rows included), in the order
// they were written. Each row's material is priced by all MATIND rows of that
// name: their prices add up, and the material counts as priced per inch when
// any of them is. Per inch a row adds FTOT_PLY * FIN_PLY * price, per item
// FTOT_UNITS * price; the running total is rounded to four decimals after each
// row. A row whose material is missing or not in MATIND adds nothing.
db::Currency jobMaterialCost(QString job);

// Labour of a job from pairing its clock-ins and clock-outs. Punches are
// grouped by station type and, within it, by employee (an empty one forms a
// group of its own; station numbers are not looked at); each group is walked
// in time order with a nesting count, so overlapping clock-ins make one span
// from the first clock-in to the clock-out that closes the last of them.
// A clock-out without an open clock-in, a span still open at the end, a
// FINOUT other than exactly "Clock In" or "Clock Out", and a punch without a
// time count nothing. Minutes count minute boundaries crossed (seconds are
// dropped before subtracting). With a period only its punches take part, so a
// span across the period's start or end counts in neither period.
double jobLaborTotals(QString job, LaborFigure figure,
                      const std::optional<Period>& period = std::nullopt);

// Material cost of one unit of an inventory item from its INVID rows:
// the sum of FQTY * FINCHES * FPRICE, where FPRICE is that of the first
// MATIND row (lowest row id) of the row's material. The per-inch flag of
// MATIND is not used. Rows without a material (step placeholders) or with a
// material not in MATIND add nothing; other empty values count as 0.
double inventoryMaterialCost(QString inventoryId);

}  // namespace supervisor
