#include "supervisor/reporting/ReportTable.h"

#include <algorithm>

#include <QScopeGuard>
#include <QSizeF>

#include "platform/print/MeasuringSurface.h"
#include "platform/ui/LineFit.h"

namespace supervisor {

namespace {

// What two measures of one position may differ by.
constexpr double kEdge = 0.01;
// The steps a table's type gets smaller by, in points.
constexpr double kTypeStep = 0.25;

// The texts of a line printed from one print column (0: from where the line
// stands), and their width.
struct Cell {
    int column = 0;
    double width = 0;
};
using Line = std::vector<Cell>;

Line cellsOf(const print::PageSurface& s, const print::PrintList& items) {
    Line cells(1);
    for (const print::PrintItem& item : items) {
        if (item.isTab())
            cells.push_back({item.column(), 0});
        else
            cells.back().width += s.textWidth(item.text());
    }
    return cells;
}

qsizetype blanksAtStart(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == QLatin1Char(' ')) ++n;
    return n;
}

qsizetype blanksAtEnd(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == QLatin1Char(' ')) ++n;
    return n;
}

void nextLine(print::PageSurface& s, double x) {
    s.setCurrentY(s.currentY() + s.textHeight());
    s.setCurrentX(x);
}

// Prints the text from the current position; what would pass `right` goes
// on at `start` on the lines below, each line ending after its last blank
// that fits, or inside a word that does not fit whole.
void printBroken(print::PageSurface& s, const QString& text, double start, double right) {
    const auto fits = [&](QStringView part) {
        return s.currentX() + s.textWidth(part.toString()) <= right + kEdge;
    };
    QStringView rest = text;
    for (qsizetype fitting = 0;;) {
        fitting = ui::fittingLength(rest, fits, fitting);
        if (fitting == rest.size() && (!rest.isEmpty() || fits(rest))) break;
        if (fitting == 0 && s.currentX() > start + kEdge) {
            nextLine(s, start);
            continue;
        }
        // A character wider than the whole room still has to go somewhere.
        const qsizetype taken =
            std::min(std::max<qsizetype>(ui::lengthAtBlank(rest, fitting), 1), rest.size());
        s.print({rest.first(taken).toString()}, print::LineEnd::GoOn);
        rest = rest.sliced(taken);
        if (rest.isEmpty()) return;
        nextLine(s, start);
    }
    s.print({rest.toString()}, print::LineEnd::GoOn);
}

// A surface in the font of `like` at `size` points, to measure in. One for
// every table, so that each font is measured once.
const print::PageSurface& probeIn(const print::PageSurface& like, double size) {
    static print::MeasuringSurface probe(QSizeF(12240, 15840));
    probe.copyStateFrom(like);
    probe.setFontSize(size);
    return probe;
}

}  // namespace

double textGap(const print::PageSurface& s) { return s.textWidth(QStringLiteral(" ")) / 2; }

double tableTypeSize(const print::PageSurface& like, double size,
                     const std::function<bool(const print::PageSurface&)>& fits) {
    for (double tried = size; tried > kSmallestType; tried -= kTypeStep)
        if (fits(probeIn(like, tried))) return tried;
    return std::min(size, kSmallestType);
}

TextInk textInk(const print::PageSurface& s, const QString& text) {
    // Underlined, a blank is drawn too.
    if (s.fontUnderline()) return {s.textWidth(text), 0, 0};
    return {s.textWidth(text), s.textWidth(text.left(blanksAtStart(text))),
            s.textWidth(text.right(blanksAtEnd(text)))};
}

bool keepApart(const std::vector<InkSpan>& line, double gap) {
    const InkSpan* before = nullptr;
    for (const InkSpan& span : line) {
        if (span.right <= span.left) continue;  // blanks only: no ink
        if (before && before->right + gap > span.left + kEdge) return false;
        before = &span;
    }
    return true;
}

ReportTable::ReportTable(const print::PageSurface& s, double size, int margin,
                         const std::vector<print::PrintList>& design)
    : m_margin(margin), m_typeSize(size) {
    const auto linesOn = [&design](const print::PageSurface& surface) {
        std::vector<Line> lines;
        lines.reserve(design.size());
        for (const print::PrintList& items : design) lines.push_back(cellsOf(surface, items));
        return lines;
    };
    const auto at = [this](int column, double factor) {
        return m_left + (column - m_margin) * m_column * factor;
    };
    // Whether a line of the design stands on one line at the factor, its
    // texts `gap` apart and within the margins.
    const auto standsApart = [&](const Line& line, double factor, double gap) {
        double x = 0;
        bool text = false;
        for (const Cell& cell : line) {
            if (cell.column > 0) {
                const double tab = at(cell.column, factor);
                if (x > tab + kEdge || (text && x + gap > tab + kEdge)) return false;
                x = tab;
            }
            x += cell.width;
            text = text || cell.width > 0;
            if (x > m_right + kEdge) return false;
        }
        return true;
    };
    const print::PageSurface& designed = probeIn(s, size);
    m_column = designed.columnX(2);
    m_left = designed.columnX(margin);
    m_right = s.scaleWidth() - m_left;
    const std::vector<Line> asDesigned = linesOn(designed);
    if (std::all_of(asDesigned.begin(), asDesigned.end(),
                    [&](const Line& line) { return standsApart(line, 1, 0); }))
        return;
    m_closer = true;
    // The largest factor that keeps each text of the design within the right
    // margin.
    const auto factorFor = [&](const std::vector<Line>& lines) {
        double factor = 1;
        for (const Line& line : lines)
            for (const Cell& cell : line)
                if (cell.column > m_margin && cell.width > 0)
                    factor = std::min(factor, (m_right - m_left - cell.width) /
                                                  ((cell.column - m_margin) * m_column));
        return std::max(factor, 0.0);
    };
    m_typeSize = tableTypeSize(s, size, [&](const print::PageSurface& probe) {
        const std::vector<Line> lines = linesOn(probe);
        const double factor = factorFor(lines);
        return std::all_of(lines.begin(), lines.end(), [&](const Line& line) {
            return standsApart(line, factor, textGap(probe));
        });
    });
    m_factor = factorFor(linesOn(probeIn(s, m_typeSize)));
}

double ReportTable::columnX(int column) const {
    return m_left + (column - m_margin) * m_column * m_factor;
}

void ReportTable::print(print::PageSurface& s, const print::PrintList& items,
                        print::LineEnd end) const {
    const double size = s.fontSize();
    const auto sizeBack = qScopeGuard([&] { s.setFontSize(size); });
    s.setFontSize(typeSize());
    if (!m_closer) {
        // Print's own columns, where the line keeps within the margin.
        double x = s.currentX();
        bool within = true;
        for (const Cell& cell : cellsOf(s, items)) {
            if (cell.column > 0) x = s.columnX(cell.column);
            x += cell.width;
            within = within && x <= m_right + kEdge;
        }
        if (within) {
            s.print(items, end);
            return;
        }
    }
    const double gap = m_closer ? textGap(s) : 0;
    double start = s.currentX();
    for (const print::PrintItem& item : items) {
        if (!item.isTab()) {
            printBroken(s, item.text(), start, m_right);
            continue;
        }
        start = columnX(item.column());
        const double x = s.currentX();
        if (x > start + kEdge || (x > kEdge && x + gap > start + kEdge))
            nextLine(s, start);
        else
            s.setCurrentX(start);
    }
    if (end == print::LineEnd::NewLine) s.print();
}

}  // namespace supervisor
