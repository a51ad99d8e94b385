/*
 * Shows child windows either as subwindows of a QMdiArea or as windows of their own.
 * setChildDesign stores the design size and border as dynamic properties on the widget, and
 * applyDesign reads them back once the window is shown. showChild is the one shared path: it
 * deletes the window on close, disables its trigger until the window is destroyed, adds or shows
 * it, applies the design and runs activateShown. wireChildWindows and addWindowList connect menus
 * to this path, and otherWindowsLoaded counts the loaded subwindows and other top-level widgets.
 */
#include "platform/ui/ChildWindows.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Twips.h"

namespace ui {

namespace {

// The design is kept on the window itself, so setChildDesign can run in a constructor before any
// frame exists.
const char* const kDesignWidth = "ui.designWidthTwips";
const char* const kDesignHeight = "ui.designHeightTwips";
const char* const kDesignFixed = "ui.designFixedBorder";

// A window whose properties were never set reads as 0 by 0 and Sizable: the size its contents
// need.
ChildDesign designOf(const QWidget* window) {
    ChildDesign design;
    design.widthTwips = window->property(kDesignWidth).toInt();
    design.heightTwips = window->property(kDesignHeight).toInt();
    design.border = window->property(kDesignFixed).toBool() ? Border::Fixed : Border::Sizable;
    return design;
}

// The workspace places a new window before it has its size, and places one
// wider than itself partly to the left of its edge. Moved back, the window
// lies wholly in sight where it fits, and otherwise starts at the workspace's
// top left corner, the rest reached through the scroll bars.
void keepInSight(QMdiArea* area, QWidget* frame) {
    const QSize room = area->viewport()->size();
    // Example: viewport 800 wide, frame 900 wide at x = -50 gives clamp(-50, 0, max(0, -100)) = 0,
    // the left edge; a frame 300 wide at x = 600 gives clamp(600, 0, 500) = 500.
    const QPoint at(std::clamp(frame->x(), 0, std::max(0, room.width() - frame->width())),
                    std::clamp(frame->y(), 0, std::max(0, room.height() - frame->height())));
    frame->move(at);
}

void applyDesign(QMdiArea* area, QWidget* window) {
    const ChildDesign design = designOf(window);
    QWidget* frame = outerFrame(window);
    // Both sides must be positive; a 0 in either leaves the size to the contents.
    const bool sized = design.widthTwips > 0 && design.heightTwips > 0;
    if (design.border == Border::Sizable) {
        // expandedTo keeps at least the contents' minimum size hint, so a design smaller than the
        // fonts need does not clip them.
        if (sized)
            frame->resize(designSize(design.widthTwips, design.heightTwips)
                              .expandedTo(frame->minimumSizeHint()));
        if (area) keepInSight(area, frame);
        return;
    }
    // A fixed border is the frame's, in a workspace.
    if (frame == window) return;
    // The flag set leaves out the minimise and maximise buttons. Qt hides a widget whose flags
    // change, so the frame is shown again below.
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (sized)
        frame->resize(designSize(design.widthTwips, design.heightTwips));
    else
        frame->adjustSize();
    // Equal minimum and maximum sizes stop resizing, and the size never drops below the hint.
    frame->setFixedSize(frame->size().expandedTo(frame->minimumSizeHint()));
    frame->show();
    keepInSight(area, frame);
}

void showChild(QMdiArea* area, QObject* trigger, const std::function<void(bool)>& enable,
               QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (trigger) {
        enable(false);
        // The trigger is the connection's context, so the connection ends if the trigger goes
        // first.
        QObject::connect(window, &QObject::destroyed, trigger, [enable]() { enable(true); });
    }
    if (!area) {
        // A widget with a parent is drawn inside it unless it is flagged as a window.
        if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
        window->show();
    } else {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that unloads itself takes its frame with it.
        QPointer<QMdiSubWindow> frame(sub);
        // deleteLater removes the frame once control is back in the event loop, outside the
        // window's own destruction; the QPointer skips a frame that is already gone.
        QObject::connect(window, &QObject::destroyed, sub, [frame]() {
            if (frame) frame->deleteLater();
        });
        sub->show();
    }
    // The design is applied after showing, when the frame exists and has its size hint.
    applyDesign(area, window);
    activateShown(*window);
}

bool isProgramWindow(const QWidget* widget) {
    // Popups, tool tips, the desktop and menus do not count as loaded windows.
    switch (widget->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            return !qobject_cast<const QMenu*>(widget);
    }
}

}  // namespace

void setChildDesign(QWidget* window, const ChildDesign& design) {
    window->setProperty(kDesignWidth, design.widthTwips);
    window->setProperty(kDesignHeight, design.heightTwips);
    window->setProperty(kDesignFixed, design.border == Border::Fixed);
}

void showSingleChild(QMdiArea* area, QAction* trigger, QWidget* window) {
    // The guard makes the enable call do nothing once the action has been deleted.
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

// With no trigger, the empty function is never called.
void showOwnWindow(QWidget* window) { showChild(nullptr, nullptr, {}, window); }

void wireChildWindows(QMdiArea* area, const std::vector<ChildEntry>& entries) {
    for (const ChildEntry& entry : entries) {
        QAction* action = entry.action;
        QObject::connect(action, &QAction::triggered, area, [area, action, create = entry.create] {
            // A factory that returns nullptr shows nothing and leaves the action enabled.
            if (QWidget* window = create()) showSingleChild(area, action, window);
        });
    }
}

void addWindowList(QMenu* menu, QMdiArea* area) {
    // Everything after this separator is rebuilt each time the menu opens.
    QAction* separator = menu->addSeparator();
    QObject::connect(menu, &QMenu::aboutToShow, area, [menu, area, separator] {
        const QList<QAction*> actions = menu->actions();
        const qsizetype first = actions.indexOf(separator) + 1;
        // Deleting an action removes it from the menu.
        for (qsizetype i = first; i < actions.size(); ++i) delete actions[i];
        for (QMdiSubWindow* sub : area->subWindowList()) {
            QAction* action = menu->addAction(sub->windowTitle());
            // The new actions are deleted on the next opening, so each connection only lasts until
            // then.
            QObject::connect(action, &QAction::triggered, area,
                             [area, sub] { area->setActiveSubWindow(sub); });
        }
        // With no subwindows the separator is hidden, so the menu does not end in a lone line.
        separator->setVisible(!area->subWindowList().isEmpty());
    });
}

QWidget* outerFrame(QWidget* window) {
    // Only a QMdiSubWindow as the direct parent counts as the frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

bool otherWindowsLoaded(const QWidget& mainWindow) {
    // Windows already closed for deletion are unloaded; let them go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QMdiArea* area : mainWindow.findChildren<QMdiArea*>()) {
        if (!area->subWindowList().isEmpty()) return true;
    }
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets are counted too.
        if (widget != &mainWindow && isProgramWindow(widget)) return true;
    }
    return false;
}

void whenActivatedAgain(QWidget* window, std::function<void()> activated) {
    auto* frame = qobject_cast<QMdiSubWindow*>(outerFrame(window));
    // Outside a workspace nothing is connected, so `activated` never runs.
    if (!frame) return;
    QObject::connect(
        frame, &QMdiSubWindow::windowStateChanged, window,
        [activated = std::move(activated)](Qt::WindowStates before, Qt::WindowStates now) {
            // Only the change from inactive to active counts, so a maximise while the window is
            // active does not run it again.
            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) activated();
        });
}

}  // namespace ui
