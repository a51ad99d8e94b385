#include "tests/support/reports/ReportTexts.h"

namespace support {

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

double rightEdge(const print::PageItem& text) { return text.from.x() + text.width; }
double rightEdge(const print::Recorded& text) { return text.at.x() + text.width; }

}  // namespace support
