/*
 * Checks the summary PriorityRep prints, with or without detail lines and pay-group sub-heads, in
 * priority-first ("PTG") or pay-group-first order. One small data set from addFourSplits has every
 * printed line, cell position and sum checked, and shapeOf reduces a page to marks for its blanks,
 * heads and details. Larger sets from addSplits test paging: each preview page's entry must name
 * its first split, and the page must begin with that split's heads. The paper copy must print each
 * head only once. Sums are rebuilt by remSum and headText from the way addSplits fills FREM.
 */
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "core/Regional.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/PriorityRep.h"
#include "tests/supervisor/reports/PriorityTestBase.h"

// The priority summary: its groups and sub-groups by priority and pay group,
// the heads with their sums over every open split of their keys, its six
// column heads and two titles, and its pages on paper and on the preview.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

class PriorityRepTest : public PriorityTestBase {
protected:
    // Four open splits of two priorities and two pay groups, added out of
    // their order, and three that are not open.
    void addFourSplits() {
        addSplit({.number = "J4",
                  .invno = "I4",
                  .description = "Rug",
                  .pri = "2",
                  .group = "10",
                  .rem = "4",
                  .minper = "15",
                  .money = "1"});
        addSplit({.number = "J3",
                  .invno = "I3",
                  .description = "Lamp",
                  .pri = "1",
                  .group = "20",
                  .rem = "3",
                  .minper = "20",
                  .money = "5"});
        // Only J1 is cut, so only its detail line shows X.
        addSplit({.number = "J1",
                  .invno = "I1",
                  .description = "Chair",
                  .pri = "1",
                  .group = "10",
                  .rem = "2",
                  .minper = "60",
                  .money = "10",
                  .cut = true});
        addSplit({.number = "J2",
                  .invno = "I2",
                  .description = "Desk",
                  .pri = "1",
                  .group = "10",
                  .rem = "1",
                  .minper = "30",
                  .money = "10"});
        // Rows with items remaining of 0, below 0 or empty, each with a large price. Any sum they
        // entered would be off by hundreds, and the progress log would count more than four
        // updates.
        for (const char* rem : {"0", "-1", "NULL"})
            addSplit({.number = "J9",
                      .pri = "1",
                      .group = "10",
                      .rem = rem,
                      .minper = "60",
                      .money = "100"});
    }
};

// One call's arguments, with the title, the column-head text and the shape of page 0 that the call
// must give.
struct Combination {
    bool detail;
    bool grouped;
    const char* order;
    const char* title;
    const char* heads;
    const char* shape;  // PriorityTestBase::shapeOf
};

TEST_F(PriorityRepTest, EachCombinationHasItsTitleHeadsLinesAndRules) {
    addFourSplits();
    // In a shape, G and S carry the key of a group head and a sub-group head, and D carries the
    // job of a detail line. = follows each group head, and - follows each sub-group head with
    // detail under it. Without grouping, detail follows the group head directly. Without detail,
    // sub-group heads follow each other with no blank between. Details sort by job within their
    // key: J1 before J2, though J2 was added later.
    const Combination cases[] = {
        {true, true, "PTG", "Priority Summary Grouped by Pay Group",
         "Pri. / Grp. / Job / Inventory # / Description / Remaining Qty / Cut",
         "_ _ G1 = _ S10 - _ DJ1 DJ2 _ S20 - _ DJ3 _ G2 = _ S10 - _ DJ4"},
        {false, true, "PTG", "Priority Summary Grouped by Pay Group", "Priority / Group",
         "_ _ G1 = _ S10 S20 _ G2 = _ S10"},
        {true, false, "PTG", "Priority Summary",
         "Pri. / Job / Inventory # / Description / Remaining Qty / Cut",
         "_ _ G1 = DJ1 DJ2 DJ3 _ G2 = DJ4"},
        {false, false, "PTG", "Priority Summary", "Priority", "_ _ G1 = _ _ G2 ="},
        {true, true, "GTP", "Priority Summary Grouped by Pay Group",
         "Grp. / Pri. / Job / Inventory # / Description / Remaining Qty / Cut",
         "_ _ G10 = _ S1 - _ DJ1 DJ2 _ S2 - _ DJ4 _ G20 = _ S1 - _ DJ3"},
        {false, true, "GTP", "Priority Summary Grouped by Pay Group", "Group / Priority",
         "_ _ G10 = _ S1 S2 _ G20 = _ S1"},
        {true, false, "GTP", "Priority Summary",
         "Grp. / Pri. / Job / Inventory # / Description / Remaining Qty / Cut",
         "_ _ G10 = DJ1 DJ2 DJ4 _ G20 = DJ3"},
        {false, false, "GTP", "Priority Summary", "Group / Priority", "_ _ G10 = _ _ G20 ="},
        // Any order but exactly "GTP" is priority first.
        {false, true, "gtp", "Priority Summary Grouped by Pay Group", "Priority / Group",
         "_ _ G1 = _ S10 S20 _ G2 = _ S10"},
    };
    // A label for failure output, such as "GTP detail grouped".
    for (const Combination& c : cases) {
        const std::string what =
            std::string(c.order) + (c.detail ? " detail" : "") + (c.grouped ? " grouped" : "");
        RecordingSurface printer;
        // Cleared so that first(), count() and back() read this call only.
        progress.clearLog();
        ASSERT_TRUE(supervisor::PriorityRep(to(printer), c.detail, c.grouped, c.order)) << what;
        const QStringList texts = printer.texts();
        // The first five texts are the header: company, title, column heads and the two heads over
        // the sums.
        EXPECT_EQ(listed(texts.mid(0, 5)),
                  listed({support::kTestCompany, c.title, c.heads, "Hrs Rem. /", "Expected $"}))
            << what;
        EXPECT_EQ(shapeOf(linesOf(printer, 0), printer.scaleWidth()), c.shape) << what;
        EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u) << what;
        // One step a split, whether the splits are grouped or not.
        EXPECT_EQ(progress.log().first(), "show Generating Priority Report:");
        // Four updates: only the four open splits count.
        EXPECT_EQ(progress.log().count("update"), 4) << what;
        EXPECT_EQ(progress.log().back(), "hide");
    }
}

TEST_F(PriorityRepTest, HeadsSumTheirKeysAndDetailLinesShowTheirSplit) {
    addFourSplits();
    RecordingSurface printer;
    // Group 1 sums J1 (2 × 60 / 60 = 2.0 hours, 2 × $10), J2 (1 × 30 / 60 = 0.5, 1 × $10) and J3
    // (3 × 20 / 60 = 1.0, 3 × $5), giving 3.5 hours and $45.00. Its pay group 10 takes J1 and J2
    // only, giving 2.5 and $30.00. Group 2 has J4 alone: 4 × 15 / 60 = 1.0 and 4 × $1 = $4.00.
    ASSERT_TRUE(supervisor::PriorityRep(to(printer), true, true, "PTG"));
    // Hours and income in whole hours and currency units, as the database
    // computes them from FREM, FMINPER and FMONEY; splits not open are in no
    // sum.
    EXPECT_EQ(listed(textsOf(linesOf(printer, 0))), listed({
                                                        "1 | 3.5 | $45.00",
                                                        "10 | 2.5 | $30.00",
                                                        "J1 | I1 | Chair | 2 | X | 2.0 | $20.00",
                                                        "J2 | I2 | Desk | 1 | 0.5 | $10.00",
                                                        "20 | 1.0 | $15.00",
                                                        "J3 | I3 | Lamp | 3 | 1.0 | $15.00",
                                                        "2 | 1.0 | $4.00",
                                                        "10 | 1.0 | $4.00",
                                                        "J4 | I4 | Rug | 4 | 1.0 | $4.00",
                                                    }));

    // Where each cell stands, and its font.
    const double w = printer.scaleWidth();
    // Looks up the drawing of a text and fails the test if there is none. It then returns an empty
    // record so the checks after it still run.
    const auto at = [&](const QString& text) {
        const Recorded* found = support::findText(printer.log(), text);
        EXPECT_NE(found, nullptr) << text.toStdString();
        return found ? *found : Recorded();
    };
    EXPECT_NEAR(at("J1").at.x(), 0.10 * w, 0.5);
    EXPECT_NEAR(at("I1").at.x(), 0.18 * w, 0.5);
    EXPECT_NEAR(at("Chair").at.x(), 0.30 * w, 0.5);
    EXPECT_NEAR(at(" 2 ").at.x(), 0.66 * w, 0.5) << "FREM as a number item";
    EXPECT_NEAR(at("X").at.x(), 0.73 * w, 0.5);
    // Sums are right-aligned: hours end at 0.85 of the width and income at the right edge.
    EXPECT_NEAR(support::rightEdge(at("2.0")), 0.85 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(at("$20.00")), w, 0.5);
    EXPECT_EQ(at("J1").fontSize, 12);
    EXPECT_FALSE(at("J1").bold);
    // The group head starts at the left margin in bold, and the sub-group head starts at 0.05 of
    // the width in regular weight, both at 12 points on paper.
    const Recorded group = at("1");
    EXPECT_NEAR(group.at.x(), 0, 0.5);
    EXPECT_TRUE(group.bold);
    EXPECT_EQ(group.fontSize, 12);
    EXPECT_NEAR(support::rightEdge(at("3.5")), 0.85 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(at("$45.00")), w, 0.5);
    const Recorded subGroup = at("20");
    EXPECT_NEAR(subGroup.at.x(), 0.05 * w, 0.5);
    EXPECT_FALSE(subGroup.bold);
    EXPECT_NEAR(support::rightEdge(at("Hrs Rem. /")), 0.88 * w, 0.5);
    EXPECT_NEAR(support::rightEdge(at("Expected $")), w, 0.5);

    // Paper: portrait, the printer font, the scale 62 units short.
    EXPECT_EQ(at("J1").fontName, "MS San Serif");
    EXPECT_EQ(printer.orientation(), print::kPortrait);
    ASSERT_FALSE(printer.entries(Recorded::Kind::ScaleHeight).empty());
    EXPECT_EQ(printer.entries(Recorded::Kind::ScaleHeight).back().value, 62);
}

TEST_F(PriorityRepTest, EmptyKeysAreKeysOfTheirOwnWhoseHeadsSumTheirLines) {
    // An empty priority; within priority 1 an empty pay group directly
    // before pay group 999.
    addSplit(
        {.number = "N1", .pri = "NULL", .group = "10", .rem = "1", .minper = "60", .money = "1"});
    addSplit(
        {.number = "N2", .pri = "1", .group = "NULL", .rem = "2", .minper = "60", .money = "1"});
    addSplit(
        {.number = "N3", .pri = "1", .group = "999", .rem = "3", .minper = "60", .money = "1"});
    addSplit(
        {.number = "N4", .pri = "1", .group = "1000", .rem = "4", .minper = "60", .money = "1"});
    struct Case {
        const char* order;
        QStringList texts;
    };
    // Keys sort as numbers with the empty key first: 999 comes before 1000, which a text order
    // would reverse. In PTG, priority 1's head sums three splits, 2 + 3 + 4 = 9.0 hours and $9.00,
    // with the empty pay group as a sub-group of its own. In GTP the empty pay group leads,
    // holding N2, and N1's empty priority is a sub-head under pay group 10.
    const Case cases[] = {
        {"PTG",
         {" | 1.0 | $1.00", "10 | 1.0 | $1.00", "N1 | I1 | Chair | 1 | 1.0 | $1.00",
          "1 | 9.0 | $9.00", " | 2.0 | $2.00", "N2 | I1 | Chair | 2 | 2.0 | $2.00",
          "999 | 3.0 | $3.00", "N3 | I1 | Chair | 3 | 3.0 | $3.00", "1000 | 4.0 | $4.00",
          "N4 | I1 | Chair | 4 | 4.0 | $4.00"}},
        {"GTP",
         {" | 2.0 | $2.00", "1 | 2.0 | $2.00", "N2 | I1 | Chair | 2 | 2.0 | $2.00",
          "10 | 1.0 | $1.00", " | 1.0 | $1.00", "N1 | I1 | Chair | 1 | 1.0 | $1.00",
          "999 | 3.0 | $3.00", "1 | 3.0 | $3.00", "N3 | I1 | Chair | 3 | 3.0 | $3.00",
          "1000 | 4.0 | $4.00", "1 | 4.0 | $4.00", "N4 | I1 | Chair | 4 | 4.0 | $4.00"}},
    };
    for (const Case& c : cases) {
        RecordingSurface printer;
        ASSERT_TRUE(supervisor::PriorityRep(to(printer), true, true, c.order)) << c.order;
        EXPECT_EQ(listed(textsOf(linesOf(printer, 0))), listed(c.texts)) << c.order;
    }
}

// The sum of FREM (i mod 5 + 1) over splits 1 to n of addSplits: their
// income; a tenth of it is their hours.
int remSum(int n) {
    int sum = 0;
    // FREM cycles 2, 3, 4, 5, 1, so five splits sum to 15. remSum(120) = 24 × 15 = 360, remSum(60)
    // = 180 and remSum(30) = 90.
    for (int i = 1; i <= n; ++i) sum += i % 5 + 1;
    return sum;
}

// A head line as textsOf gives it: the key, then a tenth of rem with one decimal as hours, then
// rem as currency. For example, headText("2", 90) gives "2 | 9.0 | " followed by 90 in currency.
QString headText(const QString& key, int rem) {
    return key + " | " + regional::formatNumber(rem / 10.0, "#,##0.0") + " | " +
           regional::formatNumber(rem, regional::NumberFormat::Currency);
}

TEST_F(PriorityRepTest, PreviewPagesBeginWithTheHeadsOfTheirFirstSplit) {
    addSplits(120, "A", "1", "10");
    addSplits(60, "B", "1", "20");
    addSplits(30, "C", "2", "10");
    // The heads with their sums over all the splits of their keys.
    const std::map<QString, QString> groups = {{"1", headText("1", remSum(120) + remSum(60))},
                                               {"2", headText("2", remSum(30))}};
    const std::map<QString, QString> subGroups = {{"A", headText("10", remSum(120))},
                                                  {"B", headText("20", remSum(60))},
                                                  {"C", headText("10", remSum(30))}};
    // Maps a split's letter to the priority its group head shows.
    const std::map<QString, QString> keys = {{"A", "1"}, {"B", "1"}, {"C", "2"}};
    QStringList all;
    // Every split's job in print order, by the names addSplits gives: A0001 to A0120, then B0001
    // to B0060, then C0001 to C0030. Priority 1 with pay group 10 comes before pay group 20, and
    // priority 2 comes last.
    for (const auto& [prefix, n] : {std::pair{"A", 120}, {"B", 60}, {"C", 30}})
        for (int i = 1; i <= n; ++i) all << QString("%1%2").arg(prefix).arg(i, 4, 10, QChar('0'));

    ASSERT_TRUE(supervisor::PriorityRep(toPreview(), true, true, "PTG"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kPriorityRep);
    // Inputs 1 to 3 are the detail flag, the grouping flag and the order, as passed to the call.
    EXPECT_EQ(window->reportInputs()[1].toBool(), true);
    EXPECT_EQ(window->reportInputs()[2].toBool(), true);
    EXPECT_EQ(window->reportInputs()[3].toString(), "PTG");
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 5);
    EXPECT_EQ(window->pages().entry(pages), 210) << "the last entry: the row count";
    // The preview takes 50 off the scale height, where paper takes 62.
    EXPECT_EQ(window->surface().scaleHeightReduction(), 50);

    QStringList seen;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const std::vector<Line> lines = linesOf(window->shownPage());
        // The page's first split: the one its entry names.
        const QString first = all.value(window->pages().entry(page - 1));
        const QString prefix = first.left(1);
        const QStringList texts = textsOf(lines);
        ASSERT_GE(texts.size(), 3) << "page " << page;
        EXPECT_EQ(texts[0], groups.at(keys.at(prefix))) << "page " << page;
        EXPECT_EQ(texts[1], subGroups.at(prefix)) << "page " << page;
        // The third line is the detail of that split, so the heads repeat at the top of every page
        // even when the page starts inside a group.
        EXPECT_TRUE(texts[2].startsWith(first + " | ")) << "page " << page;
        // The heads at 14 points, the group head without a blank line above
        // it: the one blank is the header's.
        const std::string shape = shapeOf(lines, window->surface().scaleWidth());
        // rfind at position 0 checks that the shape begins with that group head, its rule, a blank
        // and a sub-group head.
        EXPECT_EQ(shape.rfind("_ G" + keys.at(prefix).toStdString() + " = _ S", 0), 0u) << shape;
        int heads = 0;
        for (const Line& line : lines) {
            // Lines starting left of 0.08 of the width are heads; detail lines start at 0.10.
            if (line.kind != Line::Kind::Text || line.x > 0.08 * window->surface().scaleWidth())
                continue;
            EXPECT_EQ(line.fontSize, 14) << line.texts.join(" ").toStdString();
            ++heads;
        }
        // At least the two heads every page begins with, each at the preview's 14 points.
        EXPECT_GE(heads, 2);
        for (const Line& line : lines)
            if (line.kind == Line::Kind::Text && line.x > 0.08 * window->surface().scaleWidth())
                seen << line.texts.first();
    }
    EXPECT_EQ(listed(seen), listed(all)) << "every split once, on the page its entries give";
    delete window;

    // On paper a break inside a group goes on with the next line: each head
    // once.
    RecordingSurface printer;
    ASSERT_TRUE(supervisor::PriorityRep(to(printer), true, true, "PTG"));
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 3);
    QStringList heads;
    // The heads found across all sheets must be exactly the five distinct heads in order, so a
    // sheet starting inside a group repeats none of them, unlike the preview.
    for (int sheet = 1; sheet <= sheets; ++sheet)
        for (const Line& line : linesOf(printer, 0, sheet))
            if (line.kind == Line::Kind::Text && line.x < 0.08 * printer.scaleWidth())
                heads << line.texts.join(" | ");
    EXPECT_EQ(listed(heads), listed({groups.at("1"), subGroups.at("A"), subGroups.at("B"),
                                     groups.at("2"), subGroups.at("C")}));
    for (const Recorded& page : printer.entries(Recorded::Kind::NewPage))
        EXPECT_FALSE(page.automatic);
}

TEST_F(PriorityRepTest, EveryCombinationPagesItsSplitsWholeOnThePreview) {
    addSplits(90, "A", "1", "10");
    addSplits(40, "B", "1", "20");
    // 200 splits in three priority and pay-group pairs; the last page entry must equal that count.
    addSplits(70, "C", "2", "10");
    for (const bool grouped : {true, false}) {
        for (const char* order : {"PTG", "GTP"}) {
            const std::string what = std::string(order) + (grouped ? " grouped" : "");
            // A preview-size surface lays out the pages, and the preview window the run leaves
            // loaded must show the same splits on each page.
            RecordingSurface layout(RecordingSurface::kPreviewSize);
            ASSERT_TRUE(supervisor::PriorityRep(to(layout), true, grouped, order)) << what;
            FrmReport* window = FrmReport::loaded();
            const int pages = window->pages().pageCount();
            EXPECT_GE(pages, 3) << what;
            EXPECT_EQ(window->pages().entry(pages), 200) << what;
            QStringList seen;
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) support::click(*window, "CmdNext");
                const std::vector<Line> lines = linesOf(window->shownPage());
                const double w = window->surface().scaleWidth();
                const QString shape = QString::fromStdString(shapeOf(lines, w));
                // Each page begins with the group head, and the sub-group
                // head, of its first split.
                EXPECT_TRUE(shape.startsWith("_ G")) << what << " " << page << shape.toStdString();
                if (grouped) {
                    // Words 3 and 4 of a shape such as "_ G1 = _ S10" are "_ S10", whose first
                    // three characters are "_ S". So the sub-group head comes right after the
                    // group head and its rule.
                    EXPECT_EQ(shape.section(' ', 3, 4).left(3), "_ S") << what << " " << page;
                }
                // The splits the layout put on the page, and no other.
                QStringList shown;
                for (const Line& line : lines)
                    if (line.kind == Line::Kind::Text && line.x > 0.08 * w)
                        shown << line.texts.first();
                QStringList laidOut;
                for (const Line& line : linesOf(layout, page))
                    if (line.kind == Line::Kind::Text && line.x > 0.08 * w)
                        laidOut << line.texts.first();
                EXPECT_EQ(shown, laidOut) << what << " " << page;
                seen << shown;
            }
            EXPECT_EQ(seen.size(), 200) << what;
            // removeDuplicates returns how many items it removed, so 0 together with a size of 200
            // means each split shows on exactly one page.
            EXPECT_EQ(seen.removeDuplicates(), 0) << what;
            delete window;
        }
    }
}

}  // namespace
