#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/print/PageSurface.h"
#include "supervisor/reporting/PageEntry.h"

namespace supervisor {

class PageTable;

// What a report draws on: a page surface (the printer, a PDF file, or a
// preview page) and, on a preview, the page table and currentPage of the
// preview being laid out or shown. It converts to the page surface, so the
// shared procedures and the report's own drawing take it as one.
class ReportSurface {
public:
    // Units the preview's footer, and the page tests that match it, stand
    // higher than on paper: the page buttons take the foot of the window.
    static constexpr double kPreviewFooterLift = 500;

    // A printer has no page table; a preview without one shows page 0.
    explicit ReportSurface(print::PageSurface& surface, const PageTable* pages = nullptr)
        : m_surface(surface), m_pages(pages) {}

    print::PageSurface& surface() const { return m_surface; }
    operator print::PageSurface&() const { return m_surface; }
    print::PageSurface* operator->() const { return &m_surface; }

    bool isPrinter() const { return m_surface.isPrinter(); }

    // The preview page being laid out or shown (0 on the printer) and the
    // entries of its page table (0 on the printer).
    int currentPage() const;
    qint32 pageStarts(int index) const;

    // The rows page currentPage holds where its entries are row positions
    // (pageEndsBefore, pageEndsWith): from entry currentPage - 1 up to, not
    // including, entry currentPage, within the `count` rows the drawer reads
    // now (which may be fewer than at the layout). Empty on the printer.
    struct Rows {
        qsizetype from = 0;
        qsizetype to = 0;
    };
    Rows pageRows(qsizetype count) const;

    // The page-break tests. A fraction of the page: CurrentY past
    // factor x (ScaleHeight - TextHeight("P")).
    bool pastFraction(double factor) const;
    // Room for k more text lines: CurrentY past ScaleHeight - k x
    // TextHeight("P"), and on the preview kPreviewFooterLift higher still
    // where the report asks for it.
    bool pastLines(double lines, bool liftOnPreview = true) const;

    // A page drawer that finds nothing to draw (its rows gone since the
    // layout) stops with its message: the preview window shows it once and
    // leaves the page empty, without header or footer.
    struct NothingToDraw {
        QString message;
    };
    [[noreturn]] void nothingToDraw(const QString& message) const { throw NothingToDraw{message}; }

private:
    print::PageSurface& m_surface;
    const PageTable* m_pages;
};

// The page entries of a report whose entries are positions in the rows it
// reads (a vector it builds, or its record set), as its pass writes them:
// the rows section of the page entries (PageEntry.h); its drawer reads its
// page's rows back with ReportSurface::pageRows. A document whose pages hold
// parts, or rows that run on over pages, lays its preview out with the
// PreviewPager, which writes and reads its entries.
//
// The entry of a page that ends before row `row`, the next page starting with
// it; the last entry of a report of n rows is pageEndsBefore(n).
inline qint32 pageEndsBefore(qsizetype row) { return pageEntry(PageSection::Rows, row); }
// The entry of a preview page that ends with row `row`: the layout broke the
// page before that row, yet the preview shows it last on the page, and the
// next page starts after it.
inline qint32 pageEndsWith(qsizetype row) { return pageEndsBefore(row + 1); }
// The entries of a report that is only printed: no preview reads them (the
// row 0).
inline constexpr qint32 kPrintedOnly = 0;

}  // namespace supervisor
