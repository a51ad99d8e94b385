/*
 * Checks the employee hours detail (DetailHoursRep) by seeding punches through HoursTestBase,
 * running the report, and comparing rowTexts with each case's expected rows. The pairing cases
 * empty PUNCHES and rerun the report for each case. The preview tests load an FrmReport window and
 * step its pages with CmdNext. The optional employee argument is kept in the window's third report
 * input.
 */
#include <vector>

#include <gtest/gtest.h>

#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "tests/supervisor/reports/HoursTestBase.h"
#include "tests/support/PdfProbe.h"

// The employee hours detail: its pairs of clock-in and clock-out, its pages
// on the preview, and one employee or all of them.
namespace {

using print::RecordingSurface;
using supervisor::FrmReport;

class DetailHoursRepTest : public HoursTestBase {};

struct Punch {
    const char* employee;
    const char* inOut;
    int day;
    const char* time;
    const char* job;
    // A row takes its description from the clock-out it pairs with, so a clock-in's description is
    // not shown.
    const char* description = nullptr;
};

struct PairingCase {
    const char* what;
    std::vector<Punch> punches;
    QStringList rows;  // name lines, then per pair: job, description, start, end, hours
};

// The cases set the pairing rules. A clock-in takes the first strictly later clock-out of the same
// employee and job within the week, two clock-ins may share one clock-out, and a clock-in with
// none shows "Unknown" with no description or hours. Hours count whole minutes with seconds
// dropped: 08:00:59 to 08:01:00 is one minute, 1/60 shown as 0.02, while 08:00:00 to 08:00:59 is
// none.
TEST_F(DetailHoursRepTest, EachClockInPairsWithTheNextClockOutOfItsJob) {
    const auto t = &HoursTestBase::timeText;
    const PairingCase cases[] = {
        {"a strictly later clock-out of the same job",
         {{"E1", "Clock In", 1, "08:00:00", "J1"},
          {"E1", "Clock Out", 1, "10:00:00", "J2", "Other work"},
          {"E1", "Clock Out", 1, "12:00:00", "J1", "Cut panels"}},
         {"Adams, Ann", "J1", "Cut panels", t(1, "08:00:00"), t(1, "12:00:00"), "4.00"}},
        {"two clock-ins before one clock-out",
         {{"E1", "Clock In", 1, "08:00:00", "J1"},
          {"E1", "Clock In", 1, "09:00:00", "J1"},
          {"E1", "Clock Out", 1, "12:00:00", "J1", "Sewn"}},
         {"Adams, Ann", "J1", "Sewn", t(1, "08:00:00"), t(1, "12:00:00"), "4.00", "J1", "Sewn",
          t(1, "09:00:00"), t(1, "12:00:00"), "3.00"}},
        {"no clock-out in the week",
         {{"E1", "Clock In", 2, "08:00:00", "J1"}},
         {"Adams, Ann", "J1", t(2, "08:00:00"), "Unknown"}},
        {"another employee's clock-out is not taken",
         {{"D1", "Clock Out", 1, "12:00:00", "J1", "Theirs"},
          {"E1", "Clock In", 1, "08:00:00", "J1"}},
         {"D1", "Adams, Ann", "J1", t(1, "08:00:00"), "Unknown"}},
        {"a clock-out of the same second",
         {{"E1", "Clock In", 1, "08:00:00", "J1"}, {"E1", "Clock Out", 1, "08:00:00", "J1", "Now"}},
         {"Adams, Ann", "J1", t(1, "08:00:00"), "Unknown"}},
        {"seconds are dropped",
         {{"E1", "Clock In", 1, "08:00:59", "J1"},
          {"E1", "Clock Out", 1, "08:01:00", "J1", "a"},
          {"E2", "Clock In", 1, "08:00:00", "J1"},
          {"E2", "Clock Out", 1, "08:00:59", "J1", "b"}},
         {"Adams, Ann", "J1", "a", t(1, "08:00:59"), t(1, "08:01:00"), "0.02", "Brown, Bob", "J1",
          "b", t(1, "08:00:00"), t(1, "08:00:59"), "0.00"}},
        {"a clock-out after the week's end",
         {{"E1", "Clock In", 6, "20:00:00", "J1"},
          {"E1", "Clock Out", 7, "04:00:00", "J1", "Late"}},
         {"Adams, Ann", "J1", t(6, "20:00:00"), "Unknown"}},
        {"only clock-outs: the name line alone",
         {{"E1", "Clock Out", 3, "12:00:00", "J1"}},
         {"Adams, Ann"}},
    };
    for (const PairingCase& c : cases) {
        // Each case starts from an empty PUNCHES table, so no case's punches reach another case's
        // rows.
        execute("DELETE FROM PUNCHES");
        for (const Punch& p : c.punches)
            punch(p.employee, p.inOut, p.day, p.time, p.job, p.description);
        RecordingSurface printer;
        ASSERT_TRUE(supervisor::DetailHoursRep(to(printer), kWeek)) << c.what;
        EXPECT_EQ(rowTexts(printer.texts()), c.rows) << c.what;
    }
}

TEST_F(DetailHoursRepTest, APageThatBeginsInsideAnEmployeesPunchesBeginsWithTheName) {
    // Forty pairs of one employee, then one of another.
    QStringList starts;
    // Clock-ins fall at hour 6 + i mod 12 and clock-outs half an hour later, twelve pairs a day
    // over days 0 to 3; starts keeps the start texts in the order they should appear.
    for (int i = 0; i < 40; ++i) {
        const QString in = QString("%1:00:00").arg(6 + i % 12, 2, 10, QChar('0'));
        const QString out = QString("%1:30:00").arg(6 + i % 12, 2, 10, QChar('0'));
        punch("E1", "Clock In", i / 12, in, "J1");
        punch("E1", "Clock Out", i / 12, out, "J1", "Stitching");
        starts << timeText(i / 12, in);
    }
    punch("E2", "Clock In", 5, "08:00:00", "J2");
    starts << timeText(5, "08:00:00");

    ASSERT_TRUE(supervisor::DetailHoursRep(toPreview(), kWeek));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kDetailHoursRep);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(window->pages().entry(pages), 81);
    QStringList shown;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = support::pageTexts(window->shownPage());
        const QStringList rows = rowTexts(texts);
        ASSERT_FALSE(rows.isEmpty()) << "page " << page;
        // A page that begins among an employee's punches repeats the name first, so every page
        // opens with "Adams, Ann" except possibly the last, which may open with "Brown, Bob".
        EXPECT_TRUE(rows.front() == "Adams, Ann" || (page == pages && rows.front() == "Brown, Bob"))
            << "page " << page << " begins with " << rows.front().toStdString();
        for (const QString& text : rows)
            if (starts.contains(text)) shown << text;
        // The footer is "Page:", two blanks, then the page number.
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
    }
    // The start times collected page by page must equal starts, so each pair appears once and in
    // order across the pages.
    EXPECT_EQ(shown, starts) << "each clock-in once, on the pages in order";
    // After the loop the last page is shown, and E2's lone clock-in closes the report there.
    EXPECT_TRUE(rowTexts(support::pageTexts(window->shownPage())).contains("Brown, Bob"));
}

TEST_F(DetailHoursRepTest, OneEmployeeThenAllInTheSamePreview) {
    punch("E1", "Clock In", 1, "08:00:00", "J1");
    punch("E1", "Clock Out", 1, "12:00:00", "J1", "Ann's work");
    punch("E2", "Clock In", 2, "08:00:00", "J2");
    punch("E2", "Clock Out", 2, "10:00:00", "J2", "Bob's work");

    // Passing an employee limits the report to that employee and stores the id as the window's
    // third input.
    ASSERT_TRUE(supervisor::DetailHoursRep(toPreview(), kWeek, QString("E2")));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportInputs()[2].toString(), "E2");
    QStringList rows = rowTexts(support::pageTexts(window->shownPage()));
    EXPECT_TRUE(rows.contains("Brown, Bob"));
    EXPECT_FALSE(rows.contains("Adams, Ann"));

    // A second run reuses the loaded window, clears that input and shows every employee.
    ASSERT_TRUE(supervisor::DetailHoursRep(toPreview(), kWeek));
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_TRUE(window->reportInputs()[2].isNull());
    rows = rowTexts(support::pageTexts(window->shownPage()));
    EXPECT_TRUE(rows.contains("Adams, Ann"));
    EXPECT_TRUE(rows.contains("Brown, Bob"));

    // "Print Report" prints what is shown: every employee.
    const QString file = dir.file("printed.pdf");
    dialogs->expectPrint(true, file);
    support::click(*window, "CmdPrint");
    const QString printed = support::pdf::drawnText(file);
    EXPECT_TRUE(printed.contains("Ann's work"));
    EXPECT_TRUE(printed.contains("Bob's work"));
}

}  // namespace
