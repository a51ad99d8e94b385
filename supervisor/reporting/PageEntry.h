#pragma once

#include <QtGlobal>

namespace supervisor {

// The one codec of the preview page table's entries: each stored number
// belongs to one section and stands for one index in it, and no two sections
// share a number. A pass writes an entry with pageEntry, a drawer reads it
// back with pageEntryOf; nothing else does arithmetic on an entry.
//
// - Rows: a row position, 0 and up, stored as the number itself: the entries
//   of most reports (pageEndsBefore, pageEndsWith), and the entry a document
//   gives a page that ends a part of a document (1, kWholePage).
// - CountedDown: minus a count from 1 up, index k stored as -(k + 1): the
//   specification sheet's last entry, minus its comment lines.
// - ClosingRunsOn: a page's closing part runs on to the next page, from its
//   line `index` (PreviewPager).
// - Part1 to Part4: a place in the first to fourth part of a document's
//   preview, where the next page starts (PreviewPager packs its item and
//   line into the index).
//
// Every section but the rows lies below 0, the count down nearest to it,
// then one block of kPageSectionSize numbers a section.
enum class PageSection { Rows, CountedDown, ClosingRunsOn, Part1, Part2, Part3, Part4 };

// The numbers each section below 0 takes.
inline constexpr qint64 kPageSectionSize = qint64(1) << 26;

struct PageEntry {
    PageSection section = PageSection::Rows;
    qint64 index = 0;
    bool operator==(const PageEntry&) const = default;
};

// The largest index a section holds (its smallest is 0).
qint64 largestPageIndex(PageSection section);

// The stored number of an index of a section; an index outside the section
// is a programming error and throws std::out_of_range.
qint32 pageEntry(PageSection section, qint64 index);
// The section and index of a stored number; a number no section holds (none
// is ever written) throws std::out_of_range.
PageEntry pageEntryOf(qint32 entry);

// Whether the entry names a place inside a report, where a next page starts
// whatever the entry after it holds (a part's place, a closing part running
// on); the rows and the count down may end a report.
bool pageFollows(qint32 entry);

}  // namespace supervisor
