#pragma once

#include <QMargins>

class QWidget;

namespace ui {

// Keeps `child` covering its parent, less the margins (pixels), whenever the
// parent is resized.
void fillParent(QWidget* child, const QMargins& margins = {});

}  // namespace ui
