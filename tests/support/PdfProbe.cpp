/*
 * Each query runs one poppler tool on the file and parses its stdout. pdfinfo fields are picked
 * from "Name: value" lines, and pdftotext's -bbox output is read as XML for words and page sizes.
 * A tool that fails, times out or cannot start gives an empty answer, which callers turn into an
 * empty string, list or null image.
 */
#include "tests/support/PdfProbe.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace support::pdf {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to a minute. A missing, hanging or non-zero-exiting program gives an empty array,
    // so no caller parses an error message.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

// A field of pdfinfo's answer ("Pages", "Title"), as it stands after its colon.
QString infoField(const QString& file, const QString& field) {
    const QStringList lines = QString::fromUtf8(run("pdfinfo", {file})).split('\n');
    for (const QString& line : lines) {
        // For example "Pages:          3" gives "3".
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

}  // namespace

QString drawnText(const QString& file) {
    return QString::fromUtf8(run("pdftotext", {"-raw", file, "-"}));
}

// An empty answer converts to 0, which is how an unreadable file shows as no pages.
int pageCount(const QString& file) { return infoField(file, "Pages").toInt(); }

QString title(const QString& file) { return infoField(file, "Title"); }

QString pageText(const QString& file, int page) {
    const QString number = QString::number(page);
    return QString::fromUtf8(run("pdftotext", {"-raw", "-f", number, "-l", number, file, "-"}));
}

QList<Word> words(const QString& file) {
    QList<Word> found;
    QXmlStreamReader xml(run("pdftotext", {"-bbox", file, "-"}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") {
            // Pages are counted as their elements open, so each word takes the number of the page
            // element it sits in, from 1.
            ++page;
        } else if (xml.name() == u"word") {
            const auto a = xml.attributes();
            Word w;
            w.page = page;
            w.box = QRectF(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                           QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            w.text = xml.readElementText();
            found << w;
        }
    }
    return found;
}

QList<QSizeF> pageSizes(const QString& file) {
    QList<QSizeF> sizes;
    QXmlStreamReader xml(run("pdftotext", {"-bbox", file, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"page")
            sizes << QSizeF(xml.attributes().value("width").toDouble(),
                            xml.attributes().value("height").toDouble());
    }
    return sizes;
}

QString fonts(const QString& file) { return QString::fromUtf8(run("pdffonts", {file})); }

QImage pageImage(const QString& file, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-singlefile", file, stem});
    // -singlefile makes pdftoppm write stem.png with no page suffix. The image loads before the
    // folder is removed at return, and it is null when the tool wrote nothing.
    return QImage(stem + ".png");
}

}  // namespace support::pdf
