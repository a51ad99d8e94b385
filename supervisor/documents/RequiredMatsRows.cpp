/*
 * Builds the SQL text and bound values for the two required materials reports, and turns their
 * records into row structs with optional figures and formatted texts. requiredMatsQuery takes its
 * condition field and sort order from the mode, binds the condition, adds one "is not" test per
 * non-empty exclusion, and keeps only unfinished splits. jobMatsQuery sums one job's rows by
 * material, colour and date. Each row reader builds its query, runs it on mainDb as a snapshot,
 * and copies every record into a row in the order the query returns them.
 */
#include "supervisor/documents/RequiredMatsRows.h"

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"

namespace supervisor {

namespace {

// The three tables, as both reports join them.
const QString kJoin = QStringLiteral(
    "from matind inner join (info inner join invid on info.finvno=invid.finvid) on "
    "matind.fmaterial=invid.fmaterial ");

// The exclusions the report takes: the first ten entries of its array.
constexpr qsizetype kExclusions = 10;

// A priority or pay group as the lists write it ("3"); a text that is no
// number is bound as it stands and matches no number.
db::Value numberValue(const QString& text) {
    // Trimmed first, so " 3" binds as 3.0; when parsing fails, the text is bound unchanged.
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? db::Value::fromDouble(number) : db::Value(text);
}

// A Null field becomes an empty optional, so the report can tell a missing figure from 0.
std::optional<double> figure(const db::Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

// Null reads as false, so a record with no flag counts as per item.
bool flag(const db::Value& value) { return !value.isNull() && value.toBool(); }

}  // namespace

// Only 2 and 3 are kept; 0, 4 or -1 fall back to by material, so the switch in requiredMatsQuery
// always meets one of its three cases.
RequiredMatsMode requiredMatsMode(int priorityreq) {
    if (priorityreq == kByPriority || priorityreq == kByPayGroup)
        return static_cast<RequiredMatsMode>(priorityreq);
    return kByMaterial;
}

BoundQuery requiredMatsQuery(int priorityreq, const QString& conditionreq,
                             const QStringList& pass) {
    const RequiredMatsMode mode = requiredMatsMode(priorityreq);
    BoundQuery query;
    QString& sql = query.sql;
    sql = QStringLiteral("Select ");
    QString field;
    QString order;
    // Each mode filters on one field and selects and sorts by the others. By priority, for
    // example, filters on fpri and orders by fgroup and then fnumber within each material.
    switch (mode) {
        case kByPriority:
            sql += QStringLiteral("info.fgroup, info.fnumber, ");
            field = QStringLiteral("info.fpri");
            order = QStringLiteral("info.fgroup, info.fnumber");
            break;
        case kByPayGroup:
            sql += QStringLiteral("info.fpri, info.fnumber, ");
            field = QStringLiteral("info.fgroup");
            order = QStringLiteral("info.fpri, info.fnumber");
            break;
        case kByMaterial:
            sql += QStringLiteral("info.fgroup, info.fpri, info.fnumber, ");
            field = QStringLiteral("matind.fmaterial");
            order = QStringLiteral("info.fpri, info.fgroup, info.fnumber");
            break;
    }
    // Yards are inches times both quantities over 36, and price is the same product times fprice
    // without the division. For example, 72 inches, invid.fqty 2 and info.fqty 3 give 12 yards and
    // a price of 432 times fprice.
    sql += QStringLiteral(
        "invid.finvid, invid.fmaterial, info.fdescript, info.fdate, "
        "invid.finches*invid.fqty*info.fqty/36 as yards, fcolor, "
        "invid.finches*invid.fqty*info.fqty*fprice as price, matind.finches, "
        "invid.fqty*info.fqty as quantity ");
    sql += kJoin;
    // The condition must equal the marker exactly (40 blanks and "null"); then nothing is bound
    // and the field is tested for Null.
    if (conditionreq == kNullMarker) {
        sql += QStringLiteral(" where ") + field + QStringLiteral(" is null");
    } else {
        sql += QStringLiteral(" where ") + field + QStringLiteral("=?");
        // A material compares as text; a priority or pay group goes through numberValue, so "3"
        // compares as a number.
        query.params.push_back(mode == kByMaterial ? db::Value(conditionreq)
                                                   : numberValue(conditionreq));
    }
    // "is not": a split without a job number is no excluded job; "<>" would
    // drop it with any exclusion.
    for (const QString& job : pass.mid(0, kExclusions)) {
        // An empty entry adds neither a test nor a value, which keeps the ? marks and params in
        // step.
        if (job.isEmpty()) continue;
        sql += QStringLiteral(" and info.fnumber is not ?");
        query.params.push_back(db::Value(job));
    }
    // Sorting by material first keeps each material's rows together; the mode's order applies
    // within it.
    sql += QStringLiteral(" and info.ffinish = 0 order by invid.fmaterial, ") + order;
    return query;
}

BoundQuery jobMatsQuery(const QString& conditionreq) {
    BoundQuery query;
    // The sums collapse the job's rows per material, colour and date, and first() keeps one
    // per-inch flag for each group.
    query.sql = QStringLiteral(
                    "Select invid.fmaterial, fcolor, info.fdate, "
                    "sum(invid.finches*invid.fqty*info.fqty/36) as yards, "
                    "sum(invid.finches*invid.fqty*info.fqty*fprice) as price, "
                    "first(matind.finches) as finches, sum(invid.fqty*info.fqty) as quantity ") +
                kJoin + QStringLiteral(" where info.ffinish = 0 and info.fnumber");
    // The marker case binds nothing, so params stays empty.
    if (conditionreq == kNullMarker) {
        query.sql += QStringLiteral(" is null");
    } else {
        query.sql += QStringLiteral("=?");
        query.params.push_back(db::Value(conditionreq));
    }
    // Only the material is sorted, so colours and dates within one material come in the database's
    // order.
    query.sql += QStringLiteral(" group by invid.fmaterial,fcolor,fdate order by invid.fmaterial");
    return query;
}

QString materialGroupText(const db::Value& material, const db::Value& colour) {
    // For example, material "VIN" and colour "RED" give "VIN     RED".
    return material.toString() + QStringLiteral("     ") + colour.toString();
}

std::vector<RequiredMatsRow> requiredMatsRows(int priorityreq, const QString& conditionreq,
                                              const QStringList& pass) {
    const BoundQuery query = requiredMatsQuery(priorityreq, conditionreq, pass);
    db::Recordset rs = mainDb.openRecordset(query.sql, db::RecordsetType::Snapshot, query.params);
    std::vector<RequiredMatsRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // The initializer follows RequiredMatsRow's field order: job, inventory ID, description,
        // date, heading, yards, quantity, price and per-inch flag.
        rows.push_back(
            {rs.field(QStringLiteral("fnumber")).toString(),
             rs.field(QStringLiteral("finvid")).toString(),
             rs.field(QStringLiteral("fdescript")).toString(), rs.field(QStringLiteral("fdate")),
             materialGroupText(rs.field(QStringLiteral("fmaterial")),
                               rs.field(QStringLiteral("fcolor"))),
             figure(rs.field(QStringLiteral("yards"))),
             figure(rs.field(QStringLiteral("quantity"))),
             figure(rs.field(QStringLiteral("price"))), flag(rs.field(QStringLiteral("finches")))});
    }
    return rows;
}

std::vector<JobMatsRow> jobMatsRows(const QString& conditionreq) {
    const BoundQuery query = jobMatsQuery(conditionreq);
    // The one-job query binds at most the job number; the loop reads each record once, up to eof.
    db::Recordset rs = mainDb.openRecordset(query.sql, db::RecordsetType::Snapshot, query.params);
    std::vector<JobMatsRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        rows.push_back({materialGroupText(rs.field(QStringLiteral("fmaterial")),
                                          rs.field(QStringLiteral("fcolor"))),
                        rs.field(QStringLiteral("fdate")),
                        figure(rs.field(QStringLiteral("yards"))),
                        figure(rs.field(QStringLiteral("quantity"))),
                        flag(rs.field(QStringLiteral("finches")))});
    }
    return rows;
}

// Two decimals with grouping: 1234.5 prints as 1,234.50 where the comma groups thousands.
QString yardsText(double yards) {
    return regional::formatNumber(yards, QStringLiteral("#,##0.00"));
}

QString quantityText(double quantity) {
    return regional::formatNumber(quantity, QStringLiteral("#,##0"));
}

QString priceText(double price) {
    return regional::formatNumber(price, regional::NumberFormat::Currency);
}

}  // namespace supervisor
