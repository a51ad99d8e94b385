/*
 * Tests the project order for a job or an inventory item. The order has a header of details, a
 * table of materials whose quantities are scaled by the order quantity, the total order with a
 * colour list, and a sign-off block. Runs on a RecordingSurface check the recorded texts, fonts
 * and positions. Runs on the preview check its page table and navigation. The colour list comes
 * from the shared supervisor::colorUnits(), which tests set before a run and which is read again
 * whenever the materials page is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QPushButton>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/DocumentTestBase.h"

// The project order: on paper in one piece, on the preview as two pages.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::ColorUnits;
using supervisor::FrmReport;

class JobOrderRepTest : public DocumentTestBase {
protected:
    // Prints with fixed customer, PO and user description texts, so only the job or item, the job
    // flag and the special instructions vary; returns the report's success flag.
    bool printOrder(RecordingSurface& paper, const QString& job = "J100", bool byjob = true,
                    const QString& special = "Handle with care") {
        return supervisor::JobOrderRep(to(paper), job, "Acme", "PO-7", "Summer run", special,
                                       byjob);
    }
    // The preview run passes no special instructions and returns the loaded window, or null if
    // none was loaded.
    FrmReport* previewOrder(const QString& job = "J100", bool byjob = true) {
        EXPECT_TRUE(
            supervisor::JobOrderRep(toPreview(), job, "Acme", "PO-7", "Summer run", "", byjob));
        return FrmReport::loaded();
    }
};

TEST_F(JobOrderRepTest, OnPaperItIsOneDocumentWithTheQuantitiesForTheOrderAndOneFooter) {
    RecordingSurface paper;
    ASSERT_TRUE(printOrder(paper));
    EXPECT_EQ(paper.entries(Recorded::Kind::StartDoc).size(), 1u);
    EXPECT_EQ(paper.entries(Recorded::Kind::EndDoc).size(), 1u);
    // A single piece: no page breaks, and the orientation is never set.
    EXPECT_TRUE(paper.entries(Recorded::Kind::NewPage).empty());
    EXPECT_TRUE(paper.entries(Recorded::Kind::Orientation).empty()) << "the printer's own";
    EXPECT_EQ(paper.texts().count("Page: 1"), 1);
    EXPECT_EQ(paper.entries(Recorded::Kind::ScaleHeight).back().value, 50);

    const QStringList texts = paper.texts();
    // Checked for presence only, so the order is tested separately below. The quantities are
    // per-item amounts times the order of 25; for example, Canvas is 2 x 25 = 50.
    const QStringList expected = {
        "Project Order", "Project #:  ", "J100", "Beginning Date:  ", "Customer PO #:  ", "PO-7",
        "Inventory ID:  ", "IT1", "User Description:  ", "Summer run",
        "Job Description:  ", "Blue tote", "Customer:  ", "Acme",
        "Required Completion Date:  ", "Special Instructions:  ", "Handle with care",
        QString(67, '='), "Qty", "Size (In Inches)", "Color", "Material",
        // Webbing 1 x 25, Zipper 1 x 25, Canvas 2 x 25, Thread 3 x 25 (no inches: 0).
        " 25 ", " 40 ", "Black", "Webbing", " 25 ", " 12 ", "None", "Zipper", " 50 ", " 18 ", "Red",
        "Canvas", " 75 ", " 0 ", "Thread", QString(67, '='), "Total Order:  ", " 25 ",
        "_________________ Firsts", "_________________ Seconds", " 25 ", "Total Cut",
        "_________________ Initials", "_____/______/_____ Date Comp"};
    for (const QString& text : expected) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_LT(texts.indexOf("Webbing"), texts.indexOf("Canvas"));
    EXPECT_LT(texts.indexOf("Canvas"), texts.indexOf("Thread"));

    const Recorded* title = support::findText(paper.log(), "Project Order");
    EXPECT_EQ(title->fontSize, 18);
    EXPECT_EQ(title->fontName, "MS San Serif");
    EXPECT_EQ(support::findText(paper.log(), "Canvas")->fontSize, 13);
    EXPECT_EQ(progress.log(), QStringList({"show Creating Job Order Report.", "set 1 7", "update",
                                           "update", "update", "update", "hide"}));
}

TEST_F(JobOrderRepTest, SpecialInstructionsPrintInPiecesOnceTheyReach110) {
    struct Case {
        int length;
        std::vector<int> pieces;  // none: on the label's line
    };
    // Below 110 characters the text stays on the label's line. From 110 on it is cut into
    // 110-character pieces, so 221 characters give pieces of 110, 110 and 1.
    const Case cases[] = {{109, {}}, {110, {110}}, {220, {110, 110}}, {221, {110, 110, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QString special;
        // Cycles through the alphabet, so the joined parts show both the content and its order.
        for (int i = 0; i < c.length; ++i) special += QChar('a' + i % 26);
        RecordingSurface paper;
        ASSERT_TRUE(printOrder(paper, "J100", true, special));
        const Recorded* label = support::findText(paper.log(), "Special Instructions:  ");
        ASSERT_NE(label, nullptr);
        // What follows the label up to the materials' rule: the instructions,
        // whole and in order, each line of them within the page's width.
        std::vector<const Recorded*> parts;
        bool after = false;
        // Collects every text after the label up to the first 67-character rule, which opens the
        // materials table.
        for (const Recorded& e : paper.log()) {
            if (e.kind != Recorded::Kind::Text) continue;
            if (e.text == QString(67, '=')) break;
            if (after) parts.push_back(&e);
            // Set after the check, so the label itself is not collected.
            after = after || &e == label;
        }
        QString printed;
        std::vector<int> starts;  // where each part starts in the instructions
        for (const Recorded* part : parts) {
            // Records each part's offset within the whole text, so pieces can be matched by where
            // they start.
            starts.push_back(static_cast<int>(printed.size()));
            printed += part->text;
            // A piece may wrap onto further lines, and each printed part must end within the page
            // width, allowing half a unit.
            EXPECT_LE(support::rightEdge(*part), paper.scaleWidth() + 0.5)
                << part->text.toStdString();
        }
        EXPECT_EQ(printed, special);
        if (c.pieces.empty()) {
            EXPECT_EQ(parts.front()->at.y(), label->at.y()) << "on the label's line";
            continue;
        }
        // Each piece starts a line of its own at column 10, where the lines
        // it runs on to start too.
        const double column10 = parts.front()->at.x();
        EXPECT_GT(column10, label->at.x());
        for (const Recorded* part : parts) EXPECT_EQ(part->at.x(), column10);
        int from = 0;
        double y = label->at.y();
        // For 221 characters, pieces must start at offsets 0, 110 and 220, each on a line below
        // the previous piece and the first below the label.
        for (const int piece : c.pieces) {
            const auto at = std::find(starts.begin(), starts.end(), from);
            ASSERT_NE(at, starts.end()) << "a piece starts at " << from;
            const Recorded* first = parts[static_cast<std::size_t>(at - starts.begin())];
            EXPECT_GT(first->at.y(), y) << "a line of its own";
            y = first->at.y();
            from += piece;
        }
    }
}

TEST_F(JobOrderRepTest, TheColourListFollowsTheTotalOrderLine) {
    using Row = ColorUnits::Row;
    struct Case {
        const char* what;
        ColorUnits list;
        QStringList lines;
    };
    // A no-colour marker and a list whose only row is empty both print nothing; entries print as
    // the colour, a colon, two spaces and the units.
    const Case cases[] = {
        {"no colour entered: the marker", ColorUnits::noColor(), {}},
        {"entries all deleted", ColorUnits({Row{}}), {}},
        {"two colours",
         ColorUnits::fromEntries({"red", "blue"}, {"10", "5"}),
         {"red:  10", "blue:  5"}},
    };
    for (const Case& c : cases) {
        // The report reads this shared list, so each case replaces it before printing.
        supervisor::colorUnits() = c.list;
        RecordingSurface paper;
        ASSERT_TRUE(printOrder(paper)) << c.what;
        const QStringList texts = paper.texts();
        const qsizetype total = texts.indexOf("Total Order:  ");
        const qsizetype firsts = texts.indexOf("_________________ Firsts");
        // Takes the texts between the total's quantity and the first sign-off line, which should
        // be just the colour lines.
        EXPECT_EQ(texts.mid(total + 2, firsts - total - 2), c.lines) << c.what;
        for (const QString& line : c.lines)
            EXPECT_EQ(support::findText(paper.log(), line)->at.x(),
                      support::findText(paper.log(), "Total Order:  ")->at.x())
                << "at column 34";
    }
}

TEST_F(JobOrderRepTest, ThePreviewHasTheHeaderAndTheMaterialsOnTwoPages) {
    supervisor::colorUnits() = ColorUnits::fromEntries({"red"}, {"25"});
    FrmReport* window = previewOrder();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kJobOrderRep);
    // Both pages have entry 1, and the table reads 0 past the second.
    EXPECT_EQ(window->pages().entry(1), 1);
    EXPECT_EQ(window->pages().entry(2), 1);
    EXPECT_EQ(window->pages().entry(3), 0);
    EXPECT_EQ(window->pages().pageCount(), 2);
    EXPECT_EQ(window->reportInputs()[1].toString(), "J100");

    QStringList page = shownTexts();
    EXPECT_EQ(page.front(), "Project Order");
    EXPECT_TRUE(page.contains("Acme"));
    // Page 1 holds the order header but none of the materials.
    EXPECT_FALSE(page.contains("Canvas"));
    EXPECT_EQ(page.back(), "Page:  1");
    const double previewTitle = support::findText(window->shownPage(), "Project Order")->from.x();

    support::click(*window, "CmdNext");
    page = shownTexts();
    EXPECT_EQ(page.front(), "Project Order");
    EXPECT_FALSE(page.contains("Acme"));
    for (const char* text : {"Canvas", "Total Order:  ", "red:  25"})
        EXPECT_TRUE(page.contains(text)) << text;
    EXPECT_FALSE(page.contains("_________________ Firsts")) << "sign-off on paper only";
    EXPECT_EQ(page.back(), "Page:  2");
    EXPECT_FALSE(support::find<QPushButton>(*window, "CmdNext")->isEnabled());

    // The title stands at column 25 on the preview, 35 on paper, both at 18 points.
    RecordingSurface paper;
    ASSERT_TRUE(printOrder(paper));
    // Zero-based offsets 34 and 24; at the same 18-point type, the two x positions keep that
    // ratio.
    EXPECT_NEAR(support::findText(paper.log(), "Project Order")->at.x() / previewTitle, 34.0 / 24,
                0.01);
}

TEST_F(JobOrderRepTest, AnOpenPreviewDrawsTheColourListOfTheLastPrint) {
    supervisor::colorUnits() = ColorUnits::fromEntries({"red"}, {"25"});
    FrmReport* window = previewOrder();
    support::click(*window, "CmdNext");
    EXPECT_TRUE(shownTexts().contains("red:  25"));
    supervisor::colorUnits() = ColorUnits::fromEntries({"green"}, {"5"});
    // Going back and then forward redraws page 2, which shows the list as it is now, not as it was
    // when the preview opened.
    support::click(*window, "CmdFst");
    support::click(*window, "CmdNext");
    EXPECT_FALSE(shownTexts().contains("red:  25"));
    EXPECT_TRUE(shownTexts().contains("green:  5"));
}

TEST_F(JobOrderRepTest, AnInventoryIdWithoutAJobPrintsThePlaceholdersAndMultipliesBy1) {
    RecordingSurface paper;
    // With byjob false, IT4 is an inventory ID without a job, so the order quantity is taken as 1.
    ASSERT_TRUE(printOrder(paper, "IT4", false));
    const QStringList texts = paper.texts();
    // Four job-only values print as a placeholder.
    EXPECT_EQ(texts.count("None Set"), 4);
    const qsizetype total = texts.indexOf("Total Order:  ");
    EXPECT_EQ(texts[total + 1], " 1 ");
    EXPECT_EQ(texts[texts.indexOf("Total Cut") - 1], " 1 ");
    // A material text follows its quantity, size and colour, so three texts back is its quantity;
    // Leather's 2 times 1 stays 2.
    EXPECT_EQ(texts[texts.indexOf("Leather") - 3], " 2 ") << "Leather's quantity unchanged";
}

}  // namespace
