#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// Reads a PDF file back through poppler's command-line tools (pdftotext,
// pdfinfo, pdffonts, pdftoppm).
namespace support::pdf {

struct Word {
    int page = 0;  // 1-based
    QString text;
    QRectF box;  // points from the top left corner of the sheet
};

// The text in the order it was drawn (pdftotext -raw).
QString drawnText(const QString& file);
// Every word with its box (pdftotext -bbox).
QList<Word> words(const QString& file);
// The number of pages (pdfinfo); 0 when the file cannot be read as a PDF.
int pageCount(const QString& file);
// The document's title (pdfinfo); empty without one.
QString title(const QString& file);
// The text of one page (1-based), in the order it was drawn.
QString pageText(const QString& file, int page);
// The sheet sizes in points, one per page.
QList<QSizeF> pageSizes(const QString& file);
// The font table (pdffonts).
QString fonts(const QString& file);
// One page as an image at the resolution (pdftoppm).
QImage pageImage(const QString& file, int page, int dpi);

}  // namespace support::pdf
