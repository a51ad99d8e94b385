#pragma once

#include <functional>

namespace ui {

// The beep of a rejected keystroke. Counted, so that tests can observe it.
void beep();
int beepCount();
// Replaces the sound (nullptr: QApplication::beep). The count goes on.
void setBeepHandler(std::function<void()> handler);

}  // namespace ui
