/*
 * Prints the documents of a complete bill one after another on one report output and counts those
 * that print. printCompleteBill holds each document as a deferred call over the bill's fields, and
 * adds the specification sheet only by job. DocumentFiles lives for the whole run. When the output
 * is the program printer's surface and a file name is set, it points the printer at a numbered
 * file before each later document, and it puts the chosen name back when the run ends. A document
 * whose outcome is Stopped lets the loop go on; any other failure ends it.
 */
#include "supervisor/documents/CompleteBill.h"

#include <functional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportPass.h"

namespace supervisor {

namespace {

// While it lives, the program's printer prints document n into a file of
// its own when the chosen printer prints into a file; the chosen name again
// at its end.
class DocumentFiles {
public:
    // Only a run on the program's printer surface records the output file name. On any other
    // surface, or with no file chosen, m_chosen stays empty and the object does nothing.
    explicit DocumentFiles(const ReportOutput& output) {
        if (output.surface() != &print::printerSurface()) return;
        m_chosen = print::programPrinter().outputFileName();
    }
    // Runs however the run ends, so the printer is left with the chosen name, not the last
    // document's numbered one.
    ~DocumentFiles() {
        if (!m_chosen.isEmpty()) print::programPrinter().setOutputFileName(m_chosen);
    }
    DocumentFiles(const DocumentFiles&) = delete;
    DocumentFiles& operator=(const DocumentFiles&) = delete;

    // Document 1 keeps the chosen name. With m_chosen "/out/bill.pdf" and number 3, the suffix is
    // ".pdf" and the base is "bill", giving "/out/bill-3.pdf". A name without an extension,
    // "/out/bill", gives "/out/bill-3".
    void toDocument(int number) {
        if (m_chosen.isEmpty() || number < 2) return;
        const QFileInfo file(m_chosen);
        const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
        const QString base = file.fileName().left(file.fileName().size() - suffix.size());
        print::programPrinter().setOutputFileName(
            file.dir().filePath(QStringLiteral("%1-%2%3").arg(base).arg(number).arg(suffix)));
    }

private:
    QString m_chosen;
};

}  // namespace

int printCompleteBill(const ReportOutput& printer, const CompleteBill& bill) {
    // Each entry runs its document only when called, so this order is the print order.
    std::vector<std::function<bool()>> documents = {
        [&] {
            return JobOrderRep(printer, bill.job, bill.customer, bill.po, bill.descript,
                               bill.special, bill.byjob);
        },
        [&] {
            return CutSheetRep(printer, bill.job, bill.customer, bill.po, bill.descript,
                               bill.special, bill.byjob);
        },
        [&] { return StripCutRep(printer, bill.job, bill.customer, bill.descript, bill.byjob); },
        [&] { return BillOfMaterialsRep(printer, bill.job, bill.total, bill.byjob); },
    };
    if (bill.byjob) documents.push_back([&] { return JobSpecRep(printer, bill.job); });
    DocumentFiles files(printer);
    int printed = 0;
    // number grows only when a document prints. A document that stops with nothing to print leaves
    // its file number to the next one, so the files are numbered without gaps.
    int number = 1;
    for (const auto& document : documents) {
        files.toDocument(number);
        if (document()) {
            ++printed;
            ++number;
        } else if (ReportPass::lastOutcome() != ReportPass::Outcome::Stopped) {
            break;
        }
    }
    return printed;
}

}  // namespace supervisor
