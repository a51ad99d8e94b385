#pragma once

#include <QString>

#include "platform/print/SheetSurface.h"

namespace print {

// A surface that prints into a PDF file of its own, on sheets of a given
// layout (the orientation of each document is the surface's). The file is
// written under a temporary name beside it, sheet by sheet, and takes its
// name at EndDoc, so an existing file is replaced only by a complete
// document; KillDoc or a failure leaves no file. Each document replaces the
// one before. The file carries the surface's title.
class PdfSurface final : public SheetSurface {
public:
    explicit PdfSurface(const QString& fileName, const QPageLayout& layout = letterPageLayout());

    QString fileName() const { return m_fileName; }

protected:
    QPageLayout sheetLayout() const override { return m_layout; }
    std::unique_ptr<SheetWriter> openWriter(const QPageLayout& layout) override;

private:
    QString m_fileName;
    QPageLayout m_layout;
};

}  // namespace print
