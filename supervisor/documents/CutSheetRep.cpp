/*
 * Prints or previews a job's cut sheet. It contains the project header, the job's cut-sheet
 * materials with their quantities, a write-in block for each material under the work form heads,
 * and a sign-off block with the colour list and the order quantity. cutSheetTables lays out two
 * ReportTables: one from documentTables for the header and materials, and one designed from the
 * work form's own lines. On a printer, CutSheetRep draws everything in sequence. For a preview it
 * lays out the PreviewPager built by previewPages, and cutSheetRepPart rebuilds that same pager to
 * draw a single page.
 */
#include "supervisor/documents/CutSheetRep.h"

#include <utility>
#include <vector>

#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// The stop messages passed to startJobPass and startJobPage; the cut-sheet message fills two
// places.
const StopMessages kStops{kNoSelectedJobs, kNoCutSheetMaterials, kNoCutSheetMaterials};
const QString kTitle = QString::fromLatin1(kCutSheetTitle);
// A blank write-in line of 72 underscores.
const QString kWriteIn = QString(72, QLatin1Char('_'));
const QString kRollWriteIn =
    QStringLiteral("_______/_______/_________________   _______/_______/_______");

// Built once and used both to print the heads and to design the table, so the layout measured is
// the layout printed.
const print::PrintList& workFormHeadLine() {
    using print::Tab;
    static const print::PrintList heads{Tab{5},  "Material Description",
                                        Tab{30}, "Units/Ply",
                                        Tab{42}, "Roll #",
                                        Tab{51}, "Color",
                                        Tab{68}, "Inches/Ply",
                                        Tab{81}, "Total Plys",
                                        Tab{93}, "Total Units"};
    return heads;
}

// The sign-off lines, without the order quantity.
const std::vector<print::PrintList>& signOffLines() {
    using print::Tab;
    // The third line ends in "Total Order:  " so that signOffBlock can append the quantity.
    static const std::vector<print::PrintList> lines{
        {Tab{5}, "Cutter Initials ______________", Tab{45},
         "Date Cut Completed _______/______/_______"},
        {Tab{5}, "Marker Initials ______________", Tab{45}, "Total Qty Cut _________________"},
        {Tab{5}, "Marker Checked By _______________", Tab{45}, "Total Order:  "},
        {Tab{5}, "Material Checked By _______________"}};
    return lines;
}

// The cut sheet's tables: the header's and the materials', and the write-in
// pages' (heads, write-in lines and sign-off lines).
struct CutSheetTables {
    DocumentTables document;
    ReportTable workForm;
};

// The write-in table is designed from every line it prints: the heads, the roll line, the blank
// line and the sign-off lines. Its column placement therefore accounts for each of them.
CutSheetTables cutSheetTables(const print::PageSurface& s, const JobValues& job) {
    std::vector<print::PrintList> design{
        workFormHeadLine(), {print::Tab{30}, kRollWriteIn}, {print::Tab{5}, kWriteIn}};
    design.insert(design.end(), signOffLines().begin(), signOffLines().end());
    return {documentTables(s, job), documentTable(s, design)};
}

// The rule under the materials table.
DocumentLine tableEnd(const DocumentTables& tables) {
    // Returned as a DocumentLine so the printer path calls it at once and the preview passes it to
    // pagerLines.
    return [tables](print::PageSurface& s) {
        gap(s, 400);
        equalsRule(s, tables);
    };
}

void workFormHeads(print::PageSurface& s, const ReportTable& table) {
    table.print(s, workFormHeadLine());
}

void writeInBlock(print::PageSurface& s, const ReportTable& table,
                  const DocumentMaterial& material) {
    using print::Tab;
    // The material name stands at tab 5 under "Material Description", and the roll write-in at tab
    // 30 under "Units/Ply".
    table.print(s, {Tab{5}, material.material, Tab{30}, kRollWriteIn});
    gap(s, 300);
    table.print(s, {Tab{5}, kWriteIn});
    gap(s, 300);
    table.print(s, {Tab{5}, kWriteIn});
    gap(s, 300);
}

// The sign-off block, a line each, its colour list among them.
PagerLines signOffBlock(const ReportTable& table, double quantity) {
    const std::vector<print::PrintList>& signOff = signOffLines();
    std::vector<DocumentLine> lines = {
        tableLine(table, 600, signOff[0]),
        tableLine(table, 300, signOff[1]),
        tableLine(table, 300, print::PrintList(signOff[2]) << numberItem(quantity)),
    };
    // The colour lines sit at column 45, between the order line and "Material Checked By". That
    // last line gets 300 from tableLine only when there are no colour lines, and 0 when colours
    // precede it.
    std::vector<DocumentLine> colors = colorLines(table, 45);
    const DocumentLine checked = tableLine(table, colors.empty() ? 300 : 0, signOff[3]);
    for (DocumentLine& line : colors) lines.push_back(std::move(line));
    // The final line adds a 300 gap after "Material Checked By".
    lines.push_back([checked](print::PageSurface& s) {
        checked(s);
        gap(s, 300);
    });
    return pagerLines(std::move(lines));
}

// The write-in blocks as the preview's last part: the work form heads on
// every page, a block an item, each page closing with the sign-off block.
PagerPart blocksPart(const ReportTable& table, const std::vector<DocumentMaterial>& materials,
                     double quantity) {
    PagerPart part;
    part.items = static_cast<qsizetype>(materials.size());
    // The lambdas hold a reference to materials and to each material, so the part is valid only
    // while that vector lives. Here that is the JobDocument of the calling function.
    part.item = [table, &materials](const PagePlace&, qsizetype item) {
        const DocumentMaterial& material = materials[static_cast<std::size_t>(item)];
        // Each block is a single pager line, so a block is never split across pages.
        return PagerLines{1, [table, &material](print::PageSurface& s, qsizetype) {
                              writeInBlock(s, table, material);
                          }};
    };
    part.heads = [table](print::PageSurface& s, const PagePlace&) { workFormHeads(s, table); };
    // Called for each page of blocks, so every such page closes with the sign-off block.
    part.closing = [table, quantity](const PagePlace&, const PagePlace&) {
        return signOffBlock(table, quantity);
    };
    part.rowPositions = true;
    part.endEntry = pageEndsBefore(part.items);
    return part;
}

// The preview: the header, the materials table (a missing FINCHES as the text
// 0) with its rule, and the write-in blocks, each on pages of their own.
PreviewPager previewPages(const CutSheetTables& tables, const JobDocument& document,
                          const DocumentTexts& texts) {
    return projectPages(kTitle, tables.document, document, texts, true,
                        pagerLines({tableEnd(tables.document)}),
                        {blocksPart(tables.workForm, document.materials, document.job.quantity)});
}

}  // namespace

bool CutSheetRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Cut Sheet Report.", job, byjob,
                                                  MaterialMark::CutSheet, kStops);
        ReportSurface& s = pass.surface();
        const DocumentTexts texts{Customer, Po, descript, Special};
        const double quantity = document.job.quantity;
        const CutSheetTables tables = cutSheetTables(s, document.job);
        // Starts as the end after every material, which the printer path keeps. The preview path
        // replaces it with the value layOut returns.
        qint32 last = pageEndsBefore(static_cast<qsizetype>(document.materials.size()));
        if (pass.isPrinter()) {
            documentTitle(s, kTitle);
            projectHeader(s, tables.document, document.job, texts);
            // Each path calls progressUpdate four times in all, so the progress ends the same on
            // either path.
            pass.progressUpdate();
            materialsTable(s, tables.document, document.materials, quantity, false);
            tableEnd(tables.document)(s);
            workFormHeads(s, tables.workForm);
            for (const DocumentMaterial& material : document.materials)
                writeInBlock(s, tables.workForm, material);
            pass.progressUpdate();
            pass.progressUpdate();
            // On paper the sign-off block is drawn once, after all the blocks.
            signOffBlock(tables.workForm, quantity).drawAll(s);
        } else {
            pass.progressUpdate();
            last = previewPages(tables, document, texts).layOut(pass);
            pass.progressUpdate();
            pass.progressUpdate();
        }
        pass.progressUpdate();
        // The window reload receives the same six inputs.
        pass.finish(last, [=](FrmReport& window) {
            window.cut_load(job, Customer, Po, descript, Special, byjob);
        });
    });
}

void cutSheetRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob) {
    // Rebuilds the document, the tables and the pager from the inputs, then draws only the
    // surface's current page. It must lay out exactly as the pass did for its pages to match.
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::CutSheet, kStops);
    previewPages(cutSheetTables(s, document.job), document, {Customer, Po, descript, Special})
        .drawPage(s);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
