#pragma once

#include <QString>

#include "platform/db/Value.h"

namespace print {
class PageSurface;
}

namespace supervisor {
class ReportSurface;
}

// What the two priority summaries share: their progress caption, their stop
// when no split has items remaining, and the cells of their lines.
namespace supervisor {

inline constexpr const char* kPriorityProgress = "Generating Priority Report:";
inline constexpr const char* kNoOpenSplits = "There are no jobs with items remaining.";

// The top of a page of either summary, in the pass and in the page drawer:
// on paper portrait in the printer font; the vertical scale both draw in
// (the page counts 62 units less than its height in twips on paper, 50 on
// the preview); 12 points at 0, 0. The page header follows.
void priorityTopOfPage(ReportSurface& report);

// The hours remaining in "#,##0.0"; empty when Null.
QString hoursCell(const db::Value& hours);
// An amount in the currency format; empty when Null.
QString incomeCell(const db::Value& income);
// The first 30 characters of a description (characters, not bytes or UTF-16
// units); empty when Null.
QString descriptionCell(const db::Value& description);
// A number printed as an item (numberItem); empty when Null.
QString numberCell(const db::Value& number);

// A cell of the line being printed: starting at, or ending at, a fraction
// of the page width. The line goes on; the caller ends it.
void cellAt(print::PageSurface& s, double fraction, const QString& text);
void cellEndingAt(print::PageSurface& s, double fraction, const QString& text);
// A cell starting at `fraction` that keeps its gap (textGap) short of the
// next one at `until`: a text too wide for that room, on a narrow page, is
// printed smaller (printFitted).
void cellWithin(print::PageSurface& s, double fraction, double until, const QString& text);
// Ends the line: CurrentX 0, one text line down.
void endLine(print::PageSurface& s);
// One line down (the height of "I" in the font in effect), CurrentX kept.
void lineDown(print::PageSurface& s);

}  // namespace supervisor
