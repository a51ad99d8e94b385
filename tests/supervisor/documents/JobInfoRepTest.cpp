/*
 * Tests the job information report for one job: a data block for the item, two rows of column
 * heads, one line of eleven texts per split, and a totals line when there are several splits. Each
 * test adds the job's splits through the fixture and runs JobInfoRep either to a RecordingSurface
 * or to the preview. It then checks the recorded texts, rules, positions and progress calls. The
 * helpers find split lines by counting groups of eleven texts after the second head, stopping at
 * "TOTALS:" or before the two footer texts, so they depend on that text order. On paper only the
 * first page carries the data block and only the last the totals; on the preview every page
 * repeats both.
 */
#include <algorithm>

#include <QApplication>

#include <gtest/gtest.h>

#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/OneJobFixture.h"
#include "tests/support/PdfProbe.h"

namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;
using supervisor::JobInfoRep;

// The two rows of column heads; splitLines locates the split lines by the exact text of the second
// row, so both must match the report's heads character for character.
const QString kHeads1 = "|     Items     |     Items    |   People   |Hours Rem /|Days Rem /|";
const QString kHeads2 =
    "Split | Group | Request Date |  Start Date |Requested|Remaining| Assigned |  per Person | "
    "per Person | Closed | Cut";
constexpr int kLineItems = 11;  // texts of a split line
// A totals line is the "TOTALS:" label followed by five figures: requested, remaining, persons,
// hours and days, as the two-split test shows.
constexpr int kTotalsItems = 6;

class JobInfoRepTest : public OneJobFixture {
protected:
    // The split lines of a page's texts, each as its 11 texts.
    static std::vector<QStringList> splitLines(const QStringList& texts) {
        std::vector<QStringList> lines;
        // Starts just after the second head; if the heads are absent, indexOf gives -1, i becomes
        // 0, and the loop condition i > 0 returns no lines.
        qsizetype i = texts.indexOf(kHeads2) + 1;
        // Lines end at the totals label, or else before the last two texts, which are the
        // footer's. Example with one split: heads2 is at index 12 among 26 texts, so end is 24 and
        // the one line is texts 13 to 23.
        const qsizetype end =
            texts.contains("TOTALS:") ? texts.indexOf("TOTALS:") : texts.size() - 2;
        // Only whole groups of eleven that end at or before end are taken; a shorter leftover
        // group is dropped.
        for (; i > 0 && i + kLineItems <= end; i += kLineItems)
            lines.push_back(texts.mid(i, kLineItems));
        return lines;
    }
    static QStringList totalsLine(const QStringList& texts) {
        // An empty list when the page has no totals, so a size check also tests for their
        // presence.
        const qsizetype at = texts.indexOf("TOTALS:");
        return at < 0 ? QStringList() : texts.mid(at, kTotalsItems);
    }
    // Runs the report on the preview window and returns it.
    FrmReport* preview(const QString& job = "J100") {
        // A failed run is recorded as a test failure, but whatever window is loaded is still
        // returned, and callers check it for null.
        EXPECT_TRUE(JobInfoRep(toPreview(), job));
        return FrmReport::loaded();
    }
};

TEST_F(JobInfoRepTest, OneSplitPrintsTheJobDataBlockAndItsLineWithoutTotals) {
    // The fixture's default split; its values appear below as 20 requested, 15 remaining, one
    // person and 10.0 minutes an item.
    addSplit({});
    RecordingSurface printer;
    ASSERT_TRUE(JobInfoRep(to(printer), "J100"));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(printer.orientation(), print::kPortrait);

    const QStringList texts = printer.texts();
    // The plant name from the fixture comes first, then the title with the job number. Each label
    // keeps two trailing spaces and is followed by its value as a separate text.
    const QStringList expected = {"Tarnwick Test Plant",
                                  "Job Information Report for Job: J100",
                                  "Inventory Number:  ",
                                  "INV1",
                                  "Selling Price / Item:  ",
                                  "$12.50",
                                  "Time Required / Item:  ",
                                  "10.0 minutes",
                                  "Description:  ",
                                  "Cushion cover",
                                  " ",
                                  kHeads1,
                                  kHeads2,
                                  "a",
                                  "3",
                                  "02/27/2026",
                                  "02/02/2026",
                                  "20",
                                  "15",
                                  "1",
                                  "2.50 / 2.50",
                                  "1.00 / 1.00",
                                  "",
                                  ""};
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
    EXPECT_EQ(texts.size(), expected.size() + 2) << "then only the footer";
    EXPECT_EQ(texts.back(), "Page: 1");
    // The double rules of the header, the heads' two rules and the footer's:
    // no rule below the split line.
    EXPECT_EQ(printer.entries(Recorded::Kind::Line).size(), 7u);
    const Recorded* line = support::findText(printer.log(), "a");
    EXPECT_EQ(line->fontSize, 10);
    EXPECT_FALSE(line->bold);
    // One split gives a progress range of 0 to 4 and four updates before it hides; the two-split
    // test expects the range to end at 5.
    EXPECT_EQ(progress.log(), QStringList({"show Generating Job Information Report", "set 0 4",
                                           "update", "update", "update", "update", "hide"}));
}

TEST_F(JobInfoRepTest, TotalsTakeTheirDaysFromTheTotalHours) {
    // Two splits of 15 items left at 10 minutes, one person each, a working
    // day of 7.5 hours: 2.5 hours and a day each; together 5 hours, still a
    // day, half a day per person.
    addSplit({});
    // A second split that differs only in its code, so both lines carry the same figures.
    Split second;
    second.dup = db::Value("b");
    addSplit(second);
    RecordingSurface printer;
    ASSERT_TRUE(JobInfoRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    const std::vector<QStringList> lines = splitLines(texts);
    ASSERT_EQ(lines.size(), 2u);
    for (const QStringList& line : lines) {
        // Column 7 holds hours and column 8 days, each written as the split's figure and then its
        // per-person share.
        EXPECT_EQ(line[7], "2.50 / 2.50");
        EXPECT_EQ(line[8], "1.00 / 1.00");
    }
    // Totals add requested items (20+20), remaining items (15+15) and persons (1+1). Hours are
    // 2.5+2.5 = 5.00, and over 2 persons that is 2.50. Days come from the 5 total hours, not from
    // summing the lines' 1.00 each.
    EXPECT_EQ(totalsLine(texts),
              QStringList({"TOTALS:", "40", "30", "2", "5.00 / 2.50", "1.00 / .50"}));
    EXPECT_EQ(printer.entries(Recorded::Kind::Line).size(), 9u) << "the totals' two rules";
    // One more progress step than with a single split.
    EXPECT_EQ(progress.log().at(1), "set 0 5");
}

TEST_F(JobInfoRepTest, SplitLinesInSplitCodeOrderWithMarksAndMissingValues) {
    struct Case {
        const char* why;
        Split split;
        QStringList line;  // the 11 texts of its line
    };
    // Builds a split with the given code, or with a null code when given nullptr, and then lets
    // the case change its other fields.
    const auto split = [](const char* dup, auto change) {
        Split s;
        s.dup = dup ? db::Value(dup) : db::Value::null();
        change(s);
        return s;
    };
    const db::Value null = db::Value::null();
    // Each case lists a line's texts in column order: code, group, request date, start date,
    // requested, remaining, persons, hours, days, closed, cut.
    const Case cases[] = {
        {"closed",
         split("a", [](Split& s) { s.closed = db::Value::fromBool(true); }),
         {"a", "3", "02/27/2026", "02/02/2026", "20", "15", "1", "2.50 / 2.50", "1.00 / 1.00", "X",
          ""}},
        {"cut",
         split("b", [](Split& s) { s.cut = db::Value::fromBool(true); }),
         {"b", "3", "02/27/2026", "02/02/2026", "20", "15", "1", "2.50 / 2.50", "1.00 / 1.00", "",
          "X"}},
        {"no persons",
         split("aa", [&](Split& s) { s.persons = null; }),
         {"aa", "3", "02/27/2026", "02/02/2026", "20", "15", "0", "2.50", "1.00", "", ""}},
        {"persons 0",
         split("ab", [](Split& s) { s.persons = db::Value::fromLong(0); }),
         {"ab", "3", "02/27/2026", "02/02/2026", "20", "15", "0", "2.50", "1.00", "", ""}},
        {"no items left",
         split("c", [&](Split& s) { s.remaining = null; }),
         {"c", "3", "02/27/2026", "02/02/2026", "20", "", "1", "", "", "", ""}},
        {"no minutes",
         split("d", [&](Split& s) { s.minutes = null; }),
         {"d", "3", "02/27/2026", "02/02/2026", "20", "15", "1", "", "", "", ""}},
        {"half an hour, many items",
         split("e",
               [](Split& s) {
                   // Three items at 10 minutes make 30 minutes, printed as .50 hours with no
                   // leading zero, while the day column still reads 1.00; 12345 items print with a
                   // thousands separator.
                   s.remaining = db::Value::fromDouble(3);
                   s.quantity = db::Value::fromDouble(12345);
                   s.group = db::Value::fromLong(12);
               }),
         {"e", "12", "02/27/2026", "02/02/2026", "12,345", "3", "1", ".50 / .50", "1.00 / 1.00", "",
          ""}},
        {"every field missing",
         split(nullptr,
               [&](Split& s) {
                   // With every field null, the line still shows 0 persons, as in the null and
                   // zero person cases, whose hours and days drop their per-person half. A missing
                   // remaining count or a missing minutes value blanks both hours and days.
                   s.inventory = s.description = s.money = s.minutes = s.persons = s.group =
                       s.quantity = s.remaining = s.requested = s.start = null;
               }),
         {"", "", "", "", "", "", "0", "", "", "", ""}},
    };
    // Added in case order, so the report itself has to reorder the splits by code.
    for (const Case& c : cases) addSplit(c.split);

    RecordingSurface printer;
    ASSERT_TRUE(JobInfoRep(to(printer), "J100"));
    const std::vector<QStringList> lines = splitLines(printer.texts());
    // A missing code first, then in text order: "aa" and "ab" between "a" and "b".
    const char* order[] = {"every field missing",
                           "closed",
                           "no persons",
                           "persons 0",
                           "cut",
                           "no items left",
                           "no minutes",
                           "half an hour, many items"};
    ASSERT_EQ(lines.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // Looks up each expected case by its name; every name in order matches one of the cases.
        const Case& c = *std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& k) { return QString(k.why) == order[i]; });
        EXPECT_EQ(lines[i], c.line) << c.why;
    }
    // The job data block comes from the first split, whose values are missing.
    const QStringList texts = printer.texts();
    // Skips the plant name and the title, then checks the four label and value pairs, each value
    // empty, followed by the blank spacer text.
    EXPECT_EQ(texts.mid(2, 9),
              QStringList({"Inventory Number:  ", "", "Selling Price / Item:  ", "",
                           "Time Required / Item:  ", "", "Description:  ", "", " "}));
}

TEST_F(JobInfoRepTest, OnPaperOnlyTheFirstPageCarriesTheDataBlockAndHeadsAt41) {
    // Enough splits to run past one printed page.
    addSplits(120);
    RecordingSurface printer;
    ASSERT_TRUE(JobInfoRep(to(printer), "J100"));
    // The EndDoc entry records the page the document ended on, which is the page count.
    const int pages = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(pages, 2);
    std::vector<double> headsAt;
    for (const Recorded& e : printer.entries(Recorded::Kind::Text))
        if (e.text == kHeads1) headsAt.push_back(e.at.x());
    ASSERT_EQ(headsAt.size(), static_cast<std::size_t>(pages)) << "heads on every page";
    // Column 41, then column 36, on every later page.
    const double column = headsAt[1] / 35;
    EXPECT_NEAR(headsAt[0], 40 * column, 1);
    for (std::size_t page = 1; page < headsAt.size(); ++page)
        EXPECT_DOUBLE_EQ(headsAt[page], headsAt[1]);

    int lines = 0;
    // Per page: the data block on page 1 only, the totals on the last page only, and a paper
    // footer of "Page: n" with a single space.
    for (int page = 1; page <= pages; ++page) {
        const QStringList texts = textsOn(printer, page);
        EXPECT_EQ(texts.contains("Inventory Number:  "), page == 1) << page;
        EXPECT_EQ(texts.contains("TOTALS:"), page == pages) << page;
        EXPECT_EQ(texts.back(), QString("Page: %1").arg(page));
        // The lines counted across all pages must add up to every split, so no line is lost at a
        // page break.
        lines += static_cast<int>(splitLines(texts).size());
    }
    EXPECT_EQ(lines, 120);
    // A line starts on a page only above 0.8 of it.
    QStringList codes;
    for (int i = 0; i < 120; ++i) codes << splitCode(i);
    for (const Recorded& e : printer.entries(Recorded::Kind::Text))
        if (codes.contains(e.text)) {
            // A split's code must start at a y no greater than 0.8 of the page height less its own
            // text height, with half a unit of slack.
            EXPECT_LE(e.at.y(), 0.8 * (printer.scaleHeight() - e.height) + 0.5)
                << e.text.toStdString();
        }
}

TEST_F(JobInfoRepTest, EveryPreviewPageRepeatsTheDataBlockAndTotalsAndShowsAllItsLines) {
    // With long figures a line's hours take its days onto a line of their
    // own, in the split lines and in the totals.
    for (const bool longFigures : {false, true}) {
        SCOPED_TRACE(longFigures ? "long figures" : "short figures");
        // Clears the splits left by the previous pass before adding 60 new ones.
        execute("DELETE FROM INFO");
        addSplits(60);
        // Sets the remaining items to 3001 and up, at 30 minutes each with two persons, which
        // gives over 1500 hours, 750 per person; rowid keeps each split's figure distinct.
        if (longFigures) execute("UPDATE INFO SET FREM = 3000 + rowid, FMINPER = 30, FPERSONS = 2");
        FrmReport* window = preview();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), supervisor::kJobInfoRep);
        // The window keeps the inputs of its run, and the second of them is the job number.
        EXPECT_EQ(window->reportInputs()[1].toString(), "J100");
        const supervisor::PageTable& table = window->pages();
        const int pages = table.pageCount();
        ASSERT_GE(pages, 2);
        // For each page, the page table holds how many splits come before that page's end: 0
        // before page 1 and all 60 after the last. A page's line count is therefore the difference
        // between neighbouring entries.
        EXPECT_EQ(table.entry(0), 0);
        EXPECT_EQ(table.entry(pages), 60);

        QStringList codes;
        for (int i = 0; i < 60; ++i) codes << splitCode(i);
        // Sorted because the report prints the splits in code order.
        std::sort(codes.begin(), codes.end());
        QStringList shown;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) support::click(*window, "CmdNext");
            const QStringList texts = shownTexts();
            // On the preview every page repeats the data block once and a complete totals line.
            EXPECT_EQ(texts.count("Inventory Number:  "), 1) << page;
            EXPECT_EQ(totalsLine(texts).size(), kTotalsItems) << page;
            const std::vector<QStringList> lines = splitLines(texts);
            EXPECT_EQ(static_cast<int>(lines.size()), table.entry(page) - table.entry(page - 1))
                << page;
            for (const QStringList& line : lines) shown << line[0];
            // Every text above the footer's rule, but the footer's own.
            const print::PreviewPage& drawn = window->shownPage();
            const double rule = support::footerRule(drawn);
            EXPECT_LT(rule, drawn.size().height() - 500);
            // Counts the texts that reach below the footer's rule; only the footer's own two may.
            int below = 0;
            for (const print::PageItem& item : drawn.items())
                if (item.kind == print::PageItem::Kind::Text && item.from.y() + item.height > rule)
                    ++below;
            EXPECT_EQ(below, 2) << "page " << page << ": only the date and page number";
            // The heads at column 36 on every preview page.
            const print::PageItem* heads = support::findText(drawn, kHeads1);
            ASSERT_NE(heads, nullptr);
            // The preview footer puts two spaces after "Page:", unlike the one on paper.
            EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        }
        EXPECT_EQ(shown, codes) << "each split once, in order";
        // Button state on the last page; the one-page preview expects "0000".
        EXPECT_EQ(buttons(), "1100");
        delete window;
    }
}

TEST_F(JobInfoRepTest, AOnePagePreviewEndsItsTableAtTheNumberOfSplits) {
    addSplits(3);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // Past the last page the table reads 0, so for a one-page preview entry(1) is the split count
    // and entry(2) is 0.
    EXPECT_EQ(window->pages().entry(0), 0);
    EXPECT_EQ(window->pages().entry(1), 3);
    EXPECT_EQ(window->pages().entry(2), 0);
    EXPECT_EQ(buttons(), "0000");
    EXPECT_EQ(splitLines(shownTexts()).size(), 3u);
}

TEST_F(JobInfoRepTest, AJobThatHasGoneIsSaidOnceInThePassAndInTheDrawer) {
    // Each expectMessage arms one message, and done() confirms that it was shown.
    dialogs->expectMessage("Job Number does not exist");
    RecordingSurface printer;
    EXPECT_FALSE(JobInfoRep(to(printer), "J100"));
    EXPECT_TRUE(dialogs->done());
    // A failed run on paper starts no document and draws no text, though progress is still shown
    // and then hidden.
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_TRUE(printer.texts().isEmpty());
    EXPECT_EQ(progress.log().back(), "hide");

    dialogs->expectMessage("Job Number does not exist");
    EXPECT_FALSE(JobInfoRep(toPreview(), "J100"));
    // On the preview a failed run loads no window.
    EXPECT_EQ(FrmReport::loaded(), nullptr);

    addSplits(2);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // Removes the splits after the window has laid out its pages, so the next redraw finds no job.
    execute("DELETE FROM INFO");
    dialogs->expectMessage("Job Number does not exist");
    // Going to the first page redraws it, which repeats the job check and shows the message.
    window->CmdFst_Click();
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(shownTexts().isEmpty()) << "not even the footer";
}

TEST_F(JobInfoRepTest, SaveAsPdfWritesEveryPage) {
    addSplits(120);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // Moves to page 2 first, to show that saving writes every page and leaves the window on the
    // page it was showing.
    support::click(*window, "CmdNext");

    const QString file = dir.file("info.pdf");
    dialogs->expectSaveFile(file);
    support::click(*window, "CmdPdf");
    const int sheets = support::pdf::pageCount(file);
    ASSERT_GE(sheets, 2);
    // The PDF follows the paper layout: the data block appears on page 1 only, and the totals and
    // footer on the last sheet, unlike the preview's repeated blocks.
    EXPECT_TRUE(support::pdf::pageText(file, 1).contains("Inventory Number:"));
    EXPECT_FALSE(support::pdf::pageText(file, 2).contains("Inventory Number:"));
    EXPECT_TRUE(support::pdf::pageText(file, sheets).contains("TOTALS:"));
    EXPECT_TRUE(support::pdf::pageText(file, sheets).contains(QString("Page: %1").arg(sheets)));
    // Each split's line carries the request date once, so 120 matches means each split was drawn
    // exactly once.
    EXPECT_EQ(support::pdf::drawnText(file).count("02/27/2026"), 120);
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->pages().currentPage(), 2);
}

}  // namespace
