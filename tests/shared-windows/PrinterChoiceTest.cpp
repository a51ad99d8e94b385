#include <QDir>
#include <QPrinter>

#include <gtest/gtest.h>

#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "shared-windows/PrinterChoice.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTest.h"

// The print dialog of every printed report: what it offers, the printer it
// opens on, and what a choice or Cancel leaves for the next document.
namespace {

using print::kLandscape;
using print::kPortrait;
using print::printerSurface;

// Whether the one sheet of a PDF file lies in landscape (the printer's paper
// is the system's default).
bool landscapeSheet(const QString& file) {
    const QList<QSizeF> sheets = support::pdf::pageSizes(file);
    return sheets.size() == 1 && sheets[0].width() > sheets[0].height();
}

class PrinterChoiceTest : public support::CoreTest {
protected:
    void TearDown() override {
        QPrinter none;
        print::setProgramPrinterFrom(none);
        print::forgetLastPdfFolder();
        CoreTest::TearDown();
    }

    // A document that sets no orientation, as the job documents print.
    static void printUnturned(const QString& text) {
        printerSurface().print({text});
        printerSurface().endDoc();
    }

    support::TempDir dir;
};

TEST_F(PrinterChoiceTest, OffersPrintToFileButNoPageRangeOrSelection) {
    support::TestDialogs dialogs;
    dialogs.expectPrint(false);
    EXPECT_FALSE(selectPrinter(QString()));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::PrintSpec& offered = dialogs.shown()[0].print;
    EXPECT_FALSE(offered.hidePrintToFile);
    EXPECT_TRUE(offered.noPageNums);
    EXPECT_TRUE(offered.noSelection);
}

TEST_F(PrinterChoiceTest, ProposesTheDocumentsTitleAsItsFileAndPrintsUnderIt) {
    const QString title = "Job Cost Report for Job: 10001";
    support::TestDialogs dialogs;
    dialogs.expectPrint(false);
    EXPECT_FALSE(selectPrinter(title));
    EXPECT_EQ(dialogs.shown().back().print.fileName,
              QDir::home().filePath("Job Cost Report for Job 10001.pdf"));

    // Printed into a file: the file carries the document's title.
    const QString file = dir.file("costs.pdf");
    dialogs.expectPrint(true, file);
    ASSERT_TRUE(selectPrinter(title));
    printerSurface().setTitle(title);
    printUnturned("Total");
    EXPECT_EQ(support::pdf::title(file), title);

    // The next document: its own file, in the folder of the last.
    dialogs.expectPrint(false);
    EXPECT_FALSE(selectPrinter("Project Order"));
    EXPECT_EQ(dialogs.shown().back().printerFile, dir.file("Project Order.pdf"));
    EXPECT_EQ(dialogs.shown().back().print.fileName, dir.file("Project Order.pdf"));
    EXPECT_EQ(print::programPrinter().outputFileName(), file) << "Cancel changes nothing";
}

TEST_F(PrinterChoiceTest, TakesTheChosenPrinterOnlyOnOk) {
    QPrinter& printer = print::programPrinter();
    printer.setOutputFileName(dir.file("before.pdf"));
    printerSurface().setFontSize(14);
    {
        support::TestDialogs dialogs;
        dialogs.expectPrint(false, dir.file("other.pdf"), QPageLayout::Landscape);
        EXPECT_FALSE(selectPrinter(QString()));
    }
    EXPECT_EQ(printer.outputFileName(), dir.file("before.pdf"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printerSurface().fontSize(), 14) << "Cancel leaves the printer's state as it was";

    // A provider that chooses a file as the output device, as a user could.
    class Choosing : public support::TestDialogs {
    public:
        QString file;
        bool print(QPrinter& chosen, const ui::PrintSpec&) override {
            chosen.setOutputFileName(file);
            chosen.setCopyCount(3);
            return true;
        }
    } choosing;
    choosing.file = dir.file("chosen.pdf");
    EXPECT_TRUE(selectPrinter(QString()));
    EXPECT_EQ(printer.outputFileName(), dir.file("chosen.pdf"));
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_EQ(printerSurface().fontSize(), 10) << "a chosen printer starts afresh";
}

TEST_F(PrinterChoiceTest, OpensOnTheProgramPrintersSettings) {
    support::TestDialogs dialogs;
    dialogs.expectPrint(true, dir.file("first.pdf"), QPageLayout::Landscape)
        .expectPrint(false)
        .expectPrint(true, dir.file("second.pdf"), QPageLayout::Portrait)
        .expectPrint(false);
    ASSERT_TRUE(selectPrinter("Punch List"));
    EXPECT_FALSE(selectPrinter("Punch List"));
    ASSERT_TRUE(selectPrinter("Punch List"));
    EXPECT_FALSE(selectPrinter("Cut Sheet"));
    ASSERT_EQ(dialogs.shown().size(), 4u);
    // Printing into files: in the chosen file's folder, under the title.
    EXPECT_EQ(dialogs.shown()[1].printerFile, dir.file("Punch List.pdf"));
    EXPECT_EQ(dialogs.shown()[1].printerOrientation, QPageLayout::Landscape);
    EXPECT_EQ(dialogs.shown()[3].printerFile, dir.file("Cut Sheet.pdf"));
    EXPECT_EQ(dialogs.shown()[3].printerOrientation, QPageLayout::Portrait);
}

TEST_F(PrinterChoiceTest, TheOrientationChosenHoldsForDocumentsThatSetNone) {
    support::TestDialogs dialogs;
    const QString file = dir.file("turned.pdf");
    dialogs.expectPrint(true, file, QPageLayout::Landscape);
    ASSERT_TRUE(selectPrinter(QString()));
    EXPECT_EQ(printerSurface().orientation(), kLandscape);
    EXPECT_EQ(printerSurface().fontName(), "MS San Serif");
    EXPECT_EQ(printerSurface().fontSize(), 10);
    printUnturned("first");
    printUnturned("second");
    EXPECT_TRUE(landscapeSheet(file)) << "the second document too: the printer keeps the choice";
    EXPECT_EQ(support::pdf::drawnText(file).trimmed(), "second");

    // A document that turns the page prints so, and what it leaves holds.
    printerSurface().setOrientation(kPortrait);
    printUnturned("portrait");
    EXPECT_FALSE(landscapeSheet(file));

    // Cancel changes nothing; a new choice starts in its own orientation.
    dialogs.expectPrint(false).expectPrint(true, file, QPageLayout::Landscape);
    EXPECT_FALSE(selectPrinter(QString()));
    EXPECT_EQ(printerSurface().orientation(), kPortrait);
    ASSERT_TRUE(selectPrinter(QString()));
    EXPECT_EQ(printerSurface().orientation(), kLandscape);
    printUnturned("landscape again");
    EXPECT_TRUE(landscapeSheet(file));
}

}  // namespace
