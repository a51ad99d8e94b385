/*
 * Opens the office program's registered windows for one host and keeps at most one live instance
 * per name. open dispatches on the action kind. Child windows go into the workspace, modal windows
 * run under the main window and own windows are shown modeless. Chooser-first actions run a modal
 * chooser and then pass the results it left on the host to the target as inputs. make builds each
 * window through the registry and records it in m_loaded as a QPointer, so a deleted window reads
 * as null. loaded and bringToFront use the WA_DeleteOnClose mark to tell a live window from one
 * that is closing.
 */
#include "supervisor/main/OfficeWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// A window opened here is loaded while it is marked to be deleted on close:
// Qt clears the mark when the window closes and deletes it later, and a modal
// window gets the mark only when it hides itself staying loaded.
bool isLoaded(const QWidget* window) {
    // A QPointer cleared by deletion arrives here as null and counts as not loaded.
    return window && window->testAttribute(Qt::WA_DeleteOnClose);
}

// A modal window or a window of its own belongs to the main window, which
// owns it and keeps it on top.
void adopt(QWidget* window, QWidget* owner) {
    // Only a parentless window is reparented; adding Qt::Window keeps it a top-level window
    // instead of embedding it inside the owner.
    if (!window->parentWidget()) window->setParent(owner, window->windowFlags() | Qt::Window);
}

}  // namespace

WindowAction windowAction(ActionKind kind, const QString& window, const WindowInputs& inputs) {
    // Each fixed input becomes a MemberInput of source Fixed, e.g. {"invId", id} turns into the
    // member invId with that text.
    WindowAction action{kind, window, {}, {}};
    for (auto input = inputs.cbegin(); input != inputs.cend(); ++input)
        action.inputs.push_back({input.key(), InputSource::Fixed, input.value()});
    return action;
}

void hideStayingLoaded(QWidget& window) {
    // Setting the mark before hiding makes isLoaded true once runModal's modal run returns, so
    // runModal keeps the window instead of deleting it.
    window.setAttribute(Qt::WA_DeleteOnClose, true);
    window.hide();
}

OfficeWindows::OfficeWindows(const WindowRegistry& registry, OfficeHost& host)
    : m_registry(registry), m_host(host) {}

bool OfficeWindows::available(const WindowAction& action) const {
    // Commands and None need nothing registered; a chooser-first action needs both its chooser and
    // its window registered.
    switch (action.kind) {
        case ActionKind::None:
        case ActionKind::Command:
            return true;
        case ActionKind::ChooserFirst:
            return m_registry.contains(action.chooser) && m_registry.contains(action.window);
        default:
            return m_registry.contains(action.window);
    }
}

void OfficeWindows::open(const WindowAction& action, QAction* trigger) {
    switch (action.kind) {
        case ActionKind::ChildWindow:
            showChild(action.window, trigger, inputsOf(action));
            break;
        case ActionKind::ModalDialog:
            runModal(action.window, inputsOf(action));
            break;
        case ActionKind::OwnWindow:
            showOwn(action.window, inputsOf(action));
            break;
        case ActionKind::ChooserFirst:
            chooseThenShow(action, trigger);
            break;
        case ActionKind::None:
        case ActionKind::Command:
            break;
    }
}

QWidget* OfficeWindows::loaded(const QString& name) const {
    const auto found = m_loaded.find(name);
    // An entry whose window was deleted or closed stays in the map but reports nullptr.
    if (found == m_loaded.end() || !isLoaded(found->second)) return nullptr;
    return found->second;
}

QWidget* OfficeWindows::make(const QString& name, const WindowInputs& inputs) {
    const WindowFactory* factory = m_registry.find(name);
    if (!factory) return nullptr;
    QWidget* window = (*factory)(m_host, inputs);
    // This replaces any earlier entry for the name.
    m_loaded[name] = window;
    return window;
}

WindowInputs OfficeWindows::inputsOf(const WindowAction& action) const {
    WindowInputs inputs;
    for (const MemberInput& input : action.inputs) {
        // Values are read from the host at the moment of the call, so for a chooser-first action
        // they must be collected after the chooser has run.
        switch (input.source) {
            case InputSource::CurrentJob:
                inputs.insert(input.member, m_host.currentJob);
                break;
            case InputSource::CurrentJobSplit:
                inputs.insert(input.member, m_host.currentJobSplit);
                break;
            case InputSource::Table:
                inputs.insert(input.member, m_host.table);
                break;
            case InputSource::Fixed:
                inputs.insert(input.member, input.text);
                break;
        }
    }
    return inputs;
}

bool OfficeWindows::bringToFront(const QString& name) {
    QWidget* window = loaded(name);
    if (!window) return false;
    // A window inside a workspace frame is activated through its QMdiSubWindow; any other window
    // is shown, restored and raised.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(ui::outerFrame(window))) {
        frame->show();
        if (frame->isMinimized()) frame->showNormal();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
        return true;
    }
    window->show();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    return true;
}

void OfficeWindows::showChild(const QString& name, QAction* trigger, const WindowInputs& inputs) {
    if (bringToFront(name)) return;
    if (QWidget* window = make(name, inputs))
        ui::showSingleChild(m_host.workspace(), trigger, window);
}

void OfficeWindows::runModal(const QString& name, const WindowInputs& inputs) {
    QPointer<QWidget> window = loaded(name);
    if (!window) window = make(name, inputs);
    if (!window) return;
    adopt(window, m_host.hostWidget());
    // Clearing the mark keeps Qt from deleting the window when the modal run closes it. A window
    // that calls hideStayingLoaded sets the mark again and survives; any other window is deleted
    // below.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // A window shown modeless meanwhile (frmTotalbill after a new job) runs
    // modal only when shown afresh.
    if (window->isVisible()) window->hide();
    ui::runModal(*window);
    // The QPointer check skips the delete when the window was already destroyed during the run.
    if (window && !isLoaded(window)) delete window.data();
}

void OfficeWindows::showOwn(const QString& name, const WindowInputs& inputs) {
    if (bringToFront(name)) return;
    QWidget* window = make(name, inputs);
    if (!window) return;
    adopt(window, m_host.hostWidget());
    ui::showOwnWindow(window);
}

void OfficeWindows::chooseThenShow(const WindowAction& action, QAction* trigger) {
    if (bringToFront(action.window)) return;
    // A chooser that could not even load offers nothing.
    m_host.cancelAction = true;
    // A chooser name that is not registered makes runModal return at once with cancelAction still
    // true.
    runModal(action.chooser, {});
    if (m_host.cancelAction) return;
    // inputsOf reads currentJob, currentJobSplit or table only now, after the chooser has stored
    // them.
    showChild(action.window, trigger, inputsOf(action));
}

}  // namespace supervisor
