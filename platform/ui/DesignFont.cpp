/*
 * Builds a QFont from a design face, a point size and a weight; only the family depends on the
 * face.
 */
#include "platform/ui/DesignFont.h"

namespace ui {

QFont designFont(DesignFace face, double points, bool bold) {
    QFont font;
    switch (face) {
        case DesignFace::SansSerif:
            font.setFamily(QStringLiteral("MS Sans Serif"));
            break;
        case DesignFace::Arial:
            font.setFamily(QStringLiteral("Arial"));
            break;
        case DesignFace::Courier:
            font.setFamily(QStringLiteral("Courier"));
            // The style hint lets Qt fall back to a fixed-pitch face when the family is missing.
            font.setStyleHint(QFont::TypeWriter);
            break;
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace ui
