#pragma once

#include <QFont>

namespace ui {

// The faces the window designs name. Each keeps the design's family name, so
// that the font substitutions (print::registerFontSubstitutions) map it to an
// installed face with the same metrics.
enum class DesignFace {
    SansSerif,  // "MS Sans Serif": the windows' own font
    Arial,
    Courier,  // fixed pitch: padded list lines keep their columns
};

// A window's design font: the face at the design's size in points (8.25,
// 9.75, 13.5, ...).
QFont designFont(DesignFace face, double points, bool bold = false);

}  // namespace ui
