/*
 * Builds the station main window's menus and MDI workspace and moves it between punch mode and
 * administrative login. In punch mode the punch window fills the workspace and the administrative
 * menus are disabled; in administrative login the punch window is unloaded and those menus are
 * enabled. load() runs start-up and then startStation(), which runs the program's clocked-in check
 * before showing the punch window. The punch window sits in a sub-window held by a QPointer, so
 * punchWindow() returns nullptr once that sub-window is unloaded or deleted. Closing repeats the
 * clocked-in check and closes the other child windows before the punch window goes.
 */
#include "station/StationMainForm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/EngineError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/AboutBox.h"
#include "shared-windows/FrmAdminPass.h"
#include "shared-windows/StartProgram.h"
#include "station/PunchWindow.h"
#include "station/StationProgram.h"
#include "station/admin/EmployeeAdd.h"
#include "station/admin/EmployeeDel.h"
#include "station/admin/EmployeeEdit.h"
#include "station/admin/StationConfig.h"
#include "station/admin/WorkMod.h"
#include "station/views/FrmNow.h"
#include "station/views/Today.h"

namespace station {

namespace {

// The Program menu's login item shows one of these two captions, and adminLogin() switches between
// them to follow m_adminLoggedIn.
const QString kLoginCaption = QStringLiteral("&Administrative Login");
const QString kLogoutCaption = QStringLiteral("&Administrative Logout");

// The object names let findChild locate the actions and menus by name.
QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

}  // namespace

StationMainForm::StationMainForm(StationProgram& program, QWidget* parent)
    : QMainWindow(parent), m_program(program) {
    setObjectName("MainForm");
    setWindowTitle("Tarnwick Main Routines");
    resize(ui::designSize(9480, 6510));
    // Only a restored window is held to this size; Qt ignores it otherwise.
    setMinimumSize(ui::designSize(8385, 6300));

    m_mdiArea = ui::named<QMdiArea>(this, "MDIArea");
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);
    buildMenus();
}

StationMainForm::~StationMainForm() = default;

void StationMainForm::buildMenus() {
    QMenu* menProg = addMenu(menuBar(), "menProg", "&Program");
    m_menProgConfig = addItem(menProg, "menProgConfig", "&Configuration");
    m_menProgAdmin = addItem(menProg, "menProgAdmin", kLoginCaption);
    menProg->addSeparator();
    QAction* menProgToday = addItem(menProg, "menProgToday", "Clocked In &Today");
    QAction* menProgNow = addItem(menProg, "menProgNow", "Clocked in &Now");
    menProg->addSeparator();
    QAction* menProgExit = addItem(menProg, "menProgExit", "E&xit");
    ui::addWindowList(menProg, m_mdiArea);

    m_menEmploy = addMenu(menuBar(), "menEmploy", "&Employees");
    QAction* menEmployEdit = addItem(m_menEmploy, "menEmployEdit", "&Edit");
    QAction* menEmployAdd = addItem(m_menEmploy, "menEmployAdd", "&Add");
    QAction* menEmployDel = addItem(m_menEmploy, "menEmployDel", "&Delete");

    m_menWork = addMenu(menuBar(), "menWork", "&Work Description");
    QAction* menWorkMod = addItem(m_menWork, "menWorkMod", "&Modify");

    m_menHelp = addMenu(menuBar(), "menHelp", "&Help");
    QAction* menHelpAbout = addItem(m_menHelp, "menHelpAbout", "About");

    connect(m_menProgConfig, &QAction::triggered, this,
            &StationMainForm::on_menProgConfig_triggered);
    connect(m_menProgAdmin, &QAction::triggered, this, &StationMainForm::adminLogin);
    connect(menProgExit, &QAction::triggered, this, &StationMainForm::close);
    connect(menHelpAbout, &QAction::triggered, this, &StationMainForm::on_menHelpAbout_triggered);
    // Each menu item is paired with a factory for its child window: the two views get this window
    // as their host and pass through loadedWindow, while the administration windows are created
    // bare.
    ui::wireChildWindows(m_mdiArea,
                         {
                             {menProgToday, [this] { return loadedWindow(new Today(*this)); }},
                             {menProgNow, [this] { return loadedWindow(new FrmNow(*this)); }},
                             {menEmployEdit, [] { return new EmployeeEdit; }},
                             {menEmployAdd, [] { return new EmployeeAdd; }},
                             {menEmployDel, [] { return new EmployeeDel; }},
                             {menWorkMod, [] { return new WorkMod; }},
                         });

    // The window starts in punch mode, with the administration menus off until a login succeeds.
    setAdminMenusEnabled(false);
}

void StationMainForm::setAdminMenusEnabled(bool enabled) {
    m_menProgConfig->setEnabled(enabled);
    // Disabling each menuAction greys its title in the menu bar, so the menu cannot be opened. The
    // Program menu itself stays enabled, so login, Exit and the clocked-in views remain usable in
    // punch mode.
    for (QMenu* menu : {m_menEmploy, m_menWork, m_menHelp}) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    }
}

bool StationMainForm::load() {
    setAdminMenusEnabled(false);
    // A false startProgram ends Load before the splash is closed or the punch window is shown, and
    // the caller gets false.
    if (!startProgram(*this)) return false;
    closeSplash();
    startStation();
    return true;
}

void StationMainForm::startStation() {
    // With closing false the check's result is not used, and the punch window is shown either way.
    m_program.checkClockedIn(*this, false);
    showPunchWindow();
}

QString StationMainForm::stationType() const { return m_program.stationType(); }

PunchWindow* StationMainForm::punchWindow() const {
    // qobject_cast gives nullptr if the sub-window holds some other widget.
    return m_punchSubWindow ? qobject_cast<PunchWindow*>(m_punchSubWindow->widget()) : nullptr;
}

void StationMainForm::showPunchWindow() {
    // There is at most one punch window: a call while one is loaded does nothing.
    if (m_punchSubWindow) return;
    PunchWindow* punch = loadedWindow(m_program.createPunchWindow(*this));
    if (!punch) return;
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(punch);
    // On close the sub-window is deleted and the QPointer clears, so punchWindow() then returns
    // nullptr.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // No control box and no minimise button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Gives the frame the punch window's minimum size, so the workspace cannot squeeze the window
    // below it.
    sub->setMinimumSize(punch->minimumSize());
    m_punchSubWindow = sub;
    sub->showMaximized();
    // activate() follows showMaximized because it must run once the window is shown.
    punch->activate();
}

void StationMainForm::unloadPunchWindow() {
    if (!m_punchSubWindow) return;
    QMdiSubWindow* sub = m_punchSubWindow;
    // The pointer is cleared first, so a nested call during removal finds no punch window and
    // returns.
    m_punchSubWindow = nullptr;
    // Deferred: the punch window may be the caller (its Activate logs in).
    m_mdiArea->removeSubWindow(sub);
    sub->hide();
    sub->deleteLater();
}

void StationMainForm::maximisePunchWindow() {
    if (m_punchSubWindow) m_punchSubWindow->showMaximized();
}

void StationMainForm::adminLogin() {
    if (m_adminLoggedIn) {
        m_adminLoggedIn = false;
        showPunchWindow();
    } else {
        {
            // The prompt reports a cancel through the host's cancelAction. The inner scope
            // destroys the prompt before that flag is read.
            FrmAdminPass prompt(*this, this);
            ui::runModal(prompt);
        }
        if (!cancelAction) {
            m_adminLoggedIn = true;
            unloadPunchWindow();
        }
    }
    // The caption and menus follow the flag on every path, a cancelled login included, which
    // leaves both unchanged.
    m_menProgAdmin->setText(m_adminLoggedIn ? kLogoutCaption : kLoginCaption);
    setAdminMenusEnabled(m_adminLoggedIn);
}

void StationMainForm::on_menProgConfig_triggered() {
    // Configuration is refused while any other form is open.
    if (ui::otherWindowsLoaded(*this)) {
        ui::msgBox("The configuration can only be changed when all other forms are closed.");
        return;
    }
    showConfiguration();
}

void StationMainForm::showConfiguration() {
    StationConfig dialog(stationType(), this);
    ui::runModal(dialog);
}

void StationMainForm::on_menHelpAbout_triggered() {
    AboutBox about(this);
    ui::runModal(about);
}

void StationMainForm::closeEvent(QCloseEvent* event) {
    // With closing true, a false result refuses the exit before any child window is touched.
    if (!m_program.checkClockedIn(*this, true)) {
        event->ignore();
        return;
    }
    // Each child window runs its own close handling and may refuse.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        // The punch window is skipped here and removed by unloadPunchWindow below, without its own
        // close handling.
        if (sub == m_punchSubWindow) continue;
        // The first refusal stops both the loop and the exit; windows already closed stay closed.
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    unloadPunchWindow();
    event->accept();
}

}  // namespace station
