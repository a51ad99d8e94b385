#pragma once

#include <functional>

#include <QString>

namespace db {
class DbError;
}

// How a window tells the user that database work failed, so that the
// program goes on with nothing half done.
//
// The message says what could not be done and why. What: `text` (a window's
// own message, such as the one its specification gives, kept as it is), or
// without one "The database could not be read or changed.". Why, on a line
// of its own after it, when the trouble lies with the program's database
// file (databasePath), in plain words naming the file:
//   "The database file <path> cannot be written."
//   "The database file <path> is damaged."
//   "The database file <path> is gone: it was moved or deleted, or its
//    folder cannot be reached."
//   "The database file <path> is busy: another program is writing to it.
//    Try again in a moment."
//   "The disk that holds the database file <path> is full."
//   "The database file <path> could not be read or written (a disk or
//    network failure)."
// Any other error (a row held by another user, a value that does not fit)
// shows `text` alone, or without one the engine's own description.
void reportEngineError(const db::DbError& error, const QString& text = QString());

// Whether the program's database file is the trouble of an error, and how;
// and the line above that says so (empty for None). A file with more than
// one name (HardLinked) is told in the engine's own words, which name it.
enum class FileTrouble { None, CannotWrite, Damaged, Gone, Busy, Full, DiskFailure, HardLinked };
FileTrouble fileTroubleOf(const db::DbError& error);
QString fileTroubleText(const db::DbError& error);

// The same for a database file other than the program's, one that is only
// read (the source of a job import): why names `file` as the user gave it,
// and says it cannot be read where the program's file could not be written.
void reportReadFileError(const db::DbError& error, const QString& text, const QString& file);

// Runs database work; an engine error is reported as above and gives false.
bool tryEngineWork(const std::function<void()>& work, const QString& text = QString());

// A new window after its load() (database reads that may throw db::DbError):
// the window, or nullptr after the failure was reported and the window
// deleted. For the factories of child windows.
template <class Window>
Window* loadedWindow(Window* window) {
    if (tryEngineWork([window] { window->load(); })) return window;
    delete window;
    return nullptr;
}
