/*
 * Puts a typed job number into its stored form, trimmed and in capitals, checks it before use, and
 * tells whether any INFO row already has that number.
 */
#include "supervisor/jobs/JobNumber.h"

#include <QLineEdit>

#include "core/MainClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

QString jobNumberText(const QString& typed) { return typed.trimmed().toUpper(); }

std::optional<QString> typedJobNumber(QLineEdit* box, const QString& what) {
    // The box shows the normalised text before the empty check, so a box of blanks counts as
    // empty.
    box->setText(jobNumberText(box->text()));
    if (isFieldEmpty(box, what)) return std::nullopt;
    const QString number = box->text();
    if (!checkNoQuote(number, QStringLiteral("job number"))) return std::nullopt;
    return number;
}

bool jobNumberUsed(db::Database& database, const QString& number) {
    // Only the presence of a row matters, so the query stops at the first match.
    db::Recordset used = database.openRecordset("SELECT 1 FROM INFO WHERE FNUMBER = ? LIMIT 1",
                                                db::RecordsetType::Snapshot, {db::Value(number)});
    const bool found = !used.eof();
    used.close();
    return found;
}

}  // namespace supervisor
