#include "core/EngineError.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace {

// Errors about values and rows, which say nothing about the file.
bool aboutTheData(int number) {
    switch (number) {
        case db::kErrTypeMismatch:
        case db::kErrOverflow:
        case db::kErrNoCurrentRecord:
        case db::kErrFieldTooSmall:
        case db::kErrDatabaseExists:
        case db::kErrRowLocked:
        case db::kErrTableExists:
        case db::kErrNotEditing:
        case db::kErrNoSuchTable:
        case db::kErrFieldNotUpdatable:
        case db::kErrNoSuchField:
            return true;
        default:
            return false;
    }
}

// Whether the file and its folder may be written now, by the identity the
// write itself takes (the file-system one), which is not always the real one.
bool writable(const QString& path) {
    const auto mayWrite = [](const QString& name) {
        return ::faccessat(AT_FDCWD, QFile::encodeName(name).constData(), W_OK, AT_EACCESS) == 0;
    };
    return mayWrite(path) && mayWrite(QFileInfo(path).absolutePath());
}

// How `path` is the trouble of an error.
FileTrouble troubleOf(const db::DbError& error, const QString& path) {
    using Trouble = FileTrouble;
    if (aboutTheData(error.number())) return Trouble::None;
    if (error.number() == db::kErrHardLinked) return Trouble::HardLinked;
    if (!path.isEmpty() && !QFileInfo::exists(path)) return Trouble::Gone;
    if (error.number() == db::kErrFileNotFound || error.number() == db::kErrInvalidPath)
        return Trouble::Gone;
    if (error.number() == db::kErrNotADatabase) return Trouble::Damaged;
    if (error.number() == db::kErrFileBusy) return Trouble::Busy;
    // A write refused as read-only, in whichever words (a row lock taken on
    // a file held read-only since the program opened it), on a file that
    // cannot be written.
    if (error.number() == db::kErrReadOnly && !path.isEmpty() && !writable(path))
        return Trouble::CannotWrite;
    // The engine's descriptions carry SQLite's fixed texts for the rest.
    const QString text = error.description().toLower();
    if (text.contains("malformed") || text.contains("not a database")) return Trouble::Damaged;
    if (text.contains("disk is full")) return Trouble::Full;
    if (text.contains("readonly database") || text.contains("unable to open database file") ||
        text.contains("lock file") || text.contains("cannot lock a row"))
        return Trouble::CannotWrite;
    if (text.contains("disk i/o error"))
        return writable(path) ? Trouble::DiskFailure : Trouble::CannotWrite;
    return Trouble::None;
}

// Why, in plain words naming the file; empty when the file is not the trouble.
// A file that is only read cannot be read where one written cannot be written.
QString troubleText(const db::DbError& error, const QString& path, bool onlyRead) {
    using Trouble = FileTrouble;
    const QString file =
        path.isEmpty() ? QString() : QLatin1Char(' ') + QDir::toNativeSeparators(path);
    switch (troubleOf(error, path)) {
        case Trouble::None:
            return {};
        case Trouble::CannotWrite:
            return "The database file" + file +
                   (onlyRead ? " cannot be read." : " cannot be written.");
        case Trouble::Damaged:
            return "The database file" + file + " is damaged.";
        case Trouble::Gone:
            return "The database file" + file +
                   " is gone: it was moved or deleted, or its folder cannot be reached.";
        case Trouble::Busy:
            return "The database file" + file +
                   " is busy: another program is writing to it. Try again in a moment.";
        case Trouble::Full:
            return "The disk that holds the database file" + file + " is full.";
        case Trouble::DiskFailure:
            return "The database file" + file +
                   " could not be read or written (a disk or network failure).";
        case Trouble::HardLinked:
            return error.description();
    }
    return {};
}

void report(const db::DbError& error, const QString& text, const QString& why) {
    if (why.isEmpty()) {
        ui::msgBox(text.isEmpty() ? error.description() : text);
        return;
    }
    const QString what =
        text.isEmpty() ? QStringLiteral("The database could not be read or changed.") : text;
    ui::msgBox(what + QLatin1Char('\r') + why);
}

}  // namespace

FileTrouble fileTroubleOf(const db::DbError& error) { return troubleOf(error, databasePath); }

QString fileTroubleText(const db::DbError& error) {
    return troubleText(error, databasePath, false);
}

void reportEngineError(const db::DbError& error, const QString& text) {
    report(error, text, fileTroubleText(error));
}

void reportReadFileError(const db::DbError& error, const QString& text, const QString& file) {
    report(error, text, troubleText(error, file, true));
}

bool tryEngineWork(const std::function<void()>& work, const QString& text) {
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        reportEngineError(error, text);
        return false;
    }
}
