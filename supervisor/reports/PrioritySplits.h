#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "platform/db/Value.h"

// The splits with items remaining (FREM above 0) as the two priority
// summaries read them, and the sums of the priority summary's heads. The
// pass and the page drawer of each read them alike, so a page holds the
// rows the layout put on it.
namespace supervisor {

// The sorted summary's order: "Job", compared exactly, by job number; any
// other text by inventory id.
bool sortsByJob(const QString& sort);

struct SortedSplit {
    db::Value total;   // hours remaining
    db::Value income;  // income still expected
    db::Value number;
    db::Value qty;
    db::Value invno;
    db::Value pri;
    db::Value group;
    db::Value description;
};

// Every split with items remaining, closed or not, in the sort's order;
// splits of one key in the table's order.
std::vector<SortedSplit> sortedSplits(const QString& sort);

// A priority or a pay group; an empty one is a key of its own.
using PriorityKey = std::optional<std::int32_t>;

// The priority summary's choices: "GTP", compared exactly, puts the pay
// group first and the priority second; any other order the other way round.
struct PriorityChoice {
    bool detail;
    bool grouped;
    bool groupFirst;

    PriorityChoice(bool detailpri, bool grouppri, const QString& order)
        : detail(detailpri), grouped(grouppri), groupFirst(order == QLatin1String("GTP")) {}

    const char* firstField() const { return groupFirst ? "FGROUP" : "FPRI"; }
    const char* secondField() const { return groupFirst ? "FPRI" : "FGROUP"; }
};

struct PrioritySplit {
    PriorityKey first;
    PriorityKey second;
    db::Value total;
    db::Value income;
    db::Value number;
    db::Value rem;
    db::Value invno;
    db::Value description;
    bool cut = false;
};

// Every split with items remaining, by the first key, then the second (when
// grouped, and always with the pay group first), the job number and the
// table's order. Empty keys come first.
std::vector<PrioritySplit> prioritySplits(const PriorityChoice& choice);

struct HeadSums {
    db::Value total;  // Null when no split of the keys has a value
    db::Value income;
};

// The sums of a head over every split with items remaining of its keys: a
// group's, or, with `second`, a sub-group's. Keys are bound; an empty key
// sums the splits whose key is empty.
HeadSums priorityHeadSums(const PriorityChoice& choice, const PriorityKey& first,
                          const std::optional<PriorityKey>& second = std::nullopt);

}  // namespace supervisor
