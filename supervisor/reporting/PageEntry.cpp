/*
 * Converts between a preview page entry's stored 32-bit number and its section and index. Numbers
 * from 0 up are row positions. Negative numbers start with the count-down range just below 0,
 * followed by one kPageSectionSize block per section in kBlocks order. pageEntry encodes after a
 * range check against largestPageIndex. pageEntryOf and pageFollows both decode through the shared
 * decoded helper.
 */
#include "supervisor/reporting/PageEntry.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace supervisor {

namespace {

constexpr qint64 kLargestRow = std::numeric_limits<qint32>::max();

// The sections below 0 in the order of their blocks: the count down the
// first, from -1.
constexpr PageSection kBlocks[] = {PageSection::CountedDown, PageSection::ClosingRunsOn,
                                   PageSection::Part1,       PageSection::Part2,
                                   PageSection::Part3,       PageSection::Part4};

// The block a section below 0 takes.
qint64 blockOf(PageSection section) {
    return std::find(std::begin(kBlocks), std::end(kBlocks), section) - std::begin(kBlocks);
}

std::optional<PageSection> sectionOfBlock(qint64 block) {
    // Blocks past Part4 hold no section, so numbers down there decode to nothing.
    if (block < 0 || block >= static_cast<qint64>(std::size(kBlocks))) return std::nullopt;
    return kBlocks[static_cast<std::size_t>(block)];
}

std::optional<PageEntry> decoded(qint32 entry) {
    if (entry >= 0) return PageEntry{PageSection::Rows, entry};
    // Negating in 64 bits keeps the smallest qint32 from overflowing.
    const qint64 below = -static_cast<qint64>(entry);
    // The count down holds -1 to -(size - 1); each block after it a size.
    if (below < kPageSectionSize) return PageEntry{PageSection::CountedDown, below - 1};
    const std::optional<PageSection> section = sectionOfBlock(below / kPageSectionSize);
    if (!section) return std::nullopt;
    // Example: -(kPageSectionSize + 5) gives block 1, which is ClosingRunsOn, with index 5.
    return PageEntry{*section, below % kPageSectionSize};
}

}  // namespace

qint64 largestPageIndex(PageSection section) {
    switch (section) {
        case PageSection::Rows:
            return kLargestRow;
        case PageSection::CountedDown:
            // Index k is stored as -(k + 1), so the largest index is size - 2, keeping -size free
            // for the first number of block 1.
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
    // Example: Part1 is block 2, so its index 3 is stored as -(2 * kPageSectionSize + 3).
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
    // A number no section holds gives false here instead of throwing.
    return found && found->section != PageSection::Rows &&
           found->section != PageSection::CountedDown;
}

}  // namespace supervisor
