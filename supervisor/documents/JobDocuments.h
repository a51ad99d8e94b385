#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QVariantList>

#include "platform/print/PageSurface.h"
#include "supervisor/documents/PreviewRoom.h"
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

// The entry of a preview page that holds a part of its own, which the
// document's drawer tells by the page's number (the header, the materials
// table): it names no row, and is above 0 so that the page buttons count the
// page.
inline constexpr qint32 kWholePage = 1;

// The preview pages of a document's blocks, a block a material (the cut
// sheet's write-in blocks), each page
// laid out as its drawer draws it: it holds the blocks that, with the part
// every such page closes with, end above its footer. The next page starts
// with the block that did not fit, and its position is the finished page's
// entry. On paper no page breaks.
class BlockPages {
public:
    BlockPages(ReportPass& pass, PreviewRoom::Drawing closing);

    // Before the block at `position`: true when the page ends there (its
    // closing part drawn and the break made); the document heads the new page.
    bool breakBefore(qint32 position, const PreviewRoom::Drawing& block);

private:
    ReportPass& m_pass;
    PreviewRoom::Drawing m_closing;
    std::optional<PreviewRoom> m_room;
    qint32 m_pageFirst = 0;
};
// The blocks page currentPage draws: from the first material on the first
// page of blocks (the entry before it a kWholePage), else from the one its
// entry before names, up to the one its own entry names.
ReportSurface::Rows blockRows(const ReportSurface& surface, std::size_t materials,
                              int firstBlockPage);

// The messages of the documents' stops.
inline constexpr const char* kNoSelectedJobs = "There are no selected jobs";
inline constexpr const char* kNoItemForJob = "There is no inventory item for this job.";

// Sets the surface up for a document: the printer font on paper (the preview
// keeps the window's own), 18 points, the position 0, 0 and the height
// counting 50 units less. No orientation: the printer keeps the one chosen.
void startJobDocument(ReportSurface& surface);
// The title line at 18 points at its column (25 on the preview, 35 on paper),
// then the body's 13 points and the gap of 150 under it.
void documentTitle(ReportSurface& surface, const QString& title);

// The project header's lines under the title: the job values and the texts,
// the special instructions in pieces of 110 characters once they reach 110.
// On the preview, special instructions that pass page 1's footer run on over
// pages of their own, each headed by `headPage`; a header page the header
// runs on from has the entry headerRunsOnBefore(piece).
void projectHeaderPages(ReportPass& pass, const std::function<void()>& headPage,
                        const JobValues& job, const DocumentTexts& texts);
inline constexpr qint32 kHeaderRunsOn = 1 << 24;
constexpr qint32 headerRunsOnBefore(qsizetype piece) {
    return -(kHeaderRunsOn + static_cast<qint32>(piece));
}
// Draws preview page currentPage's part of the header; false when the page
// is no header page.
bool drawHeaderPage(ReportSurface& surface, const JobValues& job, const DocumentTexts& texts);
// The materials table: its rule of 67 equals signs, the heads, and a line a
// material with its quantity times the order; on the cut sheet's preview
// pages a missing FINCHES shows as the text 0. On the preview the table
// starts after the header's pages and runs on over as many pages as its lines need, each
// page holding the lines that end above its footer, the last with `closing`
// (what ends the table) too; every page repeats the title (`headPage`) and
// the table's heads. On paper the table stands whole. The pass draws
// `closing` after it; the lines are laid out as the page drawer draws them.
void materialsTablePages(ReportPass& pass, const std::function<void()>& headPage,
                         const std::vector<DocumentMaterial>& materials, double quantity,
                         bool missingInchesAsText, const PreviewRoom::Drawing& closing);
// The entry of a table page the table runs on from, the next page starting
// with line `row`; the table's last page has the entry kWholePage.
constexpr qint32 tableRunsOnBefore(qsizetype row) { return -static_cast<qint32>(row); }
// Draws preview page currentPage's part of the materials table, with
// `closing` on the table's last page; false when the page is no table page.
bool drawTablePage(ReportSurface& surface, const std::vector<DocumentMaterial>& materials,
                   double quantity, bool missingInchesAsText, const PreviewRoom::Drawing& closing);
// The first preview page after the materials table's pages.
int firstPageAfterTable(const ReportSurface& surface);
// The rule of 67 equals signs at column 5.
void equalsRule(print::PageSurface& surface);
// The colour list as colorUnits holds it now, a line each at the column of
// the table it stands in; false when it is the no-colour marker (nothing
// printed).
bool printColorLines(const ReportTable& table, print::PageSurface& surface, int column);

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

// The print column of the documents' left margin: their lines keep as far
// from the right edge (ReportTable).
inline constexpr int kDocumentMargin = 5;
// Lines of the documents that stand in no table (the special instructions'
// pieces): they keep within the margins.
ReportTable documentLines(const print::PageSurface& surface);
// The table of the header lines under a document's title: the job values
// beside their labels, two columns.
ReportTable headerTable(const print::PageSurface& surface, const JobValues& job);

}  // namespace supervisor
