#pragma once

#include <cstddef>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/Value.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The units completed summary (report kind 1): the packaging punches of a
// week with the units each reports (firsts plus seconds) and the week's
// total, in one of three layouts. The grouped layouts open each group with
// a line of its key and subtotal. On the preview each page ends with the
// total of its own detail rows.

// The layout, from the dialog's choice: `group` groups by inventory id,
// `group2` by job number (group wins should both be set), neither lists the
// punches in time order.
enum class CompletedLayout { None, InventoryId, JobNumber };
CompletedLayout completedLayout(bool group, bool group2);

// One packaging punch of the week with its job's inventory id. A job of
// several splits lists its punch once, with the item of its first INFO row
// (the splits share their item); a punch of a job without INFO rows is not
// listed. Texts that are Null read as empty, counts as 0.
struct CompletedRow {
    QString job;
    QString invId;
    db::Value time;
    double units = 0;  // FAITEMS + FBITEMS
};

// The week's rows, from midnight of `week` up to, not including, midnight
// seven days later, in the layout's order.
std::vector<CompletedRow> completedRows(QDate week, CompletedLayout layout);

// The report as the sequence of lines its pages hold: in the grouped layouts
// a group line before each group's detail rows, then the detail rows, and
// the total block last. A preview page entry is the index of the first line
// of the next page (the last entry: the number of lines), so page n holds
// the lines from entry n - 1 up to entry n, whatever they are: rows inside a
// group, a group line alone, the total block alone. Every page holds a line
// at least, so each entry after the first page's is above 0.
struct CompletedLine {
    enum class Kind { Group, Detail, Total };
    Kind kind = Kind::Detail;
    std::size_t row = 0;  // the detail row; for a group line its first row
    double subtotal = 0;  // a group line's
};
std::vector<CompletedLine> completedLines(const std::vector<CompletedRow>& rows,
                                          CompletedLayout layout);

// What the preview keeps of the report (completed_load): inputs 1 the week,
// 2 group, 3 group2.
struct CompletedInputs {
    QDate week;
    bool group = false;
    bool group2 = false;

    QVariantList toInputs() const;
    static CompletedInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const CompletedInputs&) const = default;
};

// The title its page header names, with the week.
QString completedTitle(QDate week);
// The print pass: false when nothing was printed or shown (no rows, after
// saying so; a failure, after saying so).
bool CompletedRep(const ReportOutput& output, QDate week, bool group, bool group2);
// The page drawer of the preview window.
void completedRepPart(ReportSurface& report, QDate week, bool group, bool group2);
// The page header: company, title with the week, the column heads.
void completedRepHeader(print::PageSurface& surface, QDate week, bool group);

inline constexpr const char* kNoCompletedRows =
    "Unable to create Items Completed Report\r  -No punches exist.\r  -Punches are linked to "
    "archived jobs\r";

}  // namespace supervisor
