#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QString>

class ProgressSink;

namespace supervisor {

// A column of a spreadsheet file: its header and the field below it.
struct SheetColumn {
    const char* header;
    const char* field;
};

// One of the spreadsheet files of the export, its query on mainDb, the
// progress toolbar's caption while it is written, the message when the
// table has no rows, and its columns.
struct SheetFile {
    const char* fileName;
    const char* query;
    const char* progressText;
    const char* noRowsMessage;
    std::vector<SheetColumn> columns;
};

// JobInfo.xls, InvID.xls and MatInfo.xls, in the order they are written.
const std::array<SheetFile, 3>& sheetFiles();

// The most records a file holds: the rows 2 to 32,766.
inline constexpr int kMaxSheetRecords = 32765;

// Writes one file into `folder`: the headers in row 1, then one row per
// record of the file's query in the order it returns them, each cell as
// the database gives its value (texts, numbers, yes/no as booleans,
// currency amounts, dates; an empty text or a Null leaves the cell blank).
// After every record the toolbar moves one step and pending window events
// run; when `keepGoing` then answers false the file is not written. The file
// replaces an older one only once it is complete.
//
// Tells the user itself why a file is not written: the table has no rows,
// more than kMaxSheetRecords of them, the save failed, or the engine failed.
// False when the export must end there.
bool exportSheet(const SheetFile& file, const QString& folder, ProgressSink& progress,
                 const std::function<bool()>& keepGoing);

}  // namespace supervisor
