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
    Reading,      // the live file's pages are about to be copied, under one read lock
    Begun,        // the live file is let go, its state read; the transaction has
                  // begun on the new file, nothing copied
    BeforeTable,  // table `table` (0 to 7) is about to be copied
    TableCopied,  // table `table` is copied
    Committed,    // the new file holds every table and the live file is let go; the
                  // new file's indexes are built next
};
using CopyWatcher = std::function<void(CopyStep step, int table)>;

// Copies every row and field of the eight tables of the live file into the
// file `newFile` of the same schema (made by buildDatabase), each table by
// one statement, in one transaction, from one consistent state of the live
// file: INVID's FINDEX values come along and the counter goes on after them.
// That state is a copy of the live file's pages taken under one read lock
// (db::Database::attachSnapshot), so the stations wait for the live file only
// while its pages are copied, not while the rows are; the new file's indexes
// are built after the rows. The copy runs in a workspace of its own on the
// new file. Throws db::DbError; the new file then holds nothing of the copy.
void copyTables(const QString& newFile, const QString& liveFile,
                const CopyWatcher& watcher = CopyWatcher());

// The whole export without its window: the new file built under a hidden
// temporary name beside `target`, the tables copied into it, and then the
// file renamed to `target` (replacing an older one only when allowed).
// Throws db::DbError or files::FileError; `target` is then as it was.
void exportDatabase(const QString& target, const QString& liveFile, files::Replace replace,
                    const CopyWatcher& watcher = CopyWatcher());

}  // namespace supervisor
