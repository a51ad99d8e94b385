/*
 * Holds the program's one printer, made on first use by startingPrinter, and the folder of the
 * last PDF written. The starting printer looks for the system's paper in PAPERSIZE, then in the
 * file named by PAPERCONF, then in /etc/papersize, matching the name against a fixed list.
 * setProgramPrinterFrom resets the printer surface, gives it the chosen orientation, then copies
 * the dialog's printer settings into the program's printer.
 */
#include "platform/print/ProgramPrinter.h"

#include <memory>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/print/PrinterSurface.h"

namespace print {

namespace {

QString& lastFolder() {
    static QString folder;
    return folder;
}

// Null until programPrinter first asks for the printer.
std::unique_ptr<QPrinter>& printerSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// A paper as the system's paper settings name it, in any letter case.
std::optional<QPageSize> paperNamed(const QString& name) {
    // Some sizes have two names: "statement" and "halfletter" are both Statement, and "tabloid"
    // and "11x17" are both Tabloid.
    static const std::pair<const char*, QPageSize::PageSizeId> kPapers[] = {
        {"a0", QPageSize::A0},
        {"a1", QPageSize::A1},
        {"a2", QPageSize::A2},
        {"a3", QPageSize::A3},
        {"a4", QPageSize::A4},
        {"a5", QPageSize::A5},
        {"a6", QPageSize::A6},
        {"a7", QPageSize::A7},
        {"a8", QPageSize::A8},
        {"a9", QPageSize::A9},
        {"a10", QPageSize::A10},
        {"b0", QPageSize::B0},
        {"b1", QPageSize::B1},
        {"b2", QPageSize::B2},
        {"b3", QPageSize::B3},
        {"b4", QPageSize::B4},
        {"b5", QPageSize::B5},
        {"letter", QPageSize::Letter},
        {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive},
        {"note", QPageSize::Note},
        {"statement", QPageSize::Statement},
        {"halfletter", QPageSize::Statement},
        {"tabloid", QPageSize::Tabloid},
        {"11x17", QPageSize::Tabloid},
        {"ledger", QPageSize::Ledger},
        {"quarto", QPageSize::Quarto},
        {"10x14", QPageSize::Imperial10x14},
    };
    // Trimmed and lower-cased, so " A4" matches "a4"; an unset variable gives an empty name, which
    // matches nothing.
    const QString key = name.trimmed().toLower();
    for (const auto& [known, id] : kPapers)
        if (key == QLatin1String(known)) return QPageSize(id);
    return std::nullopt;
}

// The paper a settings file names: its first word outside comments.
std::optional<QPageSize> paperInFile(const QString& fileName) {
    QFile file(fileName);
    // An empty name, as from an unset PAPERCONF, is refused without opening anything.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString text = QString::fromLocal8Bit(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Everything from # on is a comment and blank lines are skipped; the first line left
        // decides, even when its word is no known paper.
        line = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.isEmpty()) return paperNamed(line.section(QRegularExpression("\\s+"), 0, 0));
    }
    return std::nullopt;
}

}  // namespace

QPrinter& programPrinter() {
    auto& slot = printerSlot();
    if (!slot) slot = startingPrinter();
    return *slot;
}

std::unique_ptr<QPrinter> startingPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a printer Qt makes PDF files on A4 whatever the system says.
    if (printer->outputFormat() == QPrinter::PdfFormat)
        if (const std::optional<QPageSize> paper = systemPaperSize()) printer->setPageSize(*paper);
    return printer;
}

std::optional<QPageSize> systemPaperSize() {
    if (const std::optional<QPageSize> named = paperNamed(qEnvironmentVariable("PAPERSIZE")))
        return named;
    if (const std::optional<QPageSize> configured = paperInFile(qEnvironmentVariable("PAPERCONF")))
        return configured;
    return paperInFile(QStringLiteral("/etc/papersize"));
}

void copyPrinterSettings(const QPrinter& source, QPrinter& target) {
    // Copying a printer onto itself is skipped.
    if (&target == &source) return;
    // A file name switches QPrinter to PDF output; set it before the device so
    // that an empty name leaves the source's printer in place.
    target.setOutputFileName(source.outputFileName());
    // A PDF source has no device name to pass on, so the target keeps its own.
    if (source.outputFormat() == QPrinter::NativeFormat)
        target.setPrinterName(source.printerName());
    target.setPageLayout(source.pageLayout());
    target.setCopyCount(source.copyCount());
    target.setCollateCopies(source.collateCopies());
    target.setColorMode(source.colorMode());
    target.setDuplex(source.duplex());
    target.setPaperSource(source.paperSource());
}

void setProgramPrinterFrom(const QPrinter& chosen) {
    PrinterSurface& surface = printerSurface();
    // The reset sets portrait, so the chosen orientation has to come after it.
    surface.reset();
    surface.setOrientation(chosen.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape
                                                                                       : kPortrait);
    // This may be the call that builds the program's printer.
    copyPrinterSettings(chosen, programPrinter());
}

QString lastPdfFolder() { return lastFolder(); }

// Only the folder is kept: "/tmp/out/r.pdf" gives "/tmp/out", and a relative name is made absolute
// first.
void notePdfWritten(const QString& fileName) { lastFolder() = QFileInfo(fileName).absolutePath(); }

void forgetLastPdfFolder() { lastFolder().clear(); }

}  // namespace print
