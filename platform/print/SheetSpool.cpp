/*
 * Keeps each complete sheet as one compressed block in a temporary file and gives the sheets back
 * in order. add() serialises a sheet's items into a byte array, packs it with qCompress and
 * appends it to the file through m_stream. A text item stores an index into m_fonts in place of
 * its font, ascent and height, so each distinct combination is held once, in memory. forEach()
 * flushes, rewinds and reads m_sheets blocks back, restoring each text's font fields from that
 * table. Every stream or file error goes through failed(), which throws PrintError.
 */
#include "platform/print/SheetSpool.h"

#include <algorithm>
#include <utility>

#include <QByteArray>

#include "platform/print/PrintError.h"

namespace print {

namespace {

// A sheet's items are packed: the task history's 200 a sheet take 8.9 KB as
// they stand and 2.8 KB packed, and the temporary folder may be held in
// memory.
constexpr int kPacking = 1;

}  // namespace

// The stream writes from the file's current position, so every later add() appends its block after
// the one before.
SheetSpool::SheetSpool() {
    if (!m_file.open()) failed();
    m_stream.setDevice(&m_file);
}

// The message carries the temporary file's own error text; callers rely on this never returning.
void SheetSpool::failed() const {
    throw PrintError(QStringLiteral("The document could not be held for the printer: %1")
                         .arg(m_file.errorString()));
}

// Linear search of the kept fonts: a text whose font, ascent and height all equal a kept entry
// gets that entry's position, otherwise a new entry is appended. For example, two texts in the
// same font but of different heights get indices 0 and 1.
quint16 SheetSpool::fontIndex(const PageItem& text) {
    const auto found = std::find_if(m_fonts.cbegin(), m_fonts.cend(), [&](const Font& kept) {
        return kept.ascent == text.ascent && kept.height == text.height && kept.font == text.font;
    });
    if (found != m_fonts.cend()) return static_cast<quint16>(found - m_fonts.cbegin());
    m_fonts.append({text.font, text.ascent, text.height});
    return static_cast<quint16>(m_fonts.size() - 1);
}

// Per item: the kind as one byte and the start point; then, for a text, its string, font index,
// width and opaque flag, and for anything else its end point and drawing width as a 32-bit
// integer. forEach() reads the fields in exactly this order, so the two must change together.
void SheetSpool::add(const QList<PageItem>& sheet) {
    QByteArray items;
    QDataStream out(&items, QIODevice::WriteOnly);
    out << static_cast<qint32>(sheet.size());
    for (const PageItem& item : sheet) {
        out << static_cast<qint8>(item.kind) << item.from;
        if (item.kind == PageItem::Kind::Text)
            out << item.text << fontIndex(item) << item.width << item.opaque;
        else
            out << item.to << static_cast<qint32>(item.drawWidth);
    }
    // Each packed sheet goes out as one length-prefixed QByteArray, so forEach() reads it back as
    // a single block.
    m_stream << qCompress(items, kPacking);
    if (m_stream.status() != QDataStream::Ok) failed();
    // Counted only after the write succeeded; forEach() reads exactly this many blocks.
    ++m_sheets;
}

// The flush comes before the seek so that buffered sheets are in the file when it is read. One
// list is reused for every sheet, so only one sheet's items are held at a time and take must copy
// whatever it keeps.
void SheetSpool::forEach(const std::function<void(const QList<PageItem>&)>& take) {
    if (!m_file.flush() || !m_file.seek(0)) failed();
    QDataStream packed(&m_file);
    QList<PageItem> sheet;
    for (int i = 0; i < m_sheets; ++i) {
        QByteArray items;
        packed >> items;
        items = qUncompress(items);
        QDataStream in(items);
        qint32 count = 0;
        in >> count;
        sheet.clear();
        sheet.reserve(count);
        // Reading stops as soon as the inner stream fails, so a short or damaged block ends the
        // loop and is reported by the status check after it.
        for (qint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
            PageItem item;
            qint8 kind = 0;
            in >> kind >> item.from;
            item.kind = static_cast<PageItem::Kind>(kind);
            if (item.kind == PageItem::Kind::Text) {
                quint16 font = 0;
                in >> item.text >> font >> item.width >> item.opaque;
                // An index past the font table cannot have come from add(), so it is treated as a
                // damaged file.
                if (font >= m_fonts.size()) failed();
                const Font& kept = m_fonts.at(font);
                item.font = kept.font;
                item.ascent = kept.ascent;
                item.height = kept.height;
            } else {
                qint32 width = 1;
                in >> item.to >> width;
                item.drawWidth = width;
            }
            sheet.append(std::move(item));
        }
        // Both the file stream and the unpacked block are checked before the sheet is handed on,
        // so take never receives a partial sheet.
        if (packed.status() != QDataStream::Ok || in.status() != QDataStream::Ok) failed();
        take(sheet);
    }
}

}  // namespace print
