/*
 * Drives startProgram through a scripted host and scripted dialogs to pin down startup. When there
 * is no usable stored database it asks whether to modify the configuration, guards the
 * configuration with the administrator password, opens the chosen file and holds the splash to a
 * five-second deadline. Each test queues the expected message boxes and modal windows on
 * TestDialogs in order, each with a callback that plays the user's part. It then checks the
 * process values, the stored settings and the host's count of configuration showings. Tests that
 * start more than once call resetProcessValues between starts, so each start reads the settings
 * afresh.
 */
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include "core/AdminPassword.h"
#include "core/Create.h"
#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Startup.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FrmAdminPass.h"
#include "shared-windows/PassChangeAdmin.h"
#include "shared-windows/ProgramSetup.h"
#include "shared-windows/StartProgram.h"
#include "supervisor/main/SupervisorConfig.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UiTest.h"

namespace {

using support::CoreTest;

// Startup asks this when it has no usable database; for a damaged file the trouble line follows it
// after a carriage return.
const QString kQuestion = "Database not selected.  Modify configuration now?";

// Uses a workspace of its own and closes both objects before returning, so the file is not held
// open when startup opens it. The names are sorted so results don't depend on the order the
// database lists them.
QStringList tablesOf(const QString& path) {
    db::Workspace workspace("Inspect");
    db::Database database = workspace.openDatabase(path);
    QStringList names = database.tableNames();
    database.close();
    workspace.close();
    names.sort();
    return names;
}

// An unreadable or missing file yields an empty array instead of failing, so it simply compares
// unequal to real content.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A database file as older versions made it: every table but SPECS.
QString makeOlderFile(const QString& path) {
    db::Workspace workspace("Old");
    db::Database database = workspace.createDatabase(path);
    // Leaving SPECS out gives startup exactly the table it must add.
    for (const db::TableDef& table : productionTables())
        if (table.name != "SPECS") database.createTable(table);
    database.close();
    workspace.close();
    return path;
}

// Adds a scripted host whose configuration callback the tests set and whose configurationShown
// count they read.
class StartupTest : public CoreTest {
protected:
    // The supervisor's configuration dialog as the host shows it.
    void useSupervisorConfig() {
        // Runs the real dialog modally over the host's widget, so the queued "Config" expectations
        // in TestDialogs handle it; call useSupervisorConfig before startProgram.
        host.configuration = [this] {
            supervisor::SupervisorConfig config(host.hostWidget());
            ui::runModal(config);
        };
    }
    support::TestHost host;
};

TEST_F(StartupTest, FirstStartAsksAndNoEndsWithoutSavingAnything) {
    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::No);
    // Answering No ends startup with false before any configuration or password window is shown.
    EXPECT_FALSE(startProgram(host));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::ShownDialog& shown = dialogs.shown()[0];
    EXPECT_EQ(shown.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shown.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(shown.icon, ui::Icon::Exclamation);
    EXPECT_EQ(shown.title, "Tarnwick");
    // The settings key is fixed, yet declining writes no settings file.
    EXPECT_EQ(settingsAppKey, "TWK");
    EXPECT_FALSE(sandbox->settingsFileExists());
    EXPECT_EQ(host.configurationShown, 0);
    // Defaults of a first start.
    EXPECT_EQ(companyName, "Company Name");
    EXPECT_FLOAT_EQ(dayLength, 7.5f);
    EXPECT_EQ(firstWeekDay, 1);
    EXPECT_EQ(laborPerMinute.units, 1660);
    EXPECT_EQ(stationNumber, 1);
}

TEST_F(StartupTest, TheWindowAndPrinterFontsMeasureAsLiberationSans) {
    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::No);
    startProgram(host);
    // The third name, without the second "s", is checked too; each family must be substituted.
    for (const char* family : {"MS Sans Serif", "MS San Serif", "Arial"})
        EXPECT_EQ(QFontInfo(QFont(family)).family(), "Liberation Sans") << family;
}

// A display name of the program's own is what the window system appends to
// every caption ("Tarnwick - Administrator — Tarnwick"); without one, the
// display name is whatever the name is. Message boxes still carry the name.
TEST_F(StartupTest, TheProgramsNameTitlesMessagesButIsAddedToNoCaption) {
    // The application font is saved here and restored below, so any font change made by setup
    // doesn't reach later tests.
    const QFont font = QApplication::font();
    setUpProgram();
    // Renaming after setup shows that no separate display name was set: the display name follows
    // the name.
    QApplication::setApplicationName("Another");
    EXPECT_EQ(QApplication::applicationDisplayName().toStdString(), "Another");
    // Setting up again runs before startProgram, so the program's own name titles the messages
    // below.
    setUpProgram();
    QApplication::setFont(font);

    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbCancel"); })
        .expectMessage(kQuestion, ui::Answer::No);
    EXPECT_FALSE(startProgram(host));
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].title, "Tarnwick");
    // The password prompt's title is its own caption, with nothing appended.
    EXPECT_EQ(dialogs.shown()[1].title, "Tarnwick Administrator Password");
}

// A window manager puts its buttons beside every caption: the password
// windows are wide enough to show theirs whole, at least their design width.
TEST_F(StartupTest, ThePasswordWindowsShowTheirWholeCaptions) {
    FrmAdminPass prompt(host);
    PassChangeAdmin change;
    // Design sizes are given in twips and converted by ui::designSize.
    const std::tuple<QDialog*, QString, QSize> windows[] = {
        {&prompt, "Tarnwick Administrator Password", ui::designSize(4680, 3195)},
        {&change, "Change Administrator Password", ui::designSize(3360, 2625)},
    };
    for (const auto& [window, caption, design] : windows) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(window->windowTitle(), caption);
        // Equal minimum and maximum size means the window can't be resized.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        // The width is the larger of the design width and what the caption needs; the next check
        // confirms the caption wins for both windows.
        EXPECT_EQ(window->width(), std::max(design.width(), ui::captionWidth(caption)));
        EXPECT_GT(window->width(), design.width());
        EXPECT_EQ(window->height(), design.height());
    }
}

TEST_F(StartupTest, YesThePasswordAndAValidChoiceOpenTheChosenFile) {
    support::TestDatabase database{support::productionSchema()};
    useSupervisorConfig();
    support::TestDialogs dialogs;
    // Round one: Cancel at the password goes back to the question. Round two: OK opens Config, and
    // Command4 leaves it with no usable path, so the question comes back. Round three: a valid
    // path and Command1 end startup with the file open. That makes two configuration showings.
    dialogs.expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbCancel"); })
        .expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbOk"); })
        .expectModal("Config", [](QWidget& w) { support::click(w, "Command4"); })
        .expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbOk"); })
        .expectModal("Config", [&](QWidget& w) {
            support::setText(w, "txtDir", database.path());
            support::click(w, "Command1");
        });
    EXPECT_TRUE(startProgram(host));
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(databasePath, database.path());
    EXPECT_TRUE(mainDb.isOpen());
    EXPECT_EQ(mainDb.path(), database.path());
    // The chosen path is saved under Config/data for the next start.
    EXPECT_EQ(getRegSetting("Config", "data", ""), database.path());
    EXPECT_EQ(host.configurationShown, 2);
}

TEST_F(StartupTest, TheSplashStaysFiveSecondsFromItsStartOnTheMonotonicClock) {
    support::TestDatabase database{support::productionSchema()};
    saveRegSetting("Config", "data", database.path());
    support::TestDialogs dialogs;
    // The fixture's clock is read, so the wait is measured to the millisecond without real
    // sleeping.
    const qint64 start = clock->nowMs();
    EXPECT_TRUE(startProgram(host));
    // At least 5000 ms and at most one more: startup waits out the deadline and no further.
    EXPECT_GE(clock->nowMs() - start, 5000);
    EXPECT_LE(clock->nowMs() - start, 5000 + 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StartupTest, TimeSpentInTheConfigurationLoopCountsTowardsTheSplash) {
    support::TestDatabase database{support::productionSchema()};
    useSupervisorConfig();
    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass",
                     [&](QWidget& w) {
                         clock->advance(7000);  // the user took their time
                         support::click(w, "CmbOk");
                     })
        .expectModal("Config", [&](QWidget& w) {
            support::setText(w, "txtDir", database.path());
            support::click(w, "Command1");
        });
    EXPECT_TRUE(startProgram(host));
    // The 7000 ms spent in the password window already passes the 5000 ms deadline, which counts
    // from the splash's start, so startup idles 0 ms afterwards.
    EXPECT_EQ(clock->idledMs(), 0) << "the deadline had passed; no further wait";
}

TEST_F(StartupTest, AnOlderFileGainsSpecsOnceAndASecondStartChangesNothing) {
    support::TempDir dir;
    const QString path = makeOlderFile(dir.file("old.twk"));
    ASSERT_FALSE(tablesOf(path).contains("SPECS"));
    saveRegSetting("Config", "data", path);
    support::TestDialogs dialogs;

    // The first start finds SPECS missing and adds it.
    EXPECT_TRUE(startProgram(host));
    support::resetProcessValues();
    EXPECT_TRUE(tablesOf(path).contains("SPECS"));
    const QByteArray afterFirst = fileBytes(path);

    EXPECT_TRUE(startProgram(host));
    support::resetProcessValues();
    // Equal bytes show that the second start wrote nothing to a file that already had SPECS.
    EXPECT_EQ(fileBytes(path), afterFirst);
    // 11 tables are the older file's ten plus SPECS.
    EXPECT_EQ(tablesOf(path).size(), 11);
}

TEST_F(StartupTest, AStoredPathThatIsNoDatabaseLeadsToTheQuestion) {
    support::TempDir dir;
    const QString path = dir.file("notes.twk");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // The three stored values are a file of junk, a missing file and a directory. Each must lead
    // to the question and leave no path and no open database.
    for (const QString& stored : {path, dir.file("missing.twk"), dir.path()}) {
        saveRegSetting("Config", "data", stored);
        support::TestDialogs dialogs;
        dialogs.expectMessage(kQuestion, ui::Answer::No);
        EXPECT_FALSE(startProgram(host)) << stored.toStdString();
        EXPECT_TRUE(databasePath.isEmpty());
        EXPECT_FALSE(mainDb.isOpen());
        support::resetProcessValues();
    }
    // The junk file is unchanged byte for byte, so startup neither created nor rewrote a database
    // over it.
    EXPECT_EQ(fileBytes(path), QByteArray(4096, 'x'));
}

TEST_F(StartupTest, TheStoredUnreachableFileStillGuardsTheConfiguration) {
    support::TempDir dir;
    const QString path = dir.file("gone.twk");
    {
        // The side file shares the database's base name with ".001" and holds a quoted password
        // digest with a CRLF; the database itself is never created.
        QFile side(dir.file("gone.001"));
        ASSERT_TRUE(side.open(QIODevice::WriteOnly));
        side.write("\"" + makePasswordDigest("Boss", 1000).toUtf8() + "\"\r\n");
    }
    saveRegSetting("Config", "data", path);
    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass",
                     [](QWidget& w) {
                         // OK with the empty field fails against the digest and brings the error
                         // message; Cancel then abandons the prompt, and configuration is never
                         // shown.
                         support::click(w, "CmbOk");
                         support::click(w, "CmbCancel");
                     })
        .expectMessage("Password is incorrect.")
        .expectMessage(kQuestion, ui::Answer::No);
    EXPECT_FALSE(startProgram(host));
    EXPECT_EQ(host.configurationShown, 0);
}

// A share that went away takes the side file with it; the password read at
// the last start still guards the configuration.
TEST_F(StartupTest, AnUnpluggedShareStillAsksForThePasswordReadAtTheLastStart) {
    support::TempDir share;
    const QString folder = share.file("plant");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/plant.twk";
    createDatabase(path);
    {
        QFile side(folder + "/plant.001");
        ASSERT_TRUE(side.open(QIODevice::WriteOnly));
        side.write("\"" + makePasswordDigest("Boss", 1000).toUtf8() + "\"\r\n");
    }
    saveRegSetting("Config", "data", path);
    // With the share present, the first start opens the database and reads the side file's
    // password.
    EXPECT_TRUE(startProgram(host));
    support::resetProcessValues();

    // Renaming the folder makes both the database and its side file unreachable.
    ASSERT_TRUE(QDir().rename(folder, folder + ".unplugged"));
    support::TestDialogs dialogs;
    dialogs.expectMessage(kQuestion, ui::Answer::Yes)
        .expectModal("FrmAdminPass",
                     [](QWidget& w) {
                         support::click(w, "CmbOk");
                         // The empty password must be refused and the prompt stay open; the right
                         // one then reaches configuration.
                         ASSERT_TRUE(w.isVisible()) << "the empty password was taken";
                         support::setText(w, "TxtPass", "Boss");
                         support::click(w, "CmbOk");
                     })
        .expectMessage("Password is incorrect.")
        .expectMessage(kQuestion, ui::Answer::No);
    EXPECT_FALSE(startProgram(host));
    // The one showing came from the correct password. The database was still unreachable, so the
    // question returned and No ended startup.
    EXPECT_EQ(host.configurationShown, 1);
}

TEST_F(StartupTest, AFinalOpenThatFailsReturnsToTheQuestion) {
    support::TestDatabase database{support::productionSchema()};
    support::TempDir other;
    const QString vanishing = other.file("vanishing.twk");
    ASSERT_TRUE(createDatabase(vanishing));
    int round = 0;
    // Plays the configuration dialog's part by setting databasePath directly. Round one leaves a
    // path whose file is then deleted, so the final open fails; round two leaves a valid one.
    host.configuration = [&] {
        ++round;
        if (round == 1) {
            // The dialog opened the file, which then became unusable.
            databasePath = vanishing;
            QFile::remove(vanishing);
        } else {
            databasePath = database.path();
        }
    };
    support::TestDialogs dialogs;
    for (int i = 0; i < 2; ++i)
        dialogs.expectMessage(kQuestion, ui::Answer::Yes)
            .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbOk"); });
    // The failed open sends startup back to the question, and the second round succeeds: two
    // rounds in all.
    EXPECT_TRUE(startProgram(host));
    EXPECT_EQ(round, 2);
    EXPECT_EQ(databasePath, database.path());
    EXPECT_TRUE(mainDb.isOpen());
}

TEST_F(StartupTest, SettingsThatDoNotConvertLeaveTheirDefaults) {
    support::TestDatabase database{support::productionSchema()};
    saveRegSetting("Config", "data", database.path());
    support::TestDialogs dialogs;

    // Stores a weekStart value, starts, reads firstWeekDay and resets, so each call sees a fresh
    // start.
    auto weekStartOf = [&](const QString& value) {
        saveRegSetting("Config", "weekStart", value);
        EXPECT_TRUE(startProgram(host));
        const int result = firstWeekDay;
        support::resetProcessValues();
        return result;
    };
    // Only exact day names convert: Wednesday gives 4 and Saturday 7. Lowercase or abbreviated
    // names keep the default 1.
    EXPECT_EQ(weekStartOf("Wednesday"), 4);
    EXPECT_EQ(weekStartOf("Saturday"), 7);
    EXPECT_EQ(weekStartOf("wednesday"), 1);
    EXPECT_EQ(weekStartOf("Wed"), 1);

    struct Case {
        QString key, stored;
        std::function<void()> check;
    };
    // day values of 0, text and 1e39 (beyond float range) keep 7.5. Pay text keeps the default,
    // while 0.25 gives 2500. monthStart 256 falls back to 1 but 15 is kept. StationNumber 40000
    // falls back to 1, but -3 is kept.
    const std::vector<Case> cases = {
        {"day", "0", [] { EXPECT_FLOAT_EQ(dayLength, 7.5f); }},
        {"day", "abc", [] { EXPECT_FLOAT_EQ(dayLength, 7.5f); }},
        {"day", "8.25", [] { EXPECT_FLOAT_EQ(dayLength, 8.25f); }},
        {"day", "1e39", [] { EXPECT_FLOAT_EQ(dayLength, 7.5f); }},
        {"Pay", "abc", [] { EXPECT_EQ(laborPerMinute.units, 1660); }},
        {"Pay", "0.25", [] { EXPECT_EQ(laborPerMinute.units, 2500); }},
        {"monthStart", "15", [] { EXPECT_EQ(firstMonthDay, 15); }},
        {"monthStart", "256", [] { EXPECT_EQ(firstMonthDay, 1); }},
        {"StationNumber", "40000", [] { EXPECT_EQ(stationNumber, 1); }},
        {"StationNumber", "-3", [] { EXPECT_EQ(stationNumber, -3); }},
    };
    // Stored settings build up across cases; each check looks only at its own key's process value.
    for (const Case& c : cases) {
        saveRegSetting("Config", c.key, c.stored);
        EXPECT_TRUE(startProgram(host));
        SCOPED_TRACE((c.key + "=" + c.stored).toStdString());
        c.check();
        support::resetProcessValues();
    }
}

TEST_F(StartupTest, BuiltInDefaultsReadTheSameUnderADecimalComma) {
    const QLocale old;
    // A locale that writes decimals with a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    support::TestDatabase database{support::productionSchema()};
    saveRegSetting("Config", "data", database.path());
    support::TestDialogs dialogs;
    // The built-in defaults still read as 7.5 and 1660.
    EXPECT_TRUE(startProgram(host));
    EXPECT_FLOAT_EQ(dayLength, 7.5f);
    EXPECT_EQ(laborPerMinute.units, 1660);
    support::resetProcessValues();

    // Stored values written with a comma, 8,5 and 0,2, convert under this locale.
    saveRegSetting("Config", "day", "8,5");
    saveRegSetting("Config", "Pay", "0,2");
    EXPECT_TRUE(startProgram(host));
    EXPECT_FLOAT_EQ(dayLength, 8.5f);
    EXPECT_EQ(laborPerMinute.units, 2000);
    // The default locale is process-wide, so it is put back for later tests.
    QLocale::setDefault(old);
}

TEST_F(StartupTest, OldSettingsAreMovedWhenTheSplashLoads) {
    support::TestDatabase database{support::productionSchema()};
    QDir().mkpath(sandbox->configDir() + "/MBK");
    {
        QFile old(sandbox->oldSettingsFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Groups sit under TWK, and the pay key is lowercase; the 2000 units below show it is
        // still read after the move.
        old.write(("[TWK\\Company]\nName=Old Mill\n[TWK\\Config]\ndata=" + database.path() +
                   "\npay=0.2\n")
                      .toUtf8());
    }
    support::TestDialogs dialogs;
    EXPECT_TRUE(startProgram(host));
    EXPECT_EQ(companyName, "Old Mill");
    EXPECT_EQ(databasePath, database.path());
    EXPECT_EQ(laborPerMinute.units, 2000);
}

// A stored file that is a damaged database, or has a second name, is named
// with its trouble below the question.
TEST_F(StartupTest, ADamagedOrTwiceNamedFileIsToldWithTheQuestion) {
    support::TempDir dir;
    const QString damaged = dir.file("damaged.twk");
    const QString linked = dir.file("linked.twk");
    for (const QString& path : {damaged, linked}) {
        // Each copy comes from a freshly made production database, closed before copying so the
        // file on disk is complete.
        support::TestDatabase made{support::productionSchema()};
        made.database.close();
        made.workspace.close();
        ASSERT_TRUE(QFile::copy(made.path(), path));
    }
    {
        // The table list's page, past the file header, overwritten.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // 3996 bytes of 0xFF starting at offset 100 reach exactly offset 4096.
        file.seek(100);
        file.write(QByteArray(3996, '\xff'));
    }
    // A second hard link gives linked.twk two names.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(dir.file("second.twk")).constData()),
              0);
    const struct {
        QString path;
        QString line;
    } cases[] = {
        {damaged, "The database file " + damaged + " is damaged."},
        {linked, "The database file " + linked + " has 2 names (hard links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        saveRegSetting("Config", "data", c.path);
        support::TestDialogs dialogs;
        // No text is set on this expectation; the shown text is checked by its prefix below.
        dialogs.expectMessage(QString(), ui::Answer::No);
        EXPECT_FALSE(startProgram(host));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        // The question comes first, then a carriage return, then the line naming the file and its
        // trouble.
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(kQuestion + "\r" + c.line))
            << dialogs.shown()[0].text.toStdString();
        support::resetProcessValues();
    }
}

TEST_F(StartupTest, OpenDatabaseEmptiesThePathOnFailure) {
    support::TestDatabase database{support::productionSchema()};
    databasePath = database.path();
    // A good path opens mainDb in the default workspace.
    openDatabase();
    EXPECT_TRUE(mainDb.isOpen());
    EXPECT_EQ(mainWorkspace.name(), db::Workspace::defaultWorkspace().name());

    databasePath = database.file("nothing-here.twk");
    // A path to a missing file empties databasePath and leaves mainDb closed.
    openDatabase();
    EXPECT_TRUE(databasePath.isEmpty());
    EXPECT_FALSE(mainDb.isOpen());
}

}  // namespace
