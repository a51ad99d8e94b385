#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QVariantList>

#include "platform/print/PageSurface.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportSurface.h"
#include "supervisor/reporting/ReportTable.h"

namespace supervisor {

class ReportInputs;
class ReportPass;

// What the three job documents (the project order, the cut sheet and the
// strip cut sheet) share: the job values and materials they read, and the
// parts of the page they draw alike.

// The job values the documents print in their headers: from the job's first
// split, in table order; for an inventory id, from its first job, or, when
// no job makes the item, "None Set", the id itself and an order of 1.
struct JobValues {
    QString project;
    QString inventoryId;
    QString description;
    QString required;   // FDATE, short date
    QString beginning;  // FBEGIN, short date
    double quantity = 1;
};

// One bill-of-materials row of the item, Null quantities as 0 and Null texts
// empty (FINCHES kept missing, as one page prints it).
struct DocumentMaterial {
    double quantity = 0;  // per item
    std::optional<double> inches;
    QString color;
    QString material;
};

// Which rows of the item a document lists.
enum class MaterialMark { Any, CutSheet, StripCutSheet };

// Where finding the document's rows stopped: no job of that number; by
// inventory id, no (marked) row of that id; by job, no (marked) row of the
// job's item.
enum class DocumentStop { None, NoJob, NoItemRows, NoMaterials };

struct JobDocument {
    DocumentStop stop = DocumentStop::None;
    JobValues job;
    std::vector<DocumentMaterial> materials;  // by FQTY, ties in table order
};

// Reads the job values and the marked materials of a job number (byjob) or
// an inventory id. The text is bound as typed, never changed.
JobDocument readJobDocument(const QString& job, bool byjob, MaterialMark mark);

// The texts the user typed into the document dialog for the header.
struct DocumentTexts {
    QString customer;
    QString po;
    QString descript;
    QString special;
};

// What the preview keeps of the project order and of the cut sheet
// (job_load, cut_load): inputs 1 to 6 in this order.
struct HeaderDocumentInputs {
    QString job;
    QString Customer;
    QString Po;
    QString descript;
    QString Special;
    bool byjob = true;

    QVariantList toInputs() const;
    static HeaderDocumentInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const HeaderDocumentInputs&) const = default;
};

// A document's messages for each stop.
struct StopMessages {
    QString noJob;
    QString noItemRows;
    QString noMaterials;
};

// The start of a document's print pass: the progress with its caption from
// 1 to 7, the rows read, the surface set up (startJobDocument), each stop
// with its message, and the first step. The rows are the document's.
JobDocument startJobPass(ReportPass& pass, const QString& caption, const QString& job, bool byjob,
                         MaterialMark mark, const StopMessages& messages);
// The same for a page drawing: the rows read again, a stop drawing nothing
// after its message, the surface set up.
JobDocument startJobPage(ReportSurface& surface, const QString& job, bool byjob, MaterialMark mark,
                         const StopMessages& messages);

// The messages of the documents' stops.
inline constexpr const char* kNoSelectedJobs = "There are no selected jobs";
inline constexpr const char* kNoItemForJob = "There is no inventory item for this job.";

// Sets the surface up for a document: the printer font on paper (the preview
// keeps the window's own), 18 points, the position 0, 0 and the height
// counting 50 units less. No orientation: the printer keeps the one chosen.
void startJobDocument(ReportSurface& surface);
// The documents' body under the title, in points.
inline constexpr double kDocumentType = 13;
// The title line at 18 points at its column (25 on the preview, 35 on paper),
// then the body's type and the gap of 150 under it.
void documentTitle(print::PageSurface& surface, const QString& title);
// The same as what every preview page of a document starts with.
PreviewPager::Head titleHead(const QString& title);

// The print column of the documents' left margin: their tables keep as far
// from the right edge.
inline constexpr int kDocumentMargin = 5;
// A table of a document (ReportTable) in the body's type within the
// documents' margins. A document makes each of its tables once for the
// surface it draws on (the paper, the preview's layout, a preview page),
// whatever type the surface has then, and draws every line of the table
// through it: the table stands at the same columns in the same type on
// every page, as the layout measured it and as the drawer draws it.
ReportTable documentTable(const print::PageSurface& surface,
                          const std::vector<print::PrintList>& design);
// The table of the header lines under a document's title: the job values
// beside their labels, two columns.
ReportTable headerTable(const print::PageSurface& surface, const JobValues& job);

// The tables of the project header and of the materials table.
struct DocumentTables {
    ReportTable header;     // headerTable
    ReportTable pieces;     // lines in no table (the special instructions' pieces)
    ReportTable materials;  // the materials table: its rules and heads fix it
};
DocumentTables documentTables(const print::PageSurface& surface, const JobValues& job);

// A line of a document's part: it draws the gap before it and itself.
using DocumentLine = std::function<void(print::PageSurface&)>;
// A line of a table, drawn after a gap of `gapBefore` units.
DocumentLine tableLine(const ReportTable& table, double gapBefore, print::PrintList items);

// A header as the first part of a document's preview: one item, a line
// each of its lines, running on under the title where it passes the page.
PagerPart headerPart(std::vector<DocumentLine> lines);

// The project header's lines under the title: the job values and the texts,
// the special instructions in pieces of 110 characters once they reach 110.
void projectHeader(print::PageSurface& surface, const DocumentTables& tables, const JobValues& job,
                   const DocumentTexts& texts);

// The materials table: its rule of 67 equals signs, the heads, and a line a
// material with its quantity times the order; on the cut sheet's preview
// pages a missing FINCHES shows as the text 0. On paper the table stands
// whole, and the pass draws what ends it after it.
void materialsTable(print::PageSurface& surface, const DocumentTables& tables,
                    const std::vector<DocumentMaterial>& materials, double quantity,
                    bool missingInchesAsText);

// The preview of a project document (the project order, the cut sheet):
// the title on every page; the project header (headerPart); the materials
// table with its rule and heads on every page of it, an item a material and
// `end` (what ends the table) its last item; then the document's `more`
// parts. The document is held by reference.
PreviewPager projectPages(const QString& title, const DocumentTables& tables,
                          const JobDocument& document, const DocumentTexts& texts,
                          bool missingInchesAsText, PagerLines end,
                          std::vector<PagerPart> more = {});
// The rule of 67 equals signs at column 5, in the materials table.
void equalsRule(print::PageSurface& surface, const DocumentTables& tables);
// The colour list as colorUnits holds it now, a line each at the column of
// the table it stands in; none for the no-colour marker.
std::vector<DocumentLine> colorLines(const ReportTable& table, int column);

// One material-instance line (BRKDWN) of a material of the item, as stored.
struct BreakdownLine {
    QString quantity;
    QString length;
    QString color;  // seven blanks for a missing, empty or "None" colour
};
// The lines of the material (matched without its leading and trailing
// blanks) in the item, in text order of their lengths ("10" before "9").
std::vector<BreakdownLine> breakdownLines(const QString& inventoryId, const QString& material);

// A gap before the next line.
void gap(print::PageSurface& surface, double units);

}  // namespace supervisor
