/*
 * Turns a job's clock punches into report rows and formats their figures. jobStepRows reads the
 * punches through jobStepPunches and splits them into runs by employee rank. pairEmployee pairs
 * each run's clock-ins with its clock-outs. The pairs are then put in clock-in rowid order and
 * summed per step, or per step and employee, through a hash that maps each key to its row. The
 * text helpers turn minutes and items into line texts, and stepRowsList and stepRowsFrom carry the
 * rows through a QVariantList and back.
 */
#include "supervisor/documents/JobStepRows.h"

#include <algorithm>
#include <utility>

#include <QHash>

#include "core/ProcessValues.h"
#include "core/Regional.h"

namespace supervisor {

namespace {

const QString kClockIn = QStringLiteral("Clock In");
const QString kClockOut = QStringLiteral("Clock Out");

// One usable punch: a clock-in fills only employee, a clock-out only step and items.
struct Punch {
    qint64 rowid = 0;
    db::Date time;
    QString step;
    std::int64_t items = 0;
    QString employee;
};

struct Pair {
    qint64 clockIn = 0;  // its rowid: the order rows are created in
    QString employee;
    QString step;
    std::int64_t minutes = 0;
    std::int64_t items = 0;
};

// One employee's punches in time order, ties in table order: each clock-in
// takes the earliest clock-out at or after it that no earlier one took.
void pairEmployee(const std::vector<Punch>& ins, const std::vector<Punch>& outs,
                  std::vector<Pair>& pairs) {
    // Index of the first clock-out not yet taken or skipped; it only moves forward, so each
    // clock-out serves one clock-in at most.
    std::size_t next = 0;
    for (const Punch& in : ins) {
        // A clock-out before this clock-in is before every later one too.
        while (next < outs.size() && outs[next].time.days < in.time.days) ++next;
        // No clock-out is left, so this and every later clock-in stay unpaired.
        if (next == outs.size()) return;
        const Punch& out = outs[next++];
        pairs.push_back({in.rowid, in.employee, out.step,
                         regional::minutesBetween(in.time, out.time), out.items});
    }
}

// Floor division, so that negative figures split as positive ones do.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Example: floorDiv(-7, 60) has q 0, a nonzero remainder -7 and differing signs, so it gives
    // -1.
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

std::optional<QString> firstJobOfItem(const QString& inventoryId) {
    db::Recordset rs = mainDb.openRecordset(
        QStringLiteral("SELECT FNUMBER FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1"),
        db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    if (rs.eof()) return std::nullopt;
    return rs.field(0).toString();
}

db::Recordset jobStepPunches(const QString& job) {
    // The employee's rank groups the punches as the file compares ids.
    return mainDb.openRecordset(
        QStringLiteral("SELECT rowid, FINOUT, FTIME, FJOBBABBLE, FAITEMS, FEMPLOYEE, "
                       "DENSE_RANK() OVER (ORDER BY FEMPLOYEE) FROM PUNCHES WHERE FJOB = ? "
                       "ORDER BY FEMPLOYEE, FTIME, rowid"),
        db::RecordsetType::Snapshot, {db::Value(job)});
}

std::vector<StepRow> jobStepRows(const QString& job, bool detail) {
    db::Recordset rs = jobStepPunches(job);
    std::vector<Pair> pairs;
    std::vector<Punch> ins;
    std::vector<Punch> outs;
    // -1 makes the first row start a group; pairing the still empty vectors then adds nothing.
    qint64 group = -1;
    for (; !rs.eof(); rs.moveNext()) {
        const auto rank = static_cast<qint64>(rs.field(6).toDouble());
        // Rows come in employee order, so the rank changes only when the employee does, and the
        // finished employee's punches are paired before the new ones collect.
        if (rank != group) {
            pairEmployee(ins, outs, pairs);
            ins.clear();
            outs.clear();
            group = rank;
        }
        const db::Value time = rs.field(2);
        // Skipped after the group check, so a punch without a time still closes the previous
        // employee's group.
        if (time.isNull()) continue;
        const QString inOut = rs.field(1).toString();
        const bool isIn = inOut == kClockIn;
        if (!isIn && inOut != kClockOut) continue;
        Punch punch{static_cast<qint64>(rs.field(0).toDouble()), time.toDate(), {}, 0, {}};
        if (isIn) {
            punch.employee = rs.field(5).toString();
            ins.push_back(std::move(punch));
        } else {
            punch.step = rs.field(3).toString();
            const db::Value items = rs.field(4);
            punch.items = items.isNull() ? 0 : items.toLong();
            outs.push_back(std::move(punch));
        }
    }
    // Pairs the last employee, whose group no rank change closed.
    pairEmployee(ins, outs, pairs);
    rs.close();

    // Pairs were made employee by employee; ordering by clock-in rowid makes rows appear in the
    // order of the clock-ins that first reach them.
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.clockIn < b.clockIn; });
    std::vector<StepRow> rows;
    // Maps (step, employee) to its row's index; without detail the employee is empty, so all
    // employees of a step share one row.
    QHash<std::pair<QString, QString>, std::size_t> rowOf;
    for (const Pair& pair : pairs) {
        const QString employee = detail ? pair.employee : QString();
        const std::pair<QString, QString> key{pair.step, employee};
        if (const auto found = rowOf.constFind(key); found != rowOf.cend()) {
            StepRow& row = rows[found.value()];
            row.minutes += pair.minutes;
            row.items += pair.items;
        } else {
            rowOf.insert(key, rows.size());
            rows.push_back({pair.step, pair.minutes, pair.items, employee});
        }
    }
    return rows;
}

void sortSteps(std::vector<StepRow>& rows) {
    // QString's operator< compares the UTF-16 codes one by one.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StepRow& a, const StepRow& b) { return a.step < b.step; });
}

QString stepHoursText(std::int64_t minutes) {
    // Example: 425 gives 7 and 5; -7 gives -1 and 53, as floor division keeps the minutes left
    // between 0 and 59.
    const std::int64_t hours = floorDiv(minutes, 60);
    return regional::signedNumberText(db::Value::fromDouble(static_cast<double>(hours))) + ':' +
           regional::signedNumberText(
               db::Value::fromDouble(static_cast<double>(minutes - 60 * hours)));
}

QString timePerItemText(std::int64_t minutes, std::int64_t items) {
    if (items == 0) return {};
    // Whole numbers throughout, so that a half second is exactly a half.
    const std::int64_t numerator = items < 0 ? -60 * minutes : 60 * minutes;
    const std::int64_t denominator = items < 0 ? -items : items;
    std::int64_t seconds = floorDiv(numerator, denominator);
    // Twice the remainder against the denominator tells below, at or above half. Example: 1 minute
    // over 8 items is 60/8, 7 remainder 4; twice 4 equals 8 and 7 is odd, so 8 seconds, "0:8".
    const std::int64_t twiceRest = 2 * (numerator - seconds * denominator);
    if (twiceRest > denominator || (twiceRest == denominator && seconds % 2 != 0)) ++seconds;
    const std::int64_t wholeMinutes = floorDiv(seconds, 60);
    return QString::number(wholeMinutes) + ':' + QString::number(seconds - 60 * wholeMinutes);
}

QString stepItemsText(std::int64_t items) {
    return regional::formatNumber(static_cast<double>(items), QStringLiteral("###,###"));
}

QVariantList stepRowsList(const std::vector<StepRow>& rows) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const StepRow& row : rows)
        list.push_back(QVariantList{row.step, static_cast<qlonglong>(row.minutes),
                                    static_cast<qlonglong>(row.items), row.employee});
    return list;
}

std::vector<StepRow> stepRowsFrom(const QVariantList& list, int length) {
    std::vector<StepRow> rows;
    // A negative length gives no rows; one beyond the list gives what the list holds.
    const qsizetype count = std::clamp<qsizetype>(length, 0, list.size());
    rows.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QVariantList row = list[i].toList();
        // QList::value gives an empty QVariant for a missing entry, so a short row reads as empty
        // texts and zero figures.
        rows.push_back({row.value(0).toString(), row.value(1).toLongLong(),
                        row.value(2).toLongLong(), row.value(3).toString()});
    }
    return rows;
}

}  // namespace supervisor
