/*
 * Implements the shared catalogue rules: a name comparison that folds only A-Z over UTF-8 bytes,
 * the placement of a renamed list entry by that comparison, and two name queries on MATIND and
 * INVID.
 */
#include "supervisor/inventory/MaterialCatalogue.h"

#include <QByteArray>

#include "platform/db/Recordset.h"

namespace supervisor {

int compareMaterialNames(const QString& a, const QString& b) {
    // The engine compares the UTF-8 bytes after folding A-Z only.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const auto fold = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    // After a common prefix the shorter name sorts first: "Oak" against "oak board" gives 3 - 9 =
    // -6.
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = fold(x[i]) - fold(y[i]);
        if (d != 0) return d;
    }
    return static_cast<int>(x.size() - y.size());
}

// Example: entries a, c, e, g with entry 0 renamed f: c and e compare below f, g stops the walk,
// and 2 is returned.
int renamedEntryPlace(const QStringList& entries, int position, const QString& name) {
    const int count = static_cast<int>(entries.size());
    if (position < count - 1 && compareMaterialNames(name, entries[position + 1]) > 0) {
        int next = position + 1;
        while (next < count && compareMaterialNames(name, entries[next]) > 0) ++next;
        return next - 1;
    }
    // Otherwise the walk goes up past entries that compare strictly greater, so an equal entry is
    // never passed.
    int previous = position - 1;
    while (previous >= 0 && compareMaterialNames(name, entries[previous]) < 0) --previous;
    return previous + 1;
}

bool materialNameTaken(db::Database& database, const QString& name,
                       std::optional<qint64> exceptRow) {
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM MATIND WHERE FMATERIAL = ? AND rowid <> ?"),
        db::RecordsetType::Snapshot,
        {db::Value(name), db::Value::fromLong(static_cast<std::int32_t>(exceptRow.value_or(-1)))});
    const bool taken = rows.field(0).toLong() > 0;
    rows.close();
    return taken;
}

QStringList inventoryIdsUsing(db::Database& database, const QString& material) {
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT FINVID FROM INVID WHERE FMATERIAL = ? GROUP BY FINVID"),
        db::RecordsetType::Snapshot, {db::Value(material)});
    QStringList ids;
    for (; !rows.eof(); rows.moveNext()) ids << rows.field(0).toString();
    rows.close();
    return ids;
}

}  // namespace supervisor
