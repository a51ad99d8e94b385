#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Activation.h"

class QAbstractButton;
class QAction;
class QMdiArea;
class QMenu;
class QWidget;

namespace ui {

enum class Border {
    Sizable,
    Fixed,  // no minimise or maximise button, no resizing
};

// How a child window is first shown: its design size in twips, frame and
// caption included (0: the size its contents need), and its border. The
// contents always get at least the room they need in this program's fonts.
struct ChildDesign {
    int widthTwips = 0;
    int heightTwips = 0;
    Border border = Border::Sizable;
};

// Declares a child window's design, in its constructor; showSingleChild
// applies it.
void setChildDesign(QWidget* window, const ChildDesign& design);

// Shows a child window that exists at most once: the trigger (menu item or
// button) that opened it is disabled before the window is shown and enabled
// again when the window is unloaded. The window is deleted when it closes.
// With an area the window becomes one of its subwindows; without, it is shown
// as a window of its own. Then its design is applied and its activation runs
// (ui::ActivatedChild, platform/ui/Activation.h).
void showSingleChild(QMdiArea* area, QAction* trigger, QWidget* window);
void showSingleChild(QMdiArea* area, QAbstractButton* trigger, QWidget* window);

// Shows a modeless window of its own, not a child of a workspace and without
// a trigger to disable; deleted when it closes. Its design is applied and its
// activation runs.
void showOwnWindow(QWidget* window);

// A menu item and the factory of the child window it opens. The factory
// returns nullptr when the window could not be made (after telling the user).
struct ChildEntry {
    QAction* action = nullptr;
    std::function<QWidget*()> create;
};

// Wires a main window's menu: each entry's action opens its window with
// showSingleChild.
void wireChildWindows(QMdiArea* area, const std::vector<ChildEntry>& entries);

// The window list of a main window's menu: whenever the menu opens, the
// area's child windows are listed after its last item (behind a separator),
// each bringing its window to the front.
void addWindowList(QMenu* menu, QMdiArea* area);

// The window's frame: its MDI subwindow, or the window itself.
QWidget* outerFrame(QWidget* window);

// Runs `activated` whenever the child window becomes the workspace's active
// window again (its frame, once shown in a workspace). For a window that
// looks at its state each time the user comes back to it.
void whenActivatedAgain(QWidget* window, std::function<void()> activated);

// Whether any window other than `mainWindow` is loaded, shown or hidden:
// a subwindow of one of its MDI areas or another window of the program.
bool otherWindowsLoaded(const QWidget& mainWindow);

}  // namespace ui
