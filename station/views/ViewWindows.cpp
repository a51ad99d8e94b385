/*
 * Shared steps for opening station child windows: a size test for resizing, and the button-driven
 * way from a chooser to a grid window. In that way the trigger is disabled first and enabled again
 * on every path that shows no window.
 */
#include "station/views/ViewWindows.h"

#include <QAbstractButton>
#include <QPointer>

#include "core/EngineError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "station/StationHost.h"
#include "station/views/Chooser.h"
#include "station/views/GridWindow.h"

namespace station {

bool resizeAllowed(StationHost& host, const QWidget& frame) {
    if (frame.isMinimized()) return false;
    const QWidget* main = host.hostWidget();
    return main->width() >= ui::twipsToPixels(8385) && main->height() >= ui::twipsToPixels(6300);
}

void openGridWindow(StationHost& host, QAbstractButton* trigger, GridWindow* window) {
    if (!loadedWindow(window)) {
        if (trigger) trigger->setEnabled(true);
        return;
    }
    ui::showSingleChild(host.workspace(), trigger, window);
}

void openThroughChooser(StationHost& host, QAbstractButton* trigger, Chooser& chooser,
                        const std::function<void()>& load,
                        const std::function<GridWindow*(const QString& choice)>& make) {
    // The QPointer becomes null if the button is destroyed while the modal chooser runs, which is
    // why each later use is checked.
    QPointer<QAbstractButton> button(trigger);
    if (button) button->setEnabled(false);
    // A load that fails under tryEngineWork ends here, with the button enabled and the chooser
    // never shown.
    if (load && !tryEngineWork(load)) {
        if (button) button->setEnabled(true);
        return;
    }
    ui::runModal(chooser);
    if (!chooser.chosen()) {
        if (button) button->setEnabled(true);
        return;
    }
    // make runs only after a choice, so no window is built for a chooser left without one.
    openGridWindow(host, button, make(chooser.choice()));
}

}  // namespace station
