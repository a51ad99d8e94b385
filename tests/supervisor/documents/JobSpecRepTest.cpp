/*
 * Tests the job specification sheet, which has four parts: a job block from the job's first split
 * row, the inventory item's step rows grouped in runs by step text, a final audit block from the
 * SPECS row with its result circled, and the stored comments split into lines. Helpers insert
 * SPECS, INVID and split rows directly. Tests then run JobSpecRep on a RecordingSurface or the
 * preview and check texts, positions, ellipses and the preview's page table. Each page's table
 * entry marks where it ends. While pages end among the sheet's units (step rows, then the one
 * audit block, then comment lines), the entry is a place. Once pages end among the comments, it is
 * a negative count down. Failures show a message and draw nothing.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "core/Regional.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/OneJobFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TestClock.h"

namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;
using supervisor::JobSpecRep;

// The messages use a lone carriage return as their line break.
const QString kNotFound = "The selected ID was not found.\rPlease try the report again.";
const QString kNoInventory =
    "The selected ID has no corresponding inventory.\rPlease try the report again.";

class JobSpecRepTest : public OneJobFixture {
protected:
    // A specification row of J100; every field may be Null.
    struct Sheet {
        db::Value company = db::Value("Harbor Upholstery");
        db::Value comments = db::Value::null();
        db::Value calc1 = db::Value("80");
        db::Value calc2 = db::Value("1");
        db::Value calc3 = db::Value("2");
        db::Value inspector = db::Value("Adams, Ann");
        db::Value date = db::Value::fromDateTime(QDateTime(QDate(2026, 2, 20), QTime()));
        db::Value result = db::Value("PASS");
    };

    // Every sheet added belongs to job J100.
    void addSheet(const Sheet& s) {
        execute(
            "INSERT INTO SPECS (FJOB, FCOMPANY, FCOMMENTS, FCALC1, FCALC2, FCALC3, FINSPECT, "
            "FDATE, FPASS) VALUES ('J100', ?, ?, ?, ?, ?, ?, ?, ?)",
            {s.company, s.comments, s.calc1, s.calc2, s.calc3, s.inspector, s.date, s.result});
    }
    // The step may be null; order sets the row's position, and the order-0 row prints first.
    void addStep(int order, const db::Value& step, const QString& material,
                 const QString& item = "INV1") {
        execute("INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES (?, ?, ?, ?)",
                {db::Value(item), db::Value(material), step, db::Value::fromLong(order)});
    }
    // `count` step rows of INV1, the materials "M001", "M002", ..., in runs
    // of `run` rows ("Step 1", "Step 2", ...).
    void addSteps(int count, int run = 1000) {
        // A recursive query yields i from 1 to count. The material is M plus i padded to three
        // digits, the step is "Step " plus ((i - 1) / run + 1), and the order is i. With a run of
        // 7, rows 1 to 7 form Step 1 and row 8 starts Step 2.
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) WITH RECURSIVE k(i) AS "
            "(SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) SELECT 'INV1', "
            "'M' || substr('000' || i, -3), 'Step ' || ((i - 1) / ? + 1), i FROM k",
            {db::Value::fromLong(count), db::Value::fromLong(run)});
    }
    // Matches the materials addSteps writes; for example, 7 gives M007.
    static QString material(int i) { return QString("M%1").arg(i, 3, 10, QChar('0')); }
    // `count` comment lines "Line 1", "Line 2", ... in CR LF.
    static QString commentText(int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i) lines << QString("Line %1").arg(i);
        return lines.join("\r\n");
    }

    FrmReport* preview(const QString& job = "J100") {
        EXPECT_TRUE(JobSpecRep(toPreview(), job));
        return FrmReport::loaded();
    }
    // Returns a copy, so a test keeps the table while it moves between pages.
    static supervisor::PageTable tableOf(FrmReport* window) { return window->pages(); }
    // The entry of a page that ends before the sheet's unit: its step rows,
    // the audit block, then its comment lines.
    static qint32 beforeUnit(qsizetype unit) { return supervisor::placeEntry({0, unit, 0}); }
    // The comment lines laid out before a page's end, by its entry: a place
    // among the sheet's units, or the last page's count down of them all.
    static qsizetype commentsBefore(qint32 entry, int steps) {
        // Before a place, the items are the step rows, the one audit block and then comment lines.
        // With 2 steps and item 10, that means 7 comment lines.
        if (const auto place = supervisor::placeOf(entry)) return place->item - (steps + 1);
        const supervisor::PageEntry last = supervisor::pageEntryOf(entry);
        // A counted-down entry's index is one less than the number of lines laid out; any other
        // entry means no comment lines.
        return last.section == supervisor::PageSection::CountedDown ? last.index + 1 : 0;
    }
    static std::vector<qint32> entries(FrmReport* window, int upTo) {
        std::vector<qint32> found;
        // Entries 0 through upTo, which is upTo + 1 values.
        for (int i = 0; i <= upTo; ++i) found.push_back(window->pages().entry(i));
        return found;
    }
    // Step rows of one run that fit the first preview page.
    int stepsOnFirstPreviewPage() {
        // Relies on 60 rows in a single run overflowing page 1, so that page's end is a place
        // entry.
        addSteps(60);
        FrmReport* window = preview();
        // Page 1 ends before the first step row it cannot hold.
        const int rows = static_cast<int>(supervisor::placeOf(window->pages().entry(1))->item);
        delete window;
        // Leaves INVID empty, so the caller adds its own rows.
        execute("DELETE FROM INVID");
        return rows;
    }
    static std::vector<Recorded> ellipses(const RecordingSurface& s) {
        return s.entries(Recorded::Kind::Ellipse);
    }
    // Where the centre of a word of the result line lies.
    static double centreOf(const RecordingSurface& s, const QString& word) {
        const Recorded* text = support::findText(s.log(), word);
        // Returns -1 when the word is absent, a value no ellipse centre can match.
        return text ? text->at.x() + text->width / 2 : -1;
    }
};

TEST_F(JobSpecRepTest, TheSheetShowsTheJobStepsAuditAndComments) {
    addSplit({});
    addStep(1, db::Value("Cut panels"), "Velvet");
    addStep(2, db::Value("Cut panels"), "Felt");
    addStep(3, db::Value("cut panels"), "Piping");
    // Both the order-0 row with step "_" and the row with a null step print under "Unassigned
    // Materials"; the runs follow step order, starting with 0.
    addStep(0, db::Value("_"), "Thread");
    addStep(4, db::Value::null(), "Zipper");
    Sheet sheet;
    sheet.comments = db::Value("Seams checked\r\nLabels sewn in");
    addSheet(sheet);
    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(printer.orientation(), print::kPortrait);
    const QStringList texts = printer.texts();
    // The job block comes first, each value after its label. Its date is the split's start date,
    // the due date is the request date, and the size is the 20 requested items.
    const QStringList expected = {
        "Tarnwick Test Plant", "Specification Sheet", "Manufacturing #:", "INV1",
        "Date:", "02/02/2026", "Item Description:", "Cushion cover", "Due Date:", "02/27/2026",
        "Company:", "Harbor Upholstery", "Size:", "20",
        // Runs by the exact step text: "cut panels" is a run of its own.
        "Unassigned Materials", "Thread", "Cut panels", "Velvet", "Felt", "cut panels", "Piping",
        "Unassigned Materials", "Zipper", "Final Audit Results", "Project #:", "J100",
        "Total Number of Units:", "20", "MIL-STD 105E:", "80", "Number of Defects Found:", "1",
        "Based on 4% AQL:", "2", "Inspection by:", "Date:", "Adams, Ann", "02/20/2026", "PASS", "/",
        "FAIL", "Comments:", "Seams checked", "Labels sewn in"};
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
    EXPECT_EQ(texts.size(), expected.size() + 2) << "then the footer";
    EXPECT_EQ(progress.log(),
              QStringList({"show Generating Job Specification Report", "set 0 7", "update",
                           "update", "update", "update", "update", "update", "update", "hide"}));

    const auto text = [&](const QString& t) { return support::findText(printer.log(), t); };
    EXPECT_TRUE(text("Final Audit Results")->bold);
    EXPECT_EQ(text("Final Audit Results")->fontSize, 16);
    EXPECT_TRUE(text("Inspection by:")->bold);
    EXPECT_FALSE(text("Adams, Ann")->bold);
    EXPECT_EQ(text("PASS")->fontSize, 18);
    EXPECT_EQ(text("Velvet")->fontSize, 12);
    // A run's first material shares its heading's line, and later ones follow one text height
    // apart.
    EXPECT_EQ(text("Velvet")->at.y(), text("Cut panels")->at.y());
    EXPECT_EQ(text("Felt")->at.y(), text("Velvet")->at.y() + text("Velvet")->height);
    // One empty line after every run.
    EXPECT_EQ(text("cut panels")->at.y(), text("Felt")->at.y() + 2 * text("Felt")->height);
    // The inspection line's two rules under its labels.
    const double under = text("Inspection by:")->at.y() + text("Inspection by:")->height;
    int rules = 0;
    // Counts the lines drawn at the bottom of the inspection labels, within half a unit.
    for (const Recorded& line : printer.entries(Recorded::Kind::Line))
        if (std::abs(line.at.y() - under) < 0.5) ++rules;
    EXPECT_EQ(rules, 2);
    // The label sits at x 600, its value 100 units past the label's end, and the date 2300 units
    // in from the right edge.
    EXPECT_NEAR(text("Inspection by:")->at.x(), 600, 0.5);
    EXPECT_NEAR(text("02/20/2026")->at.x(), printer.scaleWidth() - 2300, 0.5);
    EXPECT_NEAR(text("Adams, Ann")->at.x(), 700 + text("Inspection by:")->width, 0.5);
}

TEST_F(JobSpecRepTest, TheResultIsCircledByItsExactValue) {
    addSplit({});
    addSteps(2);
    struct Case {
        const char* why;
        std::optional<db::Value> result;  // nullopt: no specification row
        const char* circled;              // nullptr: nothing
    };
    // Only exactly "PASS" circles PASS. Any other non-null value, even "Pass", circles FAIL. A
    // null result, or no row at all, draws no circle.
    const Case cases[] = {
        {"PASS", db::Value("PASS"), "PASS"},
        {"FAIL", db::Value("FAIL"), "FAIL"},
        {"letter case differs", db::Value("Pass"), "FAIL"},
        {"another value", db::Value("OK"), "FAIL"},
        {"no value", db::Value::null(), nullptr},
        {"no specification row", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        execute("DELETE FROM SPECS");
        if (c.result) {
            Sheet sheet;
            sheet.result = *c.result;
            addSheet(sheet);
        }
        RecordingSurface printer;
        ASSERT_TRUE(JobSpecRep(to(printer), "J100")) << c.why;
        const std::vector<Recorded> drawn = ellipses(printer);
        if (!c.circled) {
            EXPECT_TRUE(drawn.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << c.why;
        const Recorded& e = drawn.front();
        // The ellipse is centred on the word, half as tall as it is wide, wider than half the
        // word, drawn 3 wide and unfilled.
        EXPECT_NEAR(e.at.x(), centreOf(printer, c.circled), 0.5) << c.why;
        const Recorded* word = support::findText(printer.log(), c.circled);
        EXPECT_NEAR(e.at.y(), word->at.y() + word->height / 2, 0.5) << c.why;
        EXPECT_DOUBLE_EQ(e.height, e.width / 2) << c.why;
        EXPECT_GT(e.width, word->width / 2) << c.why;
        EXPECT_EQ(e.drawWidth, 3) << c.why;
        EXPECT_TRUE(e.transparent) << c.why;
        // The width goes back to 1 for what follows: the footer's rule.
        EXPECT_EQ(printer.entries(Recorded::Kind::Line).back().drawWidth, 1) << c.why;
    }
}

TEST_F(JobSpecRepTest, WithoutASpecificationRowTheAuditKeepsItsLabelsAndReserves14Lines) {
    addSplit({});
    RecordingSurface printer;
    addSteps(1);
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    const qsizetype at = texts.indexOf("Project #:");
    // Without a SPECS row the labels stay with empty values, but the job number and unit count
    // still come from the split.
    EXPECT_EQ(texts.mid(at, 11), QStringList({"Project #:", "J100", "Total Number of Units:", "20",
                                              "MIL-STD 105E:", "", "Number of Defects Found:", "",
                                              "Based on 4% AQL:", "", "Inspection by:"}));
    EXPECT_EQ(texts.at(texts.indexOf("Company:") + 1), "");
    // Comments is the last label, and only the two footer texts follow it.
    EXPECT_EQ(texts.indexOf("Comments:") + 3, texts.size()) << "only the footer follows";
    execute("DELETE FROM INVID");

    // The most steps with which the audit block stays on page 1 without a
    // specification row: with one, it needs a line more and moves to page 2.
    int steps = stepsOnFirstPreviewPage();
    // Counts down from what fits page 1 until the preview is a single page, which leaves the most
    // steps for which the audit block still fits there.
    for (;; --steps) {
        ASSERT_GT(steps, 0);
        execute("DELETE FROM INVID");
        addSteps(steps);
        FrmReport* window = preview();
        const bool onePage = window->pages().pageCount() == 1;
        delete window;
        if (onePage) break;
    }
    FrmReport* window = preview();
    // A single page: every entry is 0.
    EXPECT_EQ(entries(window, 2), (std::vector<qint32>{0, 0, 0}));
    addSheet({});
    window = preview();
    // Adding a SPECS row pushes the audit block to page 2, so page 1 now ends before unit steps,
    // which is the audit block.
    EXPECT_EQ(entries(window, 3), (std::vector<qint32>{0, beforeUnit(steps), 0, 0}));
    EXPECT_EQ(window->pages().pageCount(), 2);
}

TEST_F(JobSpecRepTest, CommentLinesAreCutAtCarriageReturns) {
    struct Case {
        const char* why;
        QString text;
        QStringList lines;
    };
    // Lines break at CR LF and at a lone CR, which also drops the character after it. A final
    // terminator adds no empty line, and a lone LF stays inside its line.
    const Case cases[] = {
        {"an empty line between", "A\r\n\r\nB", {"A", "", "B"}},
        {"a line end at the end", "A\r\nB\r\n", {"A", "B"}},
        {"a lone carriage return swallows the next character", "A\rxB", {"A", "B"}},
        {"a carriage return at the very end", "A\r", {"A"}},
        {"no line end", "A", {"A"}},
        {"nothing", "", {}},
        {"only a line end", "\r\n", {""}},
        {"a line feed alone stays in the line", "A\nB", {"A\nB"}},
    };
    for (const Case& c : cases) EXPECT_EQ(supervisor::commentLines(c.text), c.lines) << c.why;

    // Printed as they are cut, a long line unwrapped and cut at the page's
    // edge, with apostrophes and letters as stored.
    addSplit({});
    addSteps(1);
    Sheet sheet;
    // Twenty repeats of a phrase with apostrophes and non-ASCII letters, wider than the page.
    const QString wide = QString("O'Brien's Grüße ").repeated(20);
    sheet.comments = db::Value("A\r\n\r\nB\r\n" + wide + "\r\n");
    addSheet(sheet);
    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    const qsizetype at = texts.indexOf("Comments:");
    EXPECT_EQ(texts.mid(at + 1, 4), QStringList({"A", "", "B", wide}));
    const Recorded* line = support::findText(printer.log(), wide);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(support::rightEdge(*line), printer.scaleWidth());
    EXPECT_EQ(line->fontSize, 12);
}

TEST_F(JobSpecRepTest, MissingStartAndQuantityTakeTodayAndZero) {
    // Fixes the wall clock, so the missing start date becomes a known today.
    clock->setWallTime(QDateTime(QDate(2027, 5, 6), QTime(14, 0)));
    Split split;
    split.start = db::Value::null();
    split.quantity = db::Value::null();
    split.requested = db::Value::null();
    split.description = db::Value::null();
    addSplit(split);
    addStep(1, db::Value::null(), "Velvet");
    execute("UPDATE INVID SET FMATERIAL = NULL");
    Sheet sheet;
    sheet.company = sheet.comments = sheet.calc1 = sheet.calc2 = sheet.calc3 = sheet.inspector =
        sheet.date = sheet.result = db::Value::null();
    addSheet(sheet);
    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    // A missing start prints today as MM/DD/YYYY and a missing quantity prints 0 under Size; the
    // missing description, request date and company print empty.
    EXPECT_EQ(texts.mid(2, 12), QStringList({"Manufacturing #:", "INV1", "Date:", "05/06/2027",
                                             "Item Description:", "", "Due Date:", "",
                                             "Company:", "", "Size:", "0"}));
    EXPECT_EQ(texts.mid(14, 2), QStringList({"Unassigned Materials", ""}));
    // The audit's unit count stays empty for the same missing quantity, unlike Size.
    EXPECT_EQ(texts.at(texts.indexOf("Total Number of Units:") + 1), "");
    // A null result draws no circle.
    EXPECT_TRUE(ellipses(printer).empty());
}

TEST_F(JobSpecRepTest, AJobWithSeveralSplitsShowsItsFirstRow) {
    Split first;
    // The split added first has 7.5 items, which print unrounded in both places, and the second
    // split's 99 is never used.
    first.quantity = db::Value::fromDouble(7.5);
    addSplit(first);
    Split second;
    second.dup = db::Value("b");
    second.quantity = db::Value::fromDouble(99);
    addSplit(second);
    addSteps(1);
    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    const QStringList texts = printer.texts();
    EXPECT_EQ(texts.at(texts.indexOf("Size:") + 1), "7.5");
    EXPECT_EQ(texts.at(texts.indexOf("Total Number of Units:") + 1), "7.5");
}

TEST_F(JobSpecRepTest, FailuresAAndBPrintNothingInThePassAndLeaveTheDrawnPageEmpty) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
        QString message;
    };
    // Each case runs both to paper and to the preview. Every run must show its message, start no
    // document, load no window and end with progress hidden.
    const Case cases[] = {
        {"no such job", [] {}, kNotFound},
        {"an item without step rows", [this] { addSplit({}); }, kNoInventory},
        {"a job without an item",
         [this] {
             Split split;
             split.inventory = db::Value::null();
             addSplit(split);
             // A null inventory on the split gives the no-inventory message even though a step row
             // is present.
             addStep(1, db::Value("Cut"), "Velvet", "");
         },
         kNoInventory},
    };
    for (const Case& c : cases) {
        execute("DELETE FROM INFO");
        execute("DELETE FROM INVID");
        c.arrange();
        for (const bool printerSide : {true, false}) {
            RecordingSurface printer;
            // Cleared so that back() reads the last call of this run.
            progress.clearLog();
            dialogs->expectMessage(c.message);
            EXPECT_FALSE(JobSpecRep(printerSide ? to(printer) : toPreview(), "J100")) << c.why;
            EXPECT_TRUE(dialogs->done()) << c.why;
            EXPECT_FALSE(printer.hasDocument()) << c.why;
            EXPECT_EQ(FrmReport::loaded(), nullptr) << c.why;
            EXPECT_EQ(progress.log().back(), "hide") << c.why;
        }
    }

    // The drawer: the steps, then the job gone since the layout.
    execute("DELETE FROM INFO");
    // A fresh job with three steps, laid out in a window before any rows are removed.
    addSplit({});
    addSteps(3);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // Each deletion, followed by a redraw of page 1, shows its own message and leaves the page
    // without texts. The step rows go first, so the job still exists at the first redraw.
    for (const auto& [sql, message] :
         {std::pair{"DELETE FROM INVID", kNoInventory}, std::pair{"DELETE FROM INFO", kNotFound}}) {
        execute(sql);
        dialogs->expectMessage(message);
        window->CmdFst_Click();
        EXPECT_TRUE(dialogs->done()) << sql;
        EXPECT_TRUE(shownTexts().isEmpty()) << sql;
    }
}

TEST_F(JobSpecRepTest, AOnePageSheetHasEntriesZeroAndZero) {
    addSplit({});
    addSteps(3);
    addSheet({});
    // The preview page holds the job block and the steps only: the audit
    // block needs 15 lines of room. A taller page holds it all.
    RecordingSurface layout(QSizeF(800 * 15, 1000 * 15));
    // Laid out on this surface, the loaded preview window has a single page.
    ASSERT_TRUE(JobSpecRep(to(layout), "J100"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kJobSpecRep);
    EXPECT_EQ(window->reportInputs()[1].toString(), "J100");
    // A one-page sheet has 0 both as its first entry and as its end.
    EXPECT_EQ(entries(window, 2), (std::vector<qint32>{0, 0, 0}));
    EXPECT_EQ(window->pages().pageCount(), 1);
    EXPECT_EQ(buttons(), "0000");
    const QStringList texts = shownTexts();
    EXPECT_TRUE(texts.contains("M003"));
    EXPECT_TRUE(texts.contains("Final Audit Results"));
    EXPECT_EQ(texts.back(), "Page:  1");
}

TEST_F(JobSpecRepTest, StepsFillingPageOneMoveTheAuditToPageTwo) {
    addSplit({});
    // Exactly as many steps as page 1 holds, so the audit block cannot follow them there.
    const int steps = stepsOnFirstPreviewPage();
    addSteps(steps);
    Sheet sheet;
    sheet.comments = db::Value(commentText(3));
    addSheet(sheet);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    // Page 1 ends before the audit block, page 2 counts down its three comment lines as -3, and
    // the table reads 0 beyond that.
    EXPECT_EQ(entries(window, 3), (std::vector<qint32>{0, beforeUnit(steps), -3, 0}));
    EXPECT_EQ(window->pages().pageCount(), 2);
    // Button state on page 1 of two; after moving to the last page it reads "1100".
    EXPECT_EQ(buttons(), "0011");
    QStringList page1 = shownTexts();
    EXPECT_TRUE(page1.contains(material(steps)));
    EXPECT_FALSE(page1.contains("Final Audit Results"));
    support::click(*window, "CmdLast");
    const QStringList page2 = shownTexts();
    EXPECT_FALSE(page2.contains(material(steps)));
    EXPECT_FALSE(page2.contains("Manufacturing #:")) << "the job block is on page 1 only";
    // The audit heading opens page 2, right after the two header texts.
    EXPECT_EQ(page2.mid(2, 1), QStringList({"Final Audit Results"}));
    EXPECT_EQ(page2.mid(page2.indexOf("Comments:") + 1, 3),
              QStringList({"Line 1", "Line 2", "Line 3"}));
    EXPECT_EQ(page2.back(), "Page:  2");
    EXPECT_EQ(buttons(), "1100");
}

TEST_F(JobSpecRepTest, CommentsOverSeveralPagesCountDownTheirEntries) {
    addSplit({});
    addSteps(2);
    Sheet sheet;
    // Seventy comment lines, too many to fit on one page after the audit block.
    sheet.comments = db::Value(commentText(70));
    addSheet(sheet);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    const supervisor::PageTable table = tableOf(window);
    const int pages = table.pageCount();
    ASSERT_GE(pages, 4);
    // Page 1 ends before the audit block, which the first window cannot hold
    // with the steps; every later page ends among the comments.
    EXPECT_EQ(table.entry(1), beforeUnit(2)) << "before the audit block";
    // The last page counts down all 70 comment lines.
    EXPECT_EQ(table.entry(pages), -70);
    QStringList comments;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = shownTexts();
        for (const QString& text : texts)
            if (text.startsWith("Line ")) comments << text;
        if (page == 1) continue;
        EXPECT_LT(table.entry(page), 0) << page;
        // The comment lines seen so far must equal what the page's entry says was laid out before
        // its end.
        EXPECT_EQ(comments.size(), commentsBefore(table.entry(page), 2)) << page;
        EXPECT_EQ(texts.contains("Final Audit Results"), page == 2) << page;
        EXPECT_FALSE(texts.contains("M001")) << page;
        if (page > 2) {
            // Only comment lines under the header, then the footer.
            EXPECT_EQ(texts.size(), 2 +
                                        (commentsBefore(table.entry(page), 2) -
                                         commentsBefore(table.entry(page - 1), 2)) +
                                        2)
                << page;
        }
    }
    EXPECT_EQ(comments, commentText(70).split("\r\n"));

    // On paper the same lines, under the page headers.
    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    QStringList printed;
    for (const QString& text : printer.texts())
        if (text.startsWith("Line ")) printed << text;
    // Paper prints the same lines in the same order, across at least two sheets.
    EXPECT_EQ(printed, comments);
    EXPECT_GE(printer.entries(Recorded::Kind::EndDoc).front().page, 2);
}

TEST_F(JobSpecRepTest, ARunCutByAPageBreakIsHeadedAgainOnlyOnThePreview) {
    addSplit({});
    // Sixty rows in runs of seven make nine runs, the last holding four rows.
    addSteps(60, 7);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);
    const supervisor::PageTable table = tableOf(window);
    const int pages = table.pageCount();
    ASSERT_GE(pages, 3);
    QStringList materials;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = shownTexts();
        QStringList onPage;
        for (const QString& text : texts)
            if (text.startsWith("M0")) onPage << text;
        materials << onPage;
        if (onPage.isEmpty()) continue;
        // The page's first row heads its run.
        const int first = onPage.front().mid(1).toInt();
        // On the preview a page's first row follows its run heading, even when the run began on an
        // earlier page.
        EXPECT_EQ(texts.at(texts.indexOf(onPage.front()) - 1),
                  QString("Step %1").arg((first - 1) / 7 + 1))
            << page;
        const print::PreviewPage& drawn = window->shownPage();
        const double rule = support::footerRule(drawn);
        for (const print::PageItem& item : drawn.items())
            if (item.kind == print::PageItem::Kind::Text && item.text.startsWith("M0")) {
                // No material row may cross into the footer.
                EXPECT_LE(item.from.y() + item.height, rule) << page;
            }
    }
    QStringList all;
    for (int i = 1; i <= 60; ++i) all << material(i);
    EXPECT_EQ(materials, all) << "every row on one page only";

    RecordingSurface printer;
    ASSERT_TRUE(JobSpecRep(to(printer), "J100"));
    // The EndDoc entry's page is the number of sheets.
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 2);
    // On paper a run split across sheets is headed only once, so the headings match the nine runs.
    int headings = 0;
    for (const QString& text : printer.texts())
        if (text.startsWith("Step ")) ++headings;
    EXPECT_EQ(headings, 9) << "one heading a run on paper";
}

TEST_F(JobSpecRepTest, SaveAsPdfWritesEveryPageWithTheCircle) {
    addSplit({});
    // Forty rows in runs of five, forty comment lines and a FAIL result spread the sheet over
    // several pages.
    addSteps(40, 5);
    Sheet sheet;
    sheet.comments = db::Value(commentText(40));
    sheet.result = db::Value("FAIL");
    addSheet(sheet);
    FrmReport* window = preview();
    ASSERT_NE(window, nullptr);

    const QString file = dir.file("sheet.pdf");
    dialogs->expectSaveFile(file);
    support::click(*window, "CmdPdf");
    const int sheets = support::pdf::pageCount(file);
    ASSERT_GE(sheets, 2);
    const QString all = support::pdf::drawnText(file);
    EXPECT_TRUE(all.contains("M040"));
    EXPECT_TRUE(all.contains("Line 40"));
    EXPECT_TRUE(support::pdf::pageText(file, sheets).contains(QString("Page: %1").arg(sheets)));
    // Finds the PDF page that holds the audit block, wherever the page breaks fell.
    int auditPage = 0;
    for (int page = 1; page <= sheets; ++page)
        if (support::pdf::pageText(file, page).contains("Final Audit Results")) auditPage = page;
    ASSERT_GT(auditPage, 0);

    // The circle: the page of the audit block is drawn differently without it.
    execute("UPDATE SPECS SET FPASS = NULL");
    const QString plain = dir.file("plain.pdf");
    dialogs->expectSaveFile(plain);
    support::click(*window, "CmdPdf");
    ASSERT_EQ(support::pdf::pageCount(plain), sheets);
    // Pages rendered at 72 dots per inch differ on the audit page but not on page 1.
    EXPECT_NE(support::pdf::pageImage(file, auditPage, 72),
              support::pdf::pageImage(plain, auditPage, 72));
    EXPECT_EQ(support::pdf::pageImage(file, 1, 72), support::pdf::pageImage(plain, 1, 72));
    // Saving leaves the same window loaded.
    EXPECT_EQ(FrmReport::loaded(), window);
}

}  // namespace
