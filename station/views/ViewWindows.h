#pragma once

#include <functional>

#include <QString>

class QAbstractButton;
class QWidget;

namespace station {

class Chooser;
class GridWindow;
class StationHost;

// What the station views share beyond platform/ui's child windows.

// The views keep their controls in place only while the main window is at
// least 8385 by 6300 twips and the view is not minimised.
bool resizeAllowed(StationHost& host, const QWidget& frame);

// Loads a grid window and shows it as the child window of `trigger`. A failed
// load is reported, discards the window and enables the trigger again.
void openGridWindow(StationHost& host, QAbstractButton* trigger, GridWindow* window);

// The way from a history button through its chooser: disables the button,
// loads the chooser (`load` may be empty) and shows it modally; for the
// entry double-clicked opens the grid window that `make` builds. Without a
// choice the button is enabled again at once.
void openThroughChooser(StationHost& host, QAbstractButton* trigger, Chooser& chooser,
                        const std::function<void()>& load,
                        const std::function<GridWindow*(const QString& choice)>& make);

}  // namespace station
