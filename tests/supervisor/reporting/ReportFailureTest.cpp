/*
 * Checks that every kind of exception thrown inside a report ends in exactly one scripted message,
 * with no document and no partly drawn page left behind. It covers both a print pass to a PDF
 * surface and the preview window drawing a page. One shared table of failure cases pairs each
 * throw with the message it must give. The print test throws from the progress hook partway
 * through the pass, then runs a clean pass to show that printing still works. The preview test
 * registers a second report kind whose drawer throws on page 2.
 */
#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/FigureOverflow.h"
#include "platform/db/DbError.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PrintError.h"
#include "supervisor/reporting/ReportPass.h"
#include "tests/supervisor/reporting/ReportTestBase.h"
#include "tests/support/FileContents.h"

// Whatever a report meets, in its print pass or in the preview's drawing of
// a page, ends in one message, with nothing half written and the program
// going on.
namespace {

using supervisor::FrmReport;

class ReportFailureTest : public ReportTestBase {};

// Every expected message starts with this line; the cases other than the database error add "\r"
// and a reason.
const QString kFailed = "The report could not be completed.";

struct FailureCase {
    const char* kind;
    std::function<void()> fail;
    QString message;
};

// A function-local static, built once, so both tests go through the same cases in the same order.
const std::vector<FailureCase>& failureCases() {
    static const std::vector<FailureCase> cases = {
        // The file is not the trouble (a row held, a value refused): no why.
        {"a database error", [] { throw db::DbError(3260, "Record is locked."); }, kFailed},
        {"a printer error",
         [] { throw print::PrintError("The document could not be printed on \"Office\"."); },
         kFailed + "\rThe document could not be printed on \"Office\"."},
        {"a figure too large", [] { throw FigureOverflow(); },
         kFailed + "\rA figure computed from the stored values is too large."},
        {"memory run out", [] { throw std::bad_alloc(); },
         kFailed + "\rThere is not enough memory for it."},
        {"an error of the program's",
         [] { throw std::out_of_range("page entry 151 is outside the preview page table"); },
         kFailed + "\rThe program met an error it did not expect: page entry 151 is outside the "
                   "preview page table"},
        {"something thrown that is no error", [] { throw 7; },
         kFailed + "\rThe program met an error it did not expect."},
    };
    return cases;
}

TEST_F(ReportFailureTest, APrintPassSaysEachFailureOnceAndWritesNothing) {
    addPunches(130);
    for (const FailureCase& c : failureCases()) {
        SCOPED_TRACE(c.kind);
        // Half way through, with pages already handed to the file.
        progress.onUpdate = [&c](int value) {
            // The update for value 100 arrives inside the pass, so fail() throws out through the
            // report code.
            if (value == 100) c.fail();
        };
        const QString file = dir.file("punches.pdf");
        print::PdfSurface pdf(file);
        // The message is scripted before the pass, and done() is checked after it.
        dialogs->expectMessage(c.message);
        EXPECT_FALSE(support::PunchListRep(to(pdf), period()));
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(supervisor::ReportPass::lastOutcome(), supervisor::ReportPass::Outcome::Failed);
        EXPECT_FALSE(supervisor::printPassRunning());
        EXPECT_FALSE(progress.shown());
        EXPECT_FALSE(pdf.hasDocument());
        EXPECT_TRUE(support::folderEntries(dir.path()).isEmpty()) << "no file, no rest of one";
        // Cleared on each round, so the last pass below runs with no hook.
        progress.onUpdate = nullptr;
    }
    // The program goes on: the next pass prints.
    print::PdfSurface pdf(dir.file("punches.pdf"));
    EXPECT_TRUE(support::PunchListRep(to(pdf), period()));
}

TEST_F(ReportFailureTest, APreviewPageDrawerSaysEachFailureOnceAndLeavesThePageEmpty) {
    addPreviewPages(3);
    FrmReport* window = preview(period());
    ASSERT_NE(window, nullptr);
    // A pointer rather than a copy: the drawer captures it by reference, so setting it before each
    // load makes the drawer call that case's fail.
    const std::function<void()>* failing = nullptr;
    // A kind whose drawer fails on page 2, on the punch list's pages.
    constexpr int kFailingKind = kKind + 1;
    FrmReport::registerReport(
        kFailingKind,
        [&failing](supervisor::ReportSurface& s, const supervisor::ReportInputs&) {
            // Each page draws this text before the page check, so page 1 draws in full.
            s->print({"First page"});
            if (s.currentPage() == 2) (*failing)();
        },
        nullptr);
    for (const FailureCase& c : failureCases()) {
        SCOPED_TRACE(c.kind);
        failing = &c.fail;
        window->load(kFailingKind, {});
        // Page 1 must load cleanly before the failure on page 2 is provoked.
        ASSERT_EQ(textsOf(window->shownPage()), QStringList({"First page"}));
        dialogs->expectMessage(c.message);
        // Moving to the next page makes the window draw page 2, where the drawer throws.
        support::click(*window, "CmdNext");
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(FrmReport::loaded(), window) << "the window stays";
        // The window still moves to page 2 even though that page's drawing failed.
        EXPECT_EQ(window->pages().currentPage(), 2);
        // Even "First page", drawn before the throw, is gone, so the partial drawing is thrown
        // away rather than shown.
        EXPECT_TRUE(textsOf(window->shownPage()).isEmpty()) << "nothing half drawn";
        EXPECT_TRUE(window->isEnabled());
    }
}

}  // namespace
