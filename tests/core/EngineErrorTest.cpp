/*
 * Checks how database engine failures reach the user. reportEngineError shows the failure's
 * description or the caller's text, and for trouble with the database file it adds a plain
 * sentence naming the file at databasePath. tryEngineWork runs some work, reports any DbError and
 * returns whether the work succeeded. loadedWindow loads a new window and deletes it when loading
 * fails.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTest.h"

namespace {

// A window for loadedWindow: load throws a row-locked DbError when m_fails is set. The destructor
// sets the caller's flag, which must outlive the object, so a test can see the deletion.
struct Loadable {
    explicit Loadable(bool fails, bool& deleted) : m_fails(fails), m_deleted(deleted) {}
    ~Loadable() { m_deleted = true; }
    void load() {
        if (m_fails) throw db::DbError(db::kErrRowLocked, "The row is held.");
    }
    bool m_fails;
    bool& m_deleted;
};

}  // namespace

TEST(EngineErrorTest, AFailureIsToldWithItsTextOrTheEnginesDescription) {
    support::TestDialogs dialogs;
    // With no text the engine's description is shown. With a text, for an error that is not about
    // the file, the text replaces the description.
    dialogs.expectMessage("The row is held.").expectMessage("Error");
    const db::DbError error(db::kErrRowLocked, "The row is held.");
    reportEngineError(error);
    reportEngineError(error, "Error");

    dialogs.expectMessage("Too few parameters. Expected 2.");
    // A DbError thrown by the work is reported and makes tryEngineWork return false; work that
    // returns normally gives true.
    EXPECT_FALSE(tryEngineWork(
        [] { throw db::DbError(db::kErrGeneral, "Too few parameters. Expected 2."); }));
    bool ran = false;
    EXPECT_TRUE(tryEngineWork([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.done());
}

// Trouble with the database file is told in plain words that name it,
// after what could not be done; the engine's own texts never reach the user.
TEST(EngineErrorTest, TroubleWithTheFileIsToldInPlainWords) {
    support::TempDir dir;
    // An empty file makes this path exist for the cases with fileThere; gone.twk is never created.
    const QString path = dir.file("plant.twk");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString gonePath = dir.file("gone.twk");
    const QString file = "The database file " + QDir::toNativeSeparators(path);
    // The lead used when no text is given; a given text is followed by its own carriage return
    // instead.
    const QString what = "The database could not be read or changed.\r";
    struct TroubleCase {
        int number;
        QString description;  // as the engine gives it
        QString text;         // the window's own message
        bool fileThere;
        QString shown;
    };
    // The sentence after the lead follows the engine's number or description. For example,
    // kErrNotADatabase with the text Error gives Error, a carriage return, then the file name and
    // is damaged. A missing file gives is gone instead, while value and row errors show only the
    // text or the description.
    const TroubleCase cases[] = {
        {db::kErrGeneral,
         "database disk image is malformed",
         {},
         true,
         what + file + " is damaged."},
        {db::kErrNotADatabase, "Unrecognized database format", "Error", true,
         "Error\r" + file + " is damaged."},
        {db::kErrReadOnly, "attempt to write a readonly database", "The work could not be saved.",
         true, "The work could not be saved.\r" + file + " cannot be written."},
        {db::kErrGeneral,
         "unable to open database file",
         {},
         true,
         what + file + " cannot be written."},
        {db::kErrGeneral,
         "Cannot open the lock file 'x': Permission denied",
         {},
         true,
         what + file + " cannot be written."},
        {db::kErrReadOnly, "attempt to write a readonly database", "Error", false,
         "Error\rThe database file " + QDir::toNativeSeparators(gonePath) +
             " is gone: it was moved or deleted, or its folder cannot be reached."},
        {db::kErrFileBusy,
         "Could not update; currently locked by another session.",
         {},
         true,
         what + file + " is busy: another program is writing to it. Try again in a moment."},
        {db::kErrGeneral,
         "database or disk is full",
         {},
         true,
         what + "The disk that holds the database file " + QDir::toNativeSeparators(path) +
             " is full."},
        {db::kErrGeneral,
         "disk I/O error",
         {},
         true,
         what + file + " could not be read or written (a disk or network failure)."},
        // Errors about values and rows are not the file's, wherever it is.
        {db::kErrTypeMismatch, "Data type mismatch", "Error", false, "Error"},
        {db::kErrRowLocked, "The row is held.", {}, false, "The row is held."},
    };
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        // reportEngineError reads the global databasePath, so the test clears it at the end to
        // keep it from later tests.
        databasePath = c.fileThere ? path : gonePath;
        // A fresh TestDialogs for each case lets done() check only that case's message.
        support::TestDialogs dialogs;
        dialogs.expectMessage(c.shown);
        reportEngineError(db::DbError(c.number, c.description), c.text);
        EXPECT_TRUE(dialogs.done());
    }
    databasePath.clear();
}

TEST(EngineErrorTest, AWindowWhoseLoadFailsIsDeletedAfterTheMessage) {
    support::TestDialogs dialogs;
    bool deleted = false;
    Loadable* window = new Loadable(false, deleted);
    // On success loadedWindow returns the same pointer and leaves the window alive, so the test
    // deletes it.
    EXPECT_EQ(loadedWindow(window), window);
    EXPECT_FALSE(deleted);
    delete window;

    deleted = false;
    dialogs.expectMessage("The row is held.");
    // On failure the message is shown first, then the window is deleted and nullptr returned.
    EXPECT_EQ(loadedWindow(new Loadable(true, deleted)), nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(dialogs.done());
}
