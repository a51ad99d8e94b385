#include "supervisor/documents/CutSheetRep.h"

#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const StopMessages kStops{kNoSelectedJobs, kNoCutSheetMaterials, kNoCutSheetMaterials};
const QString kTitle = QString::fromLatin1(kCutSheetTitle);
const QString kWriteIn = QString(72, QLatin1Char('_'));
// The rule under the materials table.
void tableEnd(print::PageSurface& s) {
    gap(s, 400);
    equalsRule(s);
}

const QString kRollWriteIn =
    QStringLiteral("_______/_______/_________________   _______/_______/_______");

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
    static const std::vector<print::PrintList> lines{
        {Tab{5}, "Cutter Initials ______________", Tab{45},
         "Date Cut Completed _______/______/_______"},
        {Tab{5}, "Marker Initials ______________", Tab{45}, "Total Qty Cut _________________"},
        {Tab{5}, "Marker Checked By _______________", Tab{45}, "Total Order:  "},
        {Tab{5}, "Material Checked By _______________"}};
    return lines;
}

// The write-in pages' table: heads, write-in lines and sign-off lines.
ReportTable workFormTable(const print::PageSurface& s) {
    std::vector<print::PrintList> design{
        workFormHeadLine(), {print::Tab{30}, kRollWriteIn}, {print::Tab{5}, kWriteIn}};
    design.insert(design.end(), signOffLines().begin(), signOffLines().end());
    return ReportTable(s, kDocumentMargin, design);
}

void workFormHeads(print::PageSurface& s) { workFormTable(s).print(s, workFormHeadLine()); }

void writeInBlock(print::PageSurface& s, const DocumentMaterial& material) {
    using print::Tab;
    const ReportTable table = workFormTable(s);
    table.print(s, {Tab{5}, material.material, Tab{30}, kRollWriteIn});
    gap(s, 300);
    table.print(s, {Tab{5}, kWriteIn});
    gap(s, 300);
    table.print(s, {Tab{5}, kWriteIn});
    gap(s, 300);
}

void signOffBlock(print::PageSurface& s, double quantity) {
    const ReportTable table = workFormTable(s);
    const std::vector<print::PrintList>& lines = signOffLines();
    gap(s, 600);
    table.print(s, lines[0]);
    gap(s, 300);
    table.print(s, lines[1]);
    gap(s, 300);
    table.print(s, print::PrintList(lines[2]) << numberItem(quantity));
    if (!printColorLines(table, s, 45)) gap(s, 300);
    table.print(s, lines[3]);
    gap(s, 300);
}

}  // namespace

bool CutSheetRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Cut Sheet Report.", job, byjob,
                                                  MaterialMark::CutSheet, kStops);
        ReportSurface& s = pass.surface();
        const bool preview = !pass.isPrinter();
        documentTitle(s, kTitle);
        projectHeaderPages(pass, [&s] { documentTitle(s, kTitle); }, document.job,
                           {Customer, Po, descript, Special});
        if (preview) {
            pass.pageBreak(kWholePage);
            documentTitle(s, kTitle);
        }
        pass.progressUpdate();
        materialsTablePages(
            pass, [&s] { documentTitle(s, kTitle); }, document.materials, document.job.quantity,
            true, tableEnd);
        tableEnd(s);
        // The write-in blocks start a page of their own on the preview.
        if (preview) {
            pass.pageBreak(kWholePage);
            documentTitle(s, kTitle);
        }
        workFormHeads(s);
        const double quantity = document.job.quantity;
        // Each preview page of blocks closes with the sign-off block.
        BlockPages pages(pass, [quantity](print::PageSurface& p) { signOffBlock(p, quantity); });
        const auto count = static_cast<qint32>(document.materials.size());
        for (qint32 position = 0; position < count; ++position) {
            const DocumentMaterial& material =
                document.materials[static_cast<std::size_t>(position)];
            if (pages.breakBefore(
                    position, [&material](print::PageSurface& p) { writeInBlock(p, material); })) {
                documentTitle(s, kTitle);
                workFormHeads(s);
            }
            writeInBlock(s, material);
        }
        pass.progressUpdate();
        pass.progressUpdate();
        signOffBlock(s, quantity);
        pass.progressUpdate();
        pass.finish(pageEndsBefore(count), [=](FrmReport& window) {
            window.cut_load(job, Customer, Po, descript, Special, byjob);
        });
    });
}

void cutSheetRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::CutSheet, kStops);
    documentTitle(s, kTitle);
    if (!drawHeaderPage(s, document.job, {Customer, Po, descript, Special}) &&
        !drawTablePage(s, document.materials, document.job.quantity, true, tableEnd)) {
        workFormHeads(s);
        const ReportSurface::Rows rows =
            blockRows(s, document.materials.size(), firstPageAfterTable(s));
        for (qsizetype position = rows.from; position < rows.to; ++position)
            writeInBlock(s, document.materials[static_cast<std::size_t>(position)]);
        signOffBlock(s, document.job.quantity);
    }
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
