/*
 * Tests the program configuration dialog. It loads the company name, day length, labor cost per
 * minute, week start and database path, and on OK it checks the numbers and the database file.
 * Only then does it save five settings and reopen the database. SetUp opens the test database as
 * the program's own and sets known process values. run() queues the dialog so that act works on it
 * while it is shown; script queues the message boxes expected meanwhile. Results are read back
 * from the saved settings, the process globals and whether the settings file exists.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "core/AdminPassword.h"
#include "core/Create.h"
#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "supervisor/main/SupervisorConfig.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

using support::CoreTest;

using support::makeFileWithTables;
using support::productionNames;

class SupervisorConfigTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        support::openAsMain(current);
        companyName = "Acme Sewing";
        dayLength = 8.0f;
        firstWeekDay = 2;
        // Currency counts ten-thousandths, so 2500 units show as 0.25.
        laborPerMinute = db::Currency{2500};
    }

    // Runs the dialog modally: `act` works on it while it is shown, and
    // `script` adds the dialogs it shows meanwhile.
    int run(const std::function<void(QWidget&)>& act, const std::function<void()>& script = {}) {
        supervisor::SupervisorConfig config;
        // Queued before runModal so that act runs once the dialog is on screen and can end it with
        // OK or Cancel.
        dialogs.expectModal("Config", act);
        if (script) script();
        return ui::runModal(config);
    }

    static QTabWidget* tabs(QWidget& w) { return support::find<QTabWidget>(w, "SSTab1"); }
    static bool txtDirHasFocus(QWidget& w) {
        return w.focusWidget() == support::find<QLineEdit>(w, "txtDir");
    }

    support::TestDatabase current{support::productionSchema()};
    support::TestDialogs dialogs;
};

TEST_F(SupervisorConfigTest, LoadsTheProcessValuesOnTheOtherConfigurationTab) {
    supervisor::SupervisorConfig config;
    EXPECT_EQ(config.objectName(), "Config");
    EXPECT_EQ(config.windowTitle(), "Program Configuration");
    QTabWidget* sstab = tabs(config);
    ASSERT_EQ(sstab->count(), 3);
    EXPECT_EQ(sstab->tabText(0), "Company Information");
    EXPECT_EQ(sstab->tabText(1), "Database Locations");
    EXPECT_EQ(sstab->tabText(2), "Other Configuration");
    // The dialog opens on its third tab, Other Configuration.
    EXPECT_EQ(sstab->currentIndex(), 2);
    EXPECT_EQ(support::textOf(config, "txtDir"), current.path());
    EXPECT_EQ(support::textOf(config, "txtCompany"), "Acme Sewing");
    // A whole day length of 8.0 shows without decimals.
    EXPECT_EQ(support::textOf(config, "txtDayLength"), "8");
    EXPECT_EQ(support::textOf(config, "txtPay"), "0.25");
    EXPECT_EQ(support::textOf(config, "cmbWeekStart"), "Monday");
    EXPECT_EQ(support::find<QComboBox>(config, "cmbWeekStart")->count(), 7);
    EXPECT_EQ(support::textOf(config, "Label1"),
              "Caution:  Changing database locations may have unexpected effects.    All "
              "Tarnwick modules must use the same database.  It is highly recommended that all "
              "modules except the current be closed before changing locations.");

    // The values are read when the dialog is built, so a second dialog shows 7.5 and 1660 units as
    // 0.166.
    dayLength = 7.5f;
    laborPerMinute = db::Currency{1660};
    supervisor::SupervisorConfig defaults;
    EXPECT_EQ(support::textOf(defaults, "txtDayLength"), "7.5");
    EXPECT_EQ(support::textOf(defaults, "txtPay"), "0.166");
}

TEST_F(SupervisorConfigTest, OpensCentredOnTheScreen) {
    EXPECT_EQ(run([](QWidget& w) {
                  const QPoint centre = w.screen()->geometry().center();
                  EXPECT_LE((w.frameGeometry().center() - centre).manhattanLength(), 10)
                      << "window " << w.frameGeometry().width() << "x"
                      << w.frameGeometry().height();
                  // Command4 is the dialog's cancel button and ends it as Rejected.
                  support::click(w, "Command4");
              }),
              QDialog::Rejected);
}

TEST_F(SupervisorConfigTest, OkSavesAllFiveSettingsAsTypedAndReopens) {
    EXPECT_EQ(run([](QWidget& w) {
                  support::setText(w, "txtCompany", "New Name Ltd");
                  support::setText(w, "txtDayLength", "0");
                  support::choose(w, "cmbWeekStart", "Thursday");
                  support::setText(w, "txtPay", "1,000.5");
                  support::click(w, "Command1");
              }),
              QDialog::Accepted);
    // Settings are stored exactly as typed, thousands separator included.
    EXPECT_EQ(getRegSetting("Config", "data", "-"), current.path());
    EXPECT_EQ(getRegSetting("Company", "Name", "-"), "New Name Ltd");
    EXPECT_EQ(getRegSetting("Config", "day", "-"), "0");
    EXPECT_EQ(getRegSetting("Config", "weekStart", "-"), "Thursday");
    EXPECT_EQ(getRegSetting("Config", "Pay", "-"), "1,000.5");
    EXPECT_EQ(companyName, "New Name Ltd");
    // The process values are parsed instead. A day length of 0 becomes 7.5, Thursday gives 5
    // because Monday gave 2, and 1,000.5 becomes 10005000 units.
    EXPECT_FLOAT_EQ(dayLength, 7.5f) << "a day length of 0 counts as 7.5";
    EXPECT_EQ(firstWeekDay, 5);
    EXPECT_EQ(laborPerMinute.units, 10005000);
    EXPECT_EQ(databasePath, current.path());
    EXPECT_TRUE(mainDb.isOpen());
    EXPECT_TRUE(dialogs.done());
}

TEST_F(SupervisorConfigTest, CancelChangesNothing) {
    EXPECT_EQ(run([](QWidget& w) {
                  support::setText(w, "txtCompany", "Other");
                  support::setText(w, "txtDir", "");
                  support::click(w, "Command4");
              }),
              QDialog::Rejected);
    EXPECT_EQ(companyName, "Acme Sewing");
    EXPECT_EQ(databasePath, current.path());
    // Cancel writes no settings file, even with the path box emptied.
    EXPECT_FALSE(sandbox->settingsFileExists());
}

TEST_F(SupervisorConfigTest, ANumberBoxThatDoesNotReadAsANumberIsRefusedBeforeAnythingIsSaved) {
    struct Case {
        QString box, text, message;
    };
    // An empty day length is refused as well as words and an out-of-range pay.
    const std::vector<Case> cases = {
        {"txtDayLength", "eight", "Normal Hours / Working Day must be a number."},
        {"txtDayLength", "", "Normal Hours / Working Day must be a number."},
        {"txtPay", "1e30", "Labor Costs / Minute must be a number."},
        {"txtPay", "abc", "Labor Costs / Minute must be a number."},
    };
    for (const Case& c : cases) {
        run(
            [&](QWidget& w) {
                support::setText(w, "txtCompany", "Changed");
                support::setText(w, c.box, c.text);
                support::click(w, "Command1");
                // A refused number keeps the dialog open on Other Configuration with focus on the
                // bad box, and saves nothing, not even the changed company name.
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(tabs(w)->currentIndex(), 2);
                EXPECT_EQ(w.focusWidget(), support::find<QLineEdit>(w, c.box));
                support::click(w, "Command4");
            },
            [&] { dialogs.expectMessage(c.message); });
    }
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(sandbox->settingsFileExists());
    EXPECT_EQ(companyName, "Acme Sewing");
}

TEST_F(SupervisorConfigTest, TheDatabaseCheckAcceptsOnlyTheElevenExactNames) {
    support::TempDir dir;
    QStringList lower;
    for (const QString& name : productionNames()) lower << name.toLower();
    QStringList withArchives = productionNames();
    withArchives << "INFO2024"
                 << "PUNCH2023";
    QStringList olderFile = productionNames();
    olderFile.removeAll("SPECS");

    struct Case {
        QString file;
        bool accepted;
    };
    // Table names are compared with their case, extra tables such as archives are allowed, and one
    // missing table or an empty file is refused.
    const std::vector<Case> cases = {
        {makeFileWithTables(dir.file("lower.twk"), lower), false},
        {makeFileWithTables(dir.file("archives.twk"), withArchives), true},
        {makeFileWithTables(dir.file("older.twk"), olderFile), false},
        {makeFileWithTables(dir.file("empty.twk"), {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        if (!c.accepted) dialogs.expectMessage("Invalid Database");
        supervisor::SupervisorConfig config;
        config.show();
        support::setText(config, "txtDir", "");
        EXPECT_EQ(config.validateDatabase(c.file), c.accepted);
        // An accepted file is written into txtDir and leaves the tab alone. A refused one leaves
        // txtDir empty and moves to the Database Locations tab with focus there.
        EXPECT_EQ(support::textOf(config, "txtDir"), c.accepted ? c.file : QString());
        EXPECT_EQ(tabs(config)->currentIndex(), c.accepted ? 2 : 1);
        if (!c.accepted) {
            EXPECT_TRUE(txtDirHasFocus(config));
        }
    }
    // Checking a file never closes or replaces the open database.
    EXPECT_TRUE(mainDb.isOpen()) << "the program's database is not touched";
    EXPECT_EQ(mainDb.path(), current.path());
}

TEST_F(SupervisorConfigTest, FilesThatAreNoDatabaseOrNoFileAreInvalid) {
    support::TempDir dir;
    {
        QFile text(dir.file("text.twk"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("hello, this is not a database\n");
    }
    for (const QString& path :
         {dir.file("text.twk"), dir.file("no/such/folder/x.twk"), dir.path()}) {
        dialogs.expectMessage("Invalid Database");
        supervisor::SupervisorConfig config;
        EXPECT_FALSE(config.validateDatabase(path)) << path.toStdString();
    }
    // The text file is still its original 30 bytes, so the check did not write to it.
    EXPECT_EQ(QFile(dir.file("text.twk")).size(), 30);
}

TEST_F(SupervisorConfigTest, AnEmptyPathAsksForALocation) {
    run(
        [](QWidget& w) {
            support::setText(w, "txtDir", "");
            support::click(w, "Command1");
            EXPECT_EQ(tabs(w)->currentIndex(), 1);
            EXPECT_TRUE(txtDirHasFocus(w));
            support::click(w, "Command4");
        },
        [&] { dialogs.expectMessage("Please enter database location."); });
    EXPECT_FALSE(sandbox->settingsFileExists());
}

TEST_F(SupervisorConfigTest, AMissingFileIsCreatedOnYesAndThenUsed) {
    support::TempDir dir;
    const QString path = dir.file("new.twk");
    const QString question = path + "\rDatabase does not exist.\r\rDo you want to create it?";
    run(
        [&](QWidget& w) {
            support::setText(w, "txtDir", path);
            // The first press is answered No: the dialog stays open on Database Locations and no
            // file is made. The second press is answered Yes and creates the file.
            support::click(w, "Command1");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(tabs(w)->currentIndex(), 1);
            EXPECT_FALSE(QFile::exists(path));
            support::click(w, "Command1");
        },
        [&] {
            dialogs.expectMessage(question, ui::Answer::No)
                .expectMessage(question, ui::Answer::Yes);
        });
    // The question is a Yes/No warning whose default is No.
    const ui::ShownDialog& shown = dialogs.shown().at(1);
    EXPECT_EQ(shown.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shown.defaultButton, ui::Answer::No);
    EXPECT_EQ(shown.icon, ui::Icon::Warning);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(databasePath, path);
    EXPECT_EQ(mainDb.path(), path);
    // The created file gets all eleven tables, is opened as the program's database and is saved as
    // its location.
    EXPECT_EQ(mainDb.tableNames().size(), 11);
    EXPECT_EQ(getRegSetting("Config", "data", ""), path);
}

TEST_F(SupervisorConfigTest, BrowsingChecksTheChosenFile) {
    support::TempDir dir;
    const QString other = makeFileWithTables(dir.file("other.twk"), productionNames());
    run(
        [&](QWidget& w) {
            // The first browse is cancelled and keeps the path. The second puts the chosen file in
            // txtDir and focuses the box.
            support::click(w, "Command2");
            EXPECT_EQ(support::textOf(w, "txtDir"), current.path());
            support::click(w, "Command2");
            EXPECT_EQ(support::textOf(w, "txtDir"), other);
            EXPECT_TRUE(txtDirHasFocus(w));
            support::click(w, "Command4");
        },
        [&] { dialogs.expectOpenFile(std::nullopt).expectOpenFile(other); });
    const ui::ShownDialog& shown = dialogs.shown().at(1);
    EXPECT_EQ(shown.file.filter, "Tarnwick|*.twk|");
    EXPECT_EQ(shown.file.fileName, "default.twk");
    EXPECT_TRUE(shown.file.hideReadOnly);
    // A browsed path takes effect only when OK is pressed.
    EXPECT_EQ(databasePath, current.path()) << "nothing changes until OK";
}

TEST_F(SupervisorConfigTest, PasswordButtonsActOnTheDatabaseInUse) {
    support::TempDir dir;
    const QString other = makeFileWithTables(dir.file("other.twk"), productionNames());
    const QString currentSide = adminPasswordFile(current.path());
    run(
        [&](QWidget& w) {
            // The password buttons act on the database in use, never on a path that has only been
            // typed.
            support::setText(w, "txtDir", other);  // typed, not confirmed
            support::click(w, "CmdAdminClear");    // No
            // Clearing a password that was never set is answered Yes and shows nothing more.
            support::click(w, "CmdAdminClear");    // Yes, nothing there yet
            support::click(w, "CmdAdminChange");
            EXPECT_TRUE(QFile::exists(currentSide));
            EXPECT_FALSE(QFile::exists(adminPasswordFile(other)));
            support::click(w, "Command4");
        },
        [&] {
            dialogs.expectMessage("Clear Administrator Password?", ui::Answer::No)
                .expectMessage("Clear Administrator Password?", ui::Answer::Yes)
                .expectModal("PassChangeAdmin", [](QWidget& d) {
                    support::setText(d, "TxtNew", "Chief");
                    support::setText(d, "TxtConfirm", "Chief");
                    support::click(d, "CmdOk");
                });
        });
    // The password change is saved at once, so cancelling the dialog does not undo it.
    EXPECT_TRUE(adminPasswordAccepts(current.path(), "Chief")) << "Cancel keeps the change";

    run(
        [](QWidget& w) {
            support::click(w, "CmdAdminClear");
            support::click(w, "Command4");
        },
        [&] { dialogs.expectMessage("Clear Administrator Password?", ui::Answer::Yes); });
    EXPECT_FALSE(QFile::exists(currentSide));
}

TEST_F(SupervisorConfigTest, ClearWithoutADatabaseDoesNothing) {
    // With no database path, a confirmed clear shows no further message.
    databasePath.clear();
    run(
        [](QWidget& w) {
            support::click(w, "CmdAdminClear");
            support::click(w, "Command4");
        },
        [&] { dialogs.expectMessage("Clear Administrator Password?", ui::Answer::Yes); });
    EXPECT_TRUE(dialogs.done());
}

TEST_F(SupervisorConfigTest, TheDayLengthUsesTheRegionalDecimalSeparator) {
    const QLocale old;
    // Under a German locale, numbers are shown and read with a comma. The old locale is restored
    // before the checks so they do not depend on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run([](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "txtDayLength"), "8");
        EXPECT_EQ(support::textOf(w, "txtPay"), "0,25");
        support::setText(w, "txtDayLength", "7,75");
        support::click(w, "Command1");
    });
    QLocale::setDefault(old);
    EXPECT_FLOAT_EQ(dayLength, 7.75f);
    EXPECT_EQ(getRegSetting("Config", "day", ""), "7,75");
}

}  // namespace
