#include "supervisor/reporting/PageEntry.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace supervisor {

namespace {

constexpr qint64 kLargestRow = std::numeric_limits<qint32>::max();

// The block below 0 a section takes: the count down the first, from -1.
int blockOf(PageSection section) {
    switch (section) {
        case PageSection::Rows:
            break;
        case PageSection::CountedDown:
            return 0;
        case PageSection::ClosingRunsOn:
            return 1;
        case PageSection::Part1:
            return 2;
        case PageSection::Part2:
            return 3;
        case PageSection::Part3:
            return 4;
        case PageSection::Part4:
            return 5;
    }
    return -1;
}

std::optional<PageSection> sectionOfBlock(qint64 block) {
    for (const PageSection section :
         {PageSection::CountedDown, PageSection::ClosingRunsOn, PageSection::Part1,
          PageSection::Part2, PageSection::Part3, PageSection::Part4})
        if (blockOf(section) == block) return section;
    return std::nullopt;
}

std::optional<PageEntry> decoded(qint32 entry) {
    if (entry >= 0) return PageEntry{PageSection::Rows, entry};
    const qint64 below = -static_cast<qint64>(entry);
    // The count down holds -1 to -(size - 1); each block after it a size.
    if (below < kPageSectionSize) return PageEntry{PageSection::CountedDown, below - 1};
    const std::optional<PageSection> section = sectionOfBlock(below / kPageSectionSize);
    if (!section) return std::nullopt;
    return PageEntry{*section, below % kPageSectionSize};
}

}  // namespace

qint64 largestPageIndex(PageSection section) {
    switch (section) {
        case PageSection::Rows:
            return kLargestRow;
        case PageSection::CountedDown:
            return kPageSectionSize - 2;
        default:
            break;
    }
    return kPageSectionSize - 1;
}

qint32 pageEntry(PageSection section, qint64 index) {
    if (index < 0 || index > largestPageIndex(section))
        throw std::out_of_range("page index " + std::to_string(index) +
                                " is outside its section of the page entries");
    switch (section) {
        case PageSection::Rows:
            return static_cast<qint32>(index);
        case PageSection::CountedDown:
            return static_cast<qint32>(-(index + 1));
        default:
            break;
    }
    return static_cast<qint32>(-(blockOf(section) * kPageSectionSize + index));
}

PageEntry pageEntryOf(qint32 entry) {
    const std::optional<PageEntry> found = decoded(entry);
    if (!found)
        throw std::out_of_range("page entry " + std::to_string(entry) + " belongs to no section");
    return *found;
}

bool pageFollows(qint32 entry) {
    const std::optional<PageEntry> found = decoded(entry);
    return found && found->section != PageSection::Rows &&
           found->section != PageSection::CountedDown;
}

}  // namespace supervisor
