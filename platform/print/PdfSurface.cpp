/*
 * For each document, paints the document's sheets through a SheetPainter into a QPdfWriter over a
 * QSaveFile, and gives the file its name only when the document finishes. The surface keeps the
 * file name and sheet layout, and openWriter hands each new writer the surface's title. A writer
 * is built, given each sheet with take, then finished; destroying it before finish cancels the
 * save file. Each failure throws a PrintError naming the file.
 */
#include "platform/print/PdfSurface.h"

#include <optional>

#include <QPdfWriter>
#include <QSaveFile>

#include "platform/print/PrintError.h"
#include "platform/print/ProgramPrinter.h"
#include "platform/print/SheetPainter.h"

namespace print {

namespace {

// A document's sheets painted into the temporary file of a PDF file, which
// takes the file's name when the document is complete.
class PdfFileWriter final : public SheetSurface::SheetWriter {
public:
    PdfFileWriter(const QString& fileName, const QPageLayout& layout, const QString& title)
        : m_file(fileName) {
        if (!m_file.open(QIODevice::WriteOnly))
            throw fileNotWritten(fileName, m_file.errorString());
        m_writer.emplace(&m_file);
        // One dot a twip, so SheetPainter's scale from twips to device units comes out as 1.
        m_writer->setResolution(static_cast<int>(kTwipsPerInch));
        m_writer->setTitle(title);
        m_writer->setPageLayout(layout);
        m_painter.emplace(*m_writer);
        if (!m_painter->begun()) failed();
    }

    ~PdfFileWriter() override {
        // The painter, then the PDF writer, go before the file, because each writes into the one
        // below it.
        m_painter.reset();
        m_writer.reset();
        if (!m_finished) m_file.cancelWriting();
    }

    void take(const QList<PageItem>& sheet) override {
        if (!m_painter->paint(sheet)) failed();
    }

    void finish() override {
        if (!m_painter->end()) failed();
        m_painter.reset();
        // The PDF writer is dropped before commit, so that nothing writes to the file after it
        // takes its name.
        m_writer.reset();
        if (!m_file.commit()) throw fileNotWritten(m_file.fileName(), m_file.errorString());
        // Set only after a successful commit, so that a throw from commit leaves the destructor to
        // cancel the file.
        m_finished = true;
        notePdfWritten(m_file.fileName());
    }

private:
    [[noreturn]] void failed() const {
        throw fileNotWritten(m_file.fileName(), QStringLiteral("the PDF could not be made."));
    }

    QSaveFile m_file;
    std::optional<QPdfWriter> m_writer;
    std::optional<SheetPainter> m_painter;
    bool m_finished = false;
};

}  // namespace

PdfSurface::PdfSurface(const QString& fileName, const QPageLayout& layout)
    : m_fileName(fileName), m_layout(layout) {
    // The surface's starting orientation follows the layout it was given.
    setOrientation(layout.orientation() == QPageLayout::Landscape ? kLandscape : kPortrait);
}

std::unique_ptr<SheetSurface::SheetWriter> PdfSurface::openWriter(const QPageLayout& layout) {
    return std::make_unique<PdfFileWriter>(m_fileName, layout, title());
}

}  // namespace print
