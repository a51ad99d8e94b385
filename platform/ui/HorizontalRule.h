#pragma once

class QFrame;
class QWidget;

namespace ui {

// A thin sunken line across a window, as the designs draw between parts of
// a window (a line control, or a frame of no height).
QFrame* horizontalRule(QWidget* parent, const char* name);

}  // namespace ui
