/*
 * Tests the shared drawing procedures of the reports, each run directly on a RecordingSurface and
 * checked against its log of drawn entries. They cover number items with a sign place, centred
 * text broken to fit the page width, the footer with its date and page number, the header with the
 * company and titles between double rules, and the page tests that keep rows clear of the footer.
 * Printer and preview differ in how the page number is found and in a foot that sits 500 units
 * higher on the preview, so the footer and page tests run for each role.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/Reports.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/TestClock.h"

// The shared procedures of the reports on the recording surface.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::ReportSurface;

std::vector<Recorded> entries(const RecordingSurface& s, Recorded::Kind kind) {
    return s.entries(kind);
}

// A blank stands in the sign's place for values that are not negative, a zero before the decimal
// point is dropped, and the separator follows the locale.
TEST(ReportsTest, NumberItemsHaveASignPlaceAndABlankAfter) {
    EXPECT_EQ(supervisor::numberItem(12), " 12 ");
    EXPECT_EQ(supervisor::numberItem(0), " 0 ");
    EXPECT_EQ(supervisor::numberItem(-3), "-3 ");
    EXPECT_EQ(supervisor::numberItem(std::int64_t{40000}), " 40000 ");
    EXPECT_EQ(supervisor::numberItem(-12.5), "-12.5 ");
    EXPECT_EQ(supervisor::numberItem(0.25), " .25 ");
    EXPECT_EQ(supervisor::numberItem(-0.25), "-.25 ");
    EXPECT_EQ(supervisor::numberItem(1234567.125), " 1234567.125 ");
    EXPECT_EQ(supervisor::numberItem(1e20), " 1E+20 ");
    EXPECT_EQ(supervisor::numberItem(0.1f), " .1 ");
    EXPECT_EQ(supervisor::numberItem(db::Currency::fromDouble(-0.5)), "-.5 ");
    EXPECT_EQ(supervisor::numberItem(db::Currency::fromDouble(2.25)), " 2.25 ");

    // The German locale holds for the rest of the test, so the separator becomes a comma.
    support::LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(supervisor::numberItem(0.25), " ,25 ");
    EXPECT_EQ(supervisor::numberItem(-1.5), "-1,5 ");
}

struct CenteredCase {
    const char* name;
    QString text;
    QString fitting;  // the page is one unit wider than this text
    double narrower;  // or this much narrower
    QStringList lines;
};

TEST(ReportsTest, PrintCenteredBreaksAfterTheLastBlankThatFitsOrInsideAWord) {
    const CenteredCase cases[] = {
        {"a text narrower than the page", "Punch List", "Punch List and more", 0, {"Punch List"}},
        {"words break after the last blank that fits",
         "Alpha Beta Gamma Delta",
         "Alpha Beta Gamma ",
         0,
         {"Alpha Beta Gamma ", "Delta"}},
        {"a long word breaks at the longest start that fits",
         "MMMMMMMMMM",
         "MMM",
         0,
         {"MMM", "MMM", "MMM", "M"}},
        {"a first word too long is cut, the rest breaks at its blank",
         "MMMMM MM MM",
         "MMM",
         0,
         {"MMM", "MM ", "MM ", "MM"}},
        {"a blank at position 1 is no break", " MMMMM", "MMM", 0, {" MM", "MMM"}},
        {"an empty text is an empty line", "", "M", 0, {""}},
        {"a page too narrow for one character", "MMM", "M", 2, {"M", "M", "M"}},
    };
    for (const CenteredCase& c : cases) {
        RecordingSurface s(RecordingSurface::kPreviewSize);
        s.setFontName(supervisor::kPrinterFont);
        s.setFontSize(12);
        // For example, with "MMM" as the fitting text and narrower 0, the page is one unit wider
        // than three M's, so at most three fit on a line.
        const double width = s.textWidth(c.fitting) + (c.narrower > 0 ? -c.narrower : 1);
        s.setPreviewSize(QSizeF(width, 8595));
        s.setCurrentY(100);
        supervisor::printCentered(s, c.text);

        const std::vector<Recorded> texts = entries(s, Recorded::Kind::Text);
        QStringList lines;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            lines << texts[i].text;
            // Each line is centred on its own width.
            EXPECT_DOUBLE_EQ(texts[i].at.x(), width / 2 - s.textWidth(texts[i].text) / 2)
                << c.name << ", line " << i;
            // Lines are stacked one text height apart, starting at y = 100.
            EXPECT_DOUBLE_EQ(texts[i].at.y(), 100 + static_cast<double>(i) * s.textHeight())
                << c.name << ", line " << i;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        // Afterwards X is back at 0 and Y sits just below the last line.
        EXPECT_EQ(s.currentX(), 0) << c.name;
        EXPECT_DOUBLE_EQ(s.currentY(), 100 + c.lines.size() * s.textHeight()) << c.name;
    }
}

struct FooterCase {
    const char* name;
    bool printer;
    int sheet;  // printer: the page being printed; preview: currentPage
    int argument;
    QString pageText;
};

TEST(ReportsTest, PrintFooterShowsTheDateAndThePageItIsOn) {
    support::TestClock clock;
    clock.setWallTime(QDateTime(QDate(2026, 3, 4), QTime(16, 5)));
    const QString date = regional::shortDateText(db::Date::fromDate(QDate(2026, 3, 4)));
    const FooterCase cases[] = {
        {"printer, first page", true, 1, 0, "Page: 1"},
        {"printer, third page, any argument", true, 3, 1, "Page: 3"},
        {"printer, first page, argument 7", true, 1, 7, "Page: 1"},
        {"preview page 4, argument 0", false, 4, 0, "Page:  4"},
        {"preview page 1, argument 9", false, 1, 9, "Page:  1"},
        {"preview with no report", false, 0, 1, "Page:  0"},
    };
    for (const FooterCase& c : cases) {
        RecordingSurface s(c.printer ? RecordingSurface::Role::Printer
                                     : RecordingSurface::Role::Preview);
        supervisor::PageTable pages;
        // The printer's table reads page 0; on the preview the current page is the sheet under
        // test.
        pages.setCurrentPage(c.printer ? 0 : c.sheet);
        if (c.printer) {
            s.print({"first page"});
            // One text and sheet - 1 new pages leave the printer on page c.sheet.
            for (int sheet = 1; sheet < c.sheet; ++sheet) s.newPage();
        }
        s.setFontName("Courier");
        s.setFontUnderline(true);
        s.setFontBold(true);
        s.setFontSize(18);
        s.setCurrentX(700);
        s.setCurrentY(900);
        // Cleared so that only the footer's entries are checked.
        s.clearLog();
        // The printer gets no page table, and the argument never changes the page shown in these
        // cases.
        const ReportSurface report(s, c.printer ? nullptr : &pages);
        supervisor::printFooter(report, c.argument);

        // Size 10 makes textHeight measure the footer's font.
        s.setFontSize(10);
        const double w = s.scaleWidth();
        const double h = s.textHeight();
        // The preview's foot sits 500 units higher than its scaleHeight.
        const double foot = s.scaleHeight() - (c.printer ? 0 : 500);
        const std::vector<Recorded> lines = s.entries(Recorded::Kind::Line);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // The rule runs across the full width, 10 units above the footer's text line.
        EXPECT_EQ(lines[0].at, QPointF(0, foot - h - 10)) << c.name;
        EXPECT_EQ(lines[0].to, QPointF(w, foot - h - 10)) << c.name;
        const std::vector<Recorded> texts = s.entries(Recorded::Kind::Text);
        ASSERT_EQ(texts.size(), 2u) << c.name;
        EXPECT_EQ(texts[0].text, date) << c.name;
        RecordingSurface columns;
        columns.setFontName("Courier");
        columns.setFontSize(10);
        columns.setFontUnderline(true);
        // The date's x is where tab column 3 falls in the footer's font, measured on a separate
        // surface.
        columns.print({print::Tab{3}}, print::LineEnd::GoOn);
        EXPECT_DOUBLE_EQ(texts[0].at.x(), columns.currentX()) << c.name;
        EXPECT_DOUBLE_EQ(texts[0].at.y(), foot - h) << c.name;
        EXPECT_EQ(texts[1].text, c.pageText) << c.name;
        // The page text is right-aligned to the page width.
        EXPECT_DOUBLE_EQ(texts[1].at.x(), w - texts[1].width) << c.name;
        EXPECT_DOUBLE_EQ(texts[1].at.y(), foot - h) << c.name;
        for (const Recorded& text : texts) {
            EXPECT_EQ(text.fontSize, 10) << c.name;
            EXPECT_FALSE(text.bold) << c.name;
        }
        // On the printer the page is unchanged, so the footer started no sheet; on the preview
        // this check always holds.
        EXPECT_EQ(s.page(), c.printer ? c.sheet : s.page()) << c.name << ": no sheet of its own";

        s.setFontSize(12);  // as the footer left it, so the checks below read its state
        EXPECT_EQ(s.fontName(), "Courier") << c.name;
        EXPECT_TRUE(s.fontUnderline()) << c.name;
        // Font name and underline are kept, and bold is cleared.
        EXPECT_FALSE(s.fontBold()) << c.name;
        EXPECT_EQ(s.currentX(), 0) << c.name;
        EXPECT_DOUBLE_EQ(s.currentY(), foot) << c.name;
    }
}

TEST(ReportsTest, PrintFooterLeavesTwelvePointsNotBold) {
    RecordingSurface s;
    s.setFontSize(8);
    s.setFontBold(true);
    // Starts at size 8 and bold.
    supervisor::printFooter(ReportSurface(s), 0);
    EXPECT_EQ(s.fontSize(), 12);
    EXPECT_FALSE(s.fontBold());
}

TEST(ReportsTest, PrintHeaderCentresTheCompanyAndTitlesBetweenDoubleRules) {
    // A global; it is cleared right after the header so other tests see it empty.
    companyName = "Tarnwick Test Plant";
    RecordingSurface s;
    s.setFontName(supervisor::kPrinterFont);
    supervisor::printHeader(s, {"Punch List", "1/5/2026 to 1/9/2026"});
    companyName.clear();

    const double w = s.scaleWidth();
    // The gap between the two rules of each pair is 0.0014 of the page height.
    const double gap = 0.0014 * s.scaleHeight();
    const std::vector<Recorded> texts = s.entries(Recorded::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Tarnwick Test Plant");
    EXPECT_EQ(texts[0].fontSize, 24);
    EXPECT_DOUBLE_EQ(texts[0].at.x(), w / 2 - texts[0].width / 2);
    EXPECT_EQ(texts[1].fontSize, 18);
    EXPECT_EQ(texts[2].text, "1/5/2026 to 1/9/2026");

    const std::vector<Recorded> rules = s.entries(Recorded::Kind::Line);
    ASSERT_EQ(rules.size(), 4u);
    const double first = texts[0].height;
    // The first pair sits under the company line, at first and first + gap, and the titles start 2
    // gaps below the company line.
    EXPECT_EQ(rules[0].at, QPointF(0, first));
    EXPECT_EQ(rules[0].to, QPointF(w, first));
    EXPECT_EQ(rules[1].at, QPointF(0, first + gap));
    EXPECT_EQ(rules[1].to, QPointF(w, first + gap));
    EXPECT_DOUBLE_EQ(texts[1].at.y(), first + 2 * gap);
    const double second = texts[2].at.y() + texts[2].height;
    // The second pair follows the last title line, and the pen ends two gaps below it.
    EXPECT_DOUBLE_EQ(rules[2].at.y(), second);
    EXPECT_DOUBLE_EQ(rules[3].at.y(), second + gap);
    EXPECT_DOUBLE_EQ(s.currentY(), second + 2 * gap);
}

TEST(ReportsTest, PageTestsLeaveRoomForTheFooter) {
    for (const bool printer : {true, false}) {
        RecordingSurface s(printer ? RecordingSurface::Role::Printer
                                   : RecordingSurface::Role::Preview);
        s.setFontSize(10);
        const ReportSurface report(s);
        const double h = s.scaleHeight();
        const double p = s.textHeight("P");
        const double lift = printer ? 0 : 500;

        // pastFraction(0.8) holds only once Y passes 0.8 times the height less one "P" line.
        s.setCurrentY(0.8 * (h - p));
        EXPECT_FALSE(report.pastFraction(0.8));
        s.setCurrentY(0.8 * (h - p) + 1);
        EXPECT_TRUE(report.pastFraction(0.8));

        // pastLines(3) holds once fewer than three "P" lines remain above the foot, which sits 500
        // higher on the preview.
        s.setCurrentY(h - lift - 3 * p);
        EXPECT_FALSE(report.pastLines(3));
        s.setCurrentY(h - lift - 3 * p + 1);
        EXPECT_TRUE(report.pastLines(3));
        // With false the lift is ignored, so on the preview this Y is no longer past the limit.
        EXPECT_EQ(report.pastLines(3, false), printer) << "without the lift on the preview";
    }
}

}  // namespace
