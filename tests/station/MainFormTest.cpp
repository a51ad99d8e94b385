/*
 * Exercises the station's main window through start-up in punch mode with the punch window
 * maximised. It also covers administrative login and logout, which unload and reload the punch
 * window and switch the admin menus. The remaining tests cover the configuration dialog, the
 * Program menu's window list, and exit with its password and clock-out steps. Each test queues the
 * expected modal dialogs and messages on the scripted dialogs before the action that raises them,
 * then checks menu state, loaded sub-windows and the database. Several tests rename or damage
 * tables to show that failed reads are reported and leave the program usable.
 */
#include <functional>

#include <QAction>
#include <QDateTime>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include "core/AdminPassword.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::StationTest;

// Runs a user's step from the program's own event loop, as a menu click in
// the running program does: what start-up left for later has run by then.
void runFromEventLoop(const std::function<void()>& step) {
    // A local loop with a zero-delay timer. The step runs only once control reaches the loop,
    // after events queued earlier, including those posted during start-up, have been handled.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        step();
        // Quitting inside the callback makes exec return as soon as the step is done, so the test
        // continues in order.
        loop.quit();
    });
    loop.exec();
}

class MainFormTest : public StationTest {
protected:
    QAction* action(const char* name) { return main->findChild<QAction*>(name); }
    // Checks the menu's own action, which greys out the whole menu in the menu bar.
    bool menuEnabled(const char* name) {
        return main->findChild<QMenu*>(name)->menuAction()->isEnabled();
    }
    // Queues the administrator password dialog. With cancel it is dismissed; otherwise Ok is
    // pressed with the box left as it is.
    void expectAdminPassword(bool cancel = false) {
        dialogs->expectModal("FrmAdminPass", [cancel](QWidget& w) {
            support::click(w, cancel ? "CmbCancel" : "CmbOk");
        });
    }
    // The configuration item and the Employees, Work and Help menus are checked as one group,
    // because login and logout switch them together.
    void expectAdminMenus(bool enabled) {
        EXPECT_EQ(action("menProgConfig")->isEnabled(), enabled);
        for (const char* menu : {"menEmploy", "menWork", "menHelp"})
            EXPECT_EQ(menuEnabled(menu), enabled) << menu;
    }
};

TEST_F(MainFormTest, StartShowsThePunchWindowMaximisedInPunchMode) {
    startMain();
    EXPECT_EQ(main->objectName(), "MainForm");
    // The maximised child's caption follows the main window's own.
    EXPECT_TRUE(main->windowTitle().startsWith("Tarnwick Main Routines"));
    EXPECT_EQ(action("menProgAdmin")->text(), "&Administrative Login");
    expectAdminMenus(false);
    ASSERT_NE(main->punchWindow(), nullptr);
    // front() is the first sub-window added, which is the punch window.
    EXPECT_TRUE(main->workspace()->subWindowList().front()->isMaximized());
    // Each pair is an action's object name and its expected caption, including the mnemonic
    // ampersand.
    const char* items[][2] = {{"menProgConfig", "&Configuration"},
                              {"menProgToday", "Clocked In &Today"},
                              {"menProgNow", "Clocked in &Now"},
                              {"menProgExit", "E&xit"},
                              {"menEmployEdit", "&Edit"},
                              {"menEmployAdd", "&Add"},
                              {"menEmployDel", "&Delete"},
                              {"menWorkMod", "&Modify"},
                              {"menHelpAbout", "About"}};
    for (auto& item : items) {
        ASSERT_NE(action(item[0]), nullptr) << item[0];
        EXPECT_EQ(action(item[0])->text(), item[1]);
    }
}

TEST_F(MainFormTest, LoadRunsStartUpThenTheStation) {
    saveRegSetting("Config", "data", database->path());
    // Clearing the process values makes load read the data path from the settings and open the
    // file itself, instead of reusing the fixture's open database.
    support::resetProcessValues();  // load opens the file itself
    clock = std::make_unique<support::TestClock>();
    // The form is built directly rather than through startMain, so load performs the whole
    // start-up.
    main = std::make_unique<station::StationMainForm>(program());
    ASSERT_TRUE(main->load());
    EXPECT_TRUE(mainDb.isOpen());
    EXPECT_NE(main->punchWindow(), nullptr);
}

// After a real start-up, with no other window open, the configuration opens
// and its administrator password takes effect in the side file.
TEST_F(MainFormTest, ConfigurationOpensAfterStartUpAndSetsTheAdministratorPassword) {
    saveRegSetting("Config", "data", database->path());
    support::resetProcessValues();
    clock = std::make_unique<support::TestClock>();
    main = std::make_unique<station::StationMainForm>(program());
    ASSERT_TRUE(main->load());
    main->show();

    // Login runs as its own step from the event loop, as a menu click would.
    runFromEventLoop([this] {
        expectAdminPassword();
        action("menProgAdmin")->trigger();
    });
    // The configuration is opened in a later step, once the login has fully taken effect.
    runFromEventLoop([this] {
        dialogs->expectModal("Config", [this](QWidget& config) {
            // Selects the third tab before its admin password change button is pressed.
            support::find<QTabWidget>(config, "SSTab1")->setCurrentIndex(2);
            dialogs->expectModal("PassChangeAdmin", [](QWidget& w) {
                support::setText(w, "TxtNew", "Foreman 7");
                support::setText(w, "TxtConfirm", "Foreman 7");
                support::click(w, "CmdOk");
            });
            support::click(config, "CmdAdminChange");
            support::click(config, "Command4");
        });
        action("menProgConfig")->trigger();
    });
    // The new password is checked against the file at databasePath, and the empty text is refused,
    // so the change replaced what was there before.
    EXPECT_TRUE(adminPasswordAccepts(databasePath, "Foreman 7"));
    EXPECT_FALSE(adminPasswordAccepts(databasePath, ""));
}

TEST_F(MainFormTest, AdminLoginUnloadsThePunchWindowAndLogoutBringsItBack) {
    startMain();
    // Cancelling the password leaves punch mode unchanged: the same caption and a loaded punch
    // window.
    expectAdminPassword(true);
    main->adminLogin();
    EXPECT_EQ(action("menProgAdmin")->text(), "&Administrative Login");
    EXPECT_NE(main->punchWindow(), nullptr);

    expectAdminPassword();
    action("menProgAdmin")->trigger();
    EXPECT_EQ(action("menProgAdmin")->text(), "&Administrative Logout");
    EXPECT_EQ(main->punchWindow(), nullptr);
    expectAdminMenus(true);

    // Configuration while another window is loaded.
    auto* other = new QWidget;
    other->setObjectName("Today");
    main->workspace()->addSubWindow(other)->show();
    dialogs->expectMessage(
        "The configuration can only be changed when all other forms are closed.");
    action("menProgConfig")->trigger();

    // Logout shows no dialog, so nothing is queued for it.
    action("menProgAdmin")->trigger();  // no password to log out
    EXPECT_EQ(action("menProgAdmin")->text(), "&Administrative Login");
    EXPECT_NE(main->punchWindow(), nullptr);
    expectAdminMenus(false);
}

// The Program menu lists the open windows, and choosing one brings it back
// from behind the maximised punch window.
TEST_F(MainFormTest, TheProgramMenuListsTheOpenWindows) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Cutting",
                 QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"));
    action("menProgNow")->trigger();
    action("menProgToday")->trigger();
    QMdiArea* area = main->workspace();
    ASSERT_EQ(area->subWindowList().size(), 3);
    // Activating the punch window means the listed entries must bring the other windows back from
    // behind it.
    area->setActiveSubWindow(area->subWindowList().front());  // the punch window

    QMenu* menu = main->findChild<QMenu*>("menProg");
    // Emitting aboutToShow makes the menu rebuild its window list without opening it on screen.
    emit menu->aboutToShow();
    QStringList listed;
    QAction* now = nullptr;
    const QList<QAction*> items = menu->actions();
    // The window entries follow Exit. Separators are skipped, so listed holds only window
    // captions, in sub-window order.
    for (qsizetype i = items.indexOf(action("menProgExit")) + 1; i < items.size(); ++i) {
        if (items[i]->isSeparator()) continue;
        listed << items[i]->text();
        if (items[i]->text() == "Employees Clocked in Now") now = items[i];
    }
    EXPECT_EQ(listed, QStringList({"Punch In/Out", "Employees Clocked in Now",
                                   "Employees Clocked in Today"}));
    ASSERT_NE(now, nullptr);
    // Triggering the entry must make the frmNow sub-window the active one.
    now->trigger();
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), "frmNow");
}

TEST_F(MainFormTest, NoActiveEmployeeTransfersToAdministrativeLogin) {
    // With every employee inactive, start-up shows the message and goes straight to the
    // administrator password. It ends in admin mode with no punch window.
    execute("UPDATE EMPLOY SET FACTIVE = ?", {db::Value::fromBool(false)});
    dialogs->expectMessage(
        "There are no employees in the database. \rTransferring to administrative login. "
        "\rSelect Add from employee menu. ");
    expectAdminPassword();
    startMain();
    EXPECT_EQ(action("menProgAdmin")->text(), "&Administrative Logout");
    EXPECT_EQ(main->punchWindow(), nullptr);
}

TEST_F(MainFormTest, ExitIsRefusedWhenThePasswordIsCancelled) {
    startMain();
    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbCancel"); });
    // Cancelling the exit password refuses the close, so close returns false and the window stays
    // shown.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());

    // Logged in as administrator with nobody clocked in: no question at all.
    expectAdminPassword();
    main->adminLogin();
    EXPECT_TRUE(main->close());
}

TEST_F(MainFormTest, ExitWithAFailedClockOutKeepsTheProgramRunning) {
    startMain();
    addOpenPunch("E1", "J100", 1);
    // A second workspace opens the same file and holds an edit on E1's punch row, so the clock-out
    // at exit cannot write that row.
    db::Workspace other("other");
    db::Database file = other.openDatabase(databasePath);
    db::Recordset held = file.openRecordset("SELECT FCLEARED FROM PUNCHES WHERE FEMPLOYEE = 'E1'",
                                            db::RecordsetType::Dynaset);
    held.edit();
    expectSupervisorPassword();
    // Answers the clock-out question with Yes without checking its wording; the clock-out then
    // fails and the next message reports it.
    dialogs->expectMessage({}, ui::Answer::Yes);
    dialogs->expectMessage(
        "The employee(s) were unable to be clocked out.\rThey will need to be clocked out "
        "manually.");
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    // Releasing the edit and closing the second workspace frees the row before teardown.
    held.cancelUpdate();
    other.close();
}

// A damaged punch table traps nobody: Exit says why and the program ends,
// in punch mode and as administrator alike.
TEST_F(MainFormTest, ADamagedPunchTableStillLetsTheProgramEnd) {
    // The same exit path is run once in punch mode and once after an administrator login.
    for (const bool administrator : {false, true}) {
        SCOPED_TRACE(administrator);
        const QString atExit =
            "The employees clocked in at this station cannot be read; the program ends without "
            "clocking anyone out.\rThe database file " +
            databasePath + " is damaged.";
        startMain();
        if (administrator) {
            expectAdminPassword();
            main->adminLogin();
        }
        database->damageTable("PUNCHES");
        // Only punch mode asks for the supervisor password at exit before the damaged read.
        if (!administrator) expectSupervisorPassword();
        dialogs->expectMessage(atExit);
        action("menProgExit")->trigger();
        EXPECT_FALSE(main->isVisible());
        // done confirms that every queued dialog was used.
        EXPECT_TRUE(dialogs->done());
        // A fresh file for the next round.
        main.reset();
        database = std::make_unique<support::TestDatabase>(support::productionSchema(), seed());
        support::openAsMain(*database);
    }
}

TEST_F(MainFormTest, APunchWindowThatCannotReadIsReportedAndLeftUnloaded) {
    // With EMPLOY renamed, the punch window's read fails. Its message is accepted whatever the
    // wording, and no sub-window remains.
    execute("ALTER TABLE EMPLOY RENAME TO EMPLOY_GONE");
    dialogs->expectMessage({});
    startMain();
    EXPECT_EQ(main->punchWindow(), nullptr);
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    // The name is restored before login, so the reload can read again.
    execute("ALTER TABLE EMPLOY_GONE RENAME TO EMPLOY");

    // Login and logout load it again.
    expectAdminPassword();
    main->adminLogin();
    // The first call logs in and the second logs out, which loads the punch window again.
    main->adminLogin();
    EXPECT_NE(main->punchWindow(), nullptr);
}

}  // namespace
