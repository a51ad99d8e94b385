/*
 * Answers a report's page questions from its surface and, on a preview, its page table: the page
 * being laid out, where each page's entries start, which rows the current page holds, and whether
 * CurrentY has passed a break point. On the printer, or on a preview without a table, the page and
 * every entry are 0 and the rows are empty.
 */
#include "supervisor/reporting/ReportSurface.h"

#include <algorithm>

#include "supervisor/reporting/PageTable.h"

namespace supervisor {

int ReportSurface::currentPage() const {
    return isPrinter() || !m_pages ? 0 : m_pages->currentPage();
}

qint32 ReportSurface::pageStarts(int index) const {
    return isPrinter() || !m_pages ? 0 : m_pages->entry(index);
}

ReportSurface::Rows ReportSurface::pageRows(qsizetype count) const {
    const int page = currentPage();
    // Page 0 (the printer, or no table) has no previous entry to start from, so no rows are read.
    if (page < 1) return {};
    // An entry of another section (none such is written here) ends the rows.
    const auto within = [count](qint32 entry) {
        const PageEntry row = pageEntryOf(entry);
        // Row positions are clamped to 0..count, so rows removed since the layout only shorten the
        // range: with entries 40 and 60 and count 50, the page holds rows 40 to 50.
        return row.section == PageSection::Rows ? std::clamp<qsizetype>(row.index, 0, count)
                                                : count;
    };
    return {within(pageStarts(page - 1)), within(pageStarts(page))};
}

bool ReportSurface::pastFraction(double factor) const {
    return m_surface.currentY() > factor * (m_surface.scaleHeight() - m_surface.textHeight("P"));
}

bool ReportSurface::pastLines(double lines, bool liftOnPreview) const {
    const double lift = liftOnPreview && !isPrinter() ? kPreviewFooterLift : 0;
    return m_surface.currentY() >
           m_surface.scaleHeight() - lift - lines * m_surface.textHeight("P");
}

}  // namespace supervisor
