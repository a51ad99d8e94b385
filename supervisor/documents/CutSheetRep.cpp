#include "supervisor/documents/CutSheetRep.h"

#include <utility>
#include <vector>

#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const StopMessages kStops{kNoSelectedJobs, kNoCutSheetMaterials, kNoCutSheetMaterials};
const QString kTitle = QStringLiteral("Cut Sheet");
const QString kWriteIn = QString(72, QLatin1Char('_'));
// The rule under the materials table.
void tableEnd(print::PageSurface& s) {
    gap(s, 400);
    equalsRule(s);
}

void workFormHeads(print::PageSurface& s) {
    using print::Tab;
    printWithinWidth(
        s, {Tab{5}, "Material Description", Tab{30}, "Units/Ply", Tab{42}, "Roll #", Tab{51},
            "Color", Tab{68}, "Inches/Ply", Tab{81}, "Total Plys", Tab{93}, "Total Units"});
}

void writeInBlock(print::PageSurface& s, const DocumentMaterial& material) {
    using print::Tab;
    printWithinWidth(s, {Tab{5}, material.material, Tab{30},
                         "_______/_______/_________________   _______/_______/_______"});
    gap(s, 300);
    printWithinWidth(s, {Tab{5}, kWriteIn});
    gap(s, 300);
    printWithinWidth(s, {Tab{5}, kWriteIn});
    gap(s, 300);
}

// The sign-off block, a line each, its colour list among them.
PagerLines signOffBlock(double quantity) {
    using print::Tab;
    using S = print::PageSurface;
    std::vector<DocumentLine> lines = {
        [](S& s) {
            gap(s, 600);
            printWithinWidth(s, {Tab{5}, "Cutter Initials ______________", Tab{45},
                                 "Date Cut Completed _______/______/_______"});
        },
        [](S& s) {
            gap(s, 300);
            printWithinWidth(s, {Tab{5}, "Marker Initials ______________", Tab{45},
                                 "Total Qty Cut _________________"});
        },
        [quantity](S& s) {
            gap(s, 300);
            printWithinWidth(s, {Tab{5}, "Marker Checked By _______________", Tab{45},
                                 "Total Order:  ", numberItem(quantity)});
        },
    };
    std::vector<DocumentLine> colors = colorLines(45);
    const bool noColors = colors.empty();
    for (DocumentLine& line : colors) lines.push_back(std::move(line));
    lines.push_back([noColors](S& s) {
        if (noColors) gap(s, 300);
        printWithinWidth(s, {Tab{5}, "Material Checked By _______________"});
        gap(s, 300);
    });
    return pagerLines(std::move(lines));
}

// The write-in blocks as the preview's last part: the work form heads on
// every page, a block an item, each page closing with the sign-off block.
PagerPart blocksPart(const std::vector<DocumentMaterial>& materials, double quantity) {
    PagerPart part;
    part.items = static_cast<qsizetype>(materials.size());
    part.item = [&materials](const PagePlace&, qsizetype item) {
        const DocumentMaterial& material = materials[static_cast<std::size_t>(item)];
        return PagerLines{
            1, [&material](print::PageSurface& s, qsizetype) { writeInBlock(s, material); }};
    };
    part.heads = [](print::PageSurface& s, const PagePlace&) { workFormHeads(s); };
    part.closing = [quantity](const PagePlace&, const PagePlace&) {
        return signOffBlock(quantity);
    };
    part.rowPositions = true;
    part.endEntry = pageEndsBefore(part.items);
    return part;
}

// The preview: the header, the materials table (a missing FINCHES as the text
// 0) with its rule, and the write-in blocks, each on pages of their own.
PreviewPager previewPages(const JobDocument& document, const DocumentTexts& texts) {
    const double quantity = document.job.quantity;
    return PreviewPager(
        [](print::PageSurface& s, const PagePlace&) { documentTitle(s, kTitle); },
        {projectHeaderPart(document.job, texts),
         materialsTablePart(document.materials, quantity, true, pagerLines({tableEnd})),
         blocksPart(document.materials, quantity)});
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
        qint32 last = pageEndsBefore(static_cast<qsizetype>(document.materials.size()));
        if (pass.isPrinter()) {
            documentTitle(s, kTitle);
            projectHeader(s, document.job, texts);
            pass.progressUpdate();
            materialsTable(s, document.materials, quantity, false);
            tableEnd(s);
            workFormHeads(s);
            for (const DocumentMaterial& material : document.materials) writeInBlock(s, material);
            pass.progressUpdate();
            pass.progressUpdate();
            signOffBlock(quantity).drawAll(s);
        } else {
            pass.progressUpdate();
            last = previewPages(document, texts).layOut(pass);
            pass.progressUpdate();
            pass.progressUpdate();
        }
        pass.progressUpdate();
        pass.finish(last, [=](FrmReport& window) {
            window.cut_load(job, Customer, Po, descript, Special, byjob);
        });
    });
}

void cutSheetRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::CutSheet, kStops);
    previewPages(document, {Customer, Po, descript, Special}).drawPage(s);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
