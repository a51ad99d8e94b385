#include "tests/support/reports/ReportTexts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace support {

namespace {

// Texts in the order drawn, each with its top, a line each: a text within a
// unit of a line's height (placed back on it, give or take a rounding error)
// joins that line.
QStringList joinedLines(const std::vector<std::pair<double, QString>>& texts) {
    std::vector<std::pair<double, QStringList>> lines;
    for (const auto& [y, text] : texts) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [y](const auto& l) { return std::abs(l.first - y) < 1; });
        if (line == lines.end())
            lines.push_back({y, {text}});
        else
            line->second << text;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList joined;
    for (const auto& line : lines) joined << line.second.join('|');
    return joined;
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

QStringList textLines(const print::PreviewPage& page) {
    std::vector<std::pair<double, QString>> texts;
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Text) texts.emplace_back(item.from.y(), item.text);
    return joinedLines(texts);
}

QStringList textLines(const std::vector<print::Recorded>& log, int drawing, int page) {
    std::vector<std::pair<double, QString>> texts;
    for (const print::Recorded& entry : log)
        if (entry.kind == print::Recorded::Kind::Text &&
            (drawing == 0 || entry.drawing == drawing) && (page == 0 || entry.page == page))
            texts.emplace_back(entry.at.y(), entry.text);
    return joinedLines(texts);
}

double footerRule(const print::PreviewPage& page) {
    const double width = page.size().width();
    double rule = page.size().height();
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Line &&
            std::abs(item.from.y() - item.to.y()) < 0.5 && std::abs(item.from.x()) < 0.5 &&
            std::abs(item.to.x() - width) < 0.5)
            rule = item.from.y();
    return rule;
}

double rightEdge(const print::PageItem& text) { return text.from.x() + text.width; }
double rightEdge(const print::Recorded& text) { return text.at.x() + text.width; }

}  // namespace support
