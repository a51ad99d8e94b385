#pragma once

#include <array>

#include <QtGlobal>

namespace supervisor {

// The preview page table (pageStarts) of one report and the page being laid
// out or shown (currentPage). Entry k bounds preview page k by a position in
// the report's rows, as the report defines it; entry 0 is 0 and the entries
// above the last page are 0. Entries are 32-bit, so row positions past 32767
// page as well as any other. Every read and write is checked: an index
// outside 0 to 150 is a programming error and throws std::out_of_range.
class PageTable {
public:
    // The last entry: a preview has at most 150 pages.
    static constexpr int kLastEntry = 150;

    qint32 entry(int index) const;
    void setEntry(int index, qint32 value);

    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);

    // The pages the page buttons count: while entry n + 1 is not 0, or entry
    // n names a place inside the report where a page follows whatever comes
    // after it (pageFollows, PageEntry.h), there is a page n + 1; at least
    // one page, at most 150.
    int pageCount() const;

    // Every entry and currentPage 0, as when no report is previewed.
    void clear();

    bool operator==(const PageTable&) const = default;

private:
    std::array<qint32, kLastEntry + 1> m_entries{};
    int m_currentPage = 0;
};

}  // namespace supervisor
