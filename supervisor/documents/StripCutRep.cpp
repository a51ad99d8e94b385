#include "supervisor/documents/StripCutRep.h"

#include "core/Regional.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const StopMessages kStops{kNoSelectedJobs, kNoStripCutMaterials, kNoStripCutMaterials};
const QString kTitle = QStringLiteral("Strip Cut Sheet");
// The header has a preview page of its own.
constexpr int kFirstBlockPage = 2;

void stripHeader(print::PageSurface& s, const JobValues& job, const QString& Customer,
                 const QString& descript) {
    using print::Tab;
    printWithinWidth(
        s, {Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning});
    gap(s, 300);
    printWithinWidth(
        s, {Tab{5}, "Customer:  ", Customer, Tab{57}, "Inventory ID:  ", job.inventoryId});
    gap(s, 150);
    printWithinWidth(s, {Tab{5}, "User Description:  ", descript});
    gap(s, 150);
    printWithinWidth(s, {Tab{5}, "Job Description:  ", job.description});
    gap(s, 300);
    printWithinWidth(s, {Tab{5}, "Quantity:  ", numberItem(job.quantity)});
    if (!printColorLines(s, 5)) gap(s, 300);
    printWithinWidth(s, {Tab{5}, "Required Completion Date:  ", job.required});
    gap(s, 300);
    printWithinWidth(s, {Tab{5}, "Date Cut Completed: _______/_______/_______  "});
}

void columnHeads(print::PageSurface& s) {
    using print::Tab;
    printWithinWidth(s, {Tab{5}, "Material Description", Tab{38}, "Color", Tab{58}, "Quantity",
                         Tab{72}, "Length", Tab{85}, "Count", Tab{99}, "Initials"});
    gap(s, 300);
}

// A breakdown quantity for the whole order; a text that is no number as
// stored.
QString orderQuantity(const QString& stored, double quantity) {
    if (stored.trimmed().isEmpty()) return stored;
    // Not a number: shown as the editor kept it.
    const std::optional<double> number = regional::tryToDouble(stored);
    return number ? numberItem(*number * quantity) : stored;
}

void materialBlock(print::PageSurface& s, const DocumentMaterial& material, const JobValues& job) {
    using print::Tab;
    printWithinWidth(s, {Tab{5}, material.material}, print::LineEnd::GoOn);
    for (const BreakdownLine& line : breakdownLines(job.inventoryId, material.material))
        printWithinWidth(s, {Tab{38}, line.color, Tab{58},
                             orderQuantity(line.quantity, job.quantity), Tab{74}, line.length});
    printWithinWidth(s, {Tab{58}, "________________________________|_________"});
    gap(s, 300);
}

}  // namespace

QVariantList StripCutInputs::toInputs() const { return {job, Customer, descript, byjob}; }

StripCutInputs StripCutInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toString(), in[2].toString(), in[3].toString(), in[4].toBool()};
}

bool StripCutRep(const ReportOutput& output, QString job, QString Customer, QString descript,
                 bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Strip Cut Sheet Report.", job,
                                                  byjob, MaterialMark::StripCutSheet, kStops);
        ReportSurface& s = pass.surface();
        const bool preview = !pass.isPrinter();
        documentTitle(s, kTitle);
        stripHeader(s, document.job, Customer, descript);
        gap(s, 800);
        if (preview) {
            pass.pageBreak(kWholePage);
            documentTitle(s, kTitle);
        }
        progressStep(pass);
        columnHeads(s);
        BlockPages pages(pass, nullptr);
        const auto count = static_cast<qint32>(document.materials.size());
        for (qint32 position = 0; position < count; ++position) {
            const DocumentMaterial& material =
                document.materials[static_cast<std::size_t>(position)];
            const JobValues& job = document.job;
            if (pages.breakBefore(
                    position, [&](print::PageSurface& p) { materialBlock(p, material, job); })) {
                documentTitle(s, kTitle);
                columnHeads(s);
            }
            materialBlock(s, material, job);
        }
        pass.finish(pageEndsBefore(count),
                    [=](FrmReport& window) { window.strip_load(job, Customer, descript, byjob); });
    });
}

void stripCutRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::StripCutSheet, kStops);
    documentTitle(s, kTitle);
    const int page = s.currentPage();
    if (page == 1) {
        stripHeader(s, document.job, Customer, descript);
    } else {
        columnHeads(s);
        const ReportSurface::Rows rows = blockRows(s, document.materials.size(), kFirstBlockPage);
        for (qsizetype position = rows.from; position < rows.to; ++position)
            materialBlock(s, document.materials[static_cast<std::size_t>(position)], document.job);
    }
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
