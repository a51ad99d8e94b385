#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// Reads a PDF file back through poppler's command-line tools.
namespace pdfprobe {

struct Word {
    int page = 0;  // 1-based
    QString text;
    QRectF box;  // points from the top left corner of the sheet
};

// The text in the order it was drawn (pdftotext -raw).
QString drawnText(const QString& file);
// Every word with its box (pdftotext -bbox).
QList<Word> words(const QString& file);
// The sheet sizes in points, one per page.
QList<QSizeF> pageSizes(const QString& file);
// The font table (pdffonts).
QString fonts(const QString& file);
// One page as an image at the resolution (pdftoppm).
QImage pageImage(const QString& file, int page, int dpi);

}  // namespace pdfprobe
