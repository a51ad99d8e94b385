#include "platform/print/SheetSpool.h"

#include <algorithm>
#include <utility>

#include "platform/print/PrintError.h"

namespace print {

SheetSpool::SheetSpool() {
    if (!m_file.open()) failed();
    m_stream.setDevice(&m_file);
}

void SheetSpool::failed() const {
    throw PrintError(QStringLiteral("The document could not be held for the printer: %1")
                         .arg(m_file.errorString()));
}

qint32 SheetSpool::fontIndex(const QFont& font) {
    const auto found = std::find(m_fonts.cbegin(), m_fonts.cend(), font);
    if (found != m_fonts.cend()) return static_cast<qint32>(found - m_fonts.cbegin());
    m_fonts.append(font);
    return static_cast<qint32>(m_fonts.size() - 1);
}

void SheetSpool::add(const QList<PageItem>& sheet) {
    m_stream << static_cast<qint32>(sheet.size());
    for (const PageItem& item : sheet) {
        m_stream << static_cast<qint8>(item.kind) << item.from << item.to;
        if (item.kind == PageItem::Kind::Text)
            m_stream << item.text << fontIndex(item.font) << item.ascent << item.width
                     << item.height << item.opaque;
        else
            m_stream << static_cast<qint32>(item.drawWidth);
    }
    if (m_stream.status() != QDataStream::Ok) failed();
    ++m_sheets;
}

void SheetSpool::forEach(const std::function<void(const QList<PageItem>&)>& take) {
    if (!m_file.flush() || !m_file.seek(0)) failed();
    QDataStream in(&m_file);
    QList<PageItem> sheet;
    for (int i = 0; i < m_sheets; ++i) {
        qint32 count = 0;
        in >> count;
        sheet.clear();
        sheet.reserve(count);
        for (qint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
            PageItem item;
            qint8 kind = 0;
            in >> kind >> item.from >> item.to;
            item.kind = static_cast<PageItem::Kind>(kind);
            if (item.kind == PageItem::Kind::Text) {
                qint32 font = 0;
                in >> item.text >> font >> item.ascent >> item.width >> item.height >> item.opaque;
                item.font = m_fonts.value(font);
            } else {
                qint32 width = 1;
                in >> width;
                item.drawWidth = width;
            }
            sheet.append(std::move(item));
        }
        if (in.status() != QDataStream::Ok) failed();
        take(sheet);
    }
}

}  // namespace print
