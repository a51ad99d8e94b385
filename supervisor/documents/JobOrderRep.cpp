#include "supervisor/documents/JobOrderRep.h"

#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const QString kTitle = QString::fromLatin1(kJobOrderTitle);
const StopMessages kPassStops{kNoSelectedJobs, QStringLiteral("There are no selected IDs"),
                              kNoItemForJob};
const StopMessages kPageStops{kNoSelectedJobs, QStringLiteral("There is no valid Inventory ID."),
                              kNoItemForJob};

// The order's table: the order quantity, the colours and the sign-off lines.
ReportTable orderTable(const print::PageSurface& s, double quantity) {
    using print::Tab;
    return ReportTable(s, kDocumentMargin,
                       {{Tab{34}, "Total Order:  ", numberItem(quantity)},
                        {Tab{66}, "_________________ Initials"},
                        {Tab{66}, "_____/______/_____ Date Comp"},
                        {Tab{75}, numberItem(quantity), Tab{88}, "Total Cut"}});
}

// The order quantity under the materials, and the colour list under it.
void orderBlock(print::PageSurface& s, double quantity) {
    gap(s, 400);
    equalsRule(s);
    const ReportTable table = orderTable(s, quantity);
    table.print(s, {print::Tab{34}, "Total Order:  ", numberItem(quantity)});
    printColorLines(table, s, 34);
}

void signOffLines(print::PageSurface& s, double quantity) {
    using print::Tab;
    const ReportTable table = orderTable(s, quantity);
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

}  // namespace

bool JobOrderRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Job Order Report.", job, byjob,
                                                  MaterialMark::Any, kPassStops);
        ReportSurface& s = pass.surface();
        documentTitle(s, kTitle);
        projectHeaderPages(pass, [&s] { documentTitle(s, kTitle); }, document.job,
                           {Customer, Po, descript, Special});
        // The preview shows the header and the materials on pages of their own.
        if (pass.isPrinter()) {
            gap(s, 200);
        } else {
            pass.pageBreak(kWholePage);
            documentTitle(s, kTitle);
        }
        pass.progressUpdate();
        const double quantity = document.job.quantity;
        materialsTablePages(
            pass, [&s] { documentTitle(s, kTitle); }, document.materials, quantity, false,
            [quantity](print::PageSurface& p) { orderBlock(p, quantity); });
        pass.progressUpdate();
        orderBlock(s, quantity);
        if (pass.isPrinter()) signOffLines(s, document.job.quantity);
        pass.progressUpdate();
        pass.finish(kWholePage, [=](FrmReport& window) {
            window.job_load(job, Customer, Po, descript, Special, byjob);
        });
    });
}

void jobOrderRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::Any, kPageStops);
    documentTitle(s, kTitle);
    const double quantity = document.job.quantity;
    if (!drawHeaderPage(s, document.job, {Customer, Po, descript, Special}))
        drawTablePage(s, document.materials, quantity, false,
                      [quantity](print::PageSurface& p) { orderBlock(p, quantity); });
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
