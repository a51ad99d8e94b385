#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/reports/ManufacturingRep.h"
#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The manufacturing report: its amounts and percents by the mended rules,
// worked out by hand, its titles, and its one-page preview.
namespace {

using supervisor::FrmReport;

// The five lines of the first table and the two of the second.
const QStringList kAmountLabels = {"Estimated Worth of Completed Items:", "Total Costs:",
                                   "     Labor Costs:", "     Material Costs:", "Profit / Loss:"};

struct Figures {
    QStringList amounts;
    QStringList percents;  // none when the worth is 0
    QString projects;
    QString hours;
    friend bool operator==(const Figures&, const Figures&) = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << "{" << f.amounts.join(", ").toStdString() << " | " << f.percents.join(", ").toStdString()
        << " | " << f.projects.toStdString() << " | " << f.hours.toStdString() << "}";
}

class ManufacturingRepTest : public JobReportsTestBase {
protected:
    // January 2026 at 0.50 a minute, by weeks from Sunday:
    // - the week of the 4th: J1, 100 units at 15.00 of an item whose
    //   material costs 2.00 a unit, in 600 minutes: worth 1500, labour 300,
    //   material 200 (the example of five amounts and percents);
    // - the week of the 11th: J2, 100 units at 1.00 of an item of 0.20, in
    //   401 minutes: worth 100, labour 200.5, material 20, a loss;
    // - the week of the 18th: only J9, no longer in INFO, an hour, and a
    //   punch without a job: a worth of 0.
    void addJanuary() {
        laborPerMinute = db::Currency::fromDouble(0.5);
        addMaterial("Felt", 2, false);
        addMaterial("Cord", 0.2, false);
        addBill("INV1", "Felt", 1, 1);
        addBill("INV2", "Cord", 1, 1);
        addSplit({.job = "J1",
                  .price = db::Value::fromCurrency(db::Currency::fromDouble(15)),
                  .item = "INV1"});
        addSplit({.job = "J2",
                  .price = db::Value::fromCurrency(db::Currency::fromDouble(1)),
                  .item = "INV2"});
        addSpan("J1", "Cutting", "E1", "2026-01-05 08:00", "2026-01-05 16:00");
        addSpan("J1", "Packaging", "E2", "2026-01-06 08:00", "2026-01-06 10:00",
                db::Value::fromLong(60), db::Value::fromLong(40));
        addSpan("J2", "Packaging", "E2", "2026-01-12 08:00", "2026-01-12 14:41",
                db::Value::fromLong(100), db::Value::fromLong(0));
        addSpan("J9", "Cutting", "E1", "2026-01-19 08:00", "2026-01-19 09:00");
        addSpan(db::Value::null(), "Cutting", "E3", "2026-01-20 08:00", "2026-01-20 08:30");
    }

    static Figures figuresOf(const std::vector<Drawn>& texts, double width) {
        Figures f;
        for (const QString& label : kAmountLabels) {
            for (const Drawn& value : lineAfter(texts, label)) {
                if (std::abs(value.right() - 0.73 * width) < 1)
                    f.amounts << value.text;
                else if (std::abs(value.right() - 0.9 * width) < 1)
                    f.percents << value.text;
                else
                    ADD_FAILURE() << label.toStdString() << ": " << value.text.toStdString();
            }
        }
        const auto countOf = [&](const QString& label) {
            const std::vector<Drawn> values = lineAfter(texts, label);
            if (values.size() != 1) return QString("?");
            EXPECT_NEAR(values[0].right(), 0.8 * width, 1) << label.toStdString();
            return values[0].text;
        };
        f.projects = countOf("Number of Projects:");
        f.hours = countOf("Number of Hours:");
        return f;
    }
    Figures printed(QDate start, QDate end, print::RecordingSurface& printer) {
        EXPECT_TRUE(supervisor::ManufacturingRep(to(printer), start, end));
        return figuresOf(drawnOn(printer.log()), printer.scaleWidth());
    }
    Figures printed(QDate start, QDate end) {
        print::RecordingSurface printer;
        return printed(start, end, printer);
    }
};

TEST_F(ManufacturingRepTest, AmountsAndPercentsFollowTheMendedRules) {
    addJanuary();
    struct Case {
        const char* what;
        QDate start;
        QDate end;
        Figures figures;
    };
    const Case cases[] = {
        {"the example: 1500, 300 and 200",
         {2026, 1, 4},
         {2026, 1, 10},
         {{"$1500", "$500", "$300", "$200", "$1000"},
          {"100%", "33%", "20%", "13%", "67%"},
          "1",
          "10.00"}},
        // 220.5 %, 200.5 % and -120.5 % go to the even neighbour.
        {"a loss",
         {2026, 1, 11},
         {2026, 1, 17},
         {{"$100", "$220.5", "$200.5", "$20", "$-120.5"},
          {"100%", "220%", "200%", "20%", "-120%"},
          "1",
          "6.68"}},
        // No percents; a project without a job row adds its labour, and the
        // punches without a job count as one more project, of no labour
        // (they name no job).
        {"a worth of 0",
         {2026, 1, 18},
         {2026, 1, 24},
         {{"$0", "$30", "$30", "$0", "$-30"}, {}, "2", "1.00"}},
        // 1061 minutes: labour 530.5; costs 750.5 = 46.9 %, 33.2 %,
        // 13.75 %, profit 849.5 = 53.1 %.
        {"the month",
         {2026, 1, 1},
         {2026, 1, 31},
         {{"$1600", "$750.5", "$530.5", "$220", "$849.5"},
          {"100%", "47%", "33%", "14%", "53%"},
          "4",
          "17.68"}},
    };
    for (const Case& c : cases) EXPECT_EQ(printed(c.start, c.end), c.figures) << c.what;
}

// An amount beyond Currency's range, or a sum of two that fit: not "$" and
// an exponent, but the one message of a figure too large, nothing printed.
TEST_F(ManufacturingRepTest, AmountsTooLargeForCurrencyEndTheReportSayingSo) {
    addJanuary();
    struct Case {
        const char* what;
        const char* change;
        double perMinute;
    };
    const Case cases[] = {
        // 100 units at 9E14.
        {"the worth", "UPDATE INFO SET FMONEY = 900000000000000 WHERE FNUMBER = 'J1'", 0.5},
        // Material 5E14 and labour of 600 minutes 5E14: costs of 1E15.
        {"the costs", "UPDATE MATIND SET FPRICE = 5000000000000 WHERE FMATERIAL = 'Felt'",
         833333333334},
    };
    for (const Case& c : cases) {
        execute(c.change);
        laborPerMinute = db::Currency::fromDouble(c.perMinute);
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (printer ? ", printer" : ", preview"));
            print::RecordingSurface paper;
            dialogs->expectMessage(
                "The report could not be completed.\r"
                "A figure computed from the stored values is too large.");
            EXPECT_FALSE(supervisor::ManufacturingRep(printer ? to(paper) : toPreview(),
                                                      {2026, 1, 4}, {2026, 1, 10}));
            EXPECT_TRUE(dialogs->done());
            support::expectNothingLeft(paper, progress);
        }
        execute("UPDATE INFO SET FMONEY = 15 WHERE FNUMBER = 'J1'");
        execute("UPDATE MATIND SET FPRICE = 2 WHERE FMATERIAL = 'Felt'");
    }
}

TEST_F(ManufacturingRepTest, TheTitleNamesAWeekUpToTenDaysAndAMonthBeyond) {
    addJanuary();
    struct Case {
        QDate start;
        QDate end;
        const char* title;
    };
    const Case cases[] = {
        {{2026, 1, 4}, {2026, 1, 10}, "Manufacturing Report for the Week of January 04, 2026"},
        {{2026, 1, 4}, {2026, 1, 14}, "Manufacturing Report for the Week of January 04, 2026"},
        {{2026, 1, 4}, {2026, 1, 15}, "Manufacturing Report for the Month of January 2026"},
        {{2026, 1, 1}, {2026, 1, 31}, "Manufacturing Report for the Month of January 2026"},
    };
    for (const Case& c : cases) {
        print::RecordingSurface printer;
        ASSERT_TRUE(supervisor::ManufacturingRep(to(printer), c.start, c.end));
        const print::Recorded* title = support::findText(printer.log(), c.title);
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->fontSize, 18);
    }
}

TEST_F(ManufacturingRepTest, ThePageChangesFontAfterTotalCostsAndDrawsTheBoxAcross) {
    addJanuary();
    print::RecordingSurface printer;
    printed({2026, 1, 4}, {2026, 1, 10}, printer);
    struct Font {
        const char* text;
        double size;
    };
    const Font fonts[] = {{"Estimated Worth of Completed Items:", 12},
                          {"Total Costs:", 12},
                          {"     Labor Costs:", 10},
                          {"     Material Costs:", 10},
                          {"Profit / Loss:", 12},
                          {"Number of Projects:", 12}};
    for (const Font& f : fonts) {
        const print::Recorded* text = support::findText(printer.log(), f.text);
        ASSERT_NE(text, nullptr) << f.text;
        EXPECT_EQ(text->fontSize, f.size) << f.text;
        EXPECT_FALSE(text->bold) << f.text;
        EXPECT_NEAR(text->at.x(),
                    (f.size == 12 && QString(f.text).startsWith("Number") ? 0.2 : 0.1) *
                        printer.scaleWidth(),
                    1)
            << f.text;
    }
    const std::vector<print::Recorded> boxes = printer.entries(print::Recorded::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].at.x(), 0, 0.5);
    EXPECT_NEAR(boxes[0].to.x() - boxes[0].at.x(), printer.scaleWidth(), 0.5);
    EXPECT_NEAR(boxes[0].to.y() - boxes[0].at.y(), 10, 0.5);
    EXPECT_EQ(printer.entries(print::Recorded::Kind::EndDoc).size(), 1u);
    // One step a project and the last after the page.
    EXPECT_EQ(progress.log(), QStringList({"show Generating Manufacturing Report:", "set 0 2",
                                           "update", "update", "hide"}));
}

TEST_F(ManufacturingRepTest, ThePreviewShowsOnePageKeptAcrossResizeAndZoomAndPrintsIt) {
    addJanuary();
    ASSERT_TRUE(supervisor::ManufacturingRep(toPreview(), {2026, 1, 4}, {2026, 1, 10}));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(pageButtons(*window), "0000");
    const QStringList texts = support::pageTexts(window->shownPage());
    EXPECT_EQ(texts.back(), "Page:  1");
    const Figures shown = figuresOf(drawnOn(window->shownPage()), window->surface().scaleWidth());
    EXPECT_EQ(shown.amounts, QStringList({"$1500", "$500", "$300", "$200", "$1000"}));

    window->resize(640, 700);
    QApplication::processEvents();
    EXPECT_EQ(support::pageTexts(window->shownPage()), texts);
    support::find<QComboBox>(*window, "CmbZoom")->setCurrentIndex(0);
    EXPECT_EQ(support::pageTexts(window->shownPage()), texts);
    EXPECT_EQ(pageButtons(*window), "0000");

    const QString saved = saveFromPreview(*window, "saved.pdf");
    EXPECT_EQ(support::pdf::pageCount(saved), 1);
    EXPECT_TRUE(support::pdf::drawnText(saved).contains("Profit / Loss:"));
    EXPECT_EQ(support::pdf::title(saved), "Manufacturing Report for the Week of January 04, 2026");
    cancelPrintFromPreview(*window);
    const QString printed = printFromPreview(*window, "printed.pdf");
    EXPECT_EQ(support::pdf::pageCount(printed), 1);
    const QString text = support::pdf::drawnText(printed);
    EXPECT_TRUE(text.contains("Manufacturing Report for the Week of January 04, 2026"));
    EXPECT_TRUE(text.contains("Page: 1"));
}

}  // namespace
