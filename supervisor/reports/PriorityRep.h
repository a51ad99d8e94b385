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

// The priority summary (report kind 2): the splits with items remaining
// (FREM above 0), with their hours still to do and income still expected,
// totalled by priority and by pay group. `order` "GTP", compared exactly,
// groups by pay group, then priority; any other text by priority, then pay
// group. `grouppri` shows the second level as sub-groups, `detailpri` one
// line per split.
//
// A group (a run of splits of one first key) and a sub-group (a run of one
// second key within it) head their lines with the sums over every open
// split of their keys, read from the database. An empty key is a key of its
// own: it sorts first, prints as empty text and sums only its own splits.
// On the preview every page begins with the group head, and the sub-group
// head, of its first split.

// What the preview keeps of the report (pri_load): inputs 1 detailpri,
// 2 grouppri, 3 order.
struct PriorityInputs {
    bool detailpri = false;
    bool grouppri = false;
    QString order;

    QVariantList toInputs() const;
    static PriorityInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const PriorityInputs&) const = default;
};

// The title its page header names, grouped by pay group or not.
QString priorityTitle(bool grouppri);
// The print pass: false when nothing was printed or shown (no open split,
// after saying so; a failure, after saying so).
bool PriorityRep(const ReportOutput& output, bool detailpri, bool grouppri, const QString& order);
// The page drawer of the preview window.
void priorityRepPart(ReportSurface& report, bool detailpri, bool grouppri, const QString& order);
// The page header: company, title, column heads.
void priorityRepHeader(print::PageSurface& surface, bool detailpri, bool grouppri,
                       const QString& order);

}  // namespace supervisor
