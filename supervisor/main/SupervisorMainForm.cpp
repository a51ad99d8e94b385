/*
 * Main window of the office program: a workspace for child windows, a menu bar built from
 * officeMenu(), a status bar, and a bottom toolbar that shows the progress of long operations.
 * Each menu item either runs a command registered in the WindowRegistry or opens a window through
 * m_windows, and it stays disabled when neither is registered. After load(), the menus and
 * workspace stay unusable until the first exposure or activation queues the administrator password
 * prompt. A cancelled prompt, Exit, and the close box all end through endProgram(), which sets
 * m_ending so that closeEvent then accepts without asking any window.
 */
#include "supervisor/main/SupervisorMainForm.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "platform/db/DbError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FrmAdminPass.h"
#include "shared-windows/StartProgram.h"
#include "supervisor/main/OfficeMenu.h"
#include "supervisor/main/SupervisorConfig.h"

namespace supervisor {

namespace {

constexpr int kLabelLeftTwips = 60;
constexpr int kBarGapTwips = 200;
constexpr int kBarWidthTwips = 2000;
constexpr int kBarHeightTwips = 300;

const QString kConfigRefused =
    QStringLiteral("The configuration can only be changed when all other forms are closed.");
}  // namespace

SupervisorMainForm::SupervisorMainForm(const WindowRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_registry(registry), m_windows(registry, *this) {
    setObjectName("MainForm");
    setWindowTitle("Tarnwick - Administrator");
    resize(ui::designSize(7935, 5565));
    // The default ending leaves the application's event loop with code 0; tests may replace it
    // before calling endProgram().
    programEnd = [] { QCoreApplication::exit(0); };

    m_workspace = ui::named<QMdiArea>(this, "MDIArea");
    m_workspace->setBackground(palette().brush(QPalette::Dark));
    // A child window that reaches beyond the workspace is scrolled to.
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The workspace must exist before buildMenus(), because the window list of menProg is attached
    // to it.
    setCentralWidget(m_workspace);
    buildMenus();
    buildStatusBar();
    buildToolbar();
}

SupervisorMainForm::~SupervisorMainForm() = default;

void SupervisorMainForm::buildMenus() {
    std::map<QString, QMenu*> menus;
    for (const MenuEntry& entry : officeMenu()) {
        // A menu or item must come after the menu it names as parent; otherwise at() throws
        // std::out_of_range. An empty parent means the top-level menu bar.
        QMenu* parent = entry.parent.isEmpty() ? nullptr : menus.at(entry.parent);
        QAction* action = nullptr;
        switch (entry.type) {
            case MenuEntry::Type::Menu: {
                QMenu* menu =
                    parent ? parent->addMenu(entry.caption) : menuBar()->addMenu(entry.caption);
                menu->setObjectName(entry.name);
                menus[entry.name] = menu;
                action = menu->menuAction();
                break;
            }
            case MenuEntry::Type::Separator:
                action = parent->addSeparator();
                break;
            case MenuEntry::Type::Item:
                action = parent->addAction(entry.caption);
                action->setCheckable(entry.checked);
                action->setChecked(entry.checked);
                // Command items are enabled by their registered command (or the built-in Config
                // and Exit); window items are enabled by whether their window can be opened.
                action->setEnabled(entry.action.kind == ActionKind::Command
                                       ? commandAvailable(entry.name)
                                       : m_windows.available(entry.action));
                connect(action, &QAction::triggered, this, [this, action, &entry] {
                    if (entry.action.kind == ActionKind::Command)
                        runCommand(entry.name);
                    else
                        m_windows.open(entry.action, action);
                });
                // The item is kept by name so that setMenuItemEnabled and runCommand can find its
                // action and what it opens.
                m_items[entry.name] = {action, &entry.action};
                break;
        }
        action->setObjectName(entry.name);
        action->setVisible(entry.visible);
    }
    ui::addWindowList(menus.at("menProg"), m_workspace);
}

void SupervisorMainForm::buildStatusBar() {
    QStatusBar* status = statusBar();
    status->setObjectName("Status");
    // Qt reports no keyboard lock states, so the panels show their names.
    for (const char* panel : {"INS", "CAPS", "NUM"}) {
        // The panels are named PanelINS, PanelCAPS and PanelNUM.
        auto* label = ui::named<QLabel>(status, QStringLiteral("Panel") + panel, panel);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        status->addPermanentWidget(label);
    }
}

void SupervisorMainForm::buildToolbar() {
    m_tblAction = ui::named<QToolBar>(this, "tblAction");
    m_tblAction->setMovable(false);
    m_tblAction->setFloatable(false);
    addToolBar(Qt::BottomToolBarArea, m_tblAction);

    // The label and the bar stand where the design puts them, not in a layout.
    auto* frame = new QFrame(m_tblAction);
    frame->setFrameShape(QFrame::NoFrame);
    m_lblAction = ui::named<QLabel>(frame, "lblAction", "Generating Report:");
    m_progress = ui::named<QProgressBar>(frame, "Progress");
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(ui::designSize(kBarWidthTwips, kBarHeightTwips));
    m_tblAction->addWidget(frame);
    // The label and bar must exist before they are placed; the toolbar stays hidden until
    // ProgressShow.
    placeProgressBar();
    showProgressValue();
    m_tblAction->hide();
}

bool SupervisorMainForm::load() {
    m_tblAction->hide();
    if (!startProgram(*this)) return false;
    m_programStart = true;
    // The menus and workspace stay disabled until askAdministratorPassword accepts a password.
    setWorkspaceUsable(false);
    return true;
}

void SupervisorMainForm::setWorkspaceUsable(bool usable) {
    menuBar()->setEnabled(usable);
    m_workspace->setEnabled(usable);
}

void SupervisorMainForm::endProgram() {
    m_ending = true;
    // m_ending is set before the call so that a close caused by programEnd is accepted at once by
    // closeEvent.
    if (programEnd) programEnd();
}

bool SupervisorMainForm::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        closeSplash();
        // Where no window manager runs, no window is ever activated: the
        // window's first exposure does what its first activation does.
        // Not the show itself: a window manager has not placed the window
        // yet, and the prompt would not stand over it.
        if (QWindow* shown = windowHandle()) shown->installEventFilter(this);
    }
    if (event->type() == QEvent::WindowActivate) {
        closeSplash();
        // Both Show and activation can arrive; askPasswordSoon and the guards in
        // askAdministratorPassword make sure only one prompt runs.
        askPasswordSoon();
    }
    return QMainWindow::event(event);
}

bool SupervisorMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        askPasswordSoon();
    return QMainWindow::eventFilter(watched, event);
}

void SupervisorMainForm::askPasswordSoon() {
    // Once the exposure or activation is over, so that the prompt owns a
    // shown window.
    if (m_programStart && !m_askingPassword)
        QMetaObject::invokeMethod(this, &SupervisorMainForm::askAdministratorPassword,
                                  Qt::QueuedConnection);
}

void SupervisorMainForm::askAdministratorPassword() {
    // A second queued call finds either m_askingPassword still true (a prompt is open) or
    // m_programStart already false (the password was given), and returns.
    if (!m_programStart || m_askingPassword || m_ending) return;
    m_askingPassword = true;
    // Starts as cancelled, so a prompt that closes without clearing cancelAction ends the program.
    cancelAction = true;
    {
        // The prompt is scoped so that it is destroyed before the program ends or the workspace
        // opens.
        FrmAdminPass prompt(*this, this);
        ui::runModal(prompt);
    }
    m_askingPassword = false;
    if (cancelAction) {
        endProgram();
        return;
    }
    m_programStart = false;
    setWorkspaceUsable(true);
}

void SupervisorMainForm::closeEvent(QCloseEvent* event) {
    // Once the program is ending, the close is accepted without asking the child windows again.
    if (!m_ending) {
        // Each child window runs its own close handling and may refuse.
        for (QMdiSubWindow* sub : m_workspace->subWindowList()) {
            if (!sub->close()) {
                event->ignore();
                return;
            }
        }
        endProgram();
    }
    event->accept();
}

bool SupervisorMainForm::commandAvailable(const QString& item) const {
    // Config and Exit are built in; any other command item exists only when a subsystem registered
    // its work.
    return item == "menProgConfig" || item == "menProgExit" || m_registry.command(item);
}

void SupervisorMainForm::runCommand(const QString& item) {
    if (item == "menProgConfig") {
        on_menProgConfig_triggered();
    } else if (item == "menProgExit") {
        endProgram();
    } else if (const OfficeCommand* command = m_registry.command(item)) {
        // The work lets window events run: no second run, and no
        // configuration that could reopen the database under it.
        QAction* action = m_items.at(item).action;
        action->setEnabled(false);
        m_commandRunning = true;
        (*command)(*this);
        m_commandRunning = false;
        action->setEnabled(true);
    }
}

void SupervisorMainForm::on_menProgConfig_triggered() {
    // The configuration dialog is refused while a command runs or any other window is loaded.
    if (m_commandRunning || ui::otherWindowsLoaded(*this)) {
        ui::msgBox(kConfigRefused);
        return;
    }
    showConfiguration();
}

void SupervisorMainForm::showConfiguration() {
    SupervisorConfig config(this);
    ui::runModal(config);
}

void SupervisorMainForm::showWindow(const QString& name, const WindowInputs& inputs) {
    // There is no menu item behind this request, so no action is passed.
    m_windows.open(windowAction(ActionKind::OwnWindow, name, inputs), nullptr);
}

void SupervisorMainForm::showChildWindow(const QString& name) {
    m_windows.open({ActionKind::ChildWindow, name, {}, {}}, nullptr);
}

void SupervisorMainForm::setMenuItemEnabled(const QString& name, bool enabled) {
    const auto found = m_items.find(name);
    // A name that is not a menu item is ignored.
    if (found == m_items.end()) return;
    // An item whose window is not registered has nothing to open.
    found->second.action->setEnabled(enabled && m_windows.available(*found->second.what));
}

void SupervisorMainForm::ProgressShow(const QString& s) {
    statusBar()->hide();
    m_lblAction->setText(s);
    placeProgressBar();
    m_tblAction->show();
}

void SupervisorMainForm::ProgressHide() {
    m_tblAction->hide();
    statusBar()->show();
    // The range set by progressSet is kept; only the value goes back to its start.
    m_value = m_min;
    showProgressValue();
}

void SupervisorMainForm::progressSet(int min, int max) {
    m_max = max;
    m_min = min;
    // A new range always starts at its minimum. For example, progressSet(0, 10) followed by three
    // progressUpdate() calls leaves the value at 3.
    m_value = min;
    showProgressValue();
}

void SupervisorMainForm::progressUpdate(std::optional<double> value) {
    // With no value the bar steps by one; a given value replaces the current one.
    m_value = value ? *value : m_value + 1.0;
    showProgressValue();
}

void SupervisorMainForm::placeProgressBar() {
    // The label sizes itself to its caption; the bar follows its right edge.
    m_lblAction->adjustSize();
    const int labelLeft = ui::twipsToPixels(kLabelLeftTwips);
    const int height = std::max(m_lblAction->height(), m_progress->height());
    m_lblAction->move(labelLeft, (height - m_lblAction->height()) / 2);
    // For example, with labelLeft at 4 px, a 120 px label and a 13 px gap, the bar starts at 137
    // px.
    const int barLeft = labelLeft + m_lblAction->width() + ui::twipsToPixels(kBarGapTwips);
    m_progress->move(barLeft, (height - m_progress->height()) / 2);
    auto* frame = static_cast<QWidget*>(m_lblAction->parent());
    // The frame adds the label's left margin again on the right of the bar.
    frame->setFixedSize(barLeft + m_progress->width() + labelLeft, height);
}

void SupervisorMainForm::showProgressValue() {
    // A value outside the range stands at its nearer end; an empty range
    // shows an empty bar. Neither stops the operation.
    if (!(m_max > m_min)) {
        m_value = m_min;
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        return;
    }
    if (std::isnan(m_value)) m_value = m_min;
    // For example, with a range of 0 to 100, a value of 150 shows 100, -3 shows 0, and 42.6 rounds
    // to 43.
    m_value = std::clamp(m_value, m_min, m_max);
    m_progress->setRange(static_cast<int>(m_min), static_cast<int>(m_max));
    m_progress->setValue(static_cast<int>(std::lround(m_value)));
}

}  // namespace supervisor
