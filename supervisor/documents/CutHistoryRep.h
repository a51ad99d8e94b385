#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The title its page header names, with the job number.
QString cutHistoryTitle(const QString& job);
// The cutting history of one job number (preview kind 8): every cutting
// record of the job whose employee is on file, grouped under its material's
// bold, underlined name, with the time, station, employee and the four ply
// figures. False when nothing was printed or shown: no such record ("There
// is no history of cuts for that Job Number.") or a failure.
bool CutHistoryRep(const ReportOutput& output, QString job);

// Draws preview page currentPage; its first row opens with its material's
// heading.
void cutHistoryRepPart(ReportSurface& report, QString job);

// The report's query, in the pass and the drawer alike: the job's cutting
// records of employees on file, by material, time, station and employee.
db::Recordset cutHistoryRows(const QString& job);

// The page header: the company name and "Cutting History for Job: " with
// the job number between double rules, then the two-line column heads and
// their rule; it leaves the position on the first row line, in 12 points.
void cutHistoryRepHeader(print::PageSurface& surface, const QString& job);

}  // namespace supervisor
