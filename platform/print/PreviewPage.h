#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "platform/print/PageItem.h"

class QPainter;

namespace print {

// One drawn preview page kept as a display list: the window repaints and
// zooms it without drawing the page again. Cheap to copy.
class PreviewPage {
public:
    PreviewPage() = default;
    PreviewPage(QSizeF size, QList<PageItem> items, QString title = {})
        : m_size(size), m_items(std::move(items)), m_title(std::move(title)) {}

    // The page area in twips.
    QSizeF size() const { return m_size; }
    const QList<PageItem>& items() const { return m_items; }
    // The title the report's page header gave the page; empty without one.
    const QString& title() const { return m_title; }

    // The page's size on the screen: 15 twips a pixel at zoom 1 (100 %).
    QSize pixelSize(double zoom = 1.0) const;
    // Paints the page, white, with its top left corner at the painter's
    // origin; nothing goes beyond its edges.
    void paint(QPainter& painter, double zoom = 1.0) const;
    QImage render(double zoom = 1.0) const;

private:
    QSizeF m_size;
    QList<PageItem> m_items;
    QString m_title;
};

}  // namespace print
