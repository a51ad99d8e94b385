#pragma once

#include <QString>

#include "core/ChildHost.h"
#include "core/HostWindow.h"
#include "core/ProgressSink.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// What the office program's windows use of its main window "MainForm". A
// window takes it as `OfficeHost&` and uses only this:
//
// - workspace() and hostWidget() (ChildHost): the workspace of child windows
//   and the owner of modal ones and of windows of their own;
// - cancelAction (HostWindow): the answer flag of choosers and prompts, and
//   the members below that choosers leave their results in. A chooser:
//       host.cancelAction = false;
//       host.table = "info" + year;
// - the progress toolbar (ProgressSink): ProgressShow, progressSet,
//   progressUpdate, ProgressHide;
// - showWindow, showChildWindow and loaded: the registered windows that a
//   window opens or looks at itself;
// - setMenuItemEnabled: a menu item a window's work enables;
// - programEnding(): asked by a long operation that lets window events run,
//   after them, to stop with its work undone when the program is ending.
//
// The main window implements it; tests use support::TestOfficeHost.
class OfficeHost : public HostWindow, public ChildHost, public ProgressSink {
public:
    // The job chooser's results: the job number padded to 10 characters and
    // the split code. Read only right after the chooser closed with
    // cancelAction false.
    QString currentJob;
    QString currentJobSplit;
    // The archive-year chooser's result: "info" followed by the year.
    QString table;
    // Notes of the units-completed report; nothing reads them.
    QString Report;
    QString partial;

    // The main window: owner of modal windows and windows of their own.
    QWidget* hostWidget() override = 0;

    // Shows a registered window modeless as a window of its own, handing it
    // the inputs, or brings it to the front when it is loaded (the inputs are
    // then not read): what new job entry does with frmTotalbill and JobSpecs
    // after adding a job, and the material instances chooser with its editor,
    // showWindow("frminstances", {{"invId", id}, {"job", job}}).
    virtual void showWindow(const QString& name, const WindowInputs& inputs = {}) = 0;
    // Shows a registered window as a child window of the workspace, or brings
    // it to the front when it is loaded; no menu item is disabled meanwhile.
    // What the punch selection does with the punch editor.
    virtual void showChildWindow(const QString& name) = 0;
    // The loaded window of a registered name, or nullptr.
    virtual QWidget* loaded(const QString& name) const = 0;

    // Enables or disables a menu item of the main window by its object name,
    // e.g. "menJobADRRestore" after a successful archive run. An unknown name
    // does nothing.
    virtual void setMenuItemEnabled(const QString& name, bool enabled) = 0;

    // Whether the program is ending (Exit, or the main window closed): a
    // long operation that lets window events run stops and leaves its work
    // undone.
    virtual bool programEnding() const { return false; }
};

}  // namespace supervisor
