/*
 * Checks the program configuration dialog, which edits the company name, the database path and the
 * station number on three tabs. Command1 is OK, Command4 cancels and Command2 browses for a file.
 * The run helper shows the dialog modally with a scripted handler. expectNothingSaved confirms
 * that no setting changed and that companyName, stationNumber and databasePath kept their values.
 * On OK the station number and the path are checked. Blank paths, files that are not databases and
 * databases without the eight station tables are refused on the database tab. A missing file can
 * be created on request, and an accepted path is saved and reopened as mainDb. The password
 * buttons act at once, whether the dialog later ends with OK or Cancel.
 */
#include <functional>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/AdminPassword.h"
#include "core/Create.h"
#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "platform/ui/Beep.h"
#include "station/FrmPass.h"
#include "station/admin/StationConfig.h"
#include "tests/support/UnprivilegedFiles.h"

namespace {

using admintest::AdminTest;

using support::makeFileWithTables;

// The tables a database must hold to be accepted; the names must match in this upper case.
const QStringList kEight = {"EMPLOY",  "INFO", "INVID", "MATIND",
                            "PUNCHES", "CUTS", "WORK",  "INVENTORY"};

class StationConfigTest : public AdminTest {
protected:
    // Known starting values that expectNothingSaved compares against.
    void SetUp() override {
        AdminTest::SetUp();
        companyName = "Acme Sewing";
        stationNumber = 7;
    }

    // Runs the dialog modally: `act` works on it while it is shown, `script`
    // adds the dialogs it shows meanwhile. Returns the dialog's result.
    int run(const std::function<void(QWidget&)>& act, const std::function<void()>& script = {}) {
        // The constructor argument is the station type shown in LblStationtype.
        station::StationConfig config("Cutting");
        dialogs->expectModal("Config", act);
        if (script) script();
        return ui::runModal(config);
    }

    static QTabWidget* tabs(QWidget& w) { return support::find<QTabWidget>(w, "SSTab1"); }
    static QLineEdit* box(QWidget& w, const char* name) {
        return support::find<QLineEdit>(w, name);
    }

    // Nothing of the settings was written.
    void expectNothingSaved() {
        // Each read uses "none" as the default, so an absent key is told apart from a written one.
        // databasePath must still be the fixture's file.
        EXPECT_EQ(getRegSetting("Config", "data", "none"), "none");
        EXPECT_EQ(getRegSetting("Company", "Name", "none"), "none");
        EXPECT_EQ(getRegSetting("Config", "StationNumber", "none"), "none");
        EXPECT_EQ(databasePath, database->path());
        EXPECT_EQ(companyName, "Acme Sewing");
        EXPECT_EQ(stationNumber, 7);
    }
};

TEST_F(StationConfigTest, OpensWithTheCurrentValuesOnTheCompanyTab) {
    run([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Program Configuration");
        EXPECT_EQ(support::textOf(w, "txtCompany"), "Acme Sewing");
        EXPECT_EQ(support::textOf(w, "txtDir"), database->path());
        EXPECT_EQ(support::textOf(w, "TxtStationnum"), "7");
        EXPECT_EQ(support::textOf(w, "LblStationtype"), "Cutting");
        QTabWidget* sstab = tabs(w);
        ASSERT_EQ(sstab->count(), 3);
        EXPECT_EQ(sstab->tabText(0), "Company Information");
        EXPECT_EQ(sstab->tabText(1), "Database Locations");
        EXPECT_EQ(sstab->tabText(2), "Station Configuration");
        EXPECT_EQ(sstab->currentIndex(), 0);
        EXPECT_EQ(w.focusWidget(), box(w, "txtCompany"));
        EXPECT_EQ(support::textOf(w, "Label1"),
                  "Caution:  Changing database locations may have unexpected effects.    All "
                  "Tarnwick modules must use the same database.  It is highly recommended that "
                  "all modules except the current be closed before changing locations.");
        // Command4 cancels, so nothing is written.
        support::click(w, "Command4");
    });
    expectNothingSaved();
}

TEST_F(StationConfigTest, StationNumberOnLeavingTheBox) {
    struct Case {
        QString typed;
        bool accepted;
        QString shown;  // the box's text afterwards
    };
    // The number must fit a signed 16-bit integer: 40000 and -32769 are refused and keep the
    // focus. An empty box passes on leaving. A fraction is dropped from the text, so 12.4 becomes
    // 12 and 2.5 becomes 2.
    const Case cases[] = {
        {"40000", false, "40000"}, {"-32769", false, "-32769"},
        {"32767", true, "32767"},  {"-32768", true, "-32768"},
        {"0", true, "0"},          {"", true, ""},
        {"12.4", true, "12"},      {"2.5", true, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        run([&](QWidget& w) {
            QLineEdit* number = box(w, "TxtStationnum");
            tabs(w)->setCurrentIndex(2);
            number->setText(c.typed);
            if (!c.accepted)
                dialogs->expectMessage("Station Number must be between\r-32,768 and 32,767 !");
            admintest::leave(*number);
            EXPECT_EQ(number->text(), c.shown);
            if (!c.accepted) {
                EXPECT_TRUE(number->hasFocus());
            }
            support::click(w, "Command4");
        });
    }
    expectNothingSaved();
}

TEST_F(StationConfigTest, StationNumberBoxTakesBackALetter) {
    run([&](QWidget& w) {
        tabs(w)->setCurrentIndex(2);
        QLineEdit* number = box(w, "TxtStationnum");
        number->clear();
        const int beeps = ui::beepCount();
        // Letters are refused key by key: the x is discarded with one beep, leaving 12 from "1x2".
        support::typeText(*number, "1x2");
        EXPECT_EQ(number->text(), "12");
        EXPECT_EQ(ui::beepCount(), beeps + 1);
        support::click(w, "Command4");
    });
}

TEST_F(StationConfigTest, OkSavesTheThreeSettingsAndReopensTheDatabase) {
    // The target must be a real database for OK to accept it.
    const QString other = database->file("other.twk");
    ASSERT_TRUE(createDatabase(other));
    const int result = run([&](QWidget& w) {
        support::setText(w, "txtCompany", "Bolt Textiles");
        support::setText(w, "txtDir", other);
        support::setText(w, "TxtStationnum", "-12");
        // OK checks the input and saves the three settings. It then updates the process values,
        // reopens mainDb on the new file and accepts the dialog.
        support::click(w, "Command1");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(getRegSetting("Config", "data", ""), other);
    EXPECT_EQ(getRegSetting("Company", "Name", ""), "Bolt Textiles");
    EXPECT_EQ(getRegSetting("Config", "StationNumber", ""), "-12");
    EXPECT_EQ(databasePath, other);
    EXPECT_EQ(companyName, "Bolt Textiles");
    EXPECT_EQ(stationNumber, -12);
    ASSERT_TRUE(mainDb.isOpen());
    // The paths are compared in canonical form, since the two may spell the same file differently.
    EXPECT_EQ(QFileInfo(mainDb.path()).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
}

TEST_F(StationConfigTest, OkRefusesAStationNumberItCannotStore) {
    // An empty box passes while typing but is refused on OK. Both refusals switch to the station
    // tab and keep the dialog open.
    for (const QString& typed : {QString(), QString("40000")}) {
        SCOPED_TRACE(typed.toStdString());
        run([&](QWidget& w) {
            support::setText(w, "txtCompany", "Bolt Textiles");
            support::setText(w, "TxtStationnum", typed);
            dialogs->expectMessage(typed.isEmpty()
                                       ? "Please enter Station Number"
                                       : "Station Number must be between\r-32,768 and 32,767 !");
            support::click(w, "Command1");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(tabs(w)->currentIndex(), 2);
            support::click(w, "Command4");
        });
    }
    expectNothingSaved();
}

TEST_F(StationConfigTest, DatabaseCheckCountsTheEightStationTables) {
    struct Case {
        const char* name;
        QStringList tables;
        bool accepted;
    };
    // The check wants all eight names in upper case and ignores extra tables. The eleven
    // production tables pass, and so do the eight plus three others. One missing table, lower-case
    // names or no tables are refused.
    const QStringList eleven = support::productionNames();
    QStringList lacksWork = kEight;
    lacksWork.removeAll("WORK");
    QStringList lowerCase;
    for (const QString& name : kEight) lowerCase << name.toLower();
    const Case cases[] = {
        {"eleven.twk", eleven, true},
        {"eight.twk", kEight, true},
        {"archives.twk", kEight + QStringList{"INFO2024", "PUNCH2023", "BRKDWN"}, true},
        {"nowork.twk", lacksWork, false},
        {"lower.twk", lowerCase, false},
        {"empty.twk", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file. before records the saved path, so a refused case can be
        // shown to leave it untouched.
        const QString path = makeFileWithTables(database->file(c.name), c.tables);
        const QString before = getRegSetting("Config", "data", "none");
        run([&](QWidget& w) {
            support::setText(w, "txtDir", path);
            // A refusal keeps the dialog open on the database tab, with the focus in the path box.
            if (!c.accepted) dialogs->expectMessage("Invalid Database");
            support::click(w, "Command1");
            EXPECT_EQ(w.isVisible(), !c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(tabs(w)->currentIndex(), 1);
                EXPECT_TRUE(box(w, "txtDir")->hasFocus());
                support::click(w, "Command4");
            }
        });
        if (c.accepted) {
            EXPECT_EQ(getRegSetting("Config", "data", ""), path);
        } else {
            EXPECT_EQ(getRegSetting("Config", "data", "none"), before);
        }
    }
}

TEST_F(StationConfigTest, PathsThatAreNoDatabaseAreRefused) {
    // A plain text file that only carries the database extension.
    QFile text(database->file("notes.twk"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not the tables you are looking for\n");
    text.close();
    struct Case {
        QString path;
        QString message;
    };
    // A path that is blank once trimmed is asked for. A text file, a file in a folder that does
    // not exist, and a folder all count as invalid. The missing folder is not offered for creation
    // and must not exist afterwards.
    const Case cases[] = {
        {"", "Please enter database location."},
        {"   ", "Please enter database location."},
        {database->file("notes.twk"), "Invalid Database"},
        {database->file("nofolder/plant.twk"), "Invalid Database"},
        {database->folder(), "Invalid Database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        run([&](QWidget& w) {
            QLineEdit* dir = box(w, "txtDir");
            dir->setText(c.path);
            admintest::leave(*dir);  // trims the path
            dialogs->expectMessage(c.message);
            support::click(w, "Command1");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(tabs(w)->currentIndex(), 1);
            EXPECT_TRUE(dir->hasFocus());
            support::click(w, "Command4");
        });
    }
    expectNothingSaved();
    EXPECT_FALSE(QFileInfo::exists(database->file("nofolder")));
}

// Checking a file leaves nothing beside it: neither a file refused nor one
// chosen gets a lock file.
TEST_F(StationConfigTest, CheckingAFileLeavesNoLockFileBesideIt) {
    const QString folder = database->file("checked");
    ASSERT_TRUE(QDir().mkdir(folder));
    QStringList lacksWork = kEight;
    lacksWork.removeAll("WORK");
    makeFileWithTables(folder + "/nowork.twk", lacksWork);
    const QString chosen = makeFileWithTables(folder + "/chosen.twk", kEight);
    QFile text(folder + "/notes.twk");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not the tables you are looking for\n");
    text.close();
    const auto lockFiles = [&folder] {
        return QDir(folder).entryList({"*.lck"}, QDir::Files | QDir::Hidden);
    };
    // Lock files already beside the test files are removed first, so any found later came from the
    // dialog's checks.
    for (const QString& made : lockFiles()) QFile::remove(folder + "/" + made);
    ASSERT_TRUE(lockFiles().isEmpty());

    run([&](QWidget& w) {
        for (const QString name : {"notes.twk", "nowork.twk"}) {
            support::setText(w, "txtDir", folder + "/" + name);
            dialogs->expectMessage("Invalid Database");
            support::click(w, "Command1");
            EXPECT_TRUE(lockFiles().isEmpty()) << name.toStdString();
        }
        // Browsing to a good file also leaves no lock file behind.
        dialogs->expectOpenFile(chosen);
        support::click(w, "Command2");
        EXPECT_EQ(support::textOf(w, "txtDir"), chosen);
        EXPECT_TRUE(lockFiles().isEmpty());
        support::click(w, "Command4");
    });
}

TEST_F(StationConfigTest, AMissingFileIsCreatedOnRequest) {
    const QString path = database->file("fresh.twk");
    // The question puts the path first, then the prompt, separated by carriage returns.
    const QString question = path + "\rDatabase does not exist.\r\rDo you want to create it?";

    // No: nothing is created and the dialog stays on the database tab.
    run([&](QWidget& w) {
        support::setText(w, "txtDir", path);
        dialogs->expectMessage(question, ui::Answer::No);
        support::click(w, "Command1");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(tabs(w)->currentIndex(), 1);
        support::click(w, "Command4");
    });
    EXPECT_FALSE(QFileInfo::exists(path));
    // The question offers Yes and No, with No as the default, and shows an icon.
    const ui::ShownDialog& asked = dialogs->shown().back();
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    EXPECT_NE(asked.icon, ui::Icon::None);
    expectNothingSaved();

    // Yes: created with all eleven tables, saved and opened.
    run([&](QWidget& w) {
        support::setText(w, "txtDir", path);
        dialogs->expectMessage(question, ui::Answer::Yes);
        support::click(w, "Command1");
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(getRegSetting("Config", "data", ""), path);
    EXPECT_EQ(databasePath, path);
    ASSERT_TRUE(mainDb.isOpen());
    EXPECT_EQ(mainDb.tableNames().size(), 11);
}

// A folder the user may not write in: the creation fails and says why,
// and nothing is saved.
TEST_F(StationConfigTest, ACreationThatFailsSaysWhy) {
    const QString folder = database->file("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Read and search rights for everyone and no write rights, so the new file cannot be made in
    // this folder.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    // The fixture's folder loses write rights for group and others but keeps them for the owner.
    ASSERT_TRUE(QFile::setPermissions(database->folder(), readOnly | QFileDevice::WriteOwner));
    const QString path = folder + "/plant.twk";
    run([&](QWidget& w) {
        support::setText(w, "txtDir", path);
        dialogs->expectMessage(path + "\rDatabase does not exist.\r\rDo you want to create it?",
                               ui::Answer::Yes);
        // The failure message is queued here; its text is checked after the run from the recorded
        // dialogs.
        dialogs->expectMessage(QString());
        {
            support::UnprivilegedFiles asUser;
            support::click(w, "Command1");
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(tabs(w)->currentIndex(), 1);
        EXPECT_EQ(w.focusWidget(), box(w, "txtDir"));
        support::click(w, "Command4");
    });
    const QString shown = dialogs->shown().back().text;
    // The message starts with a fixed line, then names the path and the system's reason.
    EXPECT_TRUE(shown.startsWith("Unable to create the database\r")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Permission denied")) << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    expectNothingSaved();
}

TEST_F(StationConfigTest, BrowseButton) {
    const QString other = makeFileWithTables(database->file("chosen.twk"), kEight);
    run([&](QWidget& w) {
        // Cancel: no message, the focus in the path box, the path unchanged.
        dialogs->expectOpenFile(std::nullopt);
        support::click(w, "Command2");
        EXPECT_TRUE(box(w, "txtDir")->hasFocus());
        EXPECT_EQ(support::textOf(w, "txtDir"), database->path());

        dialogs->expectOpenFile(other);
        support::click(w, "Command2");
        EXPECT_EQ(support::textOf(w, "txtDir"), other);
        EXPECT_TRUE(box(w, "txtDir")->hasFocus());
        support::click(w, "Command4");
    });
    // The open-file dialog's settings: a filter for the database extension, default.twk as the
    // suggested name, and the read-only option hidden.
    const ui::ShownDialog& open = dialogs->shown()[1];
    EXPECT_EQ(open.file.filter, "Tarnwick|*.twk|");
    EXPECT_EQ(open.file.fileName, "default.twk");
    EXPECT_TRUE(open.file.hideReadOnly);
    // Cancel of the window: the chosen file was not saved.
    expectNothingSaved();
}

TEST_F(StationConfigTest, SupervisorPasswordButtons) {
    // A plain-text starting value, which the change replaces with a digest.
    saveRegSetting("Config", "Super", "oldplain");
    run([&](QWidget& w) {
        tabs(w)->setCurrentIndex(2);
        dialogs->expectModal("PassChange", [](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Change Supervisor Password");
            support::setText(d, "TxtNew", " Secret ");
            support::setText(d, "TxtConfirm", "Secret");
            support::click(d, "CmdOk");
        });
        // The change is written as soon as the child dialog's Ok is pressed. The window then
        // returns to the company tab.
        support::click(w, "CmdSuperChange");
        // Back in the window: the company tab, the focus in the company name.
        EXPECT_EQ(tabs(w)->currentIndex(), 0);
        EXPECT_EQ(w.focusWidget(), box(w, "txtCompany"));
        support::click(w, "Command4");
    });
    // Cancel of the window does not undo the change.
    const QString stored = getRegSetting("Config", "Super", "");
    EXPECT_TRUE(isPasswordDigest(stored));
    EXPECT_TRUE(station::FrmPass::passwordAccepted("Secret", stored));
    EXPECT_FALSE(station::FrmPass::passwordAccepted("oldplain", stored));

    run([&](QWidget& w) {
        tabs(w)->setCurrentIndex(2);
        // No leaves the stored digest in place. Yes clears it at once, before Cancel closes the
        // window.
        dialogs->expectMessage("Clear Supervisor Password?", ui::Answer::No);
        support::click(w, "CmdSuperClear");
        EXPECT_EQ(getRegSetting("Config", "Super", ""), stored);
        dialogs->expectMessage("Clear Supervisor Password?", ui::Answer::Yes);
        support::click(w, "CmdSuperClear");
        support::click(w, "Command4");
    });
    const ui::ShownDialog& asked = dialogs->shown().back();
    // Unlike the create question, this one defaults to Yes.
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(getRegSetting("Config", "Super", "unset"), "");
    EXPECT_TRUE(station::FrmPass::passwordAccepted("", getRegSetting("Config", "Super", "")));
    EXPECT_FALSE(
        station::FrmPass::passwordAccepted("Secret", getRegSetting("Config", "Super", "")));
}

TEST_F(StationConfigTest, AdministratorPasswordButtonsActOnTheDatabaseInUse) {
    const QString typed = database->file("typed.twk");
    ASSERT_TRUE(createDatabase(typed));
    // The administrator password is kept in a side file derived from a database path; this is the
    // side file of the fixture's database in use.
    const QString sideFile = adminPasswordFile(database->path());
    run([&](QWidget& w) {
        support::setText(w, "txtDir", typed);  // not confirmed with OK
        tabs(w)->setCurrentIndex(2);
        dialogs->expectModal("PassChangeAdmin", [](QWidget& d) {
            support::setText(d, "TxtNew", "boss");
            support::setText(d, "TxtConfirm", "boss");
            support::click(d, "CmdOk");
        });
        // The change goes to the side file of the database in use, not of the typed path, and the
        // window returns to the company tab.
        support::click(w, "CmdAdminChange");
        EXPECT_EQ(tabs(w)->currentIndex(), 0);
        EXPECT_TRUE(QFileInfo::exists(sideFile));
        EXPECT_FALSE(QFileInfo::exists(adminPasswordFile(typed)));
        EXPECT_TRUE(passwordMatches("boss", readAdminPassword()));

        tabs(w)->setCurrentIndex(2);
        dialogs->expectMessage("Clear Administrator Password?", ui::Answer::No);
        support::click(w, "CmdAdminClear");
        EXPECT_TRUE(QFileInfo::exists(sideFile));
        dialogs->expectMessage("Clear Administrator Password?", ui::Answer::Yes);
        // Yes removes the side file at once.
        support::click(w, "CmdAdminClear");
        EXPECT_FALSE(QFileInfo::exists(sideFile));
        support::click(w, "Command4");
    });
    expectNothingSaved();
}

TEST_F(StationConfigTest, ShownFromTheMainWindowWithItsStationType) {
    // The main window passes its own station type, Cutting, to the dialog.
    station::StationMainForm& form = mainForm();
    dialogs->expectModal("Config", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "LblStationtype"), "Cutting");
        support::click(w, "Command4");
    });
    form.showConfiguration();
}

}  // namespace
