/*
 * Reads back the text a report drew, from a preview page or a recording log; a drawing or page of
 * 0 means all of them. joinedLines groups texts by their top into lines joined by "|". footerStart
 * finds the last full-width horizontal line, which is taken as the footer rule.
 */
#include "tests/support/reports/ReportTexts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace support {

namespace {

// A text in the order drawn, with its top and whether it lies in the area
// asked about.
struct PlacedText {
    // The y of the text's top: the item's `from` on a page, the entry's `at` in a log.
    double top;
    QString text;
    // Defaults to true, so texts from a log always count as within.
    bool within = true;
};

// The texts a line each: a text within a unit of a line's height (placed back
// on it, give or take a rounding error) joins that line.
std::vector<PageLine> joinedLines(const std::vector<PlacedText>& texts) {
    struct Line {
        double top;
        QStringList texts;
        bool within;
    };
    std::vector<Line> lines;
    for (const PlacedText& text : texts) {
        // A text joins the first line whose first text's top is less than 1 unit away: tops 100.0
        // and 100.6 share a line, while 101.2 starts a new one.
        const auto line = std::find_if(lines.begin(), lines.end(), [&text](const Line& l) {
            return std::abs(l.top - text.top) < 1;
        });
        if (line == lines.end()) {
            lines.push_back({text.top, {text.text}, text.within});
        } else {
            line->texts << text.text;
            // A line is within only while every text on it is.
            line->within = line->within && text.within;
        }
    }
    // Lines are made in the order drawn, then sorted by top; the stable sort keeps that order for
    // equal tops.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.top < b.top; });
    std::vector<PageLine> joined;
    for (const Line& line : lines) joined.push_back({line.texts.join('|'), line.within});
    return joined;
}

QStringList textsOf(const std::vector<PageLine>& lines) {
    QStringList texts;
    for (const PageLine& line : lines) texts << line.text;
    return texts;
}

}  // namespace

QStringList pageTexts(const print::PreviewPage& page) {
    QStringList texts;
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Text) texts << item.text;
    return texts;
}

QStringList recordedTexts(const std::vector<print::Recorded>& log, int drawing) {
    QStringList texts;
    // A drawing of 0 selects entries of every drawing.
    for (const print::Recorded& entry : log)
        if (entry.kind == print::Recorded::Kind::Text && (drawing == 0 || entry.drawing == drawing))
            texts << entry.text;
    return texts;
}

const print::PageItem* findText(const print::PreviewPage& page, const QString& text) {
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

const print::Recorded* findText(const std::vector<print::Recorded>& log, const QString& text,
                                int drawing, int page) {
    for (const print::Recorded& entry : log)
        if (entry.kind == print::Recorded::Kind::Text && entry.text == text &&
            (drawing == 0 || entry.drawing == drawing) && (page == 0 || entry.page == page))
            return &entry;
    return nullptr;
}

// The null area marks every line as within; only the texts are kept.
QStringList textLines(const print::PreviewPage& page) { return textsOf(pageLines(page, QRectF())); }

QStringList textLines(const std::vector<print::Recorded>& log, int drawing, int page) {
    std::vector<PlacedText> texts;
    for (const print::Recorded& entry : log)
        if (entry.kind == print::Recorded::Kind::Text &&
            (drawing == 0 || entry.drawing == drawing) && (page == 0 || entry.page == page))
            texts.push_back({entry.at.y(), entry.text});
    return textsOf(joinedLines(texts));
}

std::vector<PageLine> pageLines(const print::PreviewPage& page, const QRectF& area) {
    std::vector<PlacedText> texts;
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Text)
            texts.push_back({item.from.y(), item.text,
                             area.isNull() ||
                                 within(QRectF(item.from, QSizeF(item.width, item.height)), area)});
    return joinedLines(texts);
}

bool within(const QRectF& box, const QRectF& area) {
    // Half a unit of slack on each edge: a box with left 99.6 still lies within an area whose left
    // is 100.
    constexpr double kHalfTwip = 0.5;
    return box.left() >= area.left() - kHalfTwip && box.right() <= area.right() + kHalfTwip &&
           box.top() >= area.top() - kHalfTwip && box.bottom() <= area.bottom() + kHalfTwip;
}

qsizetype footerStart(const print::PreviewPage& page) {
    const QList<print::PageItem>& items = page.items();
    const double width = page.size().width();
    qsizetype rule = items.size();
    // The loop does not stop at a match, so the last horizontal line running from x near 0 to near
    // the page width wins, each to within 0.5.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].kind == print::PageItem::Kind::Line &&
            std::abs(items[i].from.y() - items[i].to.y()) < 0.5 &&
            std::abs(items[i].from.x()) < 0.5 && std::abs(items[i].to.x() - width) < 0.5)
            rule = i;
    return rule;
}

double footerRule(const print::PreviewPage& page) {
    const qsizetype rule = footerStart(page);
    // With no rule, footerStart returns the item count, and the foot of the page is used instead.
    return rule < page.items().size() ? page.items()[rule].from.y() : page.size().height();
}

double rightEdge(const print::PageItem& text) { return text.from.x() + text.width; }
double rightEdge(const print::Recorded& text) { return text.at.x() + text.width; }

}  // namespace support
