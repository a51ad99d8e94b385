/*
 * Tests the Export window and the database copy behind it. The seeded live file's eight tables are
 * copied row for row into a new file, three more production tables are created empty, an extra
 * table is left out, and the live file's bytes stay unchanged. The cases cover the name box check,
 * the refusals and their messages, the replace question, failures injected at each table through
 * the window's copyWatcher, a second process writing to the live file during the copy, and a peer
 * process killed at each step. The new file is built under a hidden name (a dot, the chosen name
 * and a suffix) beside the target and takes the target's name only once it is complete, so the
 * folder listings check that only the final name remains.
 */
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "ExchangeFixture.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/FileList.h"
#include "supervisor/exchange/Export.h"
#include "supervisor/exchange/ExportCopy.h"
#include "tests/support/FileContents.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UnprivilegedFiles.h"

namespace {

using supervisor::ActionKind;
using supervisor::CopyStep;
using ui::Answer;

// The order matters: the table index passed with CopyStep::BeforeTable is a position in this list,
// and each copied table adds one "update" to the progress calls.
const QStringList kCopied = {"PUNCHES", "CUTS",   "INFO", "INVENTORY",
                             "INVID",   "MATIND", "WORK", "EMPLOY"};
// These tables have seeded rows in the live file but must exist empty in the copy.
const QStringList kLeftEmpty = {"BRKDWN", "STEP", "SPECS"};

// Takes UTF-8 literals, because several seeds hold non-ASCII text.
support::SeedRow row(const char* sql, db::Params params = {}) {
    return {QString::fromUtf8(sql), std::move(params)};
}

class ExportTest : public ExchangeTest {
protected:
    // The seeds mix quotes, non-ASCII text, NULLs, booleans, dates, currency, single and double
    // values, so the quote() comparisons in storedRows catch any change of stored type or text.
    // INFO2024 is not a production table, and the copy must not hold it.
    std::vector<support::SeedRow> seed() const override {
        const db::Value null = db::Value::null();
        const db::Value yes = db::Value::fromBool(true);
        const db::Value no = db::Value::fromBool(false);
        auto at = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
            return db::Value::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
        };
        // Amounts such as 1.2345 and 0.0625 use the fourth decimal, so rounding in the copy would
        // show.
        auto money = [](double amount) {
            return db::Value::fromCurrency(db::Currency::fromDouble(amount));
        };
        return {
            row("INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1, "
                "FJOBBABBLE, FSTATION, FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"E1", "J'100", db::Value::fromLong(12), null, "Clock Out",
                 at(2025, 3, 4, 16, 5, 9), yes, "Cut «Größe» panels, O'Brien's €",
                 db::Value::fromInteger(3), "Cutting", yes, no, no}),
            row("INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME) VALUES (?, ?, ?, ?)",
                {"E2", "J200", "Clock In", at(2025, 3, 5, 7)}),
            row("INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
                "FTOT_PLY, FTOT_UNITS, FPRICE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"E1", "J'100", at(2025, 3, 4, 16, 5, 9), db::Value::fromLong(3), "Oak 2\"",
                 db::Value::fromSingle(0.1f), db::Value::fromSingle(36.5f), null,
                 db::Value::fromSingle(4), money(1.2345)}),
            row("INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, "
                "FPERSONS, FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN, FCUT, FCOST, FINCOME, "
                "FCLOSDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"J'100", "a", "INV1", "Ærøskøbing chairs, 'deluxe'", money(19.99),
                 db::Value::fromDouble(2.5), db::Value::fromByte(3), db::Value::fromLong(2), null,
                 db::Value::fromDouble(100), db::Value::fromDouble(0), yes, at(2025, 4, 1),
                 at(2025, 3, 1, 8, 30), no, money(1234.5), money(1999), at(2025, 3, 20, 17)}),
            row("INSERT INTO INFO (FNUMBER, FDUP) VALUES (?, ?)", {"J200", "a"}),
            row("INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES (?, ?, ?, ?)",
                {"INV1", "Chair", db::Value::fromDouble(4), null}),
            // Row counters with gaps: the copies keep them.
            row("INSERT INTO INVID (FINDEX, FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, "
                "FCUTSHEET, FQTY, FCOLOR, FMONEY, FPri) VALUES (1, 'INV1', 'Oak 2\"', '_', 0, "
                "12.5, "
                "-1, 4, NULL, 19.99, 3), (2, 'INV1', NULL, 'Sand', 1, NULL, 0, NULL, 'Red', NULL, "
                "NULL), (5, 'INV2', 'Felt', 'Glue', 2, 3, 0, 1, 'Blue', 2, 1)"),
            row("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES, FINSTOCK) VALUES (?, ?, ?, ?)",
                {"Oak 2\"", money(0.0625), yes, db::Value::fromDouble(120)}),
            row("INSERT INTO WORK (FDESCRIPT) VALUES ('Sanding'), ('Gluing')"),
            row("INSERT INTO EMPLOY (FID, FNAME, FSOC_SEC_NO, FPAYGROUP, FPHONE, FACTIVE) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {"E1", "O'Neil, Zoë", "123-45-6789", db::Value::fromLong(2), "555-0100", yes}),
            row("INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('INV1', 'Oak')"),
            row("INSERT INTO STEP (FSTEP, FMATERIAL) VALUES ('Sand', 'Oak')"),
            row("INSERT INTO SPECS (FJOB, FCOMMENTS) VALUES ('J200', 'Check the glue')"),
            row("CREATE TABLE INFO2024 (FNUMBER VARCHAR(10))"),
            row("INSERT INTO INFO2024 (FNUMBER) VALUES ('OLD')"),
        };
    }

    // Opens the window from its menu item; `act` drives it while it is shown.
    void runExport(const std::function<void(supervisor::Export&)>& act) {
        // Queued before open() because the modal window blocks until it closes; the widget the
        // stub hands over is the Export window itself.
        dialogs->expectModal("Export",
                             [act](QWidget& w) { act(static_cast<supervisor::Export&>(w)); });
        host->open("Export", ActionKind::ModalDialog);
    }

    // Types the text into the name box and presses Start.
    static void start(supervisor::Export& w, const QString& text) {
        support::setText(w, "Text1", text);
        support::click(w, "Command1");
    }

    static QString replaceQuestion(const QString& path) {
        // The parts of the message are separated by carriage returns.
        return path + "\rThis file already exists.\r\rReplace existing file?";
    }

    // The exact table list rules out INFO2024. Requiring copied rows to be non-empty stops two
    // empty tables from passing as equal, and the left-empty tables are checked against a live
    // file that does hold rows.
    void expectCopyOfLiveFile(const QString& path) {
        EXPECT_EQ(tableNames(path), support::productionNames());
        for (const QString& table : kCopied) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_EQ(storedRows(path, table), storedRows(database->path(), table));
            EXPECT_FALSE(storedRows(path, table).isEmpty());
        }
        for (const QString& table : kLeftEmpty) {
            EXPECT_TRUE(storedRows(path, table).isEmpty()) << table.toStdString();
            EXPECT_FALSE(storedRows(database->path(), table).isEmpty());
        }
    }
};

TEST_F(ExportTest, TheNewFileHoldsTheEightTablesAsTheyAreAndNothingElse) {
    // A byte copy of the live file taken first proves later that exporting did not write to it.
    const QByteArray liveBefore = support::readFile(database->path());
    const QString target = folder.file("export.mdb");
    runExport([&](supervisor::Export& w) {
        EXPECT_EQ(w.windowTitle(), "Export to Access Database File (*.mdb)");
        EXPECT_EQ(support::textOf(w, "Label1"), "Enter destination Database name and path:");
        EXPECT_EQ(support::textOf(w, "Text1"), "*.mdb");
        EXPECT_EQ(support::textOf(w, "Command1"), "Start");
        EXPECT_EQ(support::textOf(w, "Command2"), "Cancel");
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_EQ(support::find<ui::FileList>(w, "File1")->pattern(), "*.mdb");
        // Typed without an extension; the check appends .mdb, which gives export.mdb.
        start(w, folder.file("export"));
    });
    expectCopyOfLiveFile(target);
    EXPECT_EQ(host->loaded("Export"), nullptr);
    // One show, a range of 0 to 8, one update for each of the eight copied tables, then hide.
    EXPECT_EQ(host->progressCalls,
              (std::vector<QString>{"show Exporting information to Access File", "set 0 8",
                                    "update", "update", "update", "update", "update", "update",
                                    "update", "update", "hide"}));
    EXPECT_EQ(support::readFile(database->path()), liveBefore);
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"export.mdb"});

    // The row counter goes on after the copied FINDEX values.
    db::Workspace workspace("Check");
    // The seeded FINDEX values are 1, 2 and 5, so a new row in the copy must get 6, which shows
    // the row counter went on after the largest copied value.
    db::Database copy = workspace.openDatabase(target);
    copy.execute("INSERT INTO INVID (FINVID) VALUES ('NEW')");
    workspace.close();
    EXPECT_EQ(valueIn(target, "SELECT FINDEX FROM INVID WHERE FINVID = 'NEW'"), "6");
}

TEST_F(ExportTest, OddNamesAndPathsAreUsedWhole) {
    // An apostrophe, #, %, ?, non-ASCII letters and a backslash must all reach the file system
    // unchanged.
    const QStringList folders = {"it's a #1 folder", "100% sure?", "Größe und Ærø", "back\\slash"};
    for (const QString& name : folders) {
        SCOPED_TRACE(name.toStdString());
        QDir(folder.path()).mkdir(name);
        // The file name itself holds an apostrophe, # and %, and the listing shows it exactly as
        // typed.
        const QString target = QDir(folder.file(name)).filePath("O'Brien #2 100%.mdb");
        runExport([&](supervisor::Export& w) { start(w, target); });
        EXPECT_EQ(storedRows(target, "INFO"), storedRows(database->path(), "INFO"));
        EXPECT_EQ(support::folderEntries(folder.file(name)), QStringList{"O'Brien #2 100%.mdb"});
    }
}

TEST_F(ExportTest, FileCheckCompletesAndFollowsThePath) {
    for (const char* sub : {"data", "jobs.mdb.old", "dir.mdb", "gone"})
        QDir(folder.path()).mkdir(sub);
    ASSERT_TRUE(support::writeFile(folder.file("data/existing.mdb"), "x"));
    ASSERT_TRUE(support::writeFile(folder.file("data/Upper.MDB"), "x"));
    // "gone" is listed as a volume but marked unavailable, which yields "Invalid Drive
    // Specification!".
    volumes->volumes.push_back({folder.file("gone"), "offline"});
    volumes->unavailable.insert(folder.file("gone"));
    const QString base = folder.path();
    // 252 characters plus the appended .mdb make a 256-character name, which is refused as an
    // invalid path.
    const QString longName(252, QChar('n'));
    QString longPath = base;
    while (longPath.size() < 4100) longPath += "/abcdefghij";
    longPath += "/jobs";

    struct Case {
        QString typed;
        bool result;
        QString message;   // shown by the check, if any
        QString nameBox;   // after the check
        QString fileList;  // the file list's folder after the check
        QString selected;
        QString pattern;
        bool asAnotherUser = false;
    };
    // Traced rules: a bare name gets .mdb, and an extension in any case is kept. Empty text
    // becomes ".mdb" and still passes, because Start refuses it later. A folder part moves the
    // file list there and leaves only the name in the box. An existing file is selected. A
    // wildcard empties the box. "dir" passes as dir.mdb even though that is a folder. A missing
    // folder, or a file used as a folder, fails and leaves the full path in the box and the list
    // at base.
    const Case cases[] = {
        {"jobs", true, {}, "jobs.mdb", base, {}, "*.mdb"},
        {"jobs.MDB", true, {}, "jobs.MDB", base, {}, "*.mdb"},
        {"", true, {}, ".mdb", base, {}, "*.mdb"},
        {"back\\slash", true, {}, "back\\slash.mdb", base, {}, "*.mdb"},
        {base + "/data/jobs", true, {}, "jobs.mdb", base + "/data", {}, "*.mdb"},
        {"data/jobs", true, {}, "jobs.mdb", base + "/data", {}, "*.mdb"},
        {"/jobs.mdb", true, {}, "jobs.mdb", "/", {}, "*.mdb"},
        {base + "/jobs.mdb.old/jobs.mdb",
         true,
         {},
         "jobs.mdb",
         base + "/jobs.mdb.old",
         {},
         "*.mdb"},
        {base + "/data/existing.mdb",
         true,
         {},
         "existing.mdb",
         base + "/data",
         "existing.mdb",
         "*.mdb"},
        {base + "/data/Upper.MDB", true, {}, "Upper.MDB", base + "/data", "Upper.MDB", "*.mdb"},
        {"*.mdb", true, {}, "", base, {}, "*.mdb"},
        {base + "/data/*", true, {}, "", base + "/data", {}, "*.mdb"},
        {"dir", true, {}, "dir.mdb", base, {}, "*.mdb"},
        {base + "/missing/jobs",
         false,
         "Directory does not exist",
         base + "/missing/jobs.mdb",
         base,
         {},
         "*.mdb"},
        {base + "/data/existing.mdb/jobs",
         false,
         "Directory does not exist",
         base + "/data/existing.mdb/jobs.mdb",
         base,
         {},
         "*.mdb"},
        {longName, false, "Invalid Path", longName + ".mdb", base, {}, "*.mdb"},
        {longPath, false, "Invalid Path", longPath + ".mdb", base, {}, "*.mdb"},
        {base + "/gone/jobs",
         false,
         "Invalid Drive Specification!",
         base + "/gone/jobs.mdb",
         base,
         {},
         "*.mdb"},
    };
    runExport([&](supervisor::Export& w) {
        auto* files = support::find<ui::FileList>(w, "File1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.left(80).toStdString());
            // Each case starts from the same folder and pattern, so no case depends on where the
            // one before it left the list.
            files->setPath(base);
            files->setPattern("*.mdb");
            support::setText(w, "Text1", c.typed);
            if (!c.message.isEmpty()) dialogs->expectMessage(c.message);
            std::optional<support::UnprivilegedFiles> otherUser;
            if (c.asAnotherUser) otherUser.emplace();
            EXPECT_EQ(w.fileCheck(), c.result);
            // The other user's identity is dropped straight after the check, before the results
            // are read.
            otherUser.reset();
            EXPECT_EQ(support::textOf(w, "Text1"), c.nameBox);
            EXPECT_EQ(files->path(), c.fileList);
            EXPECT_EQ(files->fileName(), c.selected);
            EXPECT_EQ(files->pattern(), c.pattern);
        }
        // Enter in the name box runs the check; the folder and drive lists follow.
        support::setText(w, "Text1", base + "/data/existing");
        auto* box = support::find<QLineEdit>(w, "Text1");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(support::textOf(w, "Text1"), "existing.mdb");
        EXPECT_EQ(files->path(), base + "/data");
        support::click(w, "Command2");
    });
    // The checks created nothing: data still holds only its two seeded files.
    EXPECT_EQ(support::folderEntries(base + "/data"), (QStringList{"Upper.MDB", "existing.mdb"}));
}

TEST_F(ExportTest, NamesThatCannotBeUsedStopStartWithTheirMessage) {
    QDir(folder.path()).mkdir("dir.mdb");
    QDir(folder.path()).mkdir("closed");
    // Opens the test folder to other users, so creating a file inside "closed" fails on that
    // folder's own permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_TRUE(support::writeFile(folder.file("plain.txt"), "x"));
    // link.mdb points to a plain text file, and live.mdb points to the live database itself.
    ASSERT_TRUE(QFile::link(folder.file("plain.txt"), folder.file("link.mdb")));
    ASSERT_TRUE(QFile::link(database->path(), folder.file("live.mdb")));
    // The hidden name the new file is built under is longer than the final one.
    const QString longName = QString(251, QChar('n')) + ".mdb";
    struct Case {
        QString typed;
        std::vector<std::pair<QString, Answer>> messages;
    };
    // Wildcards or an empty name ask for a filename. The live database, even when reached through
    // a link, is refused outright. Replacing the link is attempted after Yes but fails, and
    // plain.txt is left unchanged. dir.mdb exists as a folder.
    const Case cases[] = {
        {"*.mdb", {{"Please enter filename", Answer::Ok}}},
        {".mdb", {{"Please enter filename", Answer::Ok}}},
        {folder.file("live.mdb"),
         {{"'" + folder.file("live.mdb") + "' is the database in use and cannot be replaced.",
           Answer::Ok}}},
        {folder.file("link.mdb"),
         {{replaceQuestion(folder.file("link.mdb")), Answer::Yes},
          {"Unable to replace file.", Answer::Ok}}},
        {folder.file("dir"), {{"'" + folder.file("dir.mdb") + "' already exists", Answer::Ok}}},
    };
    runExport([&](supervisor::Export& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            for (const auto& [text, answer] : c.messages) dialogs->expectMessage(text, answer);
            start(w, c.typed);
            EXPECT_TRUE(w.isVisible());
        }
        // The engine's own words follow the window's.
        dialogs->expectMessage(QString());
        start(w, folder.file(longName));
        EXPECT_TRUE(w.isVisible());
        const QString said = dialogs->shown().back().text;
        EXPECT_TRUE(said.startsWith("Unable to create '" + folder.file(longName) + "'.\r"))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith("File name too long")) << said.toStdString();

        // A folder the user may not write.
        dialogs->expectMessage(QString());
        {
            const support::UnprivilegedFiles otherUser;
            start(w, folder.file("closed/new.mdb"));
        }
        const QString refused = dialogs->shown().back().text;
        EXPECT_TRUE(
            refused.startsWith("Unable to create '" + folder.file("closed/new.mdb") + "'.\r"))
            << refused.toStdString();
        EXPECT_TRUE(refused.endsWith("Permission denied")) << refused.toStdString();
        support::click(w, "Command2");
    });
    // No progress was ever shown, because every refusal came before any copying began.
    EXPECT_EQ(host->progressCalls, std::vector<QString>{});
    EXPECT_EQ(support::readFile(folder.file("plain.txt")), "x");
    // Nothing was added or left behind by the refused starts, including no hidden building files.
    EXPECT_EQ(support::folderEntries(folder.path()),
              (QStringList{"closed", "dir.mdb", "link.mdb", "live.mdb", "plain.txt"}));
    EXPECT_TRUE(support::folderEntries(folder.file("closed")).isEmpty());
}

// The new file is built under a hidden name beside the chosen one; what the
// engine says of it names the file the user chose.
TEST_F(ExportTest, MessagesNameTheChosenFileNeverItsHiddenBuildingName) {
    QDir(folder.path()).mkdir("closed");
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString closed = folder.file("closed/new.mdb");
    const QString failing = folder.file("failing.mdb");
    runExport([&](supervisor::Export& w) {
        dialogs->expectMessage("Unable to create '" + closed + "'.\rCannot create '" + closed +
                               "': Permission denied");
        {
            const support::UnprivilegedFiles otherUser;
            start(w, closed);
        }
        EXPECT_TRUE(w.isVisible());

        // Throws at the first table only if the hidden ".failing.mdb." file exists, and puts that
        // hidden path in the error; the expected message shows the chosen path in its place.
        w.copyWatcher = [&](CopyStep step, int) {
            if (step != CopyStep::BeforeTable) return;
            for (const QString& entry : support::folderEntries(folder.path()))
                if (entry.startsWith(".failing.mdb."))
                    throw db::DbError(db::kErrGeneral, "disk I/O error on " + folder.file(entry));
        };
        dialogs->expectMessage("Unable to export to '" + failing + "'.\rdisk I/O error on " +
                               failing);
        // After the failure the window is shown modal again and is cancelled here.
        dialogs->expectModal("Export", [](QWidget& again) { support::click(again, "Command2"); });
        start(w, failing);
    });
    // The hidden building file was removed after the failure.
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"closed"});
}

TEST_F(ExportTest, TheReplaceQuestionKeepsTheOldFileUntilTheCopyIsComplete) {
    const QString target = folder.file("old.mdb");
    const QByteArray older = "an older export";
    ASSERT_TRUE(support::writeFile(target, older));
    // A stale journal beside the older file must be gone after the replace, as the final listing
    // shows.
    ASSERT_TRUE(support::writeFile(target + "-journal", "its stale journal"));

    runExport([&](supervisor::Export& w) {
        dialogs->expectMessage(replaceQuestion(target), Answer::No);
        start(w, target);
        const ui::ShownDialog& asked = dialogs->shown().back();
        // The question offers Yes and No, shows a warning icon and defaults to No.
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(asked.icon, ui::Icon::Warning);
        EXPECT_EQ(asked.defaultButton, Answer::No);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(support::readFile(target), older);

        dialogs->expectMessage(replaceQuestion(target), Answer::Yes);
        // At CopyStep::Committed the older content is still on disk; the new file replaces it only
        // after this step.
        w.copyWatcher = [&](CopyStep step, int) {
            if (step == CopyStep::Committed) {
                EXPECT_EQ(support::readFile(target), older);
            }
        };
        // A bare name is enough because the first Start's check moved the file list into the
        // folder.
        start(w, "old.mdb");
    });
    expectCopyOfLiveFile(target);
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"old.mdb"});
}

TEST_F(ExportTest, AFailedCopyLeavesTheOlderFileAndShowsTheWindowAgain) {
    // Injects the failure before each copied table in turn, both with and without an older file at
    // the target.
    for (const bool older : {false, true}) {
        for (int table = 0; table < kCopied.size(); ++table) {
            SCOPED_TRACE((kCopied[table] + (older ? " over an older file" : "")).toStdString());
            const QString target = folder.file("failing.mdb");
            // Clears what the previous round left, so each round starts from a known folder state.
            QFile::remove(target);
            if (older) {
                ASSERT_TRUE(support::writeFile(target, "older"));
            }
            host->progressCalls.clear();
            runExport([&](supervisor::Export& w) {
                w.copyWatcher = [table](CopyStep step, int k) {
                    if (step == CopyStep::BeforeTable && k == table)
                        throw db::DbError(db::kErrGeneral, "Disk I/O error");
                };
                if (older) dialogs->expectMessage(replaceQuestion(target), Answer::Yes);
                dialogs->expectMessage("Unable to export to '" + target + "'.\rDisk I/O error");
                dialogs->expectModal("Export", [](QWidget& again) {
                    // The window shown again keeps the checked name in its name box.
                    EXPECT_EQ(support::textOf(again, "Text1"), "failing.mdb");
                    support::click(again, "Command2");
                });
                start(w, target);
            });
            EXPECT_EQ(host->progressCalls.back(), "hide");
            // Failing before table k leaves exactly k updates; for example, failing at INVENTORY
            // (index 3) gives 3.
            EXPECT_EQ(std::count(host->progressCalls.begin(), host->progressCalls.end(), "update"),
                      table);
            if (older)
                EXPECT_EQ(support::readFile(target), "older");
            else
                EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_EQ(support::folderEntries(folder.path()),
                      older ? QStringList{"failing.mdb"} : QStringList{});
        }
    }
}

// The copy reads one state of the live file, taken before its first table;
// meanwhile the live file is free, and a second process commits writes to
// tables copied before and after.
TEST_F(ExportTest, TheCopyIsOneStateOfTheLiveFileWhileAnotherProgramWrites) {
    // A separate process with its own connection to the live file, answering begin, exec and
    // commit commands.
    support::PeerProcess writer(database->path());
    ASSERT_TRUE(writer.started());
    const QStringList punchesBefore = storedRows(database->path(), "PUNCHES");
    const QStringList cutsBefore = storedRows(database->path(), "CUTS");
    const QString target = folder.file("snapshot.mdb");
    int written = 0;
    // Calls the copy directly, without the window, so the callback can write between the copy's
    // steps.
    supervisor::exportDatabase(
        target, database->path(), files::Replace::Allowed, [&](CopyStep step, int table) {
            // Writes once before each of the eight tables and once at commit, so written ends at
            // 9.
            if (step != CopyStep::BeforeTable && step != CopyStep::Committed) return;
            SCOPED_TRACE(table);
            // A punch-out and its cut row, as one station save.
            EXPECT_EQ(writer.send("begin"), "ok");
            EXPECT_EQ(writer.send(QString("exec INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT) "
                                          "VALUES ('E9', 'W%1', 'Clock Out')")
                                      .arg(table)),
                      "ok 1");
            EXPECT_EQ(writer.send(QString("exec INSERT INTO CUTS (FEMPLOYEE, FJOB) "
                                          "VALUES ('E9', 'W%1')")
                                      .arg(table)),
                      "ok 1");
            EXPECT_EQ(writer.send("commit"), "ok");
            ++written;
        });
    EXPECT_EQ(written, kCopied.size() + 1);
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E9'"), written);
    EXPECT_EQ(count("CUTS WHERE FEMPLOYEE = 'E9'"), written);
    // The row written before PUNCHES was copied is still missing from the copy, which shows the
    // copy read the state taken before its first table.
    EXPECT_EQ(storedRows(target, "PUNCHES"), punchesBefore);
    EXPECT_EQ(storedRows(target, "CUTS"), cutsBefore);
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"snapshot.mdb"});
}

QString peerProgram() {
    // The peer program is expected beside the test binary.
    return QDir(QCoreApplication::applicationDirPath()).filePath("exchange_export_peer");
}

QString readLine(QProcess& process) {
    // Waits up to 60 seconds for each chunk; on timeout the placeholder text makes the following
    // comparison fail instead of blocking.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000)) return "<no answer>";
    return QString::fromUtf8(process.readLine()).trimmed();
}

TEST_F(ExportTest, AKilledExportLeavesNoHalfFileAndTheOlderOne) {
    const QByteArray older = "an older export, byte for byte";
    for (const char* step : {"begun", "between", "copied"}) {
        for (const bool hadOlder : {true, false}) {
            SCOPED_TRACE(std::string(step) + (hadOlder ? ", older file" : ", no older file"));
            support::TempDir dir;
            const QString target = dir.file("jobs.mdb");
            if (hadOlder) {
                ASSERT_TRUE(support::writeFile(target, older));
            }
            QProcess peer;
            peer.start(peerProgram(), {database->path(), target, step});
            ASSERT_TRUE(peer.waitForStarted(30000));
            // The peer announced its step and is now waiting on stdin, so killing it stops the
            // export exactly there.
            ASSERT_EQ(readLine(peer), step);
            peer.kill();
            ASSERT_TRUE(peer.waitForFinished(30000));
            if (hadOlder)
                EXPECT_EQ(support::readFile(target), older);
            else
                EXPECT_FALSE(QFileInfo::exists(target));
            // Only the hidden file it was building stays behind.
            for (const QString& entry : support::folderEntries(dir.path()))
                EXPECT_TRUE(entry == "jobs.mdb" || entry.startsWith(".jobs.mdb."))
                    << entry.toStdString();
        }
    }
    // The live file is whole and free: the killed copies held it only for reading.
    EXPECT_EQ(execute("INSERT INTO WORK (FDESCRIPT) VALUES ('after')"), 1);
    EXPECT_EQ(count("INFO"), 2);

    support::TempDir dir;
    const QString target = dir.file("jobs.mdb");
    QProcess peer;
    peer.start(peerProgram(), {database->path(), target, "copied"});
    ASSERT_TRUE(peer.waitForStarted(30000));
    ASSERT_EQ(readLine(peer), "copied");
    // Any line on stdin lets the peer finish; the copy then includes the WORK row inserted after
    // the killed runs.
    peer.write("go\n");
    EXPECT_EQ(readLine(peer), "done");
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(storedRows(target, "WORK"), storedRows(database->path(), "WORK"));
    // A finished export leaves only the final file, because the hidden one was renamed into place.
    EXPECT_EQ(support::folderEntries(dir.path()), QStringList{"jobs.mdb"});
}

}  // namespace
