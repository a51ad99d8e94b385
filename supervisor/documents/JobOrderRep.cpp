/*
 * Builds the project order for a job, on paper or as preview pages. startJobPass or startJobPage
 * reads the job and its materials, and stops with one of the message sets below when nothing fits.
 * jobOrderTables then lays out the header, materials and order tables. On paper the header, the
 * materials, the order block and the sign-off lines print one after another. The preview hands the
 * same order block to projectPages as the materials table's last item, so only paper carries the
 * sign-off lines.
 */
#include "supervisor/documents/JobOrderRep.h"

#include <utility>
#include <vector>

#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const QString kTitle = QString::fromLatin1(kJobOrderTitle);
// The report pass uses these messages; the page drawer uses kPageStops, which differ only in the
// second message.
const StopMessages kPassStops{kNoSelectedJobs, QStringLiteral("There are no selected IDs"),
                              kNoItemForJob};
const StopMessages kPageStops{kNoSelectedJobs, QStringLiteral("There is no valid Inventory ID."),
                              kNoItemForJob};

// The project order's tables: the header's and the materials', and the
// order's (the order quantity, the colours and the sign-off lines).
struct JobOrderTables {
    DocumentTables document;
    ReportTable order;
};

// The quantity text is formatted once and used in both the total-order row and the total-cut row.
JobOrderTables jobOrderTables(const print::PageSurface& s, const JobValues& job) {
    using print::Tab;
    const QString quantity = numberItem(job.quantity);
    return {documentTables(s, job), documentTable(s, {{Tab{34}, "Total Order:  ", quantity},
                                                      {Tab{66}, "_________________ Initials"},
                                                      {Tab{66}, "_____/______/_____ Date Comp"},
                                                      {Tab{75}, quantity, Tab{88}, "Total Cut"}})};
}

// The order quantity under the materials, and the colour list under it, a
// colour a line: what ends the materials table.
PagerLines orderBlock(const JobOrderTables& tables, double quantity) {
    // The first line copies the tables and the quantity into its closure, so the block can still
    // be drawn after this call returns.
    std::vector<DocumentLine> lines = {[tables, quantity](print::PageSurface& s) {
        gap(s, 400);
        equalsRule(s, tables.document);
        tables.order.print(s, {print::Tab{34}, "Total Order:  ", numberItem(quantity)});
    }};
    // One line per colour follows the total-order line.
    for (DocumentLine& line : colorLines(tables.order, 34)) lines.push_back(std::move(line));
    return pagerLines(std::move(lines));
}

// Fixed gaps space the rows: 400 before the first row and 300 between the others. The total-cut
// row repeats the order quantity.
void signOffLines(print::PageSurface& s, const ReportTable& table, double quantity) {
    using print::Tab;
    gap(s, 400);
    table.print(s, {Tab{66}, "_________________ Firsts"});
    gap(s, 300);
    table.print(s, {Tab{66}, "_________________ Seconds"});
    gap(s, 300);
    table.print(s, {Tab{75}, numberItem(quantity), Tab{88}, "Total Cut"});
    gap(s, 300);
    table.print(s, {Tab{66}, "_________________ Initials"});
    gap(s, 300);
    table.print(s, {Tab{66}, "_____/______/_____ Date Comp"});
}

// The preview: the header on its pages, then the materials table with the
// order block as its last item; the sign-off lines are on paper only.
PreviewPager previewPages(const JobOrderTables& tables, const JobDocument& document,
                          const DocumentTexts& texts) {
    return projectPages(kTitle, tables.document, document, texts, false,
                        orderBlock(tables, document.job.quantity));
}

}  // namespace

bool JobOrderRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Job Order Report.", job, byjob,
                                                  MaterialMark::Any, kPassStops);
        ReportSurface& s = pass.surface();
        const DocumentTexts texts{Customer, Po, descript, Special};
        const double quantity = document.job.quantity;
        const JobOrderTables tables = jobOrderTables(s, document.job);
        // Paper keeps kWholePage as its last page entry; the preview replaces it with the entry
        // the pager lays out.
        qint32 last = kWholePage;
        if (pass.isPrinter()) {
            documentTitle(s, kTitle);
            projectHeader(s, tables.document, document.job, texts);
            gap(s, 200);
            pass.progressUpdate();
            materialsTable(s, tables.document, document.materials, quantity, false);
            pass.progressUpdate();
            orderBlock(tables, quantity).drawAll(s);
            signOffLines(s, tables.order, quantity);
        } else {
            // Each path makes two updates of its own plus the shared one below, three in all.
            last = previewPages(tables, document, texts).layOut(pass);
            pass.progressUpdate();
            pass.progressUpdate();
        }
        pass.progressUpdate();
        // The callback loads the job and the dialog texts back into the report window.
        pass.finish(last, [=](FrmReport& window) {
            window.job_load(job, Customer, Po, descript, Special, byjob);
        });
    });
}

void jobOrderRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob) {
    // Stops with kPageStops where the pass uses kPassStops, then draws the current page through
    // the same pager and adds the footer.
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::Any, kPageStops);
    previewPages(jobOrderTables(s, document.job), document, {Customer, Po, descript, Special})
        .drawPage(s);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
