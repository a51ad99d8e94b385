/*
 * Checks the units completed summary (CompletedRep) by seeding splits and packaging punches
 * through ProductionTestBase, running the report onto a RecordingSurface, and comparing the
 * recorded texts, positions and font sizes with the rows each layout should give. The two flags
 * after the week choose the layout. With neither set there is one row per punch, the first groups
 * by inventory item, and the second groups by job. Preview runs load an FrmReport window, whose
 * pages are stepped with CmdNext and compared with the pages the layout surface recorded. The
 * helpers body, withoutTotal and detailUnits cut the recorded text lists down to the rows under
 * comparison.
 */
#include <map>
#include <set>

#include <QPrinter>

#include <gtest/gtest.h>

#include "core/Regional.h"
#include "platform/print/ProgramPrinter.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/CompletedRep.h"
#include "tests/supervisor/reports/ProductionTestBase.h"
#include "tests/support/PdfProbe.h"

// The units completed summary: its rows and three layouts on the printer,
// and its preview pages against the layout the pass made.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::CompletedRep;
using supervisor::FrmReport;

class CompletedRepTest : public ProductionTestBase {
protected:
    // Three jobs on two items, their punches in the week interleaved.
    void seedThreeJobs() {
        // J2 and J3 share item I10, so the inventory layout puts them in one group, and I10 sorts
        // ahead of I20 there.
        split("J1", "a", "I20");
        split("J2", "a", "I10");
        split("J3", "a", "I10");
        // A punch's units are its two counts added: 5 + 1 here gives the 6.00 of J1's first row.
        pack("J1", 1, "08:00:00", n(5), n(1));
        pack("J2", 1, "09:00:00", n(3));
        pack("J1", 2, "10:00:00", n(2));
        pack("J3", 3, "11:00:00", n(4));
        pack("J2", 4, "12:00:00", n(1), n(1));
    }
    // `jobs` jobs, each on its own item, with `punches` punches of i mod 5 + 1
    // firsts each, every ten minutes through the week.
    void seedJobs(int jobs, int punches) {
        // Jobs are numbered with two digits from J00 and items count down from `jobs`, so for 12
        // jobs J00 sits on I12 and J11 on I01, and item order runs against job order.
        for (int j = 0; j < jobs; ++j)
            split(QString("J%1").arg(j, 2, 10, QChar('0')), "a",
                  QString("I%1").arg(jobs - j, 2, 10, QChar('0')));
        // The recursive query makes jobs × punches rows in one statement. Row i goes to job i mod
        // jobs, with i mod 5 + 1 firsts, no seconds, and a time ten minutes after the previous
        // row. For 12 jobs and 9 punches that is 108 rows: 21 full turns of 1 to 5 make 315, and
        // the last three rows add 1 + 2 + 3, giving the 321.00 of kSeededUnits.
        execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FSTATION, "
            "FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) "
            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) "
            "SELECT 'P1', printf('J%02d', i % ?), i % 5 + 1, 0, 'Clock Out', "
            "strftime('%Y-%m-%d %H:%M:%S', '2026-01-04 06:00:00', '+' || (i * 10) || ' minutes'), "
            "1, 'Packaging', -1, 0, 0 FROM k",
            {n(jobs * punches), n(jobs)});
    }
    // The units of seedJobs(12, 9): 108 punches of 1 to 5 in turn.
    static constexpr const char* kSeededUnits = "321.00";
    // What a page of the report holds between its column heads and its
    // footer (the date and the page number).
    static QStringList body(const QStringList& page) {
        // The body starts just past the column head "Units" and drops the last two texts, the
        // footer; if "Units" is absent, indexOf gives -1 and the body starts at the first text.
        const qsizetype heads = page.indexOf("Units") + 1;
        return page.mid(heads, page.size() - heads - 2);
    }
    // The same without the closing total block (" ", "Total", the total).
    static QStringList withoutTotal(const QStringList& lines) {
        // The blank before "Total" is dropped too, hence total - 1; with no "Total", or one in the
        // first place, the lines come back unchanged.
        const qsizetype total = lines.lastIndexOf("Total");
        return total < 1 ? lines : lines.mid(0, total - 1);
    }
    // The units of the detail rows among a page's lines: those that follow a
    // time text.
    static double detailUnits(const QStringList& lines, const std::set<QString>& times) {
        double sum = 0;
        // A value counts only when the text before it is a punch time, so group sums, which follow
        // a job or item key, are left out; the loop starts at 1 because the first text has nothing
        // before it.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (times.count(lines[i - 1])) sum += regional::toDouble(lines[i]);
        return sum;
    }
};

TEST_F(CompletedRepTest, TheThreeLayoutsListGroupAndTotalTheWeek) {
    seedThreeJobs();
    const auto t = &ProductionTestBase::timeOf;
    struct Layout {
        const char* name;
        bool group;
        bool group2;
        const char* head;
        QStringList lines;
    };
    // Ungrouped rows follow punch time. The inventory layout heads each item with its sum (I10: 3
    // + 4 + 2 = 9, I20: 6 + 2 = 8) and lists its jobs' rows by time beneath it. The job layout
    // heads each job with its sum (J1: 6 + 2 = 8). Every layout ends with the week's 17.00.
    const Layout layouts[] = {
        {"None",
         false,
         false,
         "Job/Inventory",
         {"J1 / I20", t(1, "08:00:00"), "6.00", "J2 / I10", t(1, "09:00:00"), "3.00", "J1 / I20",
          t(2, "10:00:00"), "2.00", "J3 / I10", t(3, "11:00:00"), "4.00", "J2 / I10",
          t(4, "12:00:00"), "2.00", " ", "Total", "17.00"}},
        {"Inventory ID",
         true,
         false,
         "Inventory/Job",
         {"I10",
          "9.00",
          "J2",
          t(1, "09:00:00"),
          "3.00",
          "J3",
          t(3, "11:00:00"),
          "4.00",
          "J2",
          t(4, "12:00:00"),
          "2.00",
          "I20",
          "8.00",
          "J1",
          t(1, "08:00:00"),
          "6.00",
          "J1",
          t(2, "10:00:00"),
          "2.00",
          " ",
          "Total",
          "17.00"}},
        {"Job Number",
         false,
         true,
         "Job/Inventory",
         {"J1 / I20", "8.00", t(1, "08:00:00"), "6.00", t(2, "10:00:00"), "2.00", "J2 / I10",
          "5.00", t(1, "09:00:00"), "3.00", t(4, "12:00:00"), "2.00", "J3 / I10", "4.00",
          t(3, "11:00:00"), "4.00", " ", "Total", "17.00"}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        RecordingSurface printer;
        // The progress log is cleared so each layout's checks read only its own run.
        progress.clearLog();
        ASSERT_TRUE(CompletedRep(to(printer), kWeek, layout.group, layout.group2));
        const QStringList texts = printer.texts();
        // Each page opens with the company, the title naming the week, and the three column heads,
        // of which only the first depends on the layout.
        EXPECT_EQ(texts.mid(0, 5),
                  QStringList({support::kTestCompany,
                               "Units Completed Summary for the Week of January 04, 2026",
                               layout.head, "Date/Time", "Units"}));
        EXPECT_EQ(body(texts), layout.lines);
        EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
        EXPECT_EQ(progress.log().front(), "show Generating Completed Items Report:");
        // Each run shows the progress bar with its caption, gives it the range 0 to 6, and updates
        // it six times.
        EXPECT_EQ(progress.log()[1], "set 0 6");
        EXPECT_EQ(progress.log().count("update"), 6);

        // Where the lines stand: keys at a tenth of the page, the inventory
        // layout's jobs two blanks in, times and units right-aligned.
        const double w = printer.scaleWidth();
        const auto& log = printer.log();
        // The first body text is the first key drawn: the first job/item row, or the first item
        // head when grouped by item.
        const Recorded* key = support::findText(log, layout.lines[0]);
        ASSERT_NE(key, nullptr);
        EXPECT_DOUBLE_EQ(key->at.x(), 0.1 * w);
        // Keys are drawn in 12 points when the layout groups and in 10 when it lists rows alone.
        EXPECT_EQ(key->fontSize, layout.group || layout.group2 ? 12 : 10);
        if (layout.group) {
            const Recorded* job = support::findText(log, "J2");
            ASSERT_NE(job, nullptr);
            EXPECT_EQ(job->fontSize, 10);
            // A separate surface at 10 points measures the two blanks that indent job lines under
            // their item.
            RecordingSurface measure;
            measure.setFontSize(10);
            EXPECT_NEAR(job->at.x(), 0.1 * w + measure.textWidth("  "), 1e-6);
        }
        const Recorded* time = support::findText(log, t(1, "09:00:00"));
        ASSERT_NE(time, nullptr);
        // Times end at six tenths of the page width and units at nine tenths, on the same line;
        // the total is 18 points and right-aligned with the units.
        EXPECT_NEAR(support::rightEdge(*time), 0.6 * w, 1e-6);
        EXPECT_EQ(time->fontSize, 10);
        const Recorded* units = support::findText(log, "3.00");
        ASSERT_NE(units, nullptr);
        EXPECT_NEAR(support::rightEdge(*units), 0.9 * w, 1e-6);
        EXPECT_NEAR(units->at.y(), time->at.y(), 1e-6) << "one line";
        const Recorded* total = support::findText(log, "17.00");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->fontSize, 18);
        EXPECT_NEAR(support::rightEdge(*total), 0.9 * w, 1e-6);
    }
}

// The week keeps only punches from its first moment up to the next week's start, of jobs in INFO,
// and not those whose station is Cutting or null; a second split of a job does not repeat its
// punches. J1's kept rows are 1 + 3 + 0 and J5's 7 + 2, giving 13.00.
TEST_F(CompletedRepTest, TheWeekHoldsPackagingPunchesOfListedJobsOnce) {
    split("J1", "a", "I1");
    split("J5", "a", "I50");
    split("J5", "b", "I51");  // a second split: its punches are not counted again
    const auto t = &ProductionTestBase::timeOf;
    pack("J1", 0, "00:00:00", n(1));                     // the week's first moment
    pack("J1", -1, "23:59:59", n(100));                  // the week before
    pack("J1", 7, "00:00:00", n(100));                   // the next week
    // A missing count adds nothing: null and 3 gives 3.00, and two nulls give 0.00.
    pack("J1", 2, "08:00:00", db::Value::null(), n(3));  // no firsts
    pack("J1", 2, "09:00:00", db::Value::null(), db::Value::null());
    pack("J5", 3, "10:00:00", n(7), n(2));
    pack("J9", 3, "11:00:00", n(100));  // a job no longer in INFO
    add({.job = "J1", .day = 4, .firsts = n(100), .station = "Cutting"});
    add({.job = "J1", .day = 4, .firsts = n(100), .station = db::Value::null()});
    RecordingSurface printer;
    ASSERT_TRUE(CompletedRep(to(printer), kWeek, false, false));
    EXPECT_EQ(body(printer.texts()),
              QStringList({"J1 / I1", t(0, "00:00:00"), "1.00", "J1 / I1", t(2, "08:00:00"), "3.00",
                           "J1 / I1", t(2, "09:00:00"), "0.00", "J5 / I50", t(3, "10:00:00"),
                           "9.00", " ", "Total", "13.00"}));
    RecordingSurface byJob;
    ASSERT_TRUE(CompletedRep(to(byJob), kWeek, false, true));
    // In the job layout J1's group takes eight texts (its key, the sum 4.00, then three time/units
    // pairs), so J5's head and sum are texts 8 and 9, and J5 shows only its first split's item
    // I50.
    EXPECT_EQ(body(byJob.texts()).mid(8, 2), QStringList({"J5 / I50", "9.00"}));
}

TEST_F(CompletedRepTest, PreviewPagesShowTheLayoutsLinesAndTheirOwnTotals) {
    seedJobs(12, 9);
    std::set<QString> times;
    // The time texts of every punch, to tell detail rows by.
    for (int i = 0; i < 12 * 9; ++i)
        times.insert(regional::generalDateText(db::Value::fromDateTime(
            QDateTime(kWeek, QTime(6, 0)).addSecs(static_cast<qint64>(i) * 600))));

    for (const bool byItem : {true, false}) {
        SCOPED_TRACE(byItem ? "Inventory ID" : "Job Number");
        // The surface sized to FrmReport's layout records the preview's pages, and the run leaves
        // the preview window loaded.
        RecordingSurface layout(FrmReport::layoutSize());
        ASSERT_TRUE(CompletedRep(to(layout), kWeek, byItem, !byItem));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), supervisor::kCompletedRep);
        const int pages = window->pages().pageCount();
        ASSERT_GE(pages, 3);
        // One page clear is recorded between each pair of pages, so there is one fewer than there
        // are pages.
        EXPECT_EQ(layout.entries(Recorded::Kind::Cls).size(), static_cast<std::size_t>(pages) - 1);

        std::map<QString, int> shown;  // each row's time text: how often a page showed it
        int insideGroup = 0;           // pages that begin among a group's rows
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) support::click(*window, "CmdNext");
            ASSERT_EQ(window->pages().currentPage(), page);
            const QStringList drawn = body(support::pageTexts(window->shownPage()));
            QStringList laid = body(support::recordedTexts(layout.log(), page));
            // The laid last page ends with the week's total while every drawn page ends with its
            // own, so the totals are cut before the rows are compared.
            if (page == pages) laid = withoutTotal(laid);
            EXPECT_EQ(withoutTotal(drawn), laid) << "page " << page;

            // Each page closes with the total of its own rows.
            ASSERT_GE(drawn.size(), 3);
            EXPECT_EQ(drawn[drawn.size() - 2], "Total") << "page " << page;
            // The page total sums only the detail units on that page, so a group head's sum drawn
            // there does not count toward it.
            EXPECT_DOUBLE_EQ(regional::toDouble(drawn.back()), detailUnits(laid, times))
                << "page " << page;
            for (const QString& text : laid)
                if (times.count(text)) ++shown[text];
            // A page that starts with a detail row begins inside a group. Grouped by item, a job
            // line leads, so the second text is a time; grouped by job, the time comes first.
            if (!laid.isEmpty() && times.count(laid[byItem ? 1 : 0])) ++insideGroup;
        }
        // Every punch time appears on some page, and the loop below checks that none appears
        // twice.
        EXPECT_EQ(shown.size(), times.size()) << "every row on a page";
        for (const auto& [time, count] : shown) EXPECT_EQ(count, 1) << time.toStdString();
        EXPECT_GE(insideGroup, 1) << "a page begins inside a group";
        // The window is deleted so the next layout's run loads a new one.
        delete window;

        // The printed report closes once, with the week's total.
        RecordingSurface printer;
        ASSERT_TRUE(CompletedRep(to(printer), kWeek, byItem, !byItem));
        const QStringList printed = printer.texts();
        EXPECT_EQ(printed.count("Total"), 1);
        // The printed run has a single total, the whole week's 321.00.
        EXPECT_EQ(printed[printed.indexOf("Total") + 1], kSeededUnits);
    }
}

TEST_F(CompletedRepTest, PagesOfOneLineEachHoldAGroupLineOrTheTotalAlone) {
    split("J1", "a", "I1");
    split("J2", "a", "I2");
    pack("J1", 1, "08:00:00", n(2));
    pack("J1", 1, "09:00:00", n(3));
    pack("J2", 2, "08:00:00", n(4));
    // A layout on a page so low that its header fills it: one line a page.
    RecordingSurface layout(QSizeF(FrmReport::kDesignClient.width(), 140 * 15));
    ASSERT_TRUE(CompletedRep(to(layout), kWeek, false, true));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->pages().pageCount(), 6);
    // Each of the six pages starts at the entry with its own number, one line per page.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(window->pages().entry(k), k);
    const auto t = &ProductionTestBase::timeOf;
    // With one line per page, each page total counts only that page's detail row. Group heads
    // therefore show 0.00, and so does the last page, which holds the closing total alone.
    const QList<QStringList> expected = {
        {"J1 / I1", "5.00", " ", "Total", "0.00"},
        {t(1, "08:00:00"), "2.00", " ", "Total", "2.00"},
        {t(1, "09:00:00"), "3.00", " ", "Total", "3.00"},
        {"J2 / I2", "4.00", " ", "Total", "0.00"},
        {t(2, "08:00:00"), "4.00", " ", "Total", "4.00"},
        {" ", "Total", "0.00"},
    };
    for (int page = 1; page <= 6; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        EXPECT_EQ(body(support::pageTexts(window->shownPage())), expected[page - 1])
            << "page " << page;
    }
}

TEST_F(CompletedRepTest, SaveAsPdfAndPrintReportPrintTheWholeWeek) {
    seedJobs(12, 9);
    // The sheets of the program's printer, which the PDF files take.
    RecordingSurface printer(print::programPrinter().pageLayout());
    ASSERT_TRUE(CompletedRep(to(printer), kWeek, true, false));
    // The EndDoc entry's page is the sheet count on the program printer's layout, which both PDFs
    // must match.
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 2);

    // toPreview opens the report in an FrmReport window; moving to page 2 first lets the test show
    // that saving keeps the window and its current page.
    ASSERT_TRUE(CompletedRep(toPreview(), kWeek, true, false));
    FrmReport* window = FrmReport::loaded();
    support::click(*window, "CmdNext");
    const QString saved = dir.file("saved.pdf");
    dialogs->expectSaveFile(saved);
    support::click(*window, "CmdPdf");
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->pages().currentPage(), 2);
    EXPECT_EQ(support::pdf::pageCount(saved), sheets);
    const QString text = support::pdf::drawnText(saved);
    // The PDF holds the whole week rather than the preview's pages: one total, the week's units,
    // and the last sheet's page number.
    EXPECT_EQ(text.count("Total"), 1);
    EXPECT_TRUE(text.contains(kSeededUnits));
    EXPECT_TRUE(support::pdf::pageText(saved, sheets).contains(QString("Page: %1").arg(sheets)));

    const QString printed = dir.file("printed.pdf");
    dialogs->expectPrint(true, printed);
    // Printing with the dialog accepted closes the preview and writes the same drawn text as the
    // saved PDF.
    support::click(*window, "CmdPrint");
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_EQ(support::pdf::pageCount(printed), sheets);
    EXPECT_EQ(support::pdf::drawnText(printed), text);
}

}  // namespace
