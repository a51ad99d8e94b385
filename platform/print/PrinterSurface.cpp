#include "platform/print/PrinterSurface.h"

#include <optional>

#include <QFile>
#include <QPrinter>

#include "platform/files/FileError.h"
#include "platform/files/StagedFile.h"
#include "platform/print/PrintError.h"
#include "platform/print/ProgramPrinter.h"
#include "platform/print/SheetPainter.h"

namespace print {

namespace {

// The program's printer set up for one document and painted on. A file is
// written under a temporary name beside it and takes its name when the
// document is complete. The printer gets back what the user chose when the
// document ends, however it ends.
class PrinterWriter final : public SheetSurface::SheetWriter {
public:
    PrinterWriter(const QPageLayout& layout, const QString& title)
        : m_printer(programPrinter()),
          m_chosen(m_printer.pageLayout()),
          m_target(m_printer.outputFileName()) {
        // The printer's job, and a PDF file, carry the document's title.
        m_printer.setDocName(title);
        if (!m_target.isEmpty()) {
            try {
                m_file.emplace(m_target, files::Replace::Allowed);
            } catch (const files::FileError& error) {
                throw fileNotWritten(m_target, error.reason());
            }
            m_printer.setOutputFileName(m_file->temporaryPath());
        }
        // The document's orientation is the surface's, not the dialog's.
        m_printer.setPageLayout(layout);
        m_painter.emplace(m_printer);
        if (!m_painter->begun()) failed();
    }

    ~PrinterWriter() override {
        // Ending the painting sends a printer's job: a document that did not
        // finish asks the printer to drop it first. A file is discarded with
        // its temporary name anyway.
        if (!m_finished && !m_file) m_printer.abort();
        restore();
    }

    void take(const QList<PageItem>& sheet) override {
        if (!m_painter->paint(sheet)) failed();
    }

    void finish() override {
        m_finished = true;
        const bool printed = m_painter->end();
        restore();
        if (!printed) failed();
        if (!m_file) return;
        try {
            m_file->commit();
        } catch (const files::FileError& error) {
            throw fileNotWritten(m_target, error.reason());
        }
        notePdfWritten(m_target);
    }

private:
    // Ends the painting (the printer cannot change while it paints), then
    // gives the printer back its layout and file.
    void restore() {
        m_painter.reset();
        m_printer.setPageLayout(m_chosen);
        if (m_file) m_printer.setOutputFileName(m_target);
    }

    [[noreturn]] void failed() {
        if (!m_finished && !m_file) m_printer.abort();
        restore();
        if (m_file) {
            // The printer does not say why it could not write; the file does.
            QFile probe(m_file->temporaryPath());
            const QString reason = probe.open(QIODevice::WriteOnly)
                                       ? QStringLiteral("the PDF could not be made.")
                                       : probe.errorString();
            throw fileNotWritten(m_target, reason);
        }
        const QString name = m_printer.printerName();
        if (name.isEmpty())
            throw PrintError(QStringLiteral("There is no printer to print the document on."));
        throw PrintError(QStringLiteral("The document could not be printed on \"%1\".").arg(name));
    }

    QPrinter& m_printer;
    const QPageLayout m_chosen;
    const QString m_target;
    // Declared before the painter, so that the painting ends before the
    // file is discarded.
    std::optional<files::StagedFile> m_file;
    bool m_finished = false;
    std::optional<SheetPainter> m_painter;
};

}  // namespace

PrinterSurface::PrinterSurface() = default;

void PrinterSurface::reset() {
    killDoc();
    setOrientation(kPortrait);
    setFontName(QStringLiteral("MS San Serif"));
    setFontSize(10);
    setFontBold(false);
    setFontUnderline(false);
    setFontTransparent(true);
    setDrawWidth(1);
    reduceScaleHeight(0);
    setCurrentX(0);
    setCurrentY(0);
}

QPageLayout PrinterSurface::sheetLayout() const { return programPrinter().pageLayout(); }

std::unique_ptr<SheetSurface::SheetWriter> PrinterSurface::openWriter(const QPageLayout& layout) {
    return std::make_unique<PrinterWriter>(layout, title());
}

bool PrinterSurface::holdsSheets() const {
    // A print job cannot be taken back once begun: a failed document would
    // print the sheets it was given.
    return programPrinter().outputFileName().isEmpty();
}

PrinterSurface& printerSurface() {
    static PrinterSurface surface;
    return surface;
}

}  // namespace print
