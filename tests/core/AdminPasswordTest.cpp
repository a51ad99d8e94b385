/*
 * Tests the administrator password end to end. Covered: the side file whose path is derived from
 * the database path, the salted PBKDF2 digest text and what counts as one, and reading, writing
 * and clearing the quoted one-line side file. Also covered: the digest remembered for when the
 * file can't be reached, the upgrade of plain entries to digests, damaged files, and the prompt
 * and change dialogs driven through scripted modals. AdminPasswordTest points databasePath at
 * plant.twk in a fresh temp folder, so every test works on plant.001 beside it.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "core/AdminPassword.h"
#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "shared-windows/FrmAdminPass.h"
#include "shared-windows/PassChangeAdmin.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

using support::CoreTest;

// Cheap digests keep the tests fast; the stored form carries its own count.
constexpr int kFewIterations = 1000;

// A file that can't be opened reads as empty, so checks on a removed side file compare with an
// empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The database's extension is swapped for "001", whatever it was ("twk" or "mdb"). The empty path,
// "a.tw" and "abcd" have no side file at all.
TEST(AdminPasswordFile, FollowsTheDatabasePath) {
    EXPECT_EQ(adminPasswordFile(""), "");
    EXPECT_EQ(adminPasswordFile("a.tw"), "");
    EXPECT_EQ(adminPasswordFile("abcd"), "");
    EXPECT_EQ(adminPasswordFile("a.twk"), "a.001");
    EXPECT_EQ(adminPasswordFile("/srv/plant/default.twk"), "/srv/plant/default.001");
    EXPECT_EQ(adminPasswordFile("/srv/plant/data.mdb"), "/srv/plant/data.001");
}

// Splitting "$pbkdf2-sha256$i=1000$salt$hash" on '$' yields five parts, because of the leading
// empty one. Salt and hash are unpadded base64 of 16 and 32 bytes. At this level the comparison is
// exact, with no case folding or trimming.
TEST(PasswordDigest, RoundTripsWithAFreshSaltEachTime) {
    const QString first = makePasswordDigest("Secret 1", kFewIterations);
    const QString second = makePasswordDigest("Secret 1", kFewIterations);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith("$pbkdf2-sha256$i=1000$"));
    const QStringList parts = first.split('$');
    ASSERT_EQ(parts.size(), 5);
    EXPECT_FALSE(parts[3].contains('=') || parts[4].contains('='));
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[4].toLatin1()).size(), 32);
    for (const QString& digest : {first, second}) {
        EXPECT_TRUE(isPasswordDigest(digest));
        EXPECT_TRUE(passwordMatches("Secret 1", digest));
        EXPECT_FALSE(passwordMatches("secret 1", digest));
        EXPECT_FALSE(passwordMatches("Secret 1 ", digest));
        EXPECT_FALSE(passwordMatches("", digest));
    }
    const QString empty = makePasswordDigest("", kFewIterations);
    EXPECT_TRUE(passwordMatches("", empty));
    EXPECT_FALSE(passwordMatches(" ", empty));
    const QString unicode = makePasswordDigest("Grüße", kFewIterations);
    EXPECT_TRUE(passwordMatches("Grüße", unicode));
    // Without an iteration count the digest uses 600000.
    EXPECT_TRUE(makePasswordDigest("x").startsWith("$pbkdf2-sha256$i=600000$"));
}

// A count from 1 up to 10000000 is a digest. Anything malformed falls back to the plain form,
// where passwordMatches compares the typed text with the whole entry, so "pw" never matches the
// broken digest of "pw".
TEST(PasswordDigest, MalformedOrUnboundedEntriesAreThePlainForm) {
    const QString good = makePasswordDigest("pw", kFewIterations);
    const QStringList parts = good.split('$');
    auto with = [&](const QString& iterations, const QString& salt, const QString& hash) {
        return "$pbkdf2-sha256$" + iterations + "$" + salt + "$" + hash;
    };
    EXPECT_TRUE(isPasswordDigest(with("i=10000000", parts[3], parts[4])));
    const QStringList bad = {
        with("i=10000001", parts[3], parts[4]),  // over the bound
        with("i=99999999999", parts[3], parts[4]),
        with("i=0", parts[3], parts[4]),
        with("i=-5", parts[3], parts[4]),
        with("i=1x", parts[3], parts[4]),
        with("i=", parts[3], parts[4]),
        with("n=1000", parts[3], parts[4]),
        with("i=1000", "", parts[4]),              // no salt
        with("i=1000", parts[3] + "=", parts[4]),  // padding
        with("i=1000", "!!!!", parts[4]),
        with("i=1000", parts[3], parts[4].left(20)),  // short hash
        "$pbkdf2-sha1$i=1000$" + parts[3] + "$" + parts[4],
        good + "$",
        "secret",
        "",
    };
    for (const QString& entry : bad) {
        EXPECT_FALSE(isPasswordDigest(entry)) << entry.toStdString();
        EXPECT_TRUE(passwordMatches(entry, entry)) << "plain form compares exactly";
        EXPECT_FALSE(passwordMatches("pw", entry));
    }
}

class AdminPasswordTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        databasePath = dir.file("plant.twk");
        sideFile = dir.file("plant.001");
    }
    support::TempDir dir;
    QString sideFile;
};

// The side file holds the entry in double quotes followed by CRLF, and readAdminPassword returns
// it without the quotes. adminPasswordAccepts trims the typed text (so " Open Sesame " passes) but
// keeps its case.
TEST_F(AdminPasswordTest, WriteStoresTheDigestFormInOneQuotedLine) {
    ASSERT_TRUE(writeAdminPassword("Open Sesame"));
    const QByteArray bytes = readAll(sideFile);
    ASSERT_TRUE(bytes.startsWith("\"$pbkdf2-sha256$i=600000$")) << bytes.toStdString();
    ASSERT_TRUE(bytes.endsWith("\"\r\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    const QString entry = readAdminPassword();
    EXPECT_EQ("\"" + entry.toUtf8() + "\"\r\n", bytes);
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "  Open Sesame "));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "open sesame"));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));

    // After clearing, blanks alone trim to the empty password and pass. A second clear with no
    // file is harmless.
    clearAdminPassword();
    EXPECT_FALSE(QFile::exists(sideFile));
    EXPECT_EQ(readAdminPassword(), "");
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "   "));
    clearAdminPassword();  // nothing to delete
}

// With no side file only the empty password, after trimming, is accepted. The same holds for a
// database in missing folders or a path with no side file.
TEST_F(AdminPasswordTest, NoSideFileMeansTheEmptyPassword) {
    EXPECT_TRUE(adminPasswordAccepts(databasePath, ""));
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "  "));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "x"));
    EXPECT_TRUE(adminPasswordAccepts(dir.file("missing/folder/plant.twk"), ""));
    EXPECT_TRUE(adminPasswordAccepts("abcd", ""));
}

// While the side file cannot be reached (its folder gone, as with a share
// unplugged), the digest last read for that database still decides; only a
// database that never had a side file, or whose password was cleared, takes
// the empty password.
TEST_F(AdminPasswordTest, AnUnreachableSideFileIsCheckedAgainstTheDigestLastRead) {
    // Renaming the whole temp folder removes the side file's folder, not just the file.
    const QString away = dir.path() + ".away";
    const auto unplug = [&] { ASSERT_TRUE(QDir().rename(dir.path(), away)); };
    const auto plugIn = [&] { ASSERT_TRUE(QDir().rename(away, dir.path())); };

    writeAll(sideFile, "\"" + makePasswordDigest("Boss", kFewIterations).toUtf8() + "\"\r\n");
    // Even a rejected check reads the digest and remembers it for this database.
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "guess"));  // read, and remembered
    unplug();
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "guess"));
    EXPECT_TRUE(adminPasswordAccepts(databasePath, " Boss "));
    plugIn();

    // An older plain entry is remembered as a digest, never in the clear.
    writeAll(sideFile, "\"Legacy\"\r\n");
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    // A plain entry is remembered only as a digest: the settings file never holds its text.
    EXPECT_FALSE(readAll(sandbox->settingsFile()).contains("Legacy"));
    unplug();
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "Legacy"));
    plugIn();

    // Cleared, here or by another program: the empty password again.
    writeAll(sideFile, "\"" + makePasswordDigest("Boss", kFewIterations).toUtf8() + "\"\r\n");
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    // Once the file is found missing, the remembered digest is dropped, so the empty password
    // passes even after unplugging.
    QFile::remove(sideFile);
    EXPECT_TRUE(adminPasswordAccepts(databasePath, ""));
    unplug();
    EXPECT_TRUE(adminPasswordAccepts(databasePath, ""));
    plugIn();

    // A new password is remembered as it is written.
    ASSERT_TRUE(writeAdminPassword("Next"));
    unplug();
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "Next"));
    plugIn();
    clearAdminPassword();
    unplug();
    EXPECT_TRUE(adminPasswordAccepts(databasePath, ""));
    plugIn();

    // Each database keeps its own.
    EXPECT_TRUE(adminPasswordAccepts(dir.file("never/had/one.twk"), ""));
}

// For the empty path and "abcd" a write shows the invalid-directory message and fails, and clear
// and read do nothing. No file appears in the folder.
TEST_F(AdminPasswordTest, WithoutASideFileWritingIsRefusedAndClearingDoesNothing) {
    for (const QString& path : {QString(), QString("abcd")}) {
        databasePath = path;
        support::TestDialogs dialogs;
        dialogs.expectMessage("Unable to change password\r-Invalid Directory");
        EXPECT_FALSE(writeAdminPassword("x"));
        clearAdminPassword();
        EXPECT_EQ(readAdminPassword(), "");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(AdminPasswordTest, AnUnwritableSideFileIsReportedNotFatal) {
    // A folder where the side file belongs makes the write fail. The entry then counts as damaged,
    // so even the empty password is refused.
    QDir().mkpath(sideFile);  // a folder where the file would go
    support::TestDialogs dialogs;
    dialogs.expectMessage("Unable to change password\r-Invalid Directory");
    EXPECT_FALSE(writeAdminPassword("x"));
    // Nothing readable there: no entry opens the prompt.
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "x"));
}

// A wrong entry leaves the plain file as it was. The first accepted entry rewrites it as a digest,
// and later accepted entries leave that digest alone.
TEST_F(AdminPasswordTest, ThePlainFormIsAcceptedThenRewrittenAsADigest) {
    writeAll(sideFile, "\"Legacy Pw\"\r\n");
    EXPECT_EQ(readAdminPassword(), "Legacy Pw");
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "legacy pw"));
    EXPECT_EQ(readAll(sideFile), "\"Legacy Pw\"\r\n") << "a wrong entry changes nothing";

    EXPECT_TRUE(adminPasswordAccepts(databasePath, " Legacy Pw "));
    const QString entry = readAdminPassword();
    EXPECT_TRUE(isPasswordDigest(entry)) << entry.toStdString();
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "Legacy Pw"));
    EXPECT_EQ(readAdminPassword(), entry) << "a digest is not rewritten";
}

// The typed text is trimmed but a plain entry is not. " pw" becomes "pw" and misses " pw", while "
// " becomes empty and matches an empty quoted entry.
TEST_F(AdminPasswordTest, ALegacyEntryWithBlanksIsComparedUntrimmed) {
    writeAll(sideFile, "\" pw\"\r\n");
    EXPECT_FALSE(adminPasswordAccepts(databasePath, " pw"));
    writeAll(sideFile, "\"\"\r\n");
    EXPECT_TRUE(adminPasswordAccepts(databasePath, " "));
}

// The empty password never opens a damaged file. An empty file, a bare CRLF or binary bytes accept
// nothing. A line without both quotes is taken whole as a plain entry. After the closing quote,
// trailing text and later lines are ignored.
TEST_F(AdminPasswordTest, DamagedSideFilesNeverOpenToEveryone) {
    struct Case {
        QByteArray content;
        QString accepted;  // empty: nothing is accepted
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\r\n", {}},
        {"\"unterminated\r\n", "\"unterminated"},
        {"noquotes", "noquotes"},
        {QByteArray("\x00\x01\x02", 3), {}},
    };
    for (const Case& c : cases) {
        writeAll(sideFile, c.content);
        EXPECT_FALSE(adminPasswordAccepts(databasePath, "")) << c.content.toStdString();
        EXPECT_FALSE(adminPasswordAccepts(databasePath, "x"));
        if (!c.accepted.isEmpty()) {
            EXPECT_TRUE(adminPasswordAccepts(databasePath, c.accepted));
        }
    }
    writeAll(sideFile, "\"ok\" trailing\r\nsecond line\r\n");
    EXPECT_EQ(readAdminPassword(), "ok");
}

TEST_F(AdminPasswordTest, ASideFileThatIsNoRegularFileIsDamagedAndReadAtOnce) {
    // Nobody writes into the FIFO: reading it would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(sideFile).constData(), 0600), 0);
    EXPECT_EQ(readAdminPasswordFile(sideFile).state, StoredAdminPassword::State::Damaged);
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
    QFile::remove(sideFile);
    // A folder in place of the file is likewise Damaged.
    ASSERT_TRUE(QDir().mkdir(sideFile));
    EXPECT_EQ(readAdminPasswordFile(sideFile).state, StoredAdminPassword::State::Damaged);
}

// The prompt window, driven as a user would.
TEST_F(AdminPasswordTest, ThePromptChecksAndAnswersThroughCancelAction) {
    writeAll(sideFile, "\"" + makePasswordDigest("Boss", kFewIterations).toUtf8() + "\"\r\n");
    support::TestHost host;
    // cancelAction starts true, so the accepted entry visibly clears it.
    host.cancelAction = true;
    FrmAdminPass prompt(host, host.hostWidget());
    EXPECT_EQ(prompt.windowTitle(), "Tarnwick Administrator Password");
    EXPECT_EQ(support::textOf(prompt, "Label1"), "Please enter the Administrator password.");
    EXPECT_EQ(support::find<QLineEdit>(prompt, "TxtPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(support::textOf(prompt, "CmbOk"), "OK");
    EXPECT_EQ(support::textOf(prompt, "CmbCancel"), "Cancel");

    support::TestDialogs dialogs;
    dialogs.expectModal("FrmAdminPass", [](QWidget& window) {
        // A case mismatch first, so the one "incorrect" message is expected, then the right
        // password with blanks that trimming removes.
        support::setText(window, "TxtPass", "boss");
        support::click(window, "CmbOk");
        EXPECT_TRUE(window.isVisible()) << "a wrong entry keeps the prompt open";
        EXPECT_EQ(support::textOf(window, "TxtPass"), "boss") << "and the text as typed";
        support::setText(window, "TxtPass", " Boss ");
        support::click(window, "CmbOk");
    });
    dialogs.expectMessage("Password is incorrect.");
    // The message comes inside the handler, so script it before running.
    ui::runModal(prompt);
    EXPECT_FALSE(host.cancelAction);
    EXPECT_TRUE(dialogs.done());
}

// Four characters, the blank included, display as four asterisks in the prompt and in both boxes
// of the change dialog.
TEST_F(AdminPasswordTest, PasswordBoxesShowEachCharacterAsAnAsterisk) {
    support::TestHost host;
    FrmAdminPass prompt(host, host.hostWidget());
    PassChangeAdmin change;
    const std::pair<QWidget*, const char*> boxes[] = {
        {&prompt, "TxtPass"}, {&change, "TxtNew"}, {&change, "TxtConfirm"}};
    for (const auto& [window, name] : boxes) {
        auto* box = support::find<QLineEdit>(*window, name);
        box->setText("ab c");
        EXPECT_EQ(box->displayText(), "****") << name;
    }
}

// Cancel leaves the prompt with cancelAction set.
TEST_F(AdminPasswordTest, CancellingThePromptSetsCancelAction) {
    support::TestHost host;
    FrmAdminPass prompt(host, host.hostWidget());
    support::TestDialogs dialogs;
    dialogs.expectModal("FrmAdminPass",
                        [](QWidget& window) { support::click(window, "CmbCancel"); });
    ui::runModal(prompt);
    EXPECT_TRUE(host.cancelAction);
}

// With no database open, the prompt checks the side file of the database named in the "Config"
// "data" setting. Since that file holds a password, an empty OK is refused.
TEST_F(AdminPasswordTest, WithoutADatabaseThePromptChecksTheConfiguredFile) {
    const QString configured = dir.file("unreachable.twk");
    writeAll(dir.file("unreachable.001"), "\"Guard\"\r\n");
    saveRegSetting("Config", "data", configured);
    databasePath.clear();
    support::TestHost host;
    FrmAdminPass prompt(host, host.hostWidget());
    support::TestDialogs dialogs;
    dialogs.expectModal("FrmAdminPass", [](QWidget& window) {
        support::click(window, "CmbOk");  // the empty password does not apply
        support::setText(window, "TxtPass", "Guard");
        support::click(window, "CmbOk");
    });
    dialogs.expectMessage("Password is incorrect.");
    ui::runModal(prompt);
    EXPECT_FALSE(host.cancelAction);
}

// The apostrophe check comes first even though the confirmation also differs. A mismatch returns
// focus to TxtNew, and blanks around the confirmation don't count. The stored result is a digest
// that keeps case.
TEST_F(AdminPasswordTest, TheChangeDialogChecksInOrderThenStores) {
    PassChangeAdmin dialog;
    EXPECT_EQ(dialog.windowTitle(), "Change Administrator Password");
    EXPECT_EQ(support::textOf(dialog, "CmdOk"), "Ok");
    support::TestDialogs dialogs;
    dialogs.expectModal("PassChangeAdmin", [](QWidget& window) {
        // The apostrophe is refused before the confirmation is compared.
        support::setText(window, "TxtNew", "it's");
        support::setText(window, "TxtConfirm", "different");
        support::click(window, "CmdOk");
        support::setText(window, "TxtNew", "New One");
        support::click(window, "CmdOk");
        EXPECT_EQ(window.focusWidget(), support::find<QLineEdit>(window, "TxtNew"));
        support::setText(window, "TxtConfirm", "  New One ");
        support::click(window, "CmdOk");
    });
    // The messages are expected in this order, one per refused click.
    dialogs.expectMessage("The password cannot contain a  '  in the name.")
        .expectMessage("The New and Confirmed Passwords do not match.");
    ui::runModal(dialog);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(isPasswordDigest(readAdminPassword()));
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "New One"));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, "new one"));
}

// Without a database the change dialog reports the invalid directory and writes no file.
TEST_F(AdminPasswordTest, ChangingWithoutADatabaseStoresNothing) {
    databasePath.clear();
    PassChangeAdmin dialog;
    support::TestDialogs dialogs;
    dialogs.expectModal("PassChangeAdmin", [](QWidget& window) {
        support::setText(window, "TxtNew", "a");
        support::setText(window, "TxtConfirm", "a");
        support::click(window, "CmdOk");
    });
    dialogs.expectMessage("Unable to change password\r-Invalid Directory");
    ui::runModal(dialog);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
