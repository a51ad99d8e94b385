#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The title its page header names.
inline constexpr const char* kJobSpecTitle = "Specification Sheet";
// The specification sheet of one job number (preview kind 16): the job's
// item data, the steps of its inventory item with the materials of each,
// the final audit results of its specification row and the inspection
// comments. False when nothing was printed or shown: no such job ("The
// selected ID was not found."), an item without step rows or a job without
// an item ("The selected ID has no corresponding inventory."), or a
// failure.
//
// Its preview breaks its pages as paper does, by lines of room. A page that
// ends before a step row, the audit block or a comment line stores that
// unit's place in the sheet (the pager's entries, PreviewPager.h); the last
// page stores minus the comment lines (0 without any), as it always has.
bool JobSpecRep(const ReportOutput& output, QString job);

// The sheet's three queries, in the pass and the drawer alike: the job's
// first row, the step rows of its item in step order and its first
// specification row. The steps are unset without a job row or an item, the
// specification row without a job row.
struct JobSpecRows {
    db::Recordset job;
    db::Recordset steps;
    db::Recordset specification;
};
JobSpecRows jobSpecRows(const QString& job);

// Draws preview page currentPage from its two page entries.
void jobSpecRepPart(ReportSurface& report, QString job);

// The page header: the company name and "Specification Sheet" between
// double rules. It leaves the font size as it found it.
void jobSpecRepHeader(print::PageSurface& surface);

// The comment lines of a comment text: cut at each carriage return, the
// character after it (the line feed of a CR LF) dropped; a text ending in a
// line end has no empty last line. Lines are not wrapped.
QStringList commentLines(const QString& comments);

}  // namespace supervisor
