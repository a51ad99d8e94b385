#include "platform/print/PdfSurface.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/print/PrintError.h"

namespace print {

PdfSurface::PdfSurface(const QString& fileName, const QPageLayout& layout)
    : m_fileName(fileName), m_layout(layout) {
    setOrientation(layout.orientation() == QPageLayout::Landscape ? kLandscape : kPortrait);
}

void PdfSurface::writeDocument(const QPageLayout& layout, const QList<QList<PageItem>>& pages) {
    const auto failed = [this](const QString& reason) {
        return PrintError(QStringLiteral("The file \"%1\" could not be written: %2")
                              .arg(QDir::toNativeSeparators(m_fileName), reason));
    };
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) throw failed(file.errorString());
    bool written = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(static_cast<int>(kTwipsPerInch));
        writer.setTitle(title());
        writer.setPageLayout(layout);
        QPainter painter;
        if (painter.begin(&writer)) {
            written = paintPages(painter, writer, pages);
            written = painter.end() && written;
        }
    }
    if (!written) {
        file.cancelWriting();
        throw failed(QStringLiteral("the PDF could not be made."));
    }
    if (!file.commit()) throw failed(file.errorString());
}

}  // namespace print
