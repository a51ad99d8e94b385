#include "supervisor/reporting/PageTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "supervisor/reporting/PageEntry.h"

namespace supervisor {

namespace {

void checkIndex(int index, const char* what) {
    if (index < 0 || index > PageTable::kLastEntry)
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) +
                                " is outside the preview page table (0 to 150)");
}

}  // namespace

qint32 PageTable::entry(int index) const {
    checkIndex(index, "page entry");
    return m_entries[static_cast<std::size_t>(index)];
}

void PageTable::setEntry(int index, qint32 value) {
    checkIndex(index, "page entry");
    m_entries[static_cast<std::size_t>(index)] = value;
}

void PageTable::setCurrentPage(int page) {
    checkIndex(page, "page");
    m_currentPage = page;
}

int PageTable::pageCount() const {
    int n = 0;
    // A page may end on the entry 0 (the specification sheet without
    // comments) after a page that ends inside the report.
    while (n < kLastEntry && (entry(n + 1) != 0 || pageFollows(entry(n)))) ++n;
    return std::max(n, 1);
}

void PageTable::clear() {
    m_entries.fill(0);
    m_currentPage = 0;
}

}  // namespace supervisor
