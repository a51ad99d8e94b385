#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The names of the tables in a database file, read without opening the file
// for use: no workspace, no record locks and so no lock file beside it, for
// checking a file before it is chosen. Throws DbError as
// Workspace::openDatabase does: kErrFileNotFound when the folder exists and
// the file does not, kErrInvalidPath, kErrNotADatabase (or another number)
// for anything else.
QStringList fileTableNames(const QString& path);

}  // namespace db
