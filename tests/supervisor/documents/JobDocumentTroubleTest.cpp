/*
 * Tests how the project order, cut sheet, strip cut sheet and bill of materials behave in trouble.
 * The cases cover input with nothing to print, rows with missing fields, a job text holding an
 * apostrophe, and tables dropped during a pass or under an open preview. They also cover printing
 * and saving from the preview. run sends a Document to its report function with fixed customer
 * values, either onto a RecordingSurface or into the preview window, which the tests reach through
 * FrmReport::loaded() and then delete. Failures are provoked through the progress stub's onShow
 * and onUpdate hooks, and each message or file dialog is queued on the dialog stub before the
 * click that raises it.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/DocumentTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The three job documents with input they cannot use, rows with empty
// fields, texts with apostrophes, a database or printer in trouble, and
// "Save as PDF..." from their previews.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;
using supervisor::ReportOutput;

enum class Document { Order, Cut, Strip, Bill };

// These names are used only in failure messages and trace lines. The trailing empty return covers
// values outside the enum, which the switch does not handle.
const char* nameOf(Document document) {
    switch (document) {
        case Document::Order:
            return "project order";
        case Document::Cut:
            return "cut sheet";
        case Document::Strip:
            return "strip cut sheet";
        case Document::Bill:
            return "bill of materials";
    }
    return "";
}

// The tests read true as printed or previewed, and false as stopped with a message or failed. The
// bill of materials takes the total 10 and fewer text arguments than the others.
bool run(Document document, const ReportOutput& output, const QString& job, bool byjob) {
    switch (document) {
        case Document::Order:
            return supervisor::JobOrderRep(output, job, "Acme", "PO-7", "Run", "Care", byjob);
        case Document::Cut:
            return supervisor::CutSheetRep(output, job, "Acme", "PO-7", "Run", "Care", byjob);
        case Document::Strip:
            return supervisor::StripCutRep(output, job, "Acme", "Run", byjob);
        case Document::Bill:
            return supervisor::BillOfMaterialsRep(output, job, 10, byjob);
    }
    return false;
}

// kAll leaves out the bill of materials, which these tests reach only through kPreviewed.
const Document kAll[] = {Document::Order, Document::Cut, Document::Strip};
// The documents with a preview of several pages on J100's item.
const Document kPreviewed[] = {Document::Order, Document::Cut, Document::Strip, Document::Bill};

class JobDocumentTroubleTest : public DocumentTestBase {
protected:
    // The document of J100 in the preview, or the bill of materials of IT4
    // with thirty more rows: two pages or more.
    FrmReport* preview(Document document) {
        // IT4 gets thirty extra materials only while it has fewer than thirty INVID rows, so
        // repeated previews of the bill add them once. The bill runs by inventory ID on IT4, and
        // the other documents run by job on J100.
        if (document == Document::Bill && count("INVID WHERE FINVID = 'IT4'") < 30)
            addMaterials("IT4", 30);
        const bool bill = document == Document::Bill;
        EXPECT_TRUE(run(document, toPreview(), bill ? "IT4" : "J100", !bill));
        return FrmReport::loaded();
    }
};

TEST_F(JobDocumentTroubleTest, InputWithNothingToPrintEndsWithTheDocumentsMessage) {
    const QString cut = supervisor::kNoCutSheetMaterials;
    const QString strip = supervisor::kNoStripCutMaterials;
    struct Case {
        const char* what;
        QString job;
        bool byjob;
        QString order, cut, strip;  // the message of each document
    };
    // Each case lists the message every job document shows. An empty message means that document
    // prints for the input, as the project order does for J200 and IT2, and the loop skips it.
    const Case cases[] = {
        {"an empty job text", "", true, "There are no selected jobs", "There are no selected jobs",
         "There are no selected jobs"},
        {"no such job", "J999", true, "There are no selected jobs", "There are no selected jobs",
         "There are no selected jobs"},
        {"no such inventory id", "IT9", false, "There are no selected IDs", cut, strip},
        {"a job whose item has no materials", "J300", true,
         "There is no inventory item for this job.", cut, strip},
        {"a job whose materials are on no sheet", "J200", true, {}, cut, strip},
        {"an id whose materials are on no sheet", "IT2", false, {}, cut, strip},
    };
    for (const Case& c : cases) {
        for (const Document document : kAll) {
            const QString message = document == Document::Order ? c.order
                                    : document == Document::Cut ? c.cut
                                                                : c.strip;
            if (message.isEmpty()) continue;
            // Both outputs must stop the same way: no drawn text or started document on paper, no
            // preview left loaded, and the progress window hidden last. On the preview run the
            // paper surface is simply never used.
            for (const bool printer : {true, false}) {
                const std::string where =
                    std::string(c.what) + ", " + nameOf(document) + (printer ? ", paper" : "");
                RecordingSurface paper;
                dialogs->expectMessage(message);
                EXPECT_FALSE(run(document, printer ? to(paper) : toPreview(), c.job, c.byjob))
                    << where;
                EXPECT_TRUE(dialogs->done()) << where;
                EXPECT_TRUE(paper.texts().isEmpty()) << where;
                EXPECT_FALSE(paper.hasDocument()) << where;
                EXPECT_EQ(FrmReport::loaded(), nullptr) << where;
                EXPECT_EQ(progress.log().back(), "hide") << where;
            }
        }
    }
}

TEST_F(JobDocumentTroubleTest, EmptyFieldsPrintAsEmptyTextOr0) {
    // J400's item IT6 has one step row that sets both sheet columns and one breakdown row with a
    // NULL material, and FFINISH is 0. J500 has no FINVNO, so it has no item at all.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FFINISH) VALUES ('J400', 'a', 'IT6', 0)");
    execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES ('J500', 'a', 0)");
    execute(
        "INSERT INTO INVID (FINVID, FSTEP, FSTEPORDER, FCUTSHEET, FSTRIPCUTSHEET) "
        "VALUES ('IT6', 'Sew', 1, -1, -1)");
    execute("INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('IT6', NULL)");
    // The global colour list holds one entry, so every document should print "Red:  some".
    supervisor::colorUnits() = supervisor::ColorUnits::fromEntries({"Red"}, {"some"});
    for (const Document document : kAll) {
        RecordingSurface paper;
        EXPECT_TRUE(run(document, to(paper), "J400", true)) << nameOf(document);
        const QStringList texts = paper.texts();
        EXPECT_EQ(paper.entries(Recorded::Kind::EndDoc).size(), 1u) << nameOf(document);
        EXPECT_TRUE(texts.contains("Red:  some")) << nameOf(document);
        // Each value is the text drawn right after its label, so an empty description shows as an
        // empty text rather than a missing one.
        EXPECT_EQ(texts[texts.indexOf("Project #:  ") + 1], "J400") << nameOf(document);
        EXPECT_EQ(texts[texts.indexOf("Job Description:  ") + 1], "") << nameOf(document);
        if (document != Document::Strip) {
            // A material of quantity 0 for an order of 0.
            EXPECT_EQ(texts[texts.indexOf("Material") + 1], " 0 ") << nameOf(document);
        }
        // On paper only the quantity is checked. The preview's materials page, reached with
        // CmdNext, puts the inches two texts after "Material", where the missing value reads "0".
        if (document == Document::Cut) {
            // The materials page of the preview shows a missing FINCHES as the text 0.
            ASSERT_TRUE(run(document, toPreview(), "J400", true));
            support::click(*FrmReport::loaded(), "CmdNext");
            const QStringList page = shownTexts();
            EXPECT_EQ(page[page.indexOf("Material") + 2], "0");
            // Deleting the preview leaves no window loaded before the next run.
            delete FrmReport::loaded();
        }
        // A job without an item has no materials.
        dialogs->expectMessage(document == Document::Order ? supervisor::kNoItemForJob
                               : document == Document::Cut ? supervisor::kNoCutSheetMaterials
                                                           : supervisor::kNoStripCutMaterials);
        EXPECT_FALSE(run(document, to(paper), "J500", true)) << nameOf(document);
    }
}

TEST_F(JobDocumentTroubleTest, AJobWithAnApostropheIsFoundOnEveryPageAndByPrintReport) {
    // The job mixes a non-ASCII letter with an apostrophe. The preview must keep it as typed in
    // its second report input, and each page must still end with "Page:  n" for its own number.
    const QString job = QString::fromUtf8("JÖ'1");
    for (const Document document : kAll) {
        ASSERT_TRUE(run(document, toPreview(), job, true)) << nameOf(document);
        FrmReport* window = FrmReport::loaded();
        EXPECT_EQ(window->reportInputs()[1].toString(), job) << "stored as typed";
        const int pages = window->pages().pageCount();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) support::click(*window, "CmdNext");
            EXPECT_EQ(shownTexts().back(), QString("Page:  %1").arg(page)) << nameOf(document);
        }
        // After the loop the last page is shown, where Cord is expected. Printing from the preview
        // then closes it, and the PDF must hold both Felt and Cord.
        EXPECT_TRUE(shownTexts().contains("Cord")) << nameOf(document);
        // int(document) gives each document its own file.
        const QString printed = dir.file(QString("printed-%1.pdf").arg(int(document)));
        dialogs->expectPrint(true, printed);
        support::click(*window, "CmdPrint");
        settle();
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        const QString text = support::pdf::drawnText(printed);
        EXPECT_TRUE(text.contains("Felt")) << nameOf(document);
        EXPECT_TRUE(text.contains("Cord")) << nameOf(document);
    }
}

// Each case drops a table either as the progress window shows (atUpdate 0) or when the progress
// reaches the given value. The strip cut sheet is tried both ways.
TEST_F(JobDocumentTroubleTest, ATableDroppedDuringAPassEndsItWithOneMessage) {
    struct Case {
        Document document;
        const char* table;
        int atUpdate;  // 0: as the progress shows
    };
    const Case cases[] = {
        {Document::Order, "INVID", 0},
        {Document::Cut, "INFO", 0},
        {Document::Strip, "BRKDWN", 2},
        {Document::Strip, "INVID", 0},
    };
    // The KEPT_ copies are taken once, before any drop. Each case then recreates its table from
    // them, so the next case starts with all three tables.
    execute("CREATE TABLE KEPT_INVID AS SELECT * FROM INVID");
    execute("CREATE TABLE KEPT_INFO AS SELECT * FROM INFO");
    execute("CREATE TABLE KEPT_BRKDWN AS SELECT * FROM BRKDWN");
    for (const Case& c : cases) {
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(c.document)) + ", " + c.table +
                         (printer ? ", paper" : ""));
            const auto drop = [&] { execute(QString("DROP TABLE %1").arg(c.table)); };
            if (c.atUpdate == 0)
                progress.onShow = drop;
            else
                progress.onUpdate = [&](int value) {
                    if (value == c.atUpdate) drop();
                };
            RecordingSurface paper;
            // The empty expected text leaves the message to the startsWith check after the run.
            dialogs->expectMessage(QString());
            EXPECT_FALSE(run(c.document, printer ? to(paper) : toPreview(), "J100", true));
            EXPECT_TRUE(
                dialogs->shown().back().text.startsWith("The report could not be completed."));
            support::expectNothingLeft(paper, progress);
            // Both hooks are cleared, so a case that sets only one hook does not inherit the other
            // from the case before.
            progress.onShow = nullptr;
            progress.onUpdate = nullptr;
            // %1 is used twice, so the dropped table is rebuilt from its own KEPT_ copy, for
            // example INFO from KEPT_INFO.
            execute(QString("CREATE TABLE %1 AS SELECT * FROM KEPT_%1").arg(c.table));
        }
    }
}

TEST_F(JobDocumentTroubleTest, ATableDroppedUnderAnOpenPreviewEmptiesThePageWithOneMessage) {
    // Each preview opens on page 1. The shared helper removes INVID and moves to the next page,
    // which must come up empty with one message, and the window must stay on page 2.
    for (const Document document : kPreviewed) {
        SCOPED_TRACE(nameOf(document));
        FrmReport* window = preview(document);
        ASSERT_NE(window, nullptr);
        support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, "INVID",
                                                 "The report could not be completed.");
        EXPECT_EQ(window->pages().currentPage(), 2);
        delete window;
    }
}

TEST_F(JobDocumentTroubleTest, PrintReportCancelledKeepsThePreviewOnItsPage) {
    // With the print dialog cancelled, the preview must stay loaded and visible on page 2 with the
    // same texts. The shared printer surface must have no document started.
    for (const Document document : kPreviewed) {
        FrmReport* window = preview(document);
        ASSERT_NE(window, nullptr);
        support::click(*window, "CmdNext");
        const QStringList page = shownTexts();
        dialogs->expectPrint(false);
        support::click(*window, "CmdPrint");
        settle();
        ASSERT_EQ(FrmReport::loaded(), window) << nameOf(document);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pages().currentPage(), 2);
        EXPECT_EQ(shownTexts(), page);
        EXPECT_FALSE(print::printerSurface().hasDocument());
        delete window;
    }
}

TEST_F(JobDocumentTroubleTest, SaveAsPdfWritesEveryPageOrNothing) {
    // Thirty added materials give IT4 rows enough for several pages. The saved PDF must therefore
    // carry M01 and M30 as well as Leather, and its last page must show that page's number.
    addMaterials("IT4", 30);
    for (const Document document : kPreviewed) {
        ASSERT_TRUE(run(document, toPreview(), "IT4", false));
        FrmReport* window = FrmReport::loaded();
        const QString saved = dir.file(QString("saved-%1.pdf").arg(int(document)));
        dialogs->expectSaveFile(saved);
        support::click(*window, "CmdPdf");
        // A page count of at least 1 is how the test knows the file was written as a PDF.
        const int pages = support::pdf::pageCount(saved);
        ASSERT_GE(pages, 1) << nameOf(document);
        const QString text = support::pdf::drawnText(saved);
        for (const char* material : {"Leather", "M01", "M30"})
            EXPECT_TRUE(text.contains(material)) << nameOf(document) << " " << material;
        EXPECT_TRUE(support::pdf::pageText(saved, pages).contains(QString("Page: %1").arg(pages)));

        // Into a folder that cannot be written: the failure, no file, the preview as it was.
        QFile plain(dir.file("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QStringList page = shownTexts();
        dialogs->expectSaveFile(dir.file("plain/saved.pdf")).expectMessage(QString());
        support::click(*window, "CmdPdf");
        EXPECT_TRUE(dialogs->shown().back().text.startsWith("The report could not be completed."));
        EXPECT_FALSE(QFile::exists(dir.file("plain/saved.pdf")));
        ASSERT_EQ(FrmReport::loaded(), window);
        EXPECT_EQ(shownTexts(), page);
        QFile::remove(dir.file("plain"));
        delete window;
    }
}

}  // namespace
