#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The required materials reports (RequiredMatsRows.h reads their rows).
//
// The required materials report: what the open splits of one priority, pay
// group or material still need, one line per bill-of-materials row, grouped
// under a bold heading of material and colour; each group ends with its
// yards or pieces and its price. A group is a run of rows of the same
// heading in the report's order, so a material used in several colours may
// give several groups of one heading.
//
// The one-job report: one line per material, colour and request date of a
// job's open splits, with the yards or the pieces; no groups and no totals.
//
// Both print portrait in the printer font, break pages past 0.9 of the page
// on paper, and run their query again for each preview page, which holds the
// rows from its page entry up to the next one. A preview page of the required
// materials report ends before the row that, with its group's totals, would
// pass its footer; one of the one-job report past 0.8 of the page, one row
// later.

// What the preview keeps of the required materials report (req_load):
// inputs 1 priorityreq, 2 conditionreq, 3 the jobs left out (pass).
struct RequiredMatsInputs {
    int priorityreq = 1;
    QString conditionreq;
    QStringList pass;

    QVariantList toInputs() const;
    static RequiredMatsInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const RequiredMatsInputs&) const = default;
};

// What the preview keeps of the one-job report (req2_load): input 1 the job.
struct JobMatsInputs {
    QString conditionreq;

    QVariantList toInputs() const;
    static JobMatsInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const JobMatsInputs&) const = default;
};

// The title its page header names: the mode and the condition as given.
QString requiredMatsTitle(int priorityreq, const QString& conditionreq);
// The required materials report. `priorityreq` selects by material (1),
// priority (2) or pay group (3; any other value is 1), `conditionreq` is the
// value chosen or kNullMarker, and the non-empty entries of `pass` are jobs
// left out. On the preview it ends in FrmReport::req_load. False when
// nothing was printed or shown (after its message).
bool RequiredMatsRep(const ReportOutput& output, int priorityreq, QString conditionreq,
                     QStringList pass);
// Draws preview page currentPage. Each page opens with the heading of its
// first row's group, and each group drawn ends with the totals of its rows
// on the page.
void requiredMatsRepPart(ReportSurface& report, int priorityreq, const QString& conditionreq,
                         const QStringList& pass);
// The page header: the company, the title of the mode followed by the
// condition as given, the column heads; leaves the position at the first
// line, in 10 points.
void requiredMatsRepHeader(print::PageSurface& surface, int priorityreq,
                           const QString& conditionreq);

// Its title, with the job number as given.
QString jobMatsTitle(const QString& conditionreq);
// The required materials of one job (`conditionreq`: its number, or
// kNullMarker for the splits without one). On the preview it ends in
// FrmReport::req2_load.
bool JobMatsRep(const ReportOutput& output, QString conditionreq);
void jobMatsRepPart(ReportSurface& report, const QString& conditionreq);
void jobMatsRepHeader(print::PageSurface& surface, const QString& conditionreq);

}  // namespace supervisor
