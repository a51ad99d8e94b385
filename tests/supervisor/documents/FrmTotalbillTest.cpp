/*
 * Tests printing the complete bill of materials and the frmTotalbill window that starts it.
 * printCompleteBill is called directly onto a RecordingSurface. The tests then read that surface's
 * log for document titles and for start and end entries. The window tests drive the dialog through
 * the host, answering each message or print dialog that was queued on the dialog stub beforehand.
 * Jobs such as J100 and J200 and item IT1 come from DocumentTestBase's rows, and the progress
 * stub's hooks let a test drop a table partway through a run.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/CompleteBill.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "tests/supervisor/documents/DocumentTestBase.h"
#include "tests/support/PdfProbe.h"

// The complete bill of materials: its documents in order, each a print
// document of its own, its dialog's questions and checks, and its two
// openers.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::ActionKind;
using supervisor::CompleteBill;

// The five titles in the order the complete bill prints them by job. By inventory ID the list
// stops after the first four, so kTitles.mid(0, 4) is that case's expectation.
const QStringList kTitles = {"Project Order", "Cut Sheet", "Strip Cut Sheet", "Bill of Materials",
                             "Specification Sheet"};

class FrmTotalbillTest : public DocumentTestBase {
protected:
    // The title of each document the printer took, in order.
    static QStringList documentTitles(const RecordingSurface& printer) {
        QStringList titles;
        // Only text entries equal to a title count. A title is taken only while fewer titles have
        // been collected than the entry's document number, so each document adds its first title
        // once. With documents counted from 1, "Project Order" in document 1 is added while the
        // list is empty, and a repeat on a later page is skipped because 1 is not less than 1.
        for (const Recorded& item : printer.log()) {
            if (item.kind != Recorded::Kind::Text || !kTitles.contains(item.text)) continue;
            if (titles.size() < item.document) titles << item.text;
        }
        return titles;
    }
    // Only the job and byjob vary between tests. The other arguments stay fixed, including the 10
    // that the first test's message calls the total.
    static CompleteBill bill(const QString& job, bool byjob) {
        return {job, "Acme", "PO-7", "Summer run", "Care", 10, byjob};
    }
    // The drive callback is queued before open, because the modal run hands the window to it.
    // Afterwards done() confirms that the queued dialogs were all used, and settle() lets pending
    // events finish.
    void runDialog(const std::function<void(QWidget&)>& drive) {
        dialogs->expectModal("frmTotalbill", drive);
        host->open("frmTotalbill", ActionKind::ModalDialog);
        EXPECT_TRUE(dialogs->done());
        settle();
    }
};

// J100 should give five StartDoc and five EndDoc entries and IT1 four of each. That shows each
// document is a print job of its own, and the return value counts the documents printed.
TEST_F(FrmTotalbillTest, PrintsFiveDocumentsByJobAndFourByInventoryIdInOrder) {
    struct Case {
        QString job;
        bool byjob;
        QStringList titles;
    };
    const Case cases[] = {
        {"J100", true, kTitles},
        {"IT1", false, kTitles.mid(0, 4)},
    };
    for (const Case& c : cases) {
        RecordingSurface printer;
        EXPECT_EQ(supervisor::printCompleteBill(to(printer), bill(c.job, c.byjob)),
                  c.titles.size());
        EXPECT_EQ(printer.entries(Recorded::Kind::StartDoc).size(),
                  static_cast<std::size_t>(c.titles.size()));
        EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(),
                  static_cast<std::size_t>(c.titles.size()));
        EXPECT_EQ(documentTitles(printer), c.titles) << c.job.toStdString();
        // J100's item is IT1, so the inventory ID line appears in both runs.
        EXPECT_TRUE(printer.texts().contains("Inventory ID:IT1")) << "the total of 10";
        EXPECT_TRUE(printer.texts().contains(" 360 "));
    }
}

TEST_F(FrmTotalbillTest, AStopLetsTheNextDocumentsPrintAndAFailureEndsTheRun) {
    // J200's item has no material on either sheet.
    RecordingSurface printer;
    // A document that stops with its message is skipped and the run goes on. J200 stops at both
    // cut sheets, so their two messages are queued in print order and the other three documents
    // print.
    dialogs->expectMessage(supervisor::kNoCutSheetMaterials)
        .expectMessage(supervisor::kNoStripCutMaterials);
    EXPECT_EQ(supervisor::printCompleteBill(to(printer), bill("J200", true)), 3);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(documentTitles(printer),
              QStringList({"Project Order", "Bill of Materials", "Specification Sheet"}));

    // The cut sheet fails: nothing after it starts.
    RecordingSurface failing;
    // Clearing the log first means back() in the hook sees only this run's progress texts. The
    // hook drops INVID as the cut sheet's progress appears, so its read fails after the project
    // order has printed.
    progress.clearLog();
    progress.onShow = [&] {
        if (progress.log().back().contains("Cut Sheet")) execute("DROP TABLE INVID");
    };
    // The empty expected text leaves the message to the check below, which reads how the shown
    // text starts.
    dialogs->expectMessage(QString());
    EXPECT_EQ(supervisor::printCompleteBill(to(failing), bill("J100", true)), 1);
    // Resetting the hook keeps it from firing on any later progress show.
    progress.onShow = nullptr;
    EXPECT_TRUE(dialogs->shown().back().text.startsWith("The report could not be completed."));
    EXPECT_EQ(documentTitles(failing), QStringList{"Project Order"});
    EXPECT_EQ(failing.entries(Recorded::Kind::StartDoc).size(), 1u);
    // The strip cut sheet never reaches the progress window, which shows the failure ended the
    // whole run rather than one document.
    EXPECT_FALSE(progress.log().join(" ").contains("Strip Cut Sheet"));
}

TEST_F(FrmTotalbillTest, ByInventoryIdItAsksFirstAndEachDocumentGoesToAFileOfItsOwn) {
    const QString question =
        "Job Specification Report will not be included, if the complete bill of materials is "
        "printed by inventory ID.  Do you wish to continue?";
    // Answering No to the inventory-ID question leaves the dialog open with nothing printed. Yes
    // goes on to the print dialog, and the four documents land in bill.pdf through bill-4.pdf,
    // each holding its title in order. There is no fifth file, because the specification sheet is
    // left out.
    runDialog([&](QWidget& w) {
        support::click(w, "OptInv");
        support::setText(w, "cmbJob", "IT1");
        support::setText(w, "txtTotal", "10");
        dialogs->expectMessage(question, ui::Answer::No);
        support::click(w, "CmdPrint");
        const ui::ShownDialog& asked = dialogs->shown().back();
        EXPECT_EQ(asked.title, "Tarnwick");
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(asked.defaultButton, ui::Answer::No);
        EXPECT_TRUE(w.isVisible()) << "No prints nothing";
        dialogs->expectMessage(question, ui::Answer::Yes).expectPrint(true, dir.file("bill.pdf"));
        support::click(w, "CmdPrint");
    });
    const QString files[] = {dir.file("bill.pdf"), dir.file("bill-2.pdf"), dir.file("bill-3.pdf"),
                             dir.file("bill-4.pdf")};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(QFile::exists(files[i])) << i;
        EXPECT_TRUE(support::pdf::drawnText(files[i]).contains(kTitles[i])) << i;
    }
    EXPECT_FALSE(QFile::exists(dir.file("bill-5.pdf")));
}

TEST_F(FrmTotalbillTest, ItsChecksKeepTheDialogOpen) {
    struct Case {
        const char* job;
        const char* total;
        const char* message;
    };
    const Case cases[] = {
        {"", "10", "Please enter Job"},
        {"J100", "", "Please enter Total Order"},
        {"J100", "abc", "The Total Order must be a number."},
    };
    // The three checks run in the listed order, each showing its message and keeping the window
    // visible. After the last one, focus sits in txtTotal.
    runDialog([&](QWidget& w) {
        for (const Case& c : cases) {
            support::setText(w, "cmbJob", c.job);
            support::setText(w, "txtTotal", c.total);
            dialogs->expectMessage(c.message);
            support::click(w, "CmdPrint");
            EXPECT_TRUE(w.isVisible()) << c.message;
        }
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("txtTotal"));
        // Cancelled at the print dialog: the dialog closes, nothing printed.
        support::setText(w, "txtTotal", "10");
        dialogs->expectPrint(false);
        support::click(w, "CmdPrint");
    });
    EXPECT_TRUE(progress.log().isEmpty());
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(FrmTotalbillTest, NewJobEntryShowsItModelessAndEmptyAndTheMenuRunsThatWindow) {
    // showWindow opens the window modeless and empty. A second call brings back the same widget
    // with its list entry kept, and the menu's modal run uses that same widget, so Cancel there
    // unloads it.
    host->showWindow("frmTotalbill");
    QWidget* window = host->loaded("frmTotalbill");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window stays usable";
    EXPECT_EQ(support::textOf(*window, "cmbJob"), "");
    EXPECT_TRUE(support::entries(*window, "lstColor").isEmpty());
    support::setText(*window, "txtcolor", "Red");
    support::setText(*window, "txtunit", "10");
    support::click(*window, "cmdAdd");
    EXPECT_EQ(window->focusWidget(), window->findChild<QLineEdit*>("txtcolor"))
        << "the focus into txtcolor after Add";

    host->showWindow("frmTotalbill");
    EXPECT_EQ(host->loaded("frmTotalbill"), window) << "brought to the front as it is";
    EXPECT_EQ(support::entries(*window, "lstColor"), QStringList{"Red"});

    runDialog([&](QWidget& w) {
        EXPECT_EQ(&w, window) << "the menu runs that same window";
        EXPECT_EQ(support::entries(w, "lstColor"), QStringList{"Red"});
        support::click(w, "CmdCancel");
    });
    EXPECT_EQ(host->loaded("frmTotalbill"), nullptr);
}

}  // namespace
