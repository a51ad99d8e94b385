/*
 * Reads the splits with items remaining from INFO for the two priority summaries, and the sums for
 * the priority summary's heads. Every list query breaks ties with rowid, so two reads of unchanged
 * rows give the same order. Keys come back as PriorityKey, with Null or empty read as no key. The
 * head sums then select that same empty key with IS NULL instead of a bound value.
 */
#include "supervisor/reports/PrioritySplits.h"

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"

namespace supervisor {

namespace {

PriorityKey keyOf(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return std::nullopt;
    return value.toLong();
}

// The condition on a key: equal to it, bound, or empty.
QString keyCondition(const char* field, const PriorityKey& key, db::Params& params) {
    // "= ?" with a Null would match no row, so the empty key is tested with IS NULL and binds
    // nothing.
    if (!key) return QStringLiteral(" AND %1 IS NULL").arg(field);
    // Values are pushed in the order the conditions are appended, first key then second, matching
    // the placeholders.
    params.push_back(db::Value::fromLong(*key));
    return QStringLiteral(" AND %1 = ?").arg(field);
}

}  // namespace

bool sortsByJob(const QString& sort) { return sort == QLatin1String("Job"); }

std::vector<SortedSplit> sortedSplits(const QString& sort) {
    db::Recordset rows = mainDb.openRecordset(
        QStringLiteral("SELECT FREM*FMINPER/60 AS total, FREM*FMONEY AS Income, FNUMBER, FQTY, "
                       "FINVNO, FDUP, FPRI, FGROUP, FDESCRIPT FROM INFO WHERE FREM > 0 "
                       "ORDER BY %1, rowid")
            .arg(sortsByJob(sort) ? "FNUMBER" : "FINVNO"),
        db::RecordsetType::Snapshot);
    std::vector<SortedSplit> splits;
    // Columns by position: 0 total, 1 Income, 2 FNUMBER, 3 FQTY, 4 FINVNO, 6 FPRI, 7 FGROUP, 8
    // FDESCRIPT; FDUP at 5 is not kept.
    for (; !rows.eof(); rows.moveNext())
        splits.push_back({rows.field(0), rows.field(1), rows.field(2), rows.field(3), rows.field(4),
                          rows.field(6), rows.field(7), rows.field(8)});
    rows.close();
    return splits;
}

std::vector<PrioritySplit> prioritySplits(const PriorityChoice& choice) {
    // groupFirst wins even when not grouped: order "GTP" with grouppri false still gives FGROUP,
    // FPRI, FNUMBER. Ungrouped priority order skips FGROUP.
    const QString order = choice.groupFirst ? "FGROUP, FPRI, FNUMBER"
                          : choice.grouped  ? "FPRI, FGROUP, FNUMBER"
                                            : "FPRI, FNUMBER";
    // "first" and "second" are words of SQLite's own: quoted, they are names.
    db::Recordset rows = mainDb.openRecordset(
        QStringLiteral("SELECT FREM*FMINPER/60 AS total, FREM*FMONEY AS Income, FNUMBER, FREM, "
                       "FINVNO, FDUP, %1 AS \"first\", %2 AS \"second\", FDESCRIPT, FCUT, FDATE "
                       "FROM INFO WHERE FREM > 0 ORDER BY %3, rowid")
            .arg(choice.firstField(), choice.secondField(), order),
        db::RecordsetType::Snapshot);
    std::vector<PrioritySplit> splits;
    for (; !rows.eof(); rows.moveNext()) {
        // A Null FCUT counts as not cut.
        const db::Value cut = rows.field("FCUT");
        splits.push_back({keyOf(rows.field("first")), keyOf(rows.field("second")),
                          rows.field("total"), rows.field("Income"), rows.field("FNUMBER"),
                          rows.field("FREM"), rows.field("FINVNO"), rows.field("FDESCRIPT"),
                          !cut.isNull() && cut.toBool()});
    }
    rows.close();
    return splits;
}

HeadSums priorityHeadSums(const PriorityChoice& choice, const PriorityKey& first,
                          const std::optional<PriorityKey>& second) {
    db::Params params;
    QString sql = QStringLiteral(
        "SELECT sum(FREM*FMINPER/60) AS total, sum(FREM*FMONEY) AS Income FROM INFO "
        "WHERE FREM > 0");
    sql += keyCondition(choice.firstField(), first, params);
    // The second key is fixed by its condition, so the GROUP BY yields at most one row.
    if (second) {
        sql += keyCondition(choice.secondField(), *second, params);
        sql += QStringLiteral(" GROUP BY %1").arg(choice.secondField());
    }
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // Without second, the aggregate returns one row whose sums are Null when nothing matches; with
    // it, no match gives no row. Both end as Null sums.
    HeadSums sums{db::Value::null(), db::Value::null()};
    if (!rows.eof()) sums = {rows.field("total"), rows.field("Income")};
    rows.close();
    return sums;
}

}  // namespace supervisor
