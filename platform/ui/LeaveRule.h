#pragma once

class QEvent;
class QObject;

namespace ui {

// Whether the event is the user leaving a box, so that the box checks its
// entry: Tab, Shift+Tab, a click elsewhere or a mnemonic shortcut. Focus that
// the program moves (a check putting the focus back), focus that goes to
// another window (a message box) or a menu, and a box hidden with its window
// (closing) are not leaving.
bool userLeftBox(const QObject* box, const QEvent* event);

}  // namespace ui
