#include "platform/print/PageSurface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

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

// Pixel sizes in twips, so that the painters, which all draw in twips, lay a
// text out exactly as it was measured.
int pixelSizeOf(double points) {
    return std::max(1, static_cast<int>(std::lround(points * kTwipsPerPoint)));
}

QFont pageFont(const QString& name, int pixelSize, bool bold, bool underline) {
    // No hinting and no kerning: the widths are the font's own advances, as
    // on paper.
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Bounds on what is kept: a report uses a handful of font states, and the
// texts it repeats are found again long before this many others come by.
constexpr std::size_t kFontStatesKept = 16;
constexpr qsizetype kWidthsKept = 4096;

// The characters of figures: digits, signs and separators of amounts, dates
// and times.
constexpr std::u16string_view kFigureChars = u" 0123456789.,-+:/$%()";
constexpr std::size_t kNoFigure = kFigureChars.size();

}  // namespace

class PageSurface::FontState {
public:
    FontState(const QString& name, int pixelSize, bool bold, bool underline)
        : m_name(name),
          m_pixelSize(pixelSize),
          m_bold(bold),
          m_underline(underline),
          m_font(pageFont(name, pixelSize, bold, underline)),
          m_metrics(m_font) {
        m_ascent = m_metrics.ascent();
        m_lineSpacing = m_metrics.lineSpacing();
        m_columnWidth = columnWidthOf(m_metrics);
    }

    bool is(const QString& name, int pixelSize, bool bold, bool underline) const {
        return pixelSize == m_pixelSize && bold == m_bold && underline == m_underline &&
               name == m_name;
    }

    const QFont& font() const { return m_font; }
    double ascent() const { return m_ascent; }
    double lineSpacing() const { return m_lineSpacing; }
    double columnWidth() const { return m_columnWidth; }

    // The advance of a text: a figure's from its characters' advances, any
    // other text shaped the first time only.
    double width(const QString& text) const {
        if (const std::optional<double> figure = figureWidth(text)) return *figure;
        if (const auto found = m_widths.constFind(text); found != m_widths.cend()) return *found;
        if (m_widths.size() >= kWidthsKept) m_widths.clear();
        const double width = m_metrics.horizontalAdvance(text);
        m_widths.insert(text, width);
        return width;
    }

private:
    // Figures (amounts, hours, page numbers, dates) are most of what a report
    // measures and seldom the same twice, too many to keep. Where the font
    // sets their characters side by side unchanged, as it does without
    // kerning unless a substitution joins two of them, a figure's advance is
    // the sum of its characters' advances, exactly: the advances are whole
    // 64ths. Whether it does is tried once on every pair of them.
    std::optional<double> figureWidth(const QString& text) const {
        if (!m_figureAdvances) m_figureAdvances = figureAdvances();
        if (m_figureAdvances->empty()) return std::nullopt;
        double width = 0;
        for (const QChar c : text) {
            const std::size_t i = figureIndex(c);
            if (i == kNoFigure) return std::nullopt;
            width += (*m_figureAdvances)[i];
        }
        return width;
    }

    static std::size_t figureIndex(QChar c) {
        for (std::size_t i = 0; i < kFigureChars.size(); ++i)
            if (kFigureChars[i] == c.unicode()) return i;
        return kNoFigure;
    }

    // The advances of the figure characters, or none when a pair of them is
    // set otherwise than side by side.
    std::vector<double> figureAdvances() const {
        std::vector<double> advances;
        for (const char16_t c : kFigureChars)
            advances.push_back(m_metrics.horizontalAdvance(QString(QChar(c))));
        QString pairs;
        double sum = 0;
        for (std::size_t a = 0; a < kFigureChars.size(); ++a) {
            for (std::size_t b = 0; b < kFigureChars.size(); ++b) {
                pairs += QChar(kFigureChars[a]);
                pairs += QChar(kFigureChars[b]);
                sum += advances[a] + advances[b];
            }
        }
        if (m_metrics.horizontalAdvance(pairs) != sum) advances.clear();
        return advances;
    }

    QString m_name;
    int m_pixelSize;
    bool m_bold;
    bool m_underline;
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_ascent = 0;
    double m_lineSpacing = 0;
    double m_columnWidth = 0;
    mutable QHash<QString, double> m_widths;
    mutable std::optional<std::vector<double>> m_figureAdvances;
};

PageSurface::PageSurface(const QString& fontName, double fontSize)
    : m_fontName(fontName), m_fontSize(fontSize) {
    registerFontSubstitutions();
}

PageSurface::~PageSurface() = default;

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

void PageSurface::fontChanged() { m_fontState = nullptr; }

const PageSurface::FontState& PageSurface::fontState() const {
    if (m_fontState) return *m_fontState;
    const int pixelSize = pixelSizeOf(m_fontSize);
    for (const auto& state : m_fontStates) {
        if (state->is(m_fontName, pixelSize, m_bold, m_underline)) {
            m_fontState = state.get();
            return *m_fontState;
        }
    }
    if (m_fontStates.size() >= kFontStatesKept) m_fontStates.clear();
    m_fontStates.push_back(std::make_unique<FontState>(m_fontName, pixelSize, m_bold, m_underline));
    m_fontState = m_fontStates.back().get();
    return *m_fontState;
}

double PageSurface::textWidth(const QString& text) const { return fontState().width(text); }

double PageSurface::textHeight(const QString&) const {
    return fontState().lineSpacing() / verticalFactor();
}

void PageSurface::startDocumentIfNone() {
    if (m_document) return;
    m_document = true;
    m_documentOrientation = m_orientation;
    m_page = 1;
    closeOnFailure([this] { documentStarted(); });
}

void PageSurface::startPage(bool automatic) {
    ++m_page;
    m_y = 0;
    if (!automatic) m_x = 0;
    closeOnFailure([this, automatic] { pageStarted(automatic); });
}

void PageSurface::closeOnFailure(const std::function<void()>& deviceWork) {
    try {
        deviceWork();
    } catch (...) {
        // A device that failed has no document left to go on with.
        killDoc();
        throw;
    }
}

double PageSurface::columnX(int column) const {
    return (std::max(column, 1) - 1) * fontState().columnWidth();
}

void PageSurface::print(const PrintList& items, LineEnd end) {
    for (const PrintItem& item : items) {
        if (item.isTab()) {
            const double x = columnX(item.column());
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
    if (isPrinter() && m_y > kEpsilon && m_y + textHeight() > scaleHeight() + kEpsilon)
        startPage(true);
    const FontState& font = fontState();
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.from = QPointF(m_x, m_y * verticalFactor());
    item.text = text;
    item.font = font.font();
    item.ascent = font.ascent();
    item.width = font.width(text);
    item.height = font.lineSpacing();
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
    startPage(false);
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
