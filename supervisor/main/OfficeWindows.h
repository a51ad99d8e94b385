#pragma once

#include <map>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "supervisor/main/WindowRegistry.h"

class QAction;

namespace supervisor {

class OfficeHost;

// How a menu item shows its window.
enum class ActionKind {
    None,          // no action: separators, hidden items
    Command,       // the main window's own work (configuration, job totals, exit)
    ChildWindow,   // a child window; its item is disabled while the window lives
    ModalDialog,   // shown modally, owned by the main window; the item stays enabled
    ChooserFirst,  // a modal chooser, then (after OK) the target as a child window
    OwnWindow,     // modeless, a window of its own; the item stays enabled
};

// Where a value handed to a window comes from.
enum class InputSource {
    CurrentJob,       // OfficeHost::currentJob, as the chooser left it
    CurrentJobSplit,  // OfficeHost::currentJobSplit
    Table,            // OfficeHost::table
    Fixed,            // the text of the input itself
};

// One public member of the opened window and the value it gets.
struct MemberInput {
    QString member;
    InputSource source = InputSource::Fixed;
    QString text;
};

// What a menu item opens, and how.
struct WindowAction {
    ActionKind kind = ActionKind::None;
    QString window;   // the registered window it opens (after the chooser)
    QString chooser;  // for ChooserFirst: "JobEnter" or "JobArchiveSel"
    std::vector<MemberInput> inputs;
};

// An action that opens a window as `kind` says, handing it fixed inputs.
WindowAction windowAction(ActionKind kind, const QString& window, const WindowInputs& inputs = {});

// Hides a modal window without unloading it (ExcelPort after an export): it
// still counts as loaded, and its menu item shows this same window again.
// Any other modal window is unloaded when its modal run ends.
void hideStayingLoaded(QWidget& window);

// Opens the registered windows of the office program for one host, each at
// most once: asked again for a window that is loaded, it brings that window
// to the front (a hidden one is shown again). The main window opens its menu
// items through it; tests open windows through it in a TestOfficeHost.
class OfficeWindows {
public:
    OfficeWindows(const WindowRegistry& registry, OfficeHost& host);

    // Whether the action's windows (and chooser) are registered.
    bool available(const WindowAction& action) const;
    // Opens the action's window as its kind says; `trigger` is the menu item,
    // disabled while a child window lives. Failures have been reported to
    // the user when this returns.
    void open(const WindowAction& action, QAction* trigger);
    // The loaded window of a name, or nullptr.
    QWidget* loaded(const QString& name) const;

private:
    QWidget* make(const QString& name, const WindowInputs& inputs);
    WindowInputs inputsOf(const WindowAction& action) const;
    bool bringToFront(const QString& name);
    void showChild(const QString& name, QAction* trigger, const WindowInputs& inputs);
    void runModal(const QString& name, const WindowInputs& inputs);
    void showOwn(const QString& name, const WindowInputs& inputs);
    void chooseThenShow(const WindowAction& action, QAction* trigger);

    const WindowRegistry& m_registry;
    OfficeHost& m_host;
    std::map<QString, QPointer<QWidget>> m_loaded;
};

}  // namespace supervisor
