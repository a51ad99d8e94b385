#include "shared-windows/PrinterChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "platform/print/ProgramPrinter.h"
#include "platform/ui/Dialogs.h"

namespace {

// The title as a file name: a slash as a dash, the characters no file name
// holds as blanks, and no dot at its end.
QString pdfFileName(const QString& title) {
    QString name;
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            name += QLatin1Char('-');
        else if (c.category() == QChar::Other_Control || QStringLiteral(":*?\"<>|").contains(c))
            name += QLatin1Char(' ');
        else
            name += c;
    }
    name = name.simplified();
    while (name.endsWith(QLatin1Char('.'))) name.chop(1);
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

}  // namespace

QString proposedPdfFile(const QString& title) {
    QString folder = print::lastPdfFolder();
    const QString printed = print::programPrinter().outputFileName();
    if (folder.isEmpty() && !printed.isEmpty()) folder = QFileInfo(printed).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(pdfFileName(title));
}

bool selectPrinter(const QString& title) {
    QPrinter chosen(QPrinter::HighResolution);
    print::copyPrinterSettings(print::programPrinter(), chosen);
    chosen.setDocName(title);
    ui::PrintSpec spec;
    spec.fileName = proposedPdfFile(title);
    // A printer that printed the last document into a file offers this
    // document's file, never the last one's.
    if (!chosen.outputFileName().isEmpty()) chosen.setOutputFileName(spec.fileName);
    // A computer without a printer still gets its reports, as PDF files.
    spec.hidePrintToFile = false;
    spec.noPageNums = true;
    spec.noSelection = true;
    if (!ui::dialogs().print(chosen, spec)) return false;
    print::setProgramPrinterFrom(chosen);
    return true;
}
