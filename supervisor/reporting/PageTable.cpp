#include "supervisor/reporting/PageTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "supervisor/reporting/ReportKind.h"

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

int PageTable::pageCount(int reportKind) const {
    int n = 0;
    // The job specification report may end a page on the entry 0 and count
    // its comment lines down from there.
    while (n < kLastEntry && (entry(n + 1) != 0 || (reportKind == kJobSpecRep && entry(n) > 0)))
        ++n;
    return std::max(n, 1);
}

void PageTable::clear() {
    m_entries.fill(0);
    m_currentPage = 0;
}

}  // namespace supervisor
