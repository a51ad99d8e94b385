#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "platform/print/PageSurface.h"

namespace supervisor {

class ReportPass;
class ReportSurface;

// A place in a document's preview: a line of an item of one of its parts.
// The place after an item's last line is the next item's first.
struct PagePlace {
    int part = 0;
    qsizetype item = 0;
    qsizetype line = 0;
    auto operator<=>(const PagePlace&) const = default;
};

// The entry of a page that ends before `place`, the next page starting
// there: the place in its part's section of the page entries (Part1 for
// part 0, ...; PageEntry.h), its item and line packed into the index. Up to
// four parts, and items and lines below 8192 each (more than 150 preview
// pages hold); beyond them std::out_of_range.
qint32 placeEntry(const PagePlace& place);
// The place such an entry names; none for an entry of another section.
std::optional<PagePlace> placeOf(qint32 entry);

// The entry of a page that ends a part of a document that is no list of
// rows (a header, a table): the row 1, above 0 so that the page buttons
// count the page.
inline constexpr qint32 kWholePage = 1;

// Lines the pager keeps together on a page where they fit, or runs on from
// the one that does not: an item of a part, or the part a page closes with.
// Line k draws itself with the gap before it; drawing the lines one after
// another draws the whole.
struct PagerLines {
    qsizetype count = 0;
    std::function<void(print::PageSurface&, qsizetype line)> draw;

    void drawAll(print::PageSurface& surface) const;
};
// Lines from drawings, a drawing a line.
PagerLines pagerLines(std::vector<std::function<void(print::PageSurface&)>> lines);

// One part of a document's preview: a header, a table, the write-in blocks,
// the rows of a report. Every part starts on a page of its own.
struct PagerPart {
    qsizetype items = 0;
    // The lines of an item, on a page whose first unit stands at `pageFirst`.
    std::function<PagerLines(const PagePlace& pageFirst, qsizetype item)> item;
    // What every page of the part shows under the page's head before its
    // items (a table's column heads, a group head carried over); none.
    std::function<void(print::PageSurface&, const PagePlace& pageFirst)> heads;
    // What every page of the part closes with, its items ending before
    // `pageEnd` (a page total, the sign-off block); none.
    std::function<PagerLines(const PagePlace& pageFirst, const PagePlace& pageEnd)> closing;
    // Whether a page that ends before an item stores the item's row position
    // (pageEndsBefore), as a report's rows have it; else the
    // part's place (placeEntry). A page that ends inside an item always
    // stores the place.
    bool rowPositions = false;
    // The entry of the page that ends the part: the document's own
    // (kWholePage, or the number of rows).
    qint32 endEntry = kWholePage;
    // Called by the pass after laying out each item (its progress).
    std::function<void()> laidOut;
};

// The one layout of every document's preview pages. The pass lays the
// pages out with layOut on its preview, and the page drawer draws page
// currentPage with drawPage from the entries layOut wrote, with the same
// parts, so a page shows what the layout put on it:
//
// - Every page starts with the page head, then its part's heads; every
//   part starts a page.
// - A page holds the items that, with the part it closes with, end above
//   its footer (PreviewRoom); it never breaks before its first line. The
//   closing part is drawn before the break, the next page's heads after it.
// - An item that does not fit stands whole on the next page when a page can
//   hold it; one taller than a page runs on from the line that does not fit,
//   under the heads again.
// - A closing part too tall to share a new page with the line before it
//   runs on from its line that does not fit over pages of its own, under
//   the heads again; the items before it then fill their page up to its
//   first line, which starts it there.
//
// On paper no page breaks: the passes draw paper as they always have.
class PreviewPager {
public:
    // What every page starts with (the title, the page header), given where
    // its first item stands.
    using Head = std::function<void(print::PageSurface&, const PagePlace& pageFirst)>;

    PreviewPager(Head pageHead, std::vector<PagerPart> parts);

    // Lays the preview out on the pass's surface, from its first page on,
    // breaking the pages with pass.pageBreak; the last page is left for the
    // pass to finish with the entry this returns (the last part's end).
    qint32 layOut(ReportPass& pass) const;
    // Draws page currentPage from its entries, without the footer.
    void drawPage(ReportSurface& surface) const;

private:
    Head m_head;
    std::vector<PagerPart> m_parts;
};

}  // namespace supervisor
