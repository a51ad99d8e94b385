/*
 * Logs each drawing and document event of a test surface as a Recorded entry instead of painting
 * it. Each entry takes a snapshot, through entry, of the document count, page, Cls count, font and
 * draw width, then adds the event's own fields. Page areas come from the sheet layout for a
 * printer, and from the preview size, turned for landscape, for a preview. clearLog empties the
 * log and starts the Cls count again at 1, but keeps the document count.
 */
#include "platform/print/RecordingSurface.h"

#include "platform/print/MeasuringSurface.h"
#include "platform/print/PageItem.h"

namespace print {

// The role also sets the starting font; the constructors below set the role first, then replace
// the sheets or the preview size.
RecordingSurface::RecordingSurface(Role role)
    : PageSurface(role == Role::Printer ? QStringLiteral("MS San Serif") : kWindowFontName,
                  role == Role::Printer ? 10 : kWindowFontSize),
      m_role(role),
      m_sheets(letterPageLayout()),
      m_previewSize(kPreviewSize) {}

RecordingSurface::RecordingSurface(const QPageLayout& sheets) : RecordingSurface(Role::Printer) {
    m_sheets = SheetAreas(sheets);
}

RecordingSurface::RecordingSurface(QSizeF previewSize) : RecordingSurface(Role::Preview) {
    m_previewSize = previewSize;
}

QSizeF RecordingSurface::pageArea(int orientation) const {
    if (m_role == Role::Printer) return m_sheets.of(orientation);
    // Landscape swaps width and height: 11880 by 8595 becomes 8595 by 11880.
    return orientation == kLandscape ? m_previewSize.transposed() : m_previewSize;
}

Recorded RecordingSurface::entry(Recorded::Kind kind) const {
    Recorded r;
    r.kind = kind;
    r.document = m_documents;
    r.page = page();
    r.drawing = m_drawing;
    r.fontName = fontName();
    r.fontSize = fontSize();
    r.bold = fontBold();
    r.underline = fontUnderline();
    r.transparent = fontTransparent();
    r.drawWidth = drawWidth();
    return r;
}

void RecordingSurface::draw(const PageItem& item) {
    // Vertical positions and heights are divided by this factor to log them in the surface's
    // units; horizontal ones are kept. With a factor of 2, an item at y 1000 is logged at 500.
    const double f = verticalFactor();
    // Starts as Text; the switch changes the kind for shapes.
    Recorded r = entry(Recorded::Kind::Text);
    r.at = QPointF(item.from.x(), item.from.y() / f);
    switch (item.kind) {
        case PageItem::Kind::Text:
            r.text = item.text;
            r.width = item.width;
            r.height = item.height / f;
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Box:
        case PageItem::Kind::FilledBox:
            r.kind = item.kind == PageItem::Kind::Line  ? Recorded::Kind::Line
                     : item.kind == PageItem::Kind::Box ? Recorded::Kind::Box
                                                        : Recorded::Kind::FilledBox;
            r.to = QPointF(item.to.x(), item.to.y() / f);
            break;
        case PageItem::Kind::Ellipse:
            r.kind = Recorded::Kind::Ellipse;
            // An ellipse keeps its radii in to, so they are logged unscaled, in twips.
            r.width = item.to.x();
            r.height = item.to.y();
            break;
    }
    m_log.push_back(r);
}

void RecordingSurface::documentStarted() {
    // Counted before the entry is made, so the StartDoc entry carries the new document's number;
    // the first is 1.
    ++m_documents;
    m_log.push_back(entry(Recorded::Kind::StartDoc));
}

void RecordingSurface::pageStarted(bool automatic) {
    Recorded r = entry(Recorded::Kind::NewPage);
    r.automatic = automatic;
    m_log.push_back(r);
}

void RecordingSurface::documentEnded() { m_log.push_back(entry(Recorded::Kind::EndDoc)); }

void RecordingSurface::documentKilled() { m_log.push_back(entry(Recorded::Kind::KillDoc)); }

void RecordingSurface::cleared() {
    // Counted first, so the Cls entry carries the drawing it starts.
    ++m_drawing;
    m_log.push_back(entry(Recorded::Kind::Cls));
}

void RecordingSurface::orientationChanged() {
    Recorded r = entry(Recorded::Kind::Orientation);
    r.value = orientation();
    m_log.push_back(r);
}

void RecordingSurface::scaleChanged() {
    Recorded r = entry(Recorded::Kind::ScaleHeight);
    r.value = scaleHeightReduction();
    r.height = scaleHeight();
    m_log.push_back(r);
}

std::vector<Recorded> RecordingSurface::entries(Recorded::Kind kind) const {
    std::vector<Recorded> found;
    for (const Recorded& r : m_log)
        if (r.kind == kind) found.push_back(r);
    return found;
}

QStringList RecordingSurface::texts() const {
    QStringList found;
    for (const Recorded& r : m_log)
        if (r.kind == Recorded::Kind::Text) found << r.text;
    return found;
}

void RecordingSurface::clearLog() {
    m_log.clear();
    // Back to 1, as on a new surface; the document count is kept, so later entries go on numbering
    // documents from the first.
    m_drawing = 1;
}

}  // namespace print
