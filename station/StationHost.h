#pragma once

#include <QString>

#include "core/ChildHost.h"
#include "core/HostWindow.h"

class QWidget;

namespace station {

// What the station's windows need of the station main window: the host of
// start-up and the password prompts (cancelAction), the workspace of the
// child windows, and the few station members the windows call. The main
// window implements it; tests may supply their own.
class StationHost : public HostWindow, public ChildHost {
public:
    // The owner of the station's modal windows.
    QWidget* hostWidget() override = 0;

    // "Cutting", "Packaging" or "Assembly": the program's station type.
    virtual QString stationType() const = 0;
    // Whether an administrator is logged in (the punch window is then
    // unloaded).
    virtual bool adminLoggedIn() const = 0;
    // Switches between punch mode and administrative login.
    virtual void adminLogin() = 0;
    // Shows the punch window maximised again, when it is loaded.
    virtual void maximisePunchWindow() = 0;
};

}  // namespace station
