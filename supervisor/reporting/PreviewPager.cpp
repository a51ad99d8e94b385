#include "supervisor/reporting/PreviewPager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/PreviewRoom.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportSurface.h"

namespace supervisor {

namespace {

// Lines an item may have, and items a part, in a place's index.
constexpr qint64 kPlaceLines = qint64(1) << 13;

constexpr PageSection kPartSections[] = {PageSection::Part1, PageSection::Part2, PageSection::Part3,
                                         PageSection::Part4};

using Drawing = PreviewRoom::Drawing;

}  // namespace

qint32 placeEntry(const PagePlace& place) {
    if (place.part < 0 || place.part >= static_cast<int>(std::size(kPartSections)) ||
        place.item < 0 || place.item >= kPlaceLines || place.line < 0 || place.line >= kPlaceLines)
        throw std::out_of_range("the place " + std::to_string(place.part) + ", " +
                                std::to_string(place.item) + ", " + std::to_string(place.line) +
                                " has no page entry");
    return pageEntry(kPartSections[place.part], place.item * kPlaceLines + place.line);
}

std::optional<PagePlace> placeOf(qint32 entry) {
    const PageEntry found = pageEntryOf(entry);
    for (std::size_t part = 0; part < std::size(kPartSections); ++part)
        if (found.section == kPartSections[part])
            return PagePlace{static_cast<int>(part), found.index / kPlaceLines,
                             found.index % kPlaceLines};
    return std::nullopt;
}

void PagerLines::drawAll(print::PageSurface& surface) const {
    for (qsizetype line = 0; line < count; ++line) draw(surface, line);
}

PagerLines pagerLines(std::vector<std::function<void(print::PageSurface&)>> lines) {
    const auto count = static_cast<qsizetype>(lines.size());
    return {count, [lines = std::move(lines)](print::PageSurface& s, qsizetype line) {
                lines[static_cast<std::size_t>(line)](s);
            }};
}

PreviewPager::PreviewPager(Head pageHead, std::vector<PagerPart> parts)
    : m_head(std::move(pageHead)), m_parts(std::move(parts)) {}

namespace {

// The pass's layout of the preview pages.
class Layout {
public:
    Layout(const PreviewPager::Head& head, const std::vector<PagerPart>& parts, ReportPass& pass)
        : m_head(head), m_parts(parts), m_pass(pass), m_room(pass.surface()) {}

    qint32 run() {
        for (int p = 0; p < static_cast<int>(m_parts.size()); ++p) {
            const PagePlace start{p, 0, 0};
            if (p > 0) endPage(m_parts[static_cast<std::size_t>(p - 1)].endEntry);
            beginPage(start);
            const PagerPart& part = m_parts[static_cast<std::size_t>(p)];
            for (qsizetype item = 0; item < part.items; ++item) {
                placeItem(part, {p, item, 0});
                if (part.laidOut) part.laidOut();
            }
            m_end = {p, part.items, 0};
        }
        close();
        return m_parts.empty() ? kWholePage : m_parts.back().endEntry;
    }

private:
    print::PageSurface& surface() { return m_pass.surface(); }
    const PagerPart& partOf(const PagePlace& place) const {
        return m_parts[static_cast<std::size_t>(place.part)];
    }

    void heads(print::PageSurface& s, const PagePlace& place) const {
        m_head(s, place);
        const PagerPart& part = partOf(place);
        if (part.heads) part.heads(s, place);
    }

    void beginPage(const PagePlace& first) {
        m_first = first;
        m_end = first;
        m_holds = false;
        heads(surface(), first);
    }

    PagerLines closing(const PagePlace& first, const PagePlace& end) const {
        const PagerPart& part = partOf(first);
        return part.closing ? part.closing(first, end) : PagerLines{};
    }

    bool fitsHere(const Drawing& draw) { return m_room.fits(surface(), draw); }
    bool fitsOnNewPage(const PagePlace& place, const Drawing& draw) {
        return m_room.fitsOnNewPage(surface(), [&](print::PageSurface& p) {
            heads(p, place);
            draw(p);
        });
    }

    // Whether `units` fit the page that stands at `first` (here, or a new
    // page) with the part it closes with, its items then ending before `end`.
    // A closing part too tall to share a new page with `lead` (the first of
    // the units, at `place`) runs on whatever the page holds: then the units
    // need only fit with its first line, which starts it on their page.
    bool fits(bool onNewPage, const Drawing& units, const Drawing& lead, const PagePlace& place,
              const PagePlace& end) {
        const PagePlace first = onNewPage ? place : m_first;
        const PagerLines closed = closing(first, end);
        const auto test = [&](const Drawing& draw) {
            return onNewPage ? fitsOnNewPage(place, draw) : fitsHere(draw);
        };
        if (test([&](print::PageSurface& p) {
                units(p);
                closed.drawAll(p);
            }))
            return true;
        if (closed.count == 0) return false;
        const PagerLines alone = closing(place, end);
        const bool runsOn = !fitsOnNewPage(place, [&](print::PageSurface& p) {
            lead(p);
            alone.drawAll(p);
        });
        return runsOn && test([&](print::PageSurface& p) {
                   units(p);
                   closed.draw(p, 0);
               });
    }

    qint32 entryBefore(const PagePlace& place) const {
        if (partOf(place).rowPositions && place.line == 0) return pageEndsBefore(place.item);
        return placeEntry(place);
    }

    // Draws the page's closing part under its items, running it on over
    // pages of its own from the line that does not fit; the last page stays
    // open.
    void close() {
        const PagerLines closed = closing(m_first, m_end);
        for (qsizetype line = 0; line < closed.count; ++line) {
            const Drawing draw = [&closed, line](print::PageSurface& p) { closed.draw(p, line); };
            if (m_holds && !fitsHere(draw)) {
                m_pass.pageBreak(pageEntry(PageSection::ClosingRunsOn, line));
                heads(surface(), m_end);
                m_holds = false;
            }
            draw(surface());
            m_holds = true;
        }
    }

    void endPage(qint32 entry) {
        close();
        m_pass.pageBreak(entry);
    }

    // Ends the page before `at` and starts the next one there; the item's
    // lines on the new page.
    PagerLines breakBefore(const PagerPart& part, const PagePlace& at) {
        m_end = at;
        endPage(entryBefore(at));
        beginPage(at);
        return part.item(m_first, at.item);
    }

    void placeItem(const PagerPart& part, const PagePlace& start) {
        PagerLines lines = part.item(m_first, start.item);
        if (lines.count == 0) return;
        const PagePlace after{start.part, start.item + 1, 0};
        const Drawing whole = [&lines](print::PageSurface& p) { lines.drawAll(p); };
        const Drawing lead = [&lines](print::PageSurface& p) { lines.draw(p, 0); };
        const bool here = fits(false, whole, lead, start, after);
        if (here || (m_holds && fits(true, whole, lead, start, after))) {
            if (!here) lines = breakBefore(part, start);
            whole(surface());
            m_holds = true;
            m_end = after;
            return;
        }
        // Taller than a page: it runs on from the line that does not fit.
        for (qsizetype line = 0; line < lines.count; ++line) {
            const PagePlace at{start.part, start.item, line};
            const PagePlace next =
                line + 1 < lines.count ? PagePlace{start.part, start.item, line + 1} : after;
            const Drawing unit = [&lines, line](print::PageSurface& p) { lines.draw(p, line); };
            if (m_holds && !fits(false, unit, unit, at, next)) lines = breakBefore(part, at);
            unit(surface());
            m_holds = true;
            m_end = next;
        }
    }

    const PreviewPager::Head& m_head;
    const std::vector<PagerPart>& m_parts;
    ReportPass& m_pass;
    PreviewRoom m_room;
    PagePlace m_first;     // the page's first item
    PagePlace m_end;       // where its items end
    bool m_holds = false;  // the page holds a line
};

// What a preview page draws: its items from `first` up to `end`, and the
// closing part of the page whose items start at `closed`, from one of its
// lines up to another (or its end). A page that continues a closing part
// has no items: `first` and `end` are where the items go on after it.
struct PageSpan {
    PagePlace first;
    PagePlace end;
    PagePlace closed;
    qsizetype closingFrom = 0;
    std::optional<qsizetype> closingTo;
    bool continuesClosing = false;
};

class PageReader {
public:
    PageReader(const std::vector<PagerPart>& parts, const ReportSurface& surface)
        : m_parts(parts), m_surface(surface) {}

    PageSpan span(int page) const {
        PageSpan here;
        PagePlace start;
        bool continuing = false;
        PageSpan before;
        for (int k = 1; k <= page; ++k) {
            const qint32 entry = m_surface.pageStarts(k);
            const PageEntry ends = pageEntryOf(entry);
            here = PageSpan();
            if (continuing) {
                here.first = before.end;
                here.end = before.end;
                here.closed = before.closed;
                here.closingFrom = before.closingTo.value_or(0);
                here.continuesClosing = true;
            } else {
                here.first = start;
                here.closed = start;
            }
            if (ends.section == PageSection::ClosingRunsOn) {
                here.closingTo = ends.index;
                if (!continuing) here.end = endAhead(k + 1, here.first.part);
            } else if (!continuing) {
                here.end = endOf(entry, here.first.part);
            }
            continuing = here.closingTo.has_value();
            start = after(here.end);
            before = here;
        }
        return here;
    }

private:
    bool hasPart(int part) const { return part >= 0 && part < static_cast<int>(m_parts.size()); }

    // Where the items of a page of the part end, by its entry.
    PagePlace endOf(qint32 entry, int part) const {
        if (!hasPart(part)) return {part, 0, 0};
        const PagerPart& p = m_parts[static_cast<std::size_t>(part)];
        if (const std::optional<PagePlace> place = placeOf(entry); place && place->part == part)
            return {part, std::min(place->item, p.items), place->line};
        const PageEntry found = pageEntryOf(entry);
        if (found.section == PageSection::Rows && p.rowPositions && found.index < p.items)
            return {part, found.index, 0};
        return {part, p.items, 0};
    }
    // The same for a page whose closing part runs on: the first later entry
    // that does not continue it.
    PagePlace endAhead(int from, int part) const {
        for (int k = from; k <= PageTable::kLastEntry; ++k) {
            const qint32 entry = m_surface.pageStarts(k);
            if (pageEntryOf(entry).section != PageSection::ClosingRunsOn) return endOf(entry, part);
        }
        return hasPart(part) ? PagePlace{part, m_parts[static_cast<std::size_t>(part)].items, 0}
                             : PagePlace{part, 0, 0};
    }
    // Where the next page starts: the next part after a part's end.
    PagePlace after(const PagePlace& end) const {
        if (hasPart(end.part) && end.item >= m_parts[static_cast<std::size_t>(end.part)].items)
            return {end.part + 1, 0, 0};
        return end;
    }

    const std::vector<PagerPart>& m_parts;
    const ReportSurface& m_surface;
};

}  // namespace

qint32 PreviewPager::layOut(ReportPass& pass) const { return Layout(m_head, m_parts, pass).run(); }

void PreviewPager::drawPage(ReportSurface& report) const {
    if (m_parts.empty()) return;
    const PageSpan span = PageReader(m_parts, report).span(report.currentPage());
    print::PageSurface& s = report;
    const int lastPart = static_cast<int>(m_parts.size()) - 1;
    // A page past the last part (rows gone since the layout) shows the head.
    const bool past = span.first.part > lastPart;
    const PagePlace first = past ? PagePlace{lastPart, m_parts.back().items, 0} : span.first;
    const PagerPart& part = m_parts[static_cast<std::size_t>(first.part)];
    m_head(s, first);
    if (part.heads) part.heads(s, first);
    if (past) return;
    if (!span.continuesClosing) {
        const PagePlace end =
            span.end.part == first.part ? span.end : PagePlace{first.part, part.items, 0};
        for (qsizetype item = first.item; item < part.items && item <= end.item; ++item) {
            if (item == end.item && end.line == 0) break;
            const PagerLines lines = part.item(first, item);
            const qsizetype from = item == first.item ? first.line : 0;
            const qsizetype to = item == end.item ? std::min(end.line, lines.count) : lines.count;
            for (qsizetype line = from; line < to; ++line) lines.draw(s, line);
        }
    }
    if (!part.closing) return;
    const PagerLines closed = part.closing(span.closed, span.end);
    const qsizetype to = std::min(span.closingTo.value_or(closed.count), closed.count);
    for (qsizetype line = span.closingFrom; line < to; ++line) closed.draw(s, line);
}

}  // namespace supervisor
