/*
 * Computes the job editor's Progress figures from the texts of its boxes, the split as stored, and
 * sums over all of the job's rows. readJobSums and storedSplitOf read the database. calcFields
 * uses only its inputs. Each figure starts as "----" and is replaced only when its inputs parse
 * and the result is finite. The all-splits totals replace the shown split's stored value with what
 * its box holds now.
 */
#include "supervisor/jobs/JobFigures.h"

#include <cmath>
#include <optional>

#include "core/FigureOverflow.h"
#include "core/Regional.h"
#include "supervisor/jobs/JobComputations.h"

namespace supervisor {

namespace {

const QString kNone = QStringLiteral("----");

// SUM over no rows, or over only empty fields, gives null, so a job without values counts 0.
double sumOrZero(const db::Value& value) {
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
}

bool flagOf(const db::Value& value) {
    return !value.isNull() && !value.isEmpty() && value.toBool();
}

// A box's number; nothing for an empty box or one that is no number.
std::optional<double> boxNumber(const QString& text) {
    const std::optional<double> value = regional::tryToDouble(text);
    // Infinity or NaN from a parse counts as no number.
    if (value && std::isfinite(*value)) return value;
    return std::nullopt;
}

// Hours as shown ("#0.00") and the number read back from that text.
std::optional<QString> hoursText(double hours) {
    // A non-finite figure, such as hours divided by zero people, gives nothing, and the caller
    // keeps "----".
    if (!std::isfinite(hours)) return std::nullopt;
    return regional::formatNumber(hours, regional::NumberFormat::Fixed);
}

QString daysText(double hours) {
    try {
        return regional::numberText(std::int64_t{daysForHours(hours)});
    } catch (const FigureOverflow&) {
        return kNone;  // beyond a 32-bit count of days
    }
}

// -1 for a true flag, as the sums count it.
double flagCount(bool flag) { return flag ? -1.0 : 0.0; }

// tfinish is minus the number of stored ticked splits. Removing the shown split's stored flag and
// adding it as ticked gives minus all listed splits when each is ticked. With 3 listed splits, the
// shown one stored unticked and two others ticked: -2 - 0 - 1 = -3, which is true. With the shown
// one stored ticked and one other ticked: -2 + 1 - 1 = -2, which is false.
bool allSplits(bool shownTicked, double sum, bool storedFlag, int listedSplits) {
    return shownTicked && sum - flagCount(storedFlag) - 1.0 == -static_cast<double>(listedSplits);
}

}  // namespace

JobSums readJobSums(db::Database& database, const QString& job) {
    return readJobSums(database, QStringLiteral("INFO WHERE FNUMBER = ?"), {db::Value(job)});
}

JobSums readJobSums(db::Database& database, const QString& tableAndWhere,
                    const db::Params& params) {
    // tableAndWhere is placed directly after FROM, and its values are bound from params. An
    // aggregate query gives one row even when no rows match.
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT SUM(FQTY), SUM(FREM), SUM(FFINISH), SUM(FCUT) FROM ") +
            tableAndWhere,
        db::RecordsetType::Snapshot, params);
    const JobSums sums{sumOrZero(rows.field(0)), sumOrZero(rows.field(1)), sumOrZero(rows.field(2)),
                       sumOrZero(rows.field(3))};
    rows.close();
    return sums;
}

StoredSplit storedSplitOf(const db::Recordset& row) {
    return {
        sumOrZero(row.field(QStringLiteral("FQTY"))), sumOrZero(row.field(QStringLiteral("FREM"))),
        flagOf(row.field(QStringLiteral("FFINISH"))), flagOf(row.field(QStringLiteral("FCUT")))};
}

JobFigures calcFields(const FigureInputs& in) {
    JobFigures out;
    const std::optional<double> requested = boxNumber(in.requested);
    const std::optional<double> remaining = boxNumber(in.remaining);
    const std::optional<double> minutes = boxNumber(in.minutesPerItem);

    // Current split.
    out.hoursRemaining = out.hoursPerPerson = out.daysRemaining = out.daysPerPerson = kNone;
    std::optional<QString> hours;
    // Hours need both the remaining count and the minutes per item.
    if (remaining && minutes) hours = hoursText(hoursForItems(*remaining, *minutes));
    if (hours) {
        out.hoursRemaining = *hours;
        // The days and per-person figures use the two-decimal text read back, not the unrounded
        // hours.
        const double shown = regional::toDouble(*hours);
        out.daysRemaining = daysText(shown);
        // A people text such as "00" gets past this check; dividing by zero then gives an infinite
        // or NaN figure, which hoursText refuses, so both per-person figures stay "----".
        if (!in.people.isEmpty() && in.people != QLatin1String("0")) {
            // Beyond a Long: no figure per person.
            if (const std::optional<std::int32_t> people = regional::tryToLong(in.people)) {
                const double each = shown / *people;
                if (const std::optional<QString> text = hoursText(each)) {
                    out.hoursPerPerson = *text;
                    out.daysPerPerson = daysText(each);
                }
            }
        }
    }

    // All splits: the stored sums with the shown split's stored values
    // replaced by what its boxes hold now.
    out.totalRequested = out.totalRemaining = out.totalHours = out.totalDays = kNone;
    if (requested) {
        // With the job's FQTY summing to 100, the shown split stored as 30 and its box holding 40,
        // the total is 100 - 30 + 40 = 110.
        const double total = in.sums.tqty - in.stored.qty + *requested;
        if (std::isfinite(total)) out.totalRequested = regional::numberText(total);
    }
    if (remaining) {
        const double total = in.sums.trem - in.stored.rem + *remaining;
        if (std::isfinite(total)) {
            out.totalRemaining = regional::numberText(total);
            // Total hours are computed from the total as displayed, just as the split's days come
            // from its displayed hours.
            const double shownTotal = regional::toDouble(out.totalRemaining);
            if (minutes) {
                if (const std::optional<QString> text =
                        hoursText(hoursForItems(shownTotal, *minutes))) {
                    out.totalHours = *text;
                    out.totalDays = daysText(regional::toDouble(*text));
                }
            }
        }
    }
    // The ticks come from the boxes, and the sums and stored flags from the database.
    out.allClosed = allSplits(in.closed, in.sums.tfinish, in.stored.finish, in.listedSplits);
    out.allCut = allSplits(in.cut, in.sums.tcut, in.stored.cut, in.listedSplits);
    return out;
}

}  // namespace supervisor
