/*
 * Places the station's child windows in the main window's MDI area. It also runs the path from a
 * button through a modal chooser to a loaded grid window. Database failures during a load go
 * through guarded, which reports them so callers can re-enable the trigger and drop the window.
 * Sizes arrive in twips and are turned into pixels. The main window's size and the frame's
 * minimised state decide whether views may lay themselves out.
 */
#include "station/views/ChildWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/Twips.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/views/Chooser.h"
#include "station/views/GridWindow.h"

namespace views {

namespace {

// The design size, unless the window's contents need more room than that in
// this program's fonts.
void resizeToDesign(QWidget* window, int widthTwips, int heightTwips) {
    // The size is set on the MDI subwindow when there is one, because the design size counts frame
    // and caption.
    QWidget* frame = outerFrame(window);
    const QSize design(ui::twipsToPixels(widthTwips), ui::twipsToPixels(heightTwips));
    // Each side is at least the frame's minimum size hint: a design 300 px wide with a hint of 340
    // px gives 340 px.
    frame->resize(design.expandedTo(frame->minimumSizeHint()));
}

}  // namespace

void showChildWindow(MainForm& main, QAction* trigger, QWidget* window, int widthTwips,
                     int heightTwips) {
    ui::showSingleChild(main.mdiArea(), trigger, window);
    resizeToDesign(window, widthTwips, heightTwips);
}

void showChildWindow(MainForm& main, QAbstractButton* trigger, QWidget* window, int widthTwips,
                     int heightTwips) {
    ui::showSingleChild(main.mdiArea(), trigger, window);
    resizeToDesign(window, widthTwips, heightTwips);
}

void maximisePunchWindow(MainForm& main) {
    PunchWindow* punch = main.punchWindow();
    if (!punch) return;
    // A punch window inside an MDI subwindow is maximised through that subwindow, otherwise
    // directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(punch->parentWidget()))
        sub->showMaximized();
    else
        punch->showMaximized();
}

bool resizeAllowed(const MainForm& main, const QWidget& frame) {
    if (frame.isMinimized()) return false;
    // Both sides must reach their threshold. A minimised frame disallows resizing whatever the
    // main window's size.
    return main.width() >= ui::twipsToPixels(8385) && main.height() >= ui::twipsToPixels(6300);
}

QWidget* outerFrame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

bool guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        ui::msgBox(error.description());
        return false;
    }
}

void openGridWindow(MainForm& main, QAbstractButton* trigger, GridWindow* window) {
    // On a failed load the window is deleted before it is ever shown, and the trigger is enabled
    // again so the user can retry.
    if (!guarded([window] { window->load(); })) {
        delete window;
        if (trigger) trigger->setEnabled(true);
        return;
    }
    showChildWindow(main, trigger, window, window->design().widthTwips,
                    window->design().heightTwips);
    window->activate();
}

void openThroughChooser(MainForm& main, QAbstractButton* trigger, Chooser& chooser,
                        const std::function<void()>& load,
                        const std::function<GridWindow*(const QString& choice)>& make) {
    // The QPointer turns null if the button is destroyed while the modal chooser runs, so the
    // later setEnabled calls are skipped for it.
    QPointer<QAbstractButton> button(trigger);
    if (button) button->setEnabled(false);
    // An empty load skips loading. A failed load never shows the chooser.
    if (load && !guarded(load)) {
        if (button) button->setEnabled(true);
        return;
    }
    ui::runModal(chooser);
    if (!chooser.chosen()) {
        if (button) button->setEnabled(true);
        return;
    }
    // make is called only after a choice, and the button stays disabled here.
    openGridWindow(main, button, make(chooser.choice()));
}

}  // namespace views
