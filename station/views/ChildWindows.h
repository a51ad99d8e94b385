#pragma once

#include <functional>

#include <QString>

class Chooser;
class GridWindow;
class MainForm;
class QAbstractButton;
class QAction;
class QObject;
class QWidget;

// What the station's child windows share: their place in the main window,
// the punch window they hand back to, and the main window's size rule.
namespace views {

// Shows `window` as a child window of the main window at its design size
// (twips, frame and caption included); `trigger` stays disabled until the
// window is unloaded.
void showChildWindow(MainForm& main, QAction* trigger, QWidget* window, int widthTwips,
                     int heightTwips);
void showChildWindow(MainForm& main, QAbstractButton* trigger, QWidget* window, int widthTwips,
                     int heightTwips);

// Sets the punch window (when loaded) maximised.
void maximisePunchWindow(MainForm& main);

// The views keep their controls in place only while the main window is at
// least 8385 by 6300 twips and the view is not minimised.
bool resizeAllowed(const MainForm& main, const QWidget& frame);

// The window's frame: its MDI subwindow, or the window itself.
QWidget* outerFrame(QWidget* window);

// Runs database work of a view; a failure is reported with the engine's
// description and gives false.
bool guarded(const std::function<void()>& work);

// Loads a grid window, shows it for `trigger` at its design size and runs
// its Activate. A failed load discards the window and enables the trigger.
void openGridWindow(MainForm& main, QAbstractButton* trigger, GridWindow* window);

// The way from a history button through its chooser: disables the button,
// loads the chooser (`load` may be empty) and shows it modally; for the
// entry double-clicked opens the grid window that `make` builds. Without a
// choice the button is enabled again at once.
void openThroughChooser(MainForm& main, QAbstractButton* trigger, Chooser& chooser,
                        const std::function<void()>& load,
                        const std::function<GridWindow*(const QString& choice)>& make);

}  // namespace views
