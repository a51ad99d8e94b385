/*
 * Writes the rows of one query on mainDb into a spreadsheet file, one column per listed field
 * under a header row. exportSheet first runs the query and resolves each column's field to its
 * index in the recordset, then refuses a table that is empty or too long. It fills a workbook row
 * by row while the progress toolbar advances and window events run, and saves only after the last
 * row. Failures met while writing are kept and reported once the toolbar has gone.
 */
#include "supervisor/exchange/SheetExport.h"

#include <optional>

#include <QDate>
#include <QTime>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/files/FileError.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace supervisor {

namespace {

// Name of the single worksheet each file gets.
const QString kSheetName = QStringLiteral("Sheet1");

// A cell keeps what the database gives.
void setCell(sheet::Workbook& book, int row, int column, const db::Value& value) {
    // Empty and Null leave the cell untouched; every numeric kind, currency included, is written
    // as a double.
    switch (value.kind()) {
        case db::Value::Kind::Empty:
        case db::Value::Kind::Null:
            return;
        case db::Value::Kind::Text:
            book.setText(row, column, value.toString());  // an empty text stays blank
            return;
        case db::Value::Kind::Bool:
            book.setBoolean(row, column, value.toBool());
            return;
        case db::Value::Kind::Byte:
        case db::Value::Kind::Integer:
        case db::Value::Kind::Long:
        case db::Value::Kind::Currency:
        case db::Value::Kind::Single:
        case db::Value::Kind::Double:
            book.setNumber(row, column, value.toDouble());
            return;
        case db::Value::Kind::Date: {
            // As the date and time of day read, whatever the time zone.
            const QString iso = value.toDate().toIso();
            // The first ten characters of the ISO text are the date, and what follows the
            // separator at index 10 is the time of day.
            const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
            const QTime time = QTime::fromString(iso.mid(11), QStringLiteral("HH:mm:ss"));
            // A time of exactly midnight writes a date with no time part.
            if (time == QTime(0, 0))
                book.setDate(row, column, date);
            else
                book.setDateTime(row, column, date, time);
            return;
        }
    }
}

}  // namespace

// The header is what the file shows and the field is looked up in the query's result; columns
// appear in this order, not the table's.
const std::array<SheetFile, 3>& sheetFiles() {
    static const std::array<SheetFile, 3> files = {{
        {"JobInfo.xls",
         "Select * from info",
         "Job Info Export",
         "There are no Job Information records.",
         {{"Job #", "FNUMBER"},
          {"Split", "FDUP"},
          {"Inv ID", "FINVNO"},
          {"Descript", "FDESCRIPT"},
          {"Selling Price/Item", "FMONEY"},
          {"Minutes/Item", "FMINPER"},
          {"Priority", "FPRI"},
          {"# of People Assigned", "FPERSONS"},
          {"Group", "FGROUP"},
          {"Quantity Requested", "FQTY"},
          {"Quantity Remaining", "FREM"},
          {"Split Closed", "FFINISH"},
          {"Start Date", "FBEGIN"},
          {"Requested Completion Date", "FDATE"},
          {"Cost of Job", "FCOST"},
          {"Income from Job", "FINCOME"}}},
        {"InvID.xls",
         "Select * from invid",
         "Inventory ID Export",
         "There are no Inventory ID records.",
         {{"Inv ID", "FINVID"},
          {"Material", "FMATERIAL"},
          {"Inches to Cut", "FINCHES"},
          {"Part of Cutsheet", "FCUTSHEET"},
          {"Part of StripCutSheet", "FSTRIPCUTSHEET"},
          {"Number of Pieces/Items", "FQTY"},
          {"Color", "FCOLOR"}}},
        {"MatInfo.xls",
         "Select * from matind",
         "Material Info Export",
         "There are no Material Information records.",
         {{"Material", "FMATERIAL"}, {"Price", "FPRICE"}, {"Measured in Inches", "FINCHES"}}},
    }};
    return files;
}

bool exportSheet(const SheetFile& file, const QString& folder, ProgressSink& progress,
                 const std::function<bool()>& keepGoing) {
    const QString fileName = QString::fromLatin1(file.fileName);
    // A folder given with or without a trailing slash gets exactly one separator before the name.
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder + fileName
                                                           : folder + QLatin1Char('/') + fileName;
    db::Recordset rows;
    std::vector<int> fields;
    // Field names match the query's columns ignoring case, each column keeping the index of the
    // first match; a listed field the query lacks throws inside the engine work, and the export
    // ends with false.
    if (!tryEngineWork([&] {
            rows =
                mainDb.openRecordset(QString::fromLatin1(file.query), db::RecordsetType::Snapshot);
            const QStringList names = rows.fieldNames();
            for (const SheetColumn& column : file.columns) {
                int index = 0;
                while (index < names.size() &&
                       names[index].compare(QLatin1String(column.field), Qt::CaseInsensitive) != 0)
                    ++index;
                if (index == names.size())
                    throw db::DbError(db::kErrNoSuchField,
                                      QStringLiteral("Item not found in this collection."));
                fields.push_back(index);
            }
        }))
        return false;
    if (rows.eof()) {
        ui::msgBox(QString::fromLatin1(file.noRowsMessage));
        return false;
    }
    // A file cut short would lose rows without a word.
    if (rows.recordCount() > kMaxSheetRecords) {
        // 32,765 records fill rows 2 to 32,766 below the header; the figure in the message is this
        // limit written out.
        ui::msgBox(QStringLiteral("%1 was not written: the table has more than 32,765 records.")
                       .arg(fileName));
        return false;
    }

    // The toolbar goes before any message: the work has ended then.
    QString failure;
    // The kind of failure decides the report: file and sheet errors become one message naming the
    // path, an engine error goes to reportEngineError.
    std::optional<db::DbError> engineFailure;
    {
        const ProgressShown shown(progress, QString::fromLatin1(file.progressText));
        // The bar runs from 0 to the record count and moves one step per record.
        progress.progressSet(0, rows.recordCount());
        try {
            sheet::Workbook book(kSheetName);
            for (int c = 0; c < static_cast<int>(file.columns.size()); ++c)
                book.setText(0, c, QString::fromLatin1(file.columns[c].header));
            // Row 0 of the book holds the headers, so the n-th record lands in row n.
            for (int row = 1; !rows.eof(); ++row) {
                for (int c = 0; c < static_cast<int>(fields.size()); ++c)
                    setCell(book, row, c, rows.field(fields[c]));
                progress.progressUpdate();
                ui::doEvents();
                // Stopping here returns before save(), so no file is written and an older one
                // stays; leaving the block ends `shown` and with it the toolbar.
                if (keepGoing && !keepGoing()) return false;
                rows.moveNext();
            }
            book.save(path);
        } catch (const files::FileError& error) {
            failure = error.reason();
        } catch (const sheet::SheetError& error) {
            failure = error.message();
        } catch (const db::DbError& error) {
            engineFailure = error;
        }
    }
    if (engineFailure) {
        reportEngineError(*engineFailure);
        return false;
    }
    if (!failure.isNull()) {
        ui::msgBox(QStringLiteral("Unable to write '%1'.\r%2").arg(path, failure));
        return false;
    }
    return true;
}

}  // namespace supervisor
