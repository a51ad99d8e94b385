#include "platform/print/PageSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/print/FontSubstitutions.h"
#include "platform/print/PageItem.h"

namespace print {

namespace {

// Positions are doubles built from sums and scale factors; a position this
// close to a limit counts as on it.
constexpr double kEpsilon = 1e-6;

// The average character width that print columns are measured in, as
// Windows reports it for Arial: the weighted average of the lower-case
// letters and the blank (per thousand). The table value of Liberation Sans
// averages over all its glyphs and is a third wider, which would push the
// reports' columns off the page.
double columnWidthOf(const QFontMetricsF& fm) {
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                         56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    double sum = 166 * fm.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i) sum += kWeights[i] * fm.horizontalAdvance(QChar(u'a' + i));
    return sum / 1000;
}

}  // namespace

PageSurface::PageSurface(const QString& fontName, double fontSize)
    : m_fontName(fontName), m_fontSize(fontSize) {
    registerFontSubstitutions();
}

double PageSurface::scaleWidth() const { return pageArea(m_orientation).width(); }

double PageSurface::scaleHeight() const {
    return pageArea(m_orientation).height() / verticalFactor();
}

double PageSurface::verticalFactor() const {
    const double height = pageArea(m_orientation).height();
    // A reduction that leaves no height (a preview shrunk to nothing) is not
    // applied rather than turning the page upside down.
    if (m_reduction <= 0 || height - m_reduction < 1) return 1.0;
    return height / (height - m_reduction);
}

void PageSurface::reduceScaleHeight(double amount) {
    m_reduction = std::max(0.0, amount);
    scaleChanged();
}

void PageSurface::setFontName(const QString& name) {
    m_fontName = name;
    fontChanged();
}

void PageSurface::setFontSize(double points) {
    m_fontSize = points;
    fontChanged();
}

void PageSurface::setFontBold(bool bold) {
    m_bold = bold;
    fontChanged();
}

void PageSurface::setFontUnderline(bool underline) {
    m_underline = underline;
    fontChanged();
}

void PageSurface::fontChanged() {
    m_font.reset();
    m_metrics.reset();
    m_columnWidth = 0;
}

const QFontMetricsF& PageSurface::metrics() const {
    if (!m_metrics) {
        // Pixel sizes in twips, so that the painters, which all draw in
        // twips, lay a text out exactly as it was measured. No hinting and no
        // kerning: the widths are the font's own advances, as on paper.
        QFont font(m_fontName);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize * kTwipsPerPoint))));
        font.setBold(m_bold);
        font.setUnderline(m_underline);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        m_font = font;
        m_metrics.emplace(font);
        m_columnWidth = columnWidthOf(*m_metrics);
    }
    return *m_metrics;
}

double PageSurface::columnWidth() const {
    metrics();
    return m_columnWidth;
}

double PageSurface::textWidth(const QString& text) const {
    return metrics().horizontalAdvance(text);
}

double PageSurface::textHeight(const QString&) const {
    return metrics().lineSpacing() / verticalFactor();
}

void PageSurface::startDocumentIfNone() {
    if (m_document) return;
    m_document = true;
    m_documentOrientation = m_orientation;
    m_page = 1;
    documentStarted();
}

void PageSurface::print(const PrintList& items, LineEnd end) {
    for (const PrintItem& item : items) {
        if (item.isTab()) {
            const double x = (item.column() - 1) * columnWidth();
            if (m_x > x + kEpsilon) m_y += textHeight();
            m_x = x;
        } else {
            drawText(item.text());
        }
    }
    if (end == LineEnd::NewLine) {
        m_x = 0;
        m_y += textHeight();
    }
}

void PageSurface::drawText(const QString& text) {
    startDocumentIfNone();
    // Paper cannot be clipped at the foot the way a window is: the printer
    // goes on on a fresh sheet instead, so nothing is lost.
    if (isPrinter() && m_y > kEpsilon && m_y + textHeight() > scaleHeight() + kEpsilon) {
        ++m_page;
        m_y = 0;
        pageStarted(true);
    }
    const QFontMetricsF& fm = metrics();
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.from = QPointF(m_x, m_y * verticalFactor());
    item.text = text;
    item.font = *m_font;
    item.ascent = fm.ascent();
    item.width = fm.horizontalAdvance(text);
    item.height = fm.lineSpacing();
    item.opaque = !m_transparent;
    draw(item);
    m_x += item.width;
}

void PageSurface::line(QPointF from, QPointF to, Shape shape) { drawShape(from, to, shape); }

void PageSurface::lineRelative(QPointF startOffset, QPointF endOffset, Shape shape) {
    const QPointF from = QPointF(m_x, m_y) + startOffset;
    drawShape(from, from + endOffset, shape);
}

void PageSurface::drawShape(QPointF from, QPointF to, Shape shape) {
    startDocumentIfNone();
    const double f = verticalFactor();
    PageItem item;
    item.kind = shape == Shape::Line  ? PageItem::Kind::Line
                : shape == Shape::Box ? PageItem::Kind::Box
                                      : PageItem::Kind::FilledBox;
    item.from = QPointF(from.x(), from.y() * f);
    item.to = QPointF(to.x(), to.y() * f);
    item.drawWidth = m_drawWidth;
    draw(item);
    m_x = to.x();
    m_y = to.y();
}

void PageSurface::circle(QPointF centre, double radius, double aspect) {
    startDocumentIfNone();
    PageItem item;
    item.kind = PageItem::Kind::Ellipse;
    item.from = QPointF(centre.x(), centre.y() * verticalFactor());
    const double r = std::abs(radius);
    const double a = std::abs(aspect);
    item.to = a <= 1 ? QPointF(r, r * a) : QPointF(r / a, r);
    item.drawWidth = m_drawWidth;
    draw(item);
    m_x = centre.x();
    m_y = centre.y();
}

void PageSurface::newPage() {
    startDocumentIfNone();
    ++m_page;
    m_x = 0;
    m_y = 0;
    pageStarted(false);
}

void PageSurface::endDoc() {
    if (!m_document) return;
    // Closed before the device writes it, so that a failure leaves no
    // document open; the page number still reads as the last page meanwhile.
    m_document = false;
    const DocumentClosed closed(*this);
    documentEnded();
}

void PageSurface::killDoc() {
    if (!m_document) return;
    m_document = false;
    const DocumentClosed closed(*this);
    documentKilled();
}

PageSurface::DocumentClosed::~DocumentClosed() {
    m_surface.m_page = 0;
    m_surface.m_x = 0;
    m_surface.m_y = 0;
}

void PageSurface::cls() {
    m_x = 0;
    m_y = 0;
    cleared();
}

void PageSurface::setOrientation(int orientation) {
    m_orientation = orientation == kLandscape ? kLandscape : kPortrait;
    orientationChanged();
}

void PageSurface::copyStateFrom(const PageSurface& other) {
    m_fontName = other.m_fontName;
    m_fontSize = other.m_fontSize;
    m_bold = other.m_bold;
    m_underline = other.m_underline;
    m_transparent = other.m_transparent;
    m_drawWidth = other.m_drawWidth;
    m_orientation = other.m_orientation;
    m_reduction = other.m_reduction;
    m_x = other.m_x;
    m_y = other.m_y;
    fontChanged();
}

}  // namespace print
