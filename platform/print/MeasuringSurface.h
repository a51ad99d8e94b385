#pragma once

#include <QSizeF>
#include <QString>

#include "platform/print/PageSurface.h"

namespace print {

// The font a window surface starts with: the report window's own.
inline constexpr const char* kWindowFontName = "MS Sans Serif";
inline constexpr double kWindowFontSize = 8.25;

// A window-sized surface that draws nothing: reports lay their preview pages
// out on it to find the page breaks. It is no printer. Its page area is its
// size, turned for landscape.
class MeasuringSurface : public PageSurface {
public:
    explicit MeasuringSurface(QSizeF size, const QString& fontName = kWindowFontName,
                              double fontSize = kWindowFontSize);

    bool isPrinter() const override { return false; }

    // The size in twips (the preview's page); the scale reduction and
    // everything else stay.
    QSizeF size() const { return m_size; }
    void setSize(QSizeF size) { m_size = size; }

protected:
    QSizeF pageArea(int orientation) const override;

private:
    QSizeF m_size;
};

}  // namespace print
