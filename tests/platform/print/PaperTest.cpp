/*
 * Tests the print surfaces that turn drawing calls into sheets: a RecordingSurface that lists what
 * was drawn, the program printer reached through printerSurface(), and PdfSurface, which writes a
 * file of its own. choosePdfPrinter stands in for the print dialog by pointing the program printer
 * at a PDF file, and TearDown resets it so printer state does not carry into the next test.
 * Results are read back from the PDF files through the PdfProbe helpers: page sizes, drawn text,
 * words with boxes, and fonts.
 */
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

#include "platform/print/PdfSurface.h"
#include "platform/print/PrintError.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/FileContents.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TempDir.h"

// The surfaces that print sheets: the program's printer (a PDF-file printer
// here) and PDF files of their own.
namespace {

using print::kLandscape;
using print::kPortrait;
using print::PrintError;
using print::printerSurface;
using print::Recorded;

const QList<QSizeF> kPortraitSheet = {{612, 792}};
const QList<QSizeF> kLandscapeSheet = {{792, 612}};

// Returns the raw bytes as Latin-1 text, or an empty string when the file cannot be opened.
QString contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void writeFile(const QString& file, const QByteArray& data) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Chooses a printer that prints into a PDF file, as the print dialog would.
void choosePdfPrinter(const QString& file) {
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFileName(file);
    chosen.setPageLayout(print::letterPageLayout());
    print::setProgramPrinterFrom(chosen);
}

class PaperTest : public ::testing::Test {
protected:
    // Choosing a default QPrinter resets the shared program printer, which otherwise keeps its
    // state from one test to the next.
    void TearDown() override {
        QPrinter none;
        print::setProgramPrinterFrom(none);
    }
    support::TempDir dir;
};

TEST_F(PaperTest, APrinterPageThatOverflowsGoesOnOnANewSheetWithNothingLost) {
    // A document without page breaks of its own: 120 lines in the reduced
    // scale of a report, then a last line at the foot.
    const auto draw = [](print::PageSurface& s) {
        s.reduceScaleHeight(62);
        s.setFontSize(12);
        for (int i = 1; i <= 120; ++i) s.print({QString("Line %1").arg(i)});
        // page() is read after the 120 lines, so it counts the sheets that the automatic breaks
        // made.
        const int sheets = s.page();
        // Placed so its bottom meets the scale height exactly; it must stay on this sheet rather
        // than start a fourth.
        s.setCurrentY(s.scaleHeight() - s.textHeight());
        s.print({"Sheets: " + QString::number(sheets)});
        return sheets;
    };

    print::RecordingSurface recording;
    const int sheets = draw(recording);
    recording.endDoc();
    EXPECT_EQ(sheets, 3);
    EXPECT_EQ(recording.texts().size(), 121);
    const auto automatic = recording.entries(Recorded::Kind::NewPage);
    // Three sheets come from two page breaks, each marked automatic because the document never
    // calls newPage.
    EXPECT_EQ(automatic.size(), 2u);
    for (const Recorded& r : automatic) EXPECT_TRUE(r.automatic);
    for (const Recorded& r : recording.entries(Recorded::Kind::Text)) {
        // A small tolerance absorbs floating-point error in the summed line heights.
        EXPECT_LE(r.at.y() + r.height, recording.scaleHeight() + 1e-6) << r.text.toStdString();
        EXPECT_GE(r.at.y(), 0);
    }
    EXPECT_EQ(recording.entries(Recorded::Kind::Text).back().page, 3)
        << "the line that fits exactly stays on its sheet";

    const QString file = dir.file("printer.pdf");
    choosePdfPrinter(file);
    EXPECT_EQ(draw(printerSurface()), 3);
    printerSurface().endDoc();
    EXPECT_EQ(support::pdf::pageSizes(file).size(), 3);
    const QStringList lines = support::pdf::drawnText(file).split('\n', Qt::SkipEmptyParts);
    QStringList expected = recording.texts();
    // Walks the PDF's lines in order and strikes each expected text as it appears, so anything
    // left over is missing or out of order.
    for (const QString& line : lines) {
        if (!expected.isEmpty() && line.trimmed() == expected.first()) expected.removeFirst();
    }
    EXPECT_TRUE(expected.isEmpty())
        << "missing or out of order from: " << expected.value(0).toStdString();
    for (const support::pdf::Word& word : support::pdf::words(file)) {
        if (word.text == "Sheets:") {
            EXPECT_EQ(word.page, 3);
        }
        // No word's box may end past 18 short of the portrait sheet's 792, give or take half a
        // unit.
        EXPECT_LE(word.box.bottom(), 792 - 18 + 0.5) << word.text.toStdString();
    }
}

// Orientation, font, draw width and scale height stay on the program printer after endDoc and
// apply to the next document; only choosing a printer brings back the defaults.
TEST_F(PaperTest, PrinterStateCarriesOverDocumentsUntilAPrinterIsChosen) {
    const QString first = dir.file("first.pdf");
    choosePdfPrinter(first);
    print::PrinterSurface& s = printerSurface();
    s.setOrientation(kLandscape);
    s.setFontName("Arial");
    s.setFontSize(14);
    s.setFontBold(true);
    s.setFontUnderline(true);
    s.setDrawWidth(3);
    s.reduceScaleHeight(62);
    s.print({"one"});
    s.endDoc();
    EXPECT_EQ(support::pdf::pageSizes(first), kLandscapeSheet);

    EXPECT_EQ(s.orientation(), kLandscape);
    EXPECT_EQ(s.fontName(), "Arial");
    EXPECT_EQ(s.fontSize(), 14);
    EXPECT_TRUE(s.fontBold());
    EXPECT_TRUE(s.fontUnderline());
    EXPECT_EQ(s.drawWidth(), 3);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 11520 - 62);
    s.print({"two"});
    s.endDoc();
    EXPECT_EQ(support::pdf::pageSizes(first), kLandscapeSheet);
    // The bold setting still applies in the second document, as the bold font listed for the file
    // shows.
    EXPECT_TRUE(support::pdf::fonts(first).contains("LiberationSans-Bold"));
    EXPECT_EQ(support::pdf::drawnText(first).trimmed(), "two");

    s.print({"left unfinished"});
    ASSERT_TRUE(s.hasDocument());
    const QString second = dir.file("second.pdf");
    choosePdfPrinter(second);
    EXPECT_FALSE(s.hasDocument()) << "a new choice drops the unfinished document";
    EXPECT_EQ(s.orientation(), kPortrait);
    EXPECT_EQ(s.fontName(), "MS San Serif");
    EXPECT_EQ(s.fontSize(), 10);
    EXPECT_FALSE(s.fontBold());
    EXPECT_FALSE(s.fontUnderline());
    EXPECT_EQ(s.drawWidth(), 1);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 15120);
    // The unfinished document was dropped, not written: the new file does not exist and the first
    // file still holds two.
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(support::pdf::drawnText(first).trimmed(), "two");

    s.print({"three"});
    s.endDoc();
    EXPECT_EQ(support::pdf::pageSizes(second), kPortraitSheet);
    EXPECT_EQ(support::pdf::drawnText(second).trimmed(), "three");
    EXPECT_TRUE(support::pdf::fonts(second).contains("LiberationSans "));
    EXPECT_FALSE(support::pdf::fonts(second).contains("Bold"));
}

TEST_F(PaperTest, APdfFileIsReplacedOnlyByACompleteDocument) {
    const QString file = dir.file("report.pdf");
    writeFile(file, "old");
    print::PdfSurface pdf(file);
    pdf.print({"new"});
    pdf.newPage();
    pdf.print({"second page"});
    EXPECT_EQ(contents(file), "old") << "nothing is written before EndDoc";
    // killDoc ends the document without touching the file or leaving a temporary one.
    pdf.killDoc();
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});

    pdf.print({"new"});
    pdf.endDoc();
    EXPECT_EQ(support::pdf::drawnText(file).trimmed(), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"})
        << "no temporary file stays behind";
}

// A folder that cannot be written, for root too: a "folder" that is a
// regular file.
TEST_F(PaperTest, AFileThatCannotBeWrittenFailsCleanlyWithNoFile) {
    writeFile(dir.file("plain"), "a file, not a folder");
    const QString target = dir.file("plain/report.pdf");
    struct Case {
        const char* name;
        std::function<print::PageSurface&()> surface;
    };
    // One PdfSurface serves both ends; the printer case re-chooses the printer on each call, which
    // also resets its state.
    print::PdfSurface pdf(target);
    const std::vector<Case> cases = {
        {"PDF file", [&]() -> print::PageSurface& { return pdf; }},
        {"printer",
         [&]() -> print::PageSurface& {
             choosePdfPrinter(target);
             return printerSurface();
         }},
    };
    // The file is opened with the first complete sheet: a long document
    // fails there, not after all of it is drawn.
    const std::vector<std::pair<const char*, std::function<void(print::PageSurface&)>>> ends = {
        {"at EndDoc", [](print::PageSurface& s) { s.endDoc(); }},
        {"at its first sheet's end", [](print::PageSurface& s) { s.newPage(); }},
    };
    for (const Case& c : cases) {
        for (const auto& [where, end] : ends) {
            SCOPED_TRACE(std::string(c.name) + " " + where);
            print::PageSurface& s = c.surface();
            s.print({"lost"});
            try {
                end(s);
                ADD_FAILURE() << "the document went on";
            } catch (const PrintError& e) {
                EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(target)))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().endsWith("Not a directory"))
                    << e.description().toStdString();
            }
            // After the failure the surface holds no document and counts no page, no file or
            // hidden file is left, and the next print starts a fresh document.
            EXPECT_FALSE(s.hasDocument());
            EXPECT_EQ(s.page(), 0);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
            s.print({"the surface is still usable"});
            EXPECT_TRUE(s.hasDocument());
            // killDoc drops the fresh document so the next round starts clean.
            s.killDoc();
        }
    }
}

TEST_F(PaperTest, APdfTakesItsNameWhenCompleteAndACancelledOneLeavesNothing) {
    // Emplaced anew for each case, so the PDF surface writes into that case's folder.
    std::optional<print::PdfSurface> pdf;
    struct Case {
        const char* name;
        std::function<print::PageSurface&(const QString& file)> surface;
    };
    const std::vector<Case> cases = {
        {"PDF file", [&](const QString& file) -> print::PageSurface& { return pdf.emplace(file); }},
        {"printer",
         [&](const QString& file) -> print::PageSurface& {
             choosePdfPrinter(file);
             return printerSurface();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the listing shows only its own files.
        const QString folder = dir.file(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/report.pdf";
        writeFile(file, "old");
        print::PageSurface& s = c.surface(file);
        for (const char* text : {"one", "two", "three"}) {
            s.print({text});
            if (QString(text) != "three") s.newPage();
        }
        // The sheets given so far are in a file of their own: a hidden one
        // beside it, or one with no name yet.
        QStringList writing = support::folderEntries(folder);
        EXPECT_TRUE(writing.removeOne("report.pdf"));
        EXPECT_LE(writing.size(), 1);
        for (const QString& other : writing) EXPECT_TRUE(other.startsWith('.'));
        EXPECT_EQ(contents(file), "old");

        // Cancelling removes the partial file and leaves the old content in place.
        s.killDoc();
        EXPECT_EQ(support::folderEntries(folder), QStringList{"report.pdf"});
        EXPECT_EQ(contents(file), "old");

        for (const char* text : {"one", "two", "three"}) {
            s.print({text});
            if (QString(text) != "three") s.newPage();
        }
        s.endDoc();
        EXPECT_EQ(support::folderEntries(folder), QStringList{"report.pdf"});
        // The three sheets given across two newPage calls make three pages, with the texts in
        // order.
        EXPECT_EQ(support::pdf::pageCount(file), 3);
        EXPECT_EQ(
            support::pdf::drawnText(file).split('\n', Qt::SkipEmptyParts).join(' ').simplified(),
            "one two three");
    }
}

}  // namespace
