/*
 * Builds the station's main MDI window, its menus, and the switch between punch mode and
 * administrative login. load runs start-up, and then startStation runs the clocked-in check and
 * shows the punch window maximised. The login state is held only in the admin action's caption:
 * adminLogin flips it, unloads or re-shows the punch window, and then enables or disables the
 * admin menus to match. m_punchSubWindow tracks the single punch sub-window. closeEvent asks the
 * program first, then every other child, before it unloads that window.
 */
#include "station/MainForm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/AboutBox.h"
#include "core/FrmAdminPass.h"
#include "core/Startup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiChild.h"
#include "station/PunchWindow.h"
#include "station/StationProgram.h"
#include "station/admin/EmployeeAdd.h"
#include "station/admin/EmployeeDel.h"
#include "station/admin/EmployeeEdit.h"
#include "station/admin/StationConfig.h"
#include "station/admin/WorkMod.h"
#include "station/views/ChildWindows.h"
#include "station/views/Today.h"
#include "station/views/frmNow.h"

MainForm::MainForm(StationProgram& program, QWidget* parent)
    : QMainWindow(parent), m_program(program) {
    setObjectName("MainForm");
    setWindowTitle("Tarnwick Main Routines");
    // Worked sizes: 9480/15 = 632 by 6510/15 = 434 pixels, and the minimum is 559 by 420.
    resize(9480 / 15, 6510 / 15);
    // Only a restored window is held to this size; Qt ignores it otherwise.
    setMinimumSize(8385 / 15, 6300 / 15);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("MDIArea");
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);
    buildMenus();
}

MainForm::~MainForm() = default;

void MainForm::buildMenus() {
    auto makeAction = [this](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    QMenu* menProg = menuBar()->addMenu("&Program");
    menProg->setObjectName("menProg");
    m_menProgConfig = makeAction(menProg, "menProgConfig", "&Configuration");
    m_menProgAdmin = makeAction(menProg, "menProgAdmin", kLoginCaption);
    menProg->addSeparator();
    m_menProgToday = makeAction(menProg, "menProgToday", "Clocked In &Today");
    m_menProgNow = makeAction(menProg, "menProgNow", "Clocked in &Now");
    menProg->addSeparator();
    m_menProgExit = makeAction(menProg, "menProgExit", "E&xit");
    // The Program menu also lists the open child windows.
    QAction* windowsSeparator = menProg->addSeparator();
    // The list is rebuilt on each opening. The previous window entries after the separator are
    // deleted, and one action per current sub-window is added; each one activates its window.
    connect(menProg, &QMenu::aboutToShow, this, [this, menProg, windowsSeparator] {
        const QList<QAction*> actions = menProg->actions();
        // The separator is the last fixed item, so every action after it is a window entry from an
        // earlier opening. Deleting an action also removes it from the menu.
        const qsizetype first = actions.indexOf(windowsSeparator) + 1;
        for (qsizetype i = first; i < actions.size(); ++i) delete actions[i];
        for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
            QAction* action = menProg->addAction(sub->windowTitle());
            connect(action, &QAction::triggered, this,
                    [this, sub] { m_mdiArea->setActiveSubWindow(sub); });
        }
        // With no children open, the separator is hidden so the menu does not end in a bare line.
        windowsSeparator->setVisible(!m_mdiArea->subWindowList().isEmpty());
    });

    m_menEmploy = menuBar()->addMenu("&Employees");
    m_menEmploy->setObjectName("menEmploy");
    m_menEmployEdit = makeAction(m_menEmploy, "menEmployEdit", "&Edit");
    m_menEmployAdd = makeAction(m_menEmploy, "menEmployAdd", "&Add");
    m_menEmployDel = makeAction(m_menEmploy, "menEmployDel", "&Delete");

    m_menWork = menuBar()->addMenu("&Work Description");
    m_menWork->setObjectName("menWork");
    m_menWorkMod = makeAction(m_menWork, "menWorkMod", "&Modify");

    m_menHelp = menuBar()->addMenu("&Help");
    m_menHelp->setObjectName("menHelp");
    m_menHelpAbout = makeAction(m_menHelp, "menHelpAbout", "About");

    connect(m_menProgConfig, &QAction::triggered, this, &MainForm::onConfiguration);
    connect(m_menProgAdmin, &QAction::triggered, this, &MainForm::adminLogin);
    connect(m_menProgExit, &QAction::triggered, this, &MainForm::close);
    connect(m_menHelpAbout, &QAction::triggered, this, &MainForm::onAbout);
    connect(m_menProgToday, &QAction::triggered, this,
            [this] { Today::open(*this, m_menProgToday); });
    connect(m_menProgNow, &QAction::triggered, this, [this] { frmNow::open(*this, m_menProgNow); });
    connect(m_menEmployEdit, &QAction::triggered, this, [this] { openEmployeeEdit(*this); });
    connect(m_menEmployAdd, &QAction::triggered, this, [this] { openEmployeeAdd(*this); });
    connect(m_menEmployDel, &QAction::triggered, this, [this] { openEmployeeDel(*this); });
    connect(m_menWorkMod, &QAction::triggered, this, [this] { openWorkMod(*this); });

    // Nobody is logged in at construction, so the admin menus start disabled.
    setAdminMenusEnabled(false);
}

void MainForm::setAdminMenusEnabled(bool enabled) {
    m_menProgConfig->setEnabled(enabled);
    // The Program menu is left out, so login and Exit stay reachable. The menu and its menu-bar
    // action are both disabled.
    for (QMenu* menu : {m_menEmploy, m_menWork, m_menHelp}) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    }
}

bool MainForm::load() {
    setAdminMenusEnabled(false);
    // A false result means the user ended the program at start-up; no splash close and no station
    // start follow.
    if (!startProgram(*this)) return false;
    closeSplash();
    startStation();
    return true;
}

void MainForm::startStation() {
    m_program.checkClockedIn(*this, false);
    showPunchWindow();
}

QString MainForm::adminCaption() const { return m_menProgAdmin->text(); }

PunchWindow* MainForm::punchWindow() const {
    // m_punchSubWindow is a QPointer, so it becomes null once the sub-window is destroyed by any
    // path, and this then returns nullptr.
    return m_punchSubWindow ? qobject_cast<PunchWindow*>(m_punchSubWindow->widget()) : nullptr;
}

QMdiSubWindow* MainForm::addChildWindow(QWidget* child) {
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(child);
    // Closing a child destroys it together with its widget, which is what clears m_punchSubWindow
    // when the punch window goes.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

void MainForm::showPunchWindow() {
    // Only one punch window exists at a time; a call while it is loaded does nothing.
    if (m_punchSubWindow) return;
    PunchWindow* punch = m_program.createPunchWindow(*this);
    // When load fails, the widget was never added to the workspace, so it is deleted here and
    // nothing is recorded.
    if (!views::guarded([punch] { punch->load(); })) {
        delete punch;
        return;
    }
    QMdiSubWindow* sub = addChildWindow(punch);
    // No control box and no minimise button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setMinimumSize(punch->minimumSize());
    // The window is recorded before activate runs, because activate can lead to adminLogin and
    // then unloadPunchWindow, which must find it.
    m_punchSubWindow = sub;
    sub->showMaximized();
    punch->activate();
}

void MainForm::unloadPunchWindow() {
    if (!m_punchSubWindow) return;
    QMdiSubWindow* sub = m_punchSubWindow;
    // The pointer is cleared first, so repeated calls do nothing and showPunchWindow can build a
    // fresh window straight away.
    m_punchSubWindow = nullptr;
    // Deferred: the punch window may be the caller (its Activate logs in).
    m_mdiArea->removeSubWindow(sub);
    sub->hide();
    sub->deleteLater();
}

void MainForm::adminLogin() {
    if (adminLoggedIn()) {
        m_menProgAdmin->setText(kLoginCaption);
        showPunchWindow();
    } else {
        {
            // The prompt is scoped so it is gone before cancelAction is read; that flag alone
            // decides the login.
            FrmAdminPass prompt(*this, this);
            ui::runModal(prompt);
        }
        if (!cancelAction) {
            // Swapping to the logout caption is what makes adminLoggedIn() true.
            m_menProgAdmin->setText(kLogoutCaption);
            unloadPunchWindow();
        }
    }
    // The menus follow the caption, so a cancelled login leaves them disabled and a logout
    // disables them again.
    setAdminMenusEnabled(adminLoggedIn());
}

void MainForm::onConfiguration() {
    if (ui::otherWindowsLoaded(*this)) {
        ui::msgBox("The configuration can only be changed when all other forms are closed.");
        return;
    }
    showConfiguration();
}

// The station configuration dialog is added with the station's
// administration windows.
void MainForm::showConfiguration() { showStationConfig(*this); }

void MainForm::onAbout() {
    AboutBox about(this);
    ui::runModal(about);
}

void MainForm::closeEvent(QCloseEvent* event) {
    // A false answer from the program's clocked-in check keeps the window open.
    if (!m_program.checkClockedIn(*this, true)) {
        event->ignore();
        return;
    }
    // Each child window runs its own close handling and may refuse.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        // The punch window is skipped here and unloaded only after every other child has agreed to
        // close.
        if (sub == m_punchSubWindow) continue;
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    unloadPunchWindow();
    event->accept();
}
