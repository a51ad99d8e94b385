/*
 * Builds the "Delete Job(s)" list and deletes what the clerk picks; the shared list window calls
 * readLines to fill it and removeLines with the picked lines. Each line is made by jobLine, and
 * the job number is read back from its first column.
 */
#include "supervisor/jobs/DeleteJob.h"

#include "core/MainClasses.h"
#include "platform/db/Recordset.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

namespace {

constexpr int kColumnWidth = 10;

}  // namespace

// Heading offsets follow jobLine: a ten-character column plus " | " puts Inventory ID at 13 and
// Description at 26.
DeleteJob::DeleteJob(QWidget* parent)
    : RemovalList(
          {
              .objectName = "DeleteJob",
              .caption = "Delete Job(s)",
              .widthTwips = 7800,
              .heightTwips = 3600,
              .workspace = "Archive",
              .action = "Delete",
              .headings = {{"Job #", 0},
                           {"Inventory ID", kColumnWidth + 3},
                           {"Description", 2 * (kColumnWidth + 3)}},
              .nothingListed = kNoJobRecords,
          },
          parent) {}

QString DeleteJob::jobLine(const QString& number, const QString& inventoryId,
                           const QString& description) {
    return padText(number, kColumnWidth) + " | " + padText(inventoryId, kColumnWidth) + " | " +
           description;
}

QStringList DeleteJob::readLines(db::Database& database) {
    // The description and item of each job's first split in the engine's order.
    db::Recordset rows = database.openRecordset(
        "SELECT FNUMBER, first(FDESCRIPT), first(FINVNO) FROM INFO GROUP BY FNUMBER "
        "ORDER BY FNUMBER",
        db::RecordsetType::Snapshot);
    QStringList lines;
    // The query's columns are number, description, item, but jobLine takes the item second, hence
    // field 2 before field 1.
    for (; !rows.eof(); rows.moveNext())
        lines << jobLine(rows.field(0).toString(), rows.field(2).toString(),
                         rows.field(1).toString());
    rows.close();
    return lines;
}

// The number is taken back as the line's first ten characters, the padded column jobLine wrote, so
// one statement removes every split of that job.
void DeleteJob::removeLines(db::Database& database, const QStringList& chosen) {
    // A job held in edit anywhere fails the whole statement, and so the press.
    for (const QString& line : chosen)
        database.execute("DELETE FROM INFO WHERE FNUMBER = ?",
                         {db::Value(line.left(kColumnWidth))});
}

}  // namespace supervisor
