#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/AdminPassword.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/SettingKeys.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Twips.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/jobs/Split.h"
#include "supervisor/main/OfficeMenu.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using supervisor::ActionKind;
using supervisor::OfficeHost;
using supervisor::WindowInputs;

// Creates a button whose caption and object name are both `name`, parents it to `window` and
// appends it to the window's layout. The window must already have a layout, because `layout()` is
// used without a check. The button is returned so callers can connect its click.
QPushButton* addButton(QWidget* window, const char* name) {
    auto* button = new QPushButton(name, window);
    button->setObjectName(name);
    window->layout()->addWidget(button);
    return button;
}

// A later window's stand-in, shown as whatever the menu item makes it.
class StandIn : public QWidget {
public:
    // The layout is created before `addButton` runs, since that helper adds to `layout()`.
    // Clicking `cmdClose` closes the widget like a user's close.
    explicit StandIn(const QString& name) {
        setObjectName(name);
        setWindowTitle(name);
        new QVBoxLayout(this);
        addButton(this, "cmdClose");
        connect(findChild<QPushButton*>("cmdClose"), &QPushButton::clicked, this, &QWidget::close);
    }
};

// A modal stand-in; ExcelPort's also hides itself after an export, staying
// loaded.
class StandInDialog : public QDialog {
public:
    // `cmdClose` closes the dialog. `cmdExport` calls `hideStayingLoaded`, which leaves the dialog
    // hidden but alive. The configuration test relies on that hidden-but-loaded state.
    explicit StandInDialog(const QString& name) {
        setObjectName(name);
        new QVBoxLayout(this);
        connect(addButton(this, "cmdClose"), &QPushButton::clicked, this, &QDialog::close);
        connect(addButton(this, "cmdExport"), &QPushButton::clicked, this,
                [this] { supervisor::hideStayingLoaded(*this); });
    }
};

// The archive-year chooser's stand-in: OK chooses 2025.
class ArchiveYears : public QDialog {
public:
    // `host` is captured by reference in both lambdas, so it must outlive the dialog. OK clears
    // `cancelAction` and sets `table` to "info2025" before accepting. Cancel sets `cancelAction`
    // and rejects without touching `table`.
    explicit ArchiveYears(OfficeHost& host) {
        setObjectName("JobArchiveSel");
        new QVBoxLayout(this);
        connect(addButton(this, "cmdOK"), &QPushButton::clicked, this, [this, &host] {
            host.cancelAction = false;
            host.table = "info2025";
            accept();
        });
        connect(addButton(this, "cmdCancel"), &QPushButton::clicked, this, [this, &host] {
            host.cancelAction = true;
            reject();
        });
    }
};

// An editor's stand-in: it holds the first INFO row for editing in a
// workspace of its own, and may refuse to close (its save question).
class RowHolder : public QWidget {
public:
    // `m_workspace` is declared before `m_database` and `m_rows`, so it is built first and the
    // body can open the database through it. The database is opened at `databasePath` as it stands
    // when the window is built. `edit()` places the first INFO row in edit, which holds that row
    // until the recordset is destroyed. The Exit test detects this hold from another process.
    RowHolder() : m_workspace("Stand-in") {
        setObjectName("inventoryEdit");
        m_database = m_workspace.openDatabase(databasePath);
        m_rows = m_database.openRecordset("INFO", db::RecordsetType::Dynaset);
        m_rows.edit();
    }
    // When true, close requests are ignored and the window stays open, as a save question answered
    // with Cancel would leave it.
    bool refuse = false;

protected:
    // With `refuse` false the event keeps its default accepted state, so the window closes.
    void closeEvent(QCloseEvent* event) override {
        if (refuse) event->ignore();
    }

private:
    db::Workspace m_workspace;
    db::Database m_database;
    db::Recordset m_rows;
};

class SupervisorMainFormTest : public support::OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        // Runs after the base setup so that the base fixture's host is gone before `makeMain`
        // creates the form.
        host.reset();  // the main window is the host here
    }
    void TearDown() override {
        // The main window and every window it owns are destroyed before the base fixture tears
        // down its database and dialog script.
        main.reset();
        OfficeTest::TearDown();
    }

    // Two unfinished INFO rows share job number A100 and differ only in FDUP ('a' and 'b'). The
    // chooser test picks 'b', and the Exit test locks the 'a' row.
    std::vector<support::SeedRow> seed() const override {
        return {{"INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES ('A100', 'a', 0)", {}},
                {"INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES ('A100', 'b', 0)", {}}};
    }

    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
        for (const char* name :
             {"RestorePunch", "RestoreJob", "ImportJob", "PuneditSel", "JobSpecs"})
            windows.add(name, [this, name](OfficeHost&, const WindowInputs& inputs) {
                received[name] = inputs;
                return new StandIn(name);
            });
        for (const char* name : {"Export", "ExcelPort"})
            windows.add(name, [name](OfficeHost&) { return new StandInDialog(name); });
        windows.add("JobArchiveSel", [](OfficeHost& host) { return new ArchiveYears(host); });
        // The built editor is also kept in `holder`, which becomes null again when that editor is
        // destroyed.
        windows.add("inventoryEdit", [this](OfficeHost&) { return holder = new RowHolder; });
    }

    // Each call replaces any earlier form. `programEnd` only counts in `ended`, so tests can see
    // that the program would end without anything quitting. Pass false to call `load()` before the
    // window is shown.
    supervisor::SupervisorMainForm& makeMain(bool shown = true) {
        main = std::make_unique<supervisor::SupervisorMainForm>(registry);
        main->programEnd = [this] { ++ended; };
        if (shown) main->show();
        return *main;
    }
    // Start-up on the test database with an administrator password.
    void startUp() {
        // A fatal assertion here returns only from `startUp`, not from the calling test, which
        // goes on with whatever state was reached.
        databasePath = database->path();
        ASSERT_TRUE(writeAdminPassword("Secret"));
        saveRegSetting(kDatabaseSetting, database->path());
        support::resetProcessValues();
        // As the program does: shown once start-up is over.
        makeMain(false);
        ASSERT_TRUE(main->load());
        // Loading must keep `databasePath` on the test database rather than switching it
        // elsewhere.
        EXPECT_EQ(databasePath, database->path());
        main->show();
    }
    void activate() {
        // A few rounds of event processing let the handler that the activation triggers (the
        // password prompt) run before the test checks its outcome.
        QApplication::setActiveWindow(main.get());
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Must be called before the activation that raises the prompt. It types `typed` into
    // `TxtPass`, then clicks `CmbCancel` when `cancel` is set and `CmbOk` otherwise.
    void expectPassword(const QString& typed, bool cancel = false) {
        dialogs->expectModal("FrmAdminPass", [typed, cancel](QWidget& w) {
            support::setText(w, "TxtPass", typed);
            support::click(w, cancel ? "CmbCancel" : "CmbOk");
        });
    }
    QAction* item(const QString& name) { return main->findChild<QAction*>(name); }
    // Returns the inner widget, not its `QMdiSubWindow` frame. Returns null when no workspace
    // child has that name, including windows open on their own outside the workspace.
    QWidget* child(const QString& name) {
        for (QMdiSubWindow* sub : main->workspace()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
        return nullptr;
    }
    // When `opens` is true, the Config dialog is expected and answered with `Command4`. Otherwise
    // the refusal message is expected instead. The item is triggered only after the script is set,
    // and `settle()` lets any closing finish.
    void expectConfiguration(bool opens) {
        if (opens)
            dialogs->expectModal("Config", [](QWidget& w) { support::click(w, "Command4"); });
        else
            dialogs->expectMessage(
                "The configuration can only be changed when all other forms are closed.");
        item("menProgConfig")->trigger();
        settle();
    }

    // Owns the form under test. `TearDown` destroys it first.
    std::unique_ptr<supervisor::SupervisorMainForm> main;
    // Incremented on each `programEnd` call.
    int ended = 0;
    std::map<QString, WindowInputs> received;
    QPointer<RowHolder> holder;
};

// The design's menus, item by item: parent, name, caption, action, the window
// it opens (after the chooser), visibility and tick.
struct Expected {
    const char* parent;
    const char* name;
    const char* caption;
    ActionKind kind;
    const char* window = "";
    const char* chooser = "";
    bool visible = true;
    bool checked = false;
};

// `kMenu` and `kNone` both mean `ActionKind::None`. Menu headings, separators and items that act
// on nothing share that kind, and the two names only make the table easier to read.
constexpr ActionKind kMenu = ActionKind::None;
constexpr ActionKind kChild = ActionKind::ChildWindow;
constexpr ActionKind kModal = ActionKind::ModalDialog;
constexpr ActionKind kOwn = ActionKind::OwnWindow;
constexpr ActionKind kChooser = ActionKind::ChooserFirst;
constexpr ActionKind kCommand = ActionKind::Command;
constexpr ActionKind kNone = ActionKind::None;

// Must list the entries in exactly the order `officeMenu()` returns them, because the menu test
// compares them index by index. An empty parent marks a top-level menu, and a caption of "-" marks
// a separator.
const Expected kMenus[] = {
    {"", "menProg", "&Program", kMenu},
    {"menProg", "menProgConfig", "&Configuration", kCommand},
    {"menProg", "menProgImp", "&Import", kNone, "", "", false},
    {"menProg", "menProgJobtot", "&Update Job Totals", kCommand},
    {"menProg", "menProgExp", "&Export to Access", kModal, "Export"},
    {"menProg", "menProgExcel", "E&xport to Excel", kModal, "ExcelPort"},
    {"menProg", "menProgSpace", "-", kNone},
    {"menProg", "menProgExit", "E&xit", kCommand},
    {"", "menPunch", "P&unches", kMenu},
    {"menPunch", "menPunchEdit", "&Edit Punches", kOwn, "PuneditSel"},
    {"menPunch", "menMatCosts", "Edit &Material Costs", kModal, "MaterialCostEdit"},
    {"menPunch", "menPunchNew", "&New Punches", kModal, "AdminPunch"},
    {"menPunch", "menpunchArch", "&Archive", kChild, "ArchivePunch"},
    {"menPunch", "menPunchRestore", "&Restore", kChild, "RestorePunch"},
    {"menPunch", "menPunchArchDelete", "&Delete from Archive", kChild, "DeletePunchArch"},
    {"menPunch", "menPunchDel", "De&lete from Database", kChild, "DeletePunch"},
    {"menPunch", "menPunchSpace", "-", kNone, "", "", false},
    {"menPunch", "menpunchCorrect", "&Correct Database", kNone, "", "", false, true},
    {"", "menJob", "&Job Information", kMenu},
    {"menJob", "menJobView", "&View / Edit Database", kChild, "infoEdit"},
    {"menJob", "menJobPri", "&Totals by Priority", kChild, "PriTotal"},
    {"menJob", "menJobNew", "&Enter New Job", kChild, "NewJob"},
    {"menJob", "menJobSpecs", "&Job Specifications", kChild, "specs"},
    {"menJob", "menJobSeparator", "-", kNone},
    {"menJob", "menJobOpt", "&Options", kMenu},
    {"menJobOpt", "menJobOptSplit", "&Split a Job", kChooser, "Split", "JobEnter"},
    {"menJobOpt", "menJobOptChange", "&Change Job Number", kChooser, "ChangeJob", "JobEnter"},
    {"menJobOpt", "menJobOptImport", "&Import Job(s)", kChild, "ImportJob"},
    {"menJob", "menJobADR", "&Archive,Delete,Restore", kMenu},
    {"menJobADR", "menJobADRArch", "&Archive Job(s)", kChild, "ArchiveJob"},
    {"menJobADR", "menJobADRRestore", "&Restore Job(s)", kChooser, "RestoreJob", "JobArchiveSel"},
    {"menJobADR", "menJobADRview", "&View Archive", kChooser, "infoArchEdit", "JobArchiveSel"},
    {"menJobADR", "menJobADRdeleteArch", "&Delete Job(s) from Archive", kChooser, "DeleteJobArch",
     "JobArchiveSel"},
    {"menJobADR", "menJobADRDeleteData", "Delete &Job(s) from Database", kChild, "DeleteJob"},
    {"", "menInv", "&Inventory", kMenu},
    {"menInv", "menInvView", "&View / Edit Database", kChild, "inventoryEdit"},
    {"menInv", "menInvStep", "&Edit Steps", kChild, "StepsEdit"},
    {"menInv", "menInvNew", "&Add New Inventory", kChild, "NewInventory"},
    {"menInv", "menInvRemove", "&Remove Inventory", kChild, "DeleteInventory"},
    {"menInv", "menInvDup", "&Duplicate Inventory ID", kChild, "DupInventory"},
    {"menInv", "menInvChange", "&Change Inventory ID", kChild, "ChangeInventory"},
    {"", "menMat", "&Materials", kMenu},
    {"menMat", "menMatView", "&View / Edit Database", kChild, "materialEdit"},
    {"menMat", "menMatNew", "&Add New Material", kChild, "NewMaterial"},
    {"menMat", "menMatdelete", "&Remove Material", kChild, "DeleteMaterial"},
    {"", "menRep", "&Reports", kMenu},
    {"menRep", "menRepComp", "Units &Completed", kModal, "WeeklyCompleted"},
    {"menRep", "menRepFin", "&Jobs Finished", kNone, "", "", false, true},
    {"menRep", "menRepPri", "&Priority Summary", kModal, "frmPriorityRep"},
    {"menRep", "menJobMats", "&Required Materials", kModal, "RequiredMats"},
    {"menRep", "menRepHours", "&Hours", kMenu},
    {"menRepHours", "menRepHoursWeek", "&Weekly", kModal, "WeeklyHrs"},
    {"menRepHours", "menRepHoursDetail", "&Detailed", kModal, "DetailHrs"},
    {"menRep", "menRepManufact", "&Manufacturing", kMenu},
    {"menRepManufact", "menRepWsum", "&Weekly", kModal, "WeeklySum"},
    {"menRepManufact", "menRepMsum", "&Monthly", kModal, "MonthlySum"},
    {"menRep", "menrepJob", "&Job", kMenu},
    {"menrepJob", "menRepJobInfo", "&Information", kModal, "JobPrint"},
    {"menrepJob", "menJobSpec", "S&pecification", kOwn, "JobSpecs"},
    {"menrepJob", "menRepCost", "&Costs", kModal, "CostsRep"},
    {"menrepJob", "menJobStep", "&Steps", kOwn, "JobSteps"},
    {"menrepJob", "menRepTasks", "&Task History", kModal, "Tasksform"},
    {"menrepJob", "menRepJobCut", "Cut &Materials History", kModal, "CutHistory"},
    {"menrepJob", "menrepTop", "Record &Breakers", kModal, "Toprep"},
    {"menRep", "menrepbill", "&Bill of Materials", kMenu},
    {"menrepbill", "menrepbillinst", "Material &Instances", kModal, "frmmatinst"},
    {"menrepbill", "menrepbillJobOrder", "&Job Order", kModal, "frmJoborder"},
    {"menrepbill", "menrepbillspecs", "Job S&pecification", kOwn, "JobSpecs"},
    {"menrepbill", "menRepBillCut", "&Cut Sheet", kModal, "frmCutSheet"},
    {"menrepbill", "menRepBillStrip", "&Strip Cut Sheet", kModal, "frmStripCut"},
    {"menrepbill", "menRepBillList", "&Material Listing", kModal, "frmmaterial"},
    {"menrepbill", "menrepbillComplete", "Complete &Bill of Materials", kModal, "frmTotalbill"},
    {"", "menHelp", "&Help", kMenu},
    {"menHelp", "menProgAbout", "&About", kModal, "AboutBox"},
};

}  // namespace

TEST_F(SupervisorMainFormTest, StartsBehindTheAdministratorPasswordAskedOnce) {
    startUp();
    // The answer is scripted before the activation raises the prompt.
    expectPassword("Secret");
    activate();
    EXPECT_TRUE(dialogs->done());
    // A correct password does not end the program.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(main->objectName(), "MainForm");
    EXPECT_EQ(main->windowTitle(), "Tarnwick - Administrator");
    EXPECT_TRUE(main->findChild<QToolBar*>("tblAction")->isHidden());
    EXPECT_FALSE(main->statusBar()->isHidden());
    EXPECT_EQ(main->statusBar()->objectName(), "Status");
    // Each status-bar panel, named `Panel` plus its key, shows the key's own name as its text.
    for (const char* panel : {"INS", "CAPS", "NUM"})
        EXPECT_EQ(support::textOf(*main->statusBar(), QString("Panel") + panel), panel);
    EXPECT_TRUE(item("menProgConfig")->isEnabled());
    EXPECT_TRUE(item("menJobPri")->isEnabled());

    // Switching away and back asks nothing.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(main.get(), &deactivate);
    QEvent again(QEvent::WindowActivate);
    QApplication::sendEvent(main.get(), &again);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ended, 0);
}

// On a display without a window manager no window is ever activated: the
// password is asked when the window is first shown, and until it is answered
// neither the menus nor the workspace take anything.
TEST_F(SupervisorMainFormTest, WithoutAnActivationThePasswordIsAskedWhenTheWindowIsShown) {
    // True while a visible top-level window named "Splash" exists.
    const auto splashShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "Splash" && window->isVisible()) return true;
        return false;
    };
    databasePath = database->path();
    ASSERT_TRUE(writeAdminPassword("Secret"));
    saveRegSetting(kDatabaseSetting, database->path());
    support::resetProcessValues();
    makeMain(false);
    ASSERT_TRUE(main->load());
    // The splash screen is up once loading is over and before the window is shown.
    EXPECT_TRUE(splashShown());
    // No window manager: the window never hears of an activation.
    struct NoActivation : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::WindowActivate;
        }
    } noActivation;
    main->installEventFilter(&noActivation);
    // Inside the prompt: the splash screen is gone, and the menus and workspace stay disabled
    // until the password is accepted.
    dialogs->expectModal("FrmAdminPass", [this, &splashShown](QWidget& w) {
        EXPECT_FALSE(splashShown());
        EXPECT_FALSE(main->menuBar()->isEnabled());
        EXPECT_FALSE(main->workspace()->isEnabled());
        support::setText(w, "TxtPass", "Secret");
        support::click(w, "CmbOk");
    });
    main->show();
    // `show()` only queues the prompt, and it runs during the event processing that follows. So
    // right after `show()` the menus are still disabled.
    EXPECT_FALSE(main->menuBar()->isEnabled());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(main->menuBar()->isEnabled());
    EXPECT_TRUE(main->workspace()->isEnabled());

    // A later activation asks nothing.
    main->removeEventFilter(&noActivation);
    activate();
    EXPECT_EQ(ended, 0);
}

TEST_F(SupervisorMainFormTest, AFirstStartOffersToCreateTheDatabaseAndComesUp) {
    // With no settings there is no database, so `load()` offers to open the configuration.
    support::resetProcessValues();  // a new user: no settings, no database
    support::TempDir folder;
    const QString path = folder.file("plant.twk");
    // The expected sequence runs in order. The first question is answered Yes, then the password
    // prompt is accepted without typing anything, then the Config dialog opens. Inside the dialog
    // the create question is scripted before `Command1` is clicked, because clicking on a path
    // that does not exist raises that question.
    dialogs->expectMessage("Database not selected.  Modify configuration now?", ui::Answer::Yes)
        .expectModal("FrmAdminPass", [](QWidget& w) { support::click(w, "CmbOk"); })
        .expectModal("Config", [this, path](QWidget& w) {
            dialogs->expectMessage(path + "\rDatabase does not exist.\r\rDo you want to create it?",
                                   ui::Answer::Yes);
            support::setText(w, "txtDir", path);
            support::click(w, "Command1");
        });
    makeMain(false);
    ASSERT_TRUE(main->load());
    EXPECT_EQ(mainDb.path(), path);
    // The created database holds 11 tables.
    EXPECT_EQ(mainDb.tableNames().size(), 11);
    main->show();
    // The new database accepts a blank password at activation too.
    expectPassword("");
    activate();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(item("menJobPri")->isEnabled());

    // The new database has no job: the job chooser says so.
    dialogs->expectModal("JobEnter", [](QWidget&) {});
    dialogs->expectMessage(
        "No Job Information records exist in the database\r"
        "Select Enter New Job from the Job Information menu to create a job.");
    item("menJobOptSplit")->trigger();
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
}

TEST_F(SupervisorMainFormTest, CancelAtThePasswordEndsTheProgramAndWritesNothing) {
    startUp();
    // The database's time and size, and the password side file's bytes (empty if it cannot be
    // read), are recorded before the prompt so the test can check that cancelling writes neither.
    const QFileInfo before(database->path());
    const QString sideFile = adminPasswordFile(database->path());
    const QByteArray password = [&] {
        QFile file(sideFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    dialogs->expectModal("FrmAdminPass", [this](QWidget& w) {
        // The message is scripted before the wrong password is submitted. After that the same
        // prompt stays open and Cancel is clicked.
        dialogs->expectMessage("Password is incorrect.");
        support::setText(w, "TxtPass", "wrong");
        support::click(w, "CmbOk");
        support::click(w, "CmbCancel");
    });
    activate();
    EXPECT_EQ(ended, 1);
    const QFileInfo after(database->path());
    EXPECT_EQ(after.lastModified(), before.lastModified());
    EXPECT_EQ(after.size(), before.size());
    QFile file(sideFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), password);

    // The ending program asks nothing more.
    QApplication::setActiveWindow(nullptr);
    activate();
    EXPECT_EQ(ended, 1);
}

// The main window opens at its design size, smaller than the job editor:
// the workspace scrolls to every part of a child window, and no window
// opens with its top left corner out of sight.
TEST_F(SupervisorMainFormTest, ChildWindowsLargerThanTheWorkspaceStayWithinReach) {
    // Without an inventory ID the new-job window would have nothing to offer.
    execute("INSERT INTO INVID (FINVID) VALUES ('INV-1')");  // new job entry needs an item
    makeMain();
    QMdiArea* area = main->workspace();
    QWidget* viewport = area->viewport();
    // The precondition that gives the test meaning is that the workspace is narrower than the
    // design size that `ui::designSize` computes from 9200 by 5600.
    ASSERT_LT(viewport->width(), ui::designSize(9200, 5600).width());
    for (const auto& [menuItem, window, button] :
         {std::tuple{"menJobView", "infoEdit", "CmdCancelExit"},
          std::tuple{"menJobNew", "NewJob", "Cancel"}}) {
        SCOPED_TRACE(window);
        item(menuItem)->trigger();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QWidget* shown = child(window);
        ASSERT_NE(shown, nullptr);
        // The parent of the shown widget is its `QMdiSubWindow` frame, which is what the workspace
        // positions and scrolls.
        QWidget* frame = shown->parentWidget();
        EXPECT_GE(frame->x(), 0);
        EXPECT_GE(frame->y(), 0);
        // `QRect::right()` is `left + width - 1`. A right edge at or beyond the viewport's width
        // therefore means the frame reaches past the last visible column. The same holds for
        // `bottom()` and height.
        const bool wider = frame->geometry().right() >= viewport->width();
        const bool taller = frame->geometry().bottom() >= viewport->height();
        EXPECT_TRUE(wider || taller);
        // A scroll bar shows exactly on the axis along which the frame overflows.
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), wider);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), taller);

        // Scrolled to its far corner, the whole window is in sight.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QRect inArea(frame->mapTo(viewport, QPoint(0, 0)), frame->size());
        EXPECT_TRUE(viewport->rect().contains(
            QRect(support::find<QWidget>(*shown, button)->mapTo(viewport, QPoint(0, 0)),
                  support::find<QWidget>(*shown, button)->size())));
        EXPECT_LE(inArea.right(), viewport->rect().right());
        EXPECT_LE(inArea.bottom(), viewport->rect().bottom());
        // The scroll is returned to the origin before closing, so the next window starts in an
        // unscrolled workspace.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        support::click(*shown, button);
        settle();
        EXPECT_EQ(child(window), nullptr);
    }
}

TEST_F(SupervisorMainFormTest, EveryMenuItemHasItsNameCaptionAndAction) {
    makeMain();
    const std::vector<supervisor::MenuEntry>& entries = supervisor::officeMenu();
    // A different count fails at once, since indexing the two lists together would then mismatch.
    ASSERT_EQ(entries.size(), std::size(kMenus));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Expected& expected = kMenus[i];
        const supervisor::MenuEntry& entry = entries[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(entry.parent, expected.parent);
        EXPECT_EQ(entry.name, expected.name);
        EXPECT_EQ(entry.caption, expected.caption);
        EXPECT_EQ(entry.action.kind, expected.kind);
        EXPECT_EQ(entry.action.window, expected.window);
        EXPECT_EQ(entry.action.chooser, expected.chooser);

        // The item as the main window shows it.
        QAction* action = item(expected.name);
        ASSERT_NE(action, nullptr);
        // A separator shows no caption, so the text is compared only for other items.
        EXPECT_EQ(action->isSeparator(), QString(expected.caption) == "-");
        if (!action->isSeparator()) {
            EXPECT_EQ(action->text(), expected.caption);
        }
        EXPECT_EQ(action->isVisible(), expected.visible);
        EXPECT_EQ(action->isChecked(), expected.checked);
        // The menu that holds the action is taken from its first associated object. It is checked
        // only for entries that have a parent, so top-level menus are skipped.
        const QString parent = action->associatedObjects().isEmpty()
                                   ? QString()
                                   : action->associatedObjects().front()->objectName();
        if (*expected.parent) {
            EXPECT_EQ(parent, expected.parent);
        }
        // An item opens nothing while its windows are not registered.
        const bool registered = (!*expected.window || registry.contains(expected.window)) &&
                                (!*expected.chooser || registry.contains(expected.chooser));
        if (expected.visible) {
            EXPECT_EQ(action->isEnabled(), registered);
        }
    }
    // The open windows are listed at the end of the Program menu.
    auto* program = main->findChild<QMenu*>("menProg");
    StandIn* open = nullptr;
    item("menPunchRestore")->trigger();
    open = static_cast<StandIn*>(child("RestorePunch"));
    ASSERT_NE(open, nullptr);
    // The window list is built when the menu is about to show. Emitting that signal directly
    // builds it without opening the menu.
    emit program->aboutToShow();
    EXPECT_EQ(program->actions().back()->text(), "RestorePunch");
}

TEST_F(SupervisorMainFormTest, AChildWindowsItemIsDisabledExactlyWhileItsWindowLives) {
    makeMain();
    QAction* restore = item("menPunchRestore");
    restore->trigger();
    QPointer<QWidget> window = child("RestorePunch");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(restore->isEnabled());
    // Enabled by another window meanwhile, the item brings the one window up.
    restore->setEnabled(true);
    restore->trigger();
    EXPECT_EQ(main->workspace()->subWindowList().size(), 1);
    EXPECT_EQ(main->workspace()->activeSubWindow()->widget(), window);

    support::click(*window, "cmdClose");
    settle();
    // `settle()` lets the deferred deletion happen. The `QPointer` then reads null, and the item
    // comes back on.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(restore->isEnabled());
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
}

TEST_F(SupervisorMainFormTest, AWindowOfItsOwnLeavesItsItemEnabledAndComesToTheFront) {
    makeMain();
    QAction* edit = item("menPunchEdit");
    edit->trigger();
    // The window is found among the main window's children, yet `isWindow()` holds. It is a
    // separate window owned by the main window, not a workspace child.
    QPointer<QWidget> window = main->findChild<StandIn*>("PuneditSel");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());

    window->showMinimized();
    // Triggering again restores the minimized window instead of creating another.
    edit->trigger();
    EXPECT_EQ(main->findChildren<StandIn*>("PuneditSel").size(), 1);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());

    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
    // After the first window is destroyed, triggering builds exactly one new window.
    edit->trigger();
    EXPECT_EQ(main->findChildren<StandIn*>("PuneditSel").size(), 1);

    // One window of a name, whether two menu items or a window open it.
    item("menJobSpec")->trigger();
    item("menrepbillspecs")->trigger();
    main->showWindow("JobSpecs");
    EXPECT_EQ(main->findChildren<StandIn*>("JobSpecs").size(), 1);
    EXPECT_TRUE(item("menJobSpec")->isEnabled());
}

TEST_F(SupervisorMainFormTest, AModalItemStaysEnabledAndItsWindowIsOwnedByTheMainWindow) {
    makeMain();
    // Inside the dialog the item is still enabled, and the dialog's parent is the main window.
    dialogs->expectModal("Export", [this](QWidget& w) {
        EXPECT_TRUE(item("menProgExp")->isEnabled());
        EXPECT_EQ(w.parentWidget(), main.get());
        support::click(w, "cmdClose");
    });
    item("menProgExp")->trigger();
    EXPECT_TRUE(item("menProgExp")->isEnabled());
    settle();
    // After closing and `settle()`, the dialog no longer exists as a child of the main window.
    EXPECT_EQ(main->findChild<QDialog*>("Export"), nullptr);
}

TEST_F(SupervisorMainFormTest, AChooserFirstOpensItsTargetOnlyAfterOk) {
    makeMain();
    QAction* split = item("menJobOptSplit");
    // Cancel: nothing opens.
    dialogs->expectModal("JobEnter", [](QWidget& w) { support::click(w, "Command2"); });
    split->trigger();
    EXPECT_TRUE(split->isEnabled());
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());

    // OK: the target gets the chosen job and split before it loads.
    dialogs->expectModal("JobEnter", [](QWidget& w) {
        // Choosing the list entry for A100 with duplicate 'b' hands the real Split window its
        // record padded to ten characters ("A100" plus six spaces) and its duplicate "b". The
        // title uses the unpadded number.
        support::choose(w, "Combo1List", "A100        b");
        support::click(w, "Command1");
    });
    split->trigger();
    QPointer<QWidget> window = child("Split");
    ASSERT_NE(window, nullptr);
    auto* target = qobject_cast<supervisor::Split*>(window.data());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->record, "A100      ");
    EXPECT_EQ(target->recordDup, "b");
    EXPECT_EQ(window->windowTitle(), "Split Job - A100");
    EXPECT_FALSE(split->isEnabled());
    // `Command2` closes the Split window, after which its item is enabled again.
    support::click(*window, "Command2");
    settle();
    EXPECT_TRUE(split->isEnabled());

    // The archive-year chooser hands its table on.
    dialogs->expectModal("JobArchiveSel", [](QWidget& w) { support::click(w, "cmdCancel"); });
    item("menJobADRRestore")->trigger();
    // Cancelling the archive-year chooser means the RestoreJob factory never ran, so no inputs
    // were recorded.
    EXPECT_FALSE(received.count("RestoreJob"));
    dialogs->expectModal("JobArchiveSel", [](QWidget& w) { support::click(w, "cmdOK"); });
    item("menJobADRRestore")->trigger();
    EXPECT_EQ(received["RestoreJob"].value("table"), "info2025");
    EXPECT_FALSE(item("menJobADRRestore")->isEnabled());

    // The import window gets its file filter and type.
    item("menJobOptImport")->trigger();
    EXPECT_EQ(received["ImportJob"].value("Filter"), "Tarnwick|*.mdb|");
    EXPECT_EQ(received["ImportJob"].value("fileType"), "Access");
}

TEST_F(SupervisorMainFormTest, JobDeletionAndTheSheetsOpenFromTheirItems) {
    makeMain();
    // Both are real windows registered by `registerJobWindows`. Each is closed with its own
    // button, and the item is disabled exactly while the window is open.
    for (const auto& [name, window, close] :
         {std::tuple{"menJobADRDeleteData", "DeleteJob", "cmdCancel"},
          std::tuple{"menJobSpecs", "specs", "CmdCancelExit"}}) {
        SCOPED_TRACE(name);
        item(name)->trigger();
        QWidget* opened = child(window);
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(item(name)->isEnabled());
        support::click(*opened, close);
        settle();
        EXPECT_EQ(child(window), nullptr);
        EXPECT_TRUE(item(name)->isEnabled());
    }
}

TEST_F(SupervisorMainFormTest, AChooserWithNothingToOfferOpensNothing) {
    // With no INFO rows the job chooser has nothing to list.
    execute("DELETE FROM INFO");
    makeMain();
    dialogs->expectModal("JobEnter", [](QWidget&) {});
    dialogs->expectMessage(
        "No Job Information records exist in the database\r"
        "Select Enter New Job from the Job Information menu to create a job.");
    item("menJobOptSplit")->trigger();
    EXPECT_TRUE(item("menJobOptSplit")->isEnabled());
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    EXPECT_FALSE(received.count("Split"));
    // The main window, acting as host, is left with `cancelAction` set when the chooser gives up.
    EXPECT_TRUE(main->cancelAction);
}

TEST_F(SupervisorMainFormTest, TheConfigurationWaitsForEveryOtherWindow) {
    makeMain();
    // With nothing else open, the configuration opens.
    expectConfiguration(true);

    // After a chooser and a modal window have come and gone.
    dialogs->expectModal("JobEnter", [](QWidget& w) { support::click(w, "Command2"); });
    item("menJobOptSplit")->trigger();
    dialogs->expectModal("Export", [](QWidget& w) { support::click(w, "cmdClose"); });
    item("menProgExp")->trigger();
    expectConfiguration(true);

    // A child window open.
    item("menPunchRestore")->trigger();
    expectConfiguration(false);
    child("RestorePunch")->close();
    settle();

    // A window hidden but loaded: ExcelPort after an export. Its item shows
    // that same window again, and its Close unloads it.
    dialogs->expectModal("ExcelPort", [](QWidget& w) { support::click(w, "cmdExport"); });
    item("menProgExcel")->trigger();
    QPointer<QDialog> excel = main->findChild<QDialog*>("ExcelPort");
    ASSERT_NE(excel, nullptr);
    EXPECT_TRUE(excel->isHidden());
    expectConfiguration(false);
    // The item shows the same hidden dialog again instead of building another, and its Close
    // destroys it.
    dialogs->expectModal("ExcelPort", [&excel](QWidget& w) {
        EXPECT_EQ(&w, excel.data());
        support::click(w, "cmdClose");
    });
    item("menProgExcel")->trigger();
    settle();
    EXPECT_TRUE(excel.isNull());
    expectConfiguration(true);

    // During an Update Job Totals run, which lets window events run.
    bool checked = false;
    // A zero-delay timer fires during the event processing that Update Job Totals allows while it
    // runs. It checks that the command reports running, that its item is disabled, and that the
    // configuration is refused meanwhile.
    QTimer::singleShot(0, main.get(), [&] {
        checked = true;
        EXPECT_TRUE(main->commandRunning());
        EXPECT_FALSE(item("menProgJobtot")->isEnabled());
        item("menProgConfig")->trigger();
    });
    // Messages in order: a first question answered Yes, the refusal raised from inside the timer,
    // then the success message.
    dialogs->expectMessage(QString(), ui::Answer::Yes)
        .expectMessage("The configuration can only be changed when all other forms are closed.")
        .expectMessage("The Job Totals were successfully updated.");
    item("menProgJobtot")->trigger();
    // `checked` proves the timer ran while the command was running, before the trigger returned.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(item("menProgJobtot")->isEnabled());
    expectConfiguration(true);
}

TEST_F(SupervisorMainFormTest, ExitEndsAtOnceAndLetsGoOfTheRowsChildWindowsHold) {
    makeMain();
    item("menInvView")->trigger();
    ASSERT_NE(holder, nullptr);
    // With `refuse` set, any close request would be refused. Exit still ending at once shows it
    // does not ask the child windows.
    holder->refuse = true;  // it would ask, if asked
    const qint64 rowid =
        value("SELECT rowid FROM INFO WHERE FNUMBER = 'A100' AND FDUP = 'a'").toLong();
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    EXPECT_NE(peer.send(QString("edit INFO %1").arg(rowid)), "ok");

    item("menProgExit")->trigger();
    EXPECT_EQ(ended, 1);
    // Destroying the main window releases its child windows' recordsets. After `settle()` the
    // other process can edit the row.
    main.reset();  // what follows the end of the event loop
    settle();
    EXPECT_EQ(peer.send(QString("edit INFO %1").arg(rowid)), "ok");
}

TEST_F(SupervisorMainFormTest, TheCloseBoxLetsEachChildWindowRefuse) {
    makeMain();
    item("menInvView")->trigger();
    item("menPunchRestore")->trigger();
    holder->refuse = true;
    // One refusing child makes the close box fail. The program does not end, and the window stays
    // visible.
    EXPECT_FALSE(main->close());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(main->isVisible());

    holder->refuse = false;
    // Once no child refuses, the close succeeds and ends the program once.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(ended, 1);
}
