#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/files/FilePlacement.h"

namespace supervisor {

// The tables an export copies, in its order.
const QStringList& exportedTables();

// The steps of a copy, for what watches it: the progress toolbar, a test
// that makes a step fail (by throwing db::DbError), a benchmark that times
// how long the live file stays read.
enum class CopyStep {
    Begun,        // the transaction holds the live file for reading; nothing copied
    BeforeTable,  // table `table` (0 to 7) is about to be copied
    TableCopied,  // table `table` is copied
    Committed,    // the new file holds every table and the live file is let go; the
                  // new file's indexes are built next
};
using CopyWatcher = std::function<void(CopyStep step, int table)>;

// Copies every row and field of the eight tables of the live file into the
// file `newFile` of the same schema (made by buildDatabase), each table by
// one statement, in one transaction that reads one consistent state of the
// live file: INVID's FINDEX values come along and the counter goes on after
// them. The indexes of the new file are built after the rows, once the live
// file is let go. The copy runs in a workspace of its own on the new file with the
// live file attached read-only. Throws db::DbError; the new file then holds
// nothing of the copy.
void copyTables(const QString& newFile, const QString& liveFile,
                const CopyWatcher& watcher = CopyWatcher());

// The whole export without its window: the new file built under a hidden
// temporary name beside `target`, the tables copied into it, and then the
// file renamed to `target` (replacing an older one only when allowed).
// Throws db::DbError or files::FileError; `target` is then as it was.
void exportDatabase(const QString& target, const QString& liveFile, files::Replace replace,
                    const CopyWatcher& watcher = CopyWatcher());

}  // namespace supervisor
