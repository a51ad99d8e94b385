#pragma once

class QWidget;

// What start-up and the password prompts need of the main window that hosts
// them: the answer flag of the prompts, the owner of modal windows, and the
// program's own configuration dialog.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    // True after a cancelled prompt, false after a correct password.
    bool cancelAction = false;

    virtual QWidget* hostWidget() = 0;
    // Shows the program's configuration dialog modally.
    virtual void showConfiguration() = 0;
};
