/*
 * Collects drawn items into the current sheet and, when a page starts or the document ends, passes
 * that sheet on: straight to the writer, or into a SheetSpool when the device holds sheets until
 * EndDoc. documentStarted() fixes the layout and page areas for the whole document, and writer()
 * opens the device from that layout only when the first sheet reaches it.
 */
#include "platform/print/SheetSurface.h"

#include <utility>

#include <QScopeGuard>

#include "platform/print/SheetSpool.h"

namespace print {

SheetSurface::SheetSurface() : PageSurface(QStringLiteral("MS San Serif"), 10) {}

SheetSurface::~SheetSurface() = default;

QSizeF SheetSurface::pageArea(int orientation) const {
    if (m_documentAreas) return m_documentAreas->of(orientation);
    return sheetPageArea(sheetLayout(), orientation);
}

void SheetSurface::draw(const PageItem& item) { m_sheet.append(item); }

void SheetSurface::documentStarted() {
    m_layout = sheetLayout();
    m_documentAreas.emplace(m_layout);
    m_layout.setOrientation(layoutOrientation(documentOrientation()));
    if (holdsSheets()) m_held = std::make_unique<SheetSpool>();
}

void SheetSurface::pageStarted(bool) { sheetComplete(); }

void SheetSurface::documentEnded() {
    // The guard runs dropDocument() even when take() or finish() throws, so a failed document
    // leaves no writer, spool or page areas behind.
    const auto dropped = qScopeGuard([this] { dropDocument(); });
    sheetComplete();
    if (m_held) {
        const int sheets = m_held->sheets();
        int taken = 0;
        m_held->forEach([&](const QList<PageItem>& sheet) {
            writer().take(sheet);
            if (m_sheetsTaken) m_sheetsTaken(++taken, sheets);
        });
    }
    writer().finish();
}

void SheetSurface::documentKilled() { dropDocument(); }

void SheetSurface::sheetComplete() {
    const QList<PageItem> sheet = std::exchange(m_sheet, {});
    if (m_held)
        m_held->add(sheet);
    else
        writer().take(sheet);
}

SheetSurface::SheetWriter& SheetSurface::writer() {
    if (!m_writer) m_writer = openWriter(m_layout);
    return *m_writer;
}

void SheetSurface::dropDocument() {
    // The writer first: unfinished, it cancels the document on the device.
    m_writer.reset();
    m_held.reset();
    m_sheet.clear();
    m_documentAreas.reset();
}

}  // namespace print
