#pragma once

class QAbstractButton;
class QAction;
class QMdiArea;
class QWidget;

namespace ui {

// Shows a child window that exists at most once: the trigger (menu item or
// button) that opened it is disabled before the window is shown and enabled
// again when the window is unloaded. The window is deleted when it closes.
// With an area the window becomes one of its subwindows; without, it is shown
// as a window of its own.
void showSingleChild(QMdiArea* area, QAction* trigger, QWidget* window);
void showSingleChild(QMdiArea* area, QAbstractButton* trigger, QWidget* window);

// Whether any window other than `mainWindow` is loaded, shown or hidden:
// a subwindow of one of its MDI areas or another window of the program.
bool otherWindowsLoaded(const QWidget& mainWindow);

}  // namespace ui
