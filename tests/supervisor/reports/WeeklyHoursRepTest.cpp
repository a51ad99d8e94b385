/*
 * Tests the weekly employee hours report by reading back what it draws on a recording surface. The
 * tests cover how punches pair into hours, the weekday heads for weeks that start on different
 * days, the preview's paging with per-page totals against the printer's single totals row, and
 * totals too wide for their column. Each test fills PUNCHES through the base fixture's punch or
 * addWorkers and runs WeeklyHoursRep on a printer or preview surface through to(). It then checks
 * the recorded texts, fonts and positions. Day columns end at 0.3 to 0.9 of the page width, and
 * the week's total ends at the right edge.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/Regional.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "tests/supervisor/reports/HoursTestBase.h"

// The employee hours summary for the week: its pairing of punches, its day
// heads and its pages on the printer and the preview.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

using Values = std::array<QString, 8>;  // days 0 to 6, then the week's total

class WeeklyHoursRepTest : public HoursTestBase {
protected:
    // The values of the row that begins with `name`, each placed by its
    // right edge at its column; a value off every column fails the test.
    static Values rowOf(const RecordingSurface& surface, const QString& name) {
        // Unfilled slots stay empty strings, so a column that drew nothing makes the row compare
        // unequal to any expected value.
        Values values;
        const Recorded* first = support::findText(surface.log(), name);
        if (!first) {
            ADD_FAILURE() << "no row " << name.toStdString();
            return values;
        }
        const double width = surface.scaleWidth();
        // Takes the texts on the same page and drawing as the name whose top is within one unit of
        // the name's. The name itself is skipped by its identical position.
        for (const Recorded& text : surface.entries(Recorded::Kind::Text)) {
            if (text.page != first->page || text.drawing != first->drawing ||
                std::abs(text.at.y() - first->at.y()) > 1 || text.at == first->at)
                continue;
            const double edge = support::rightEdge(text);
            // An edge past 0.95 of the width is the total. Otherwise the column is rounded from
            // the edge's fraction: an edge at 0.5 of the width gives (0.5 - 0.3) / 0.1 = 2, the
            // third day.
            const int column =
                edge > 0.95 * width ? 7 : static_cast<int>(std::lround((edge / width - 0.3) / 0.1));
            const double expected = column == 7 ? width : (0.3 + 0.1 * column) * width;
            EXPECT_NEAR(edge, expected, 1.0)
                << name.toStdString() << " " << text.text.toStdString();
            // Only columns 0 to 7 are stored, so the array index stays in range.
            if (column >= 0 && column <= 7) values[static_cast<std::size_t>(column)] = text.text;
        }
        return values;
    }
    // The texts of the totals row of a page: the eight values after "Total".
    static QStringList totalsOf(const QStringList& page) {
        // The last "Total" is taken so that the head "Total" in the column heads is passed over.
        return page.mid(page.lastIndexOf("Total") + 1, 8);
    }
};

// One PUNCHES row as a case writes it. The day counts from kWeek, so -1 and 7 fall just outside
// the week.
struct Punch {
    const char* employee;
    const char* inOut;
    int day;
    const char* time;
};

struct Row {
    const char* name;
    Values values;
};

// A named set of punches and the rows the report must show for them.
struct PairingCase {
    const char* what;
    std::vector<Punch> punches;
    std::vector<Row> rows;
};

// Each case empties PUNCHES, writes its punches and prints. Every expected row must match day by
// day, with the hours credited to the day a stretch ends.
TEST_F(WeeklyHoursRepTest, PunchesPairIntoStretchesOnTheDayTheyEnd) {
    const QString z = "0.00";
    // Worked numbers. The overnight stretch runs 22:00 to 06:00, giving 8 hours on day 3.
    // Overlapping clock-ins give 08:00 to 16:00, or 8 hours. A first clock-out at 06:00 counts 6
    // hours from the week's start. A clock-in at 18:00 on day 6 runs to the week's end for 6
    // hours. Day 0 of the edges case gets 4 + 4 hours. A stretch from 08:00:59 to 08:01:00 counts
    // as one minute, shown as 0.02. The unknown id E9 shows under its id.
    const PairingCase cases[] = {
        {"overnight",
         {{"E1", "Clock In", 2, "22:00:00"}, {"E1", "Clock Out", 3, "06:00:00"}},
         {{"Adams, Ann", {z, z, z, "8.00", z, z, z, "8.00"}}}},
        {"overlapping clock-ins count once",
         {{"E1", "Clock In", 1, "08:00:00"},
          {"E1", "Clock In", 1, "09:00:00"},
          {"E1", "Clock Out", 1, "12:00:00"},
          {"E1", "Clock Out", 1, "16:00:00"}},
         {{"Adams, Ann", {z, "8.00", z, z, z, z, z, "8.00"}}}},
        {"clocked in since before the week",
         {{"E1", "Clock Out", 0, "06:00:00"},
          {"E1", "Clock In", 0, "22:00:00"},
          {"E1", "Clock Out", 1, "06:00:00"}},
         {{"Adams, Ann", {"6.00", "8.00", z, z, z, z, z, "14.00"}}}},
        {"a lone clock-out",
         {{"E1", "Clock Out", 3, "12:00:00"}},
         {{"Adams, Ann", {z, z, z, z, z, z, z, z}}}},
        {"still clocked in at the week's end, then a lone clock-out",
         {{"E1", "Clock In", 6, "18:00:00"}, {"E2", "Clock Out", 2, "10:00:00"}},
         {{"Adams, Ann", {z, z, z, z, z, z, "6.00", "6.00"}},
          {"Brown, Bob", {z, z, z, z, z, z, z, z}}}},
        {"the week's edges",
         {{"E1", "Clock In", -1, "20:00:00"},
          {"E1", "Clock Out", 0, "04:00:00"},
          {"E1", "Clock In", 0, "08:00:00"},
          {"E1", "Clock Out", 0, "12:00:00"},
          {"E1", "Clock In", 7, "00:00:00"}},
         {{"Adams, Ann", {"8.00", z, z, z, z, z, z, "8.00"}}}},
        {"seconds are dropped",
         {{"E1", "Clock In", 1, "08:00:59"},
          {"E1", "Clock Out", 1, "08:01:00"},
          {"E2", "Clock In", 1, "08:00:00"},
          {"E2", "Clock Out", 1, "08:00:59"}},
         {{"Adams, Ann", {z, "0.02", z, z, z, z, z, "0.02"}},
          {"Brown, Bob", {z, z, z, z, z, z, z, z}}}},
        {"another punch text changes nothing",
         {{"E1", "Clock In", 4, "08:00:00"},
          {"E1", "Break", 4, "10:00:00"},
          {"E1", "Clock Out", 4, "12:00:00"}},
         {{"Adams, Ann", {z, z, z, z, "4.00", z, z, "4.00"}}}},
        {"an id not in EMPLOY names its row",
         {{"E9", "Clock In", 5, "08:00:00"}, {"E9", "Clock Out", 5, "09:30:00"}},
         {{"E9", {z, z, z, z, z, "1.50", z, "1.50"}}}},
    };
    for (const PairingCase& c : cases) {
        // Only punches are cleared; the employee rows set up by the fixture stay for every case.
        execute("DELETE FROM PUNCHES");
        for (const Punch& p : c.punches) punch(p.employee, p.inOut, p.day, p.time);
        RecordingSurface printer;
        // ASSERT stops the whole test at the first case whose report fails to run.
        ASSERT_TRUE(supervisor::WeeklyHoursRep(to(printer), kWeek)) << c.what;
        for (const Row& row : c.rows)
            EXPECT_EQ(rowOf(printer, row.name), row.values) << c.what << ": " << row.name;
    }
}

TEST_F(WeeklyHoursRepTest, DayHeadsBeginWithTheWeekStartsWeekday) {
    struct Case {
        QDate week;
        QStringList heads;
    };
    // January 4, 7 and 10 of 2026 fall on a Sunday, a Wednesday and a Saturday, so the heads
    // rotate from each.
    const Case cases[] = {
        {QDate(2026, 1, 4),
         {"Sunday", "Monday", "Tuesday", "  Wednesday", "Thursday", "Friday", "Saturday"}},
        {QDate(2026, 1, 7),
         {"  Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday"}},
        {QDate(2026, 1, 10),
         {"Saturday", "Sunday", "Monday", "Tuesday", "  Wednesday", "Thursday", "Friday"}},
    };
    for (const Case& c : cases) {
        execute("DELETE FROM PUNCHES");
        // One punch on the second day of the tested week gives the report something to print.
        punch("E1", "Clock In", static_cast<int>(kWeek.daysTo(c.week)) + 1, "08:00:00");
        RecordingSurface printer;
        ASSERT_TRUE(supervisor::WeeklyHoursRep(to(printer), c.week));
        const QStringList texts = printer.texts();
        const qsizetype first = texts.indexOf("Employee Name");
        // The eight texts after "Employee Name" are the seven day heads in order, then "Total".
        EXPECT_EQ(texts.mid(first + 1, 8), c.heads + QStringList{"Total"});
        EXPECT_TRUE(
            texts.contains("Employee Hours Summary for the Week of " +
                           regional::formatDate(db::Date::fromDate(c.week), "mmmm dd, yyyy")));

        // "Sunday" ends one blank short of its column, "  Wednesday" two
        // blanks beyond it, every other head on it, in the table's type.
        printer.setFontName(supervisor::kPrinterFont);
        // Measures in the printer's scale so the expected positions are in the same units as the
        // log.
        const double w = printer.scaleWidth();
        for (int i = 0; i < 7; ++i) {
            const QString head = c.heads[i];
            // Sunday is measured with one trailing blank, and Wednesday without its two leading
            // blanks, so the left edge expected for each follows the offsets described above.
            const QString aligned = head == "Sunday" ? "Sunday " : head.trimmed();
            const Recorded* text = support::findText(printer.log(), head);
            ASSERT_NE(text, nullptr) << head.toStdString();
            // The width is taken at the size the head was drawn in, not at the surface's current
            // size.
            printer.setFontSize(text->fontSize);
            // Head i must start at its column's right edge minus its width. For i = 0 that edge is
            // 0.3 of the width.
            EXPECT_NEAR(text->at.x(), (0.3 + 0.1 * i) * w - printer.textWidth(aligned), 0.5)
                << head.toStdString();
            EXPECT_TRUE(text->underline);
        }
    }
}

// Lays the report out on a preview-sized surface and pages through the loaded window. Each shown
// page must match the layout's page, hold only whole rows and end with that page's totals and page
// label.
TEST_F(WeeklyHoursRepTest, EachPreviewPageHoldsWholeEmployeesAndEndsWithTheirTotals) {
    // Sixty employees, each with one stretch of 1 to 5 hours on the Monday:
    // some pages of the preview and two sheets of paper.
    QStringList names;
    std::vector<int> hours;
    for (int i = 1; i <= 60; ++i) {
        names << QString("Worker W%1").arg(i, 2, 10, QChar('0'));
        hours.push_back(workerHours(i));
    }
    addWorkers(60);
    const auto hoursText = [](int h) { return QString("%1.00").arg(h); };

    RecordingSurface layout(RecordingSurface::kPreviewSize);
    ASSERT_TRUE(supervisor::WeeklyHoursRep(to(layout), kWeek));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kWeeklyHoursRep);
    // The report's second input is the week it was run for.
    EXPECT_EQ(window->reportInputs()[1].toDate(), kWeek);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 3);
    // The last page's entry is 120, two punches for each of the sixty one-stretch workers.
    EXPECT_EQ(window->pages().entry(pages), 120) << "the last entry: every punch";

    QStringList seen;
    for (int page = 1; page <= pages; ++page) {
        // The window opens on page 1, so only later pages need a CmdNext click.
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = support::pageTexts(window->shownPage());
        QStringList onPage;
        int sum = 0;
        for (const QString& text : texts)
            if (text.startsWith("Worker ")) {
                onPage << text;
                // Adds up the hours of the workers shown on this page for its totals check.
                sum += hours[static_cast<std::size_t>(names.indexOf(text))];
            }
        QStringList laidOut;
        // The shown page must hold the same workers, in the same order, as that page of the
        // layout.
        for (const QString& text : support::recordedTexts(layout.log(), page))
            if (text.startsWith("Worker ")) laidOut << text;
        EXPECT_EQ(onPage, laidOut) << "page " << page;
        EXPECT_FALSE(onPage.isEmpty()) << "page " << page;
        // Each row whole: the name, then its seven days and total.
        for (const QString& name : onPage) {
            const QStringList row = texts.mid(texts.indexOf(name) + 1, 8);
            const QString h = hoursText(hours[static_cast<std::size_t>(names.indexOf(name))]);
            EXPECT_EQ(row, QStringList({"0.00", h, "0.00", "0.00", "0.00", "0.00", "0.00", h}))
                << name.toStdString();
        }
        const QStringList totals = totalsOf(texts);
        // All hours fall on Monday, so the Monday column and the week's total both equal the
        // page's sum.
        EXPECT_EQ(totals.value(1), hoursText(sum)) << "page " << page;
        EXPECT_EQ(totals.value(7), hoursText(sum)) << "page " << page;
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        seen << onPage;
    }
    // Concatenated over the pages, the workers must give every name once, in order.
    EXPECT_EQ(seen, names) << "every employee once, the last on the last page";

    // On paper one totals row, after the last employee, of everyone.
    RecordingSurface printer;
    ASSERT_TRUE(supervisor::WeeklyHoursRep(to(printer), kWeek));
    // The totals row stands at 18 points in the table's type, the heads' 12
    // in it: half again as large as the heads' "Total".
    int totalsRows = 0;
    double headSize = 0;
    // The underlined "Total" is the column head. Its size is the base for finding the totals
    // label, drawn at 1.5 times that size.
    for (const Recorded& text : printer.entries(Recorded::Kind::Text))
        if (text.text == "Total" && text.underline) headSize = text.fontSize;
    for (const Recorded& text : printer.entries(Recorded::Kind::Text))
        if (text.text == "Total" && std::abs(text.fontSize - 1.5 * headSize) < 0.01) ++totalsRows;
    EXPECT_EQ(totalsRows, 1);
    const QStringList texts = printer.texts();
    EXPECT_GT(texts.lastIndexOf("Total"), texts.lastIndexOf("Worker W60"));
    // The sixty workers' hours add up to 180.
    EXPECT_EQ(totalsOf(texts).value(7), "180.00");
    // Every new sheet on paper is one the report asked for, never a break the surface made on its
    // own.
    for (const Recorded& page : printer.entries(Recorded::Kind::NewPage))
        EXPECT_FALSE(page.automatic);
    EXPECT_GE(printer.entries(Recorded::Kind::EndDoc).front().page, 2);
}

// Each of sixty workers clocks in at 00:00 on day 6 and never out, so each counts 24 hours, and 60
// × 24 = 1440 on that day. Those totals must shrink to fit their columns, aligned on a common
// foot, without overlapping.
TEST_F(WeeklyHoursRepTest, TotalsTooWideForTheirColumnsStaySeparate) {
    // Sixty employees clocked in for the whole last day: 1440 hours, wider
    // at 18 points than a column.
    addWorkers(60);
    for (int i = 1; i <= 60; ++i)
        punch(QString("W%1").arg(i, 2, 10, QChar('0')).toUtf8().constData(), "Clock In", 6,
              "00:00:00");
    RecordingSurface printer;
    ASSERT_TRUE(supervisor::WeeklyHoursRep(to(printer), kWeek));

    const std::vector<Recorded> texts = printer.entries(Recorded::Kind::Text);
    // The label: the "Total" larger than the heads' (18 points in the
    // table's type).
    const Recorded* label = nullptr;
    // The totals label is the "Total" drawn at the largest size.
    for (const Recorded& text : texts)
        if (text.text == "Total" && (!label || text.fontSize > label->fontSize)) label = &text;
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->fontSize, 12);
    printer.setFontName(supervisor::kPrinterFont);
    printer.setFontSize(label->fontSize);
    // The foot of the totals line is the label's top plus the height of "P" in the label's type.
    const double lineFoot = label->at.y() + printer.textHeight("P");
    const double w = printer.scaleWidth();
    std::vector<const Recorded*> row;
    // Collects the texts on the label's page whose top lies between one unit above the label's top
    // and the foot. Shrunk texts start lower but still fall inside this band.
    for (const Recorded& text : texts)
        if (&text != label && text.page == label->page && text.at.y() >= label->at.y() - 1 &&
            text.at.y() < lineFoot)
            row.push_back(&text);
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[6]->text, "1440.00");
    EXPECT_EQ(row[7]->text, "1620.00");  // with the Monday's 180
    EXPECT_EQ(row[0]->fontSize, label->fontSize) << "a total that fits keeps its size";
    // Starts the overlap check at 0.2 of the width, where the first day column begins.
    double previousEdge = 0.2 * w;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const double edge = k == 7 ? w : (0.3 + 0.1 * static_cast<double>(k)) * w;
        EXPECT_NEAR(support::rightEdge(*row[k]), edge, 1.0) << k;
        // Each value must start right of the previous column's right edge, so no total runs into
        // its neighbour.
        EXPECT_GT(row[k]->at.x(), previousEdge) << "column " << k << " runs into its neighbour";
        printer.setFontSize(row[k]->fontSize);
        // A shrunk value is lowered so that its foot matches the foot of the full-size texts.
        EXPECT_NEAR(row[k]->at.y() + printer.textHeight("P"), lineFoot, 1.0) << k;
        previousEdge = edge;
    }
    EXPECT_LT(row[7]->fontSize, 18);
}

}  // namespace
