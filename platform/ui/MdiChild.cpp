/*
 * Opens child windows either inside an MDI area or as separate windows, and keeps their trigger
 * disabled until the window is destroyed. Both showSingleChild overloads wrap their trigger in a
 * QPointer-guarded enabler and share showChild. otherWindowsLoaded first flushes pending
 * deletions, then checks subwindows and top-level windows.
 */
#include "platform/ui/MdiChild.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

void showChild(QMdiArea* area, QObject* trigger, const std::function<void(bool)>& enable,
               QWidget* window) {
    enable(false);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With the trigger as the connection's context, the re-enable is dropped if the trigger is
    // deleted first.
    QObject::connect(window, &QObject::destroyed, trigger, [enable]() { enable(true); });
    if (!area) {
        // A widget with a parent would otherwise show embedded in it; the Window flag makes it a
        // window of its own.
        if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
        window->show();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that unloads itself takes its frame with it.
    QPointer<QMdiSubWindow> frame(sub);
    QObject::connect(window, &QObject::destroyed, sub, [frame]() {
        // Deferred, since the signal arrives while the window is still being destroyed inside its
        // frame.
        if (frame) frame->deleteLater();
    });
    sub->show();
}

bool isProgramWindow(const QWidget* widget) {
    switch (widget->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            // Menus are excluded even when their window type is not Popup.
            return !qobject_cast<const QMenu*>(widget);
    }
}

}  // namespace

void showSingleChild(QMdiArea* area, QAction* trigger, QWidget* window) {
    QPointer<QAction> guard(trigger);
    showChild(
        area, trigger,
        [guard](bool on) {
            if (guard) guard->setEnabled(on);
        },
        window);
}

void showSingleChild(QMdiArea* area, QAbstractButton* trigger, QWidget* window) {
    QPointer<QAbstractButton> guard(trigger);
    showChild(
        area, trigger,
        [guard](bool on) {
            if (guard) guard->setEnabled(on);
        },
        window);
}

bool otherWindowsLoaded(const QWidget& mainWindow) {
    // Windows already closed for deletion are unloaded; let them go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Any subwindow, shown or hidden, counts as loaded.
    for (const QMdiArea* area : mainWindow.findChildren<QMdiArea*>()) {
        if (!area->subWindowList().isEmpty()) return true;
    }
    // Hidden top-level windows count too; popups, tooltips, the desktop and menus do not.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &mainWindow && isProgramWindow(widget)) return true;
    }
    return false;
}

}  // namespace ui
