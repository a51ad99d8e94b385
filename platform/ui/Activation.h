#pragma once

#include <QString>

class QObject;
class QWidget;

namespace ui {

// A window with work to do right after it is shown: its activation. It runs
// however the window is shown: right after showSingleChild or showOwnWindow
// shows it, and, for a window run by ui::runModal, once the modal run has
// shown it (queued, so that closing the window ends its run).
//
// A window that finds nothing to show (no jobs, no employees) leaves its
// message while it loads; the activation then shows the message and closes
// the window, instead of calling activate(). A modal dialog closes as by
// its Cancel (reject()). A window whose design closes it unshown leaves its
// message with closeUnshown instead, and its factory says it right after the
// load (unlessNothingToShow, below).
//
//     class FrmNow : public QWidget, public ui::ActivatedChild { ... };
//
//     void FrmNow::load() {
//         const std::vector<ClockedInRow> rows = clockedInNow();
//         if (rows.empty()) {
//             nothingToShow("There are no employees clocked in now.");
//             return;
//         }
//         ...
//     }
//     void FrmNow::activate() { m_lstNow->setFocus(); }  // only where it has work of its own
//
// The message is said once: a window whose activation runs again
// (checkAgainWhenActive) and a close the message box brings about do not
// repeat it.
class ActivatedChild {
public:
    // The window's own work right after it is first shown with something to
    // show. None unless the window overrides it.
    virtual void activate() {}

    // Whether the window found nothing to show: it closes at its activation
    // (or has closed), and its closing asks nothing.
    bool foundNothing() const { return !m_nothingToShow.isEmpty(); }

protected:
    ActivatedChild() = default;
    ~ActivatedChild() = default;
    ActivatedChild(const ActivatedChild&) = delete;
    ActivatedChild& operator=(const ActivatedChild&) = delete;

    // During load (or a later fill of the window): nothing to show. The
    // activation shows `message` and closes the window.
    void nothingToShow(const QString& message);
    // During load: nothing to show, and the window is not to be shown at
    // all: ui::unlessNothingToShow says `message` and deletes it.
    void closeUnshown(const QString& message);
    // A later fill found something again: the message left is dropped.
    void somethingToShow() {
        m_nothingToShow.clear();
        m_unshown = false;
    }
    // A fill of the shown window found nothing where there was something:
    // shows `message` now and closes the window.
    void closeShowingNothing(const QString& message);
    // In the constructor, for a window that looks at its state each time the
    // user comes back to it: the activation's check runs again whenever the
    // window becomes the workspace's active window again, so that a fill
    // that found nothing meanwhile (nothingToShow) is said then.
    void checkAgainWhenActive() { m_checkAgain = true; }

private:
    friend void activateShown(QWidget& window);
    friend bool saidNothingToShow(ActivatedChild& window);
    void runActivation(bool first);
    void sayAndClose();

    QString m_nothingToShow;
    bool m_unshown = false;  // the message is said before the window shows
    bool m_closing = false;  // said so and closing
    bool m_checkAgain = false;
};

// Runs the activation of a window just shown, when it is an ActivatedChild
// (showSingleChild and showOwnWindow call it).
void activateShown(QWidget& window);

// Runs the activation once the window is next shown, queued after its show
// (ui::runModal does for its run). Deleting the returned watch, a child of
// the window, withdraws it.
QObject* activateWhenShown(QWidget& window);

// Instead of the activation, for a window that finds nothing and is then
// never shown at all: says the message its load left (closeUnshown), and
// gives true; false when it has something to show or leaves its message to
// its activation (nothingToShow).
bool saidNothingToShow(ActivatedChild& window);

// The factory of a window that may close unshown hands it here after its
// load: the window to show, or nullptr after its message was said and the
// window deleted.
//
//     registry.add("JobSteps", [](OfficeHost& host) {
//         return ui::unlessNothingToShow(loadedWindow(new JobSteps(host)));
//     });
template <class Window>
Window* unlessNothingToShow(Window* window) {
    if (!window || !saidNothingToShow(*window)) return window;
    delete window;
    return nullptr;
}

}  // namespace ui
