#pragma once

#include <QString>
#include <QVariantList>

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The priority summary sorted by job number or by inventory id (report kind
// 13): one line per split with items remaining (FREM above 0, closed or
// not), with its hours still to do and its income still expected. `sort`
// "Job", compared exactly, orders by job number; any other text by
// inventory id. Splits of one sort key keep the table's order, the same in
// the pass and in the page drawer.

// What the preview keeps of the report (jobinv_load): input 1 the sort.
struct PrioritySortedInputs {
    QString sort;

    QVariantList toInputs() const;
    static PrioritySortedInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const PrioritySortedInputs&) const = default;
};

// The title its page header names, by its sort.
QString prioritySortedTitle(const QString& sort);
// The print pass: false when nothing was printed or shown (no open split,
// after saying so; a failure, after saying so).
bool PrioritySortedRep(const ReportOutput& output, const QString& sort);
// The page drawer of the preview window.
void prioritySortedRepPart(ReportSurface& report, const QString& sort);
// The page header: company, title, column heads.
void prioritySortedRepHeader(print::PageSurface& surface, const QString& sort);

}  // namespace supervisor
