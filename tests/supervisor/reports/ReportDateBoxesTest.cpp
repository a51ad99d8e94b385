#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/UiTest.h"

// The date boxes of the report dialogs at the ends of the dates a file can
// hold: a week or month that a report cannot reach is refused as a date that
// is none, and the last and first ones it can reach print.
namespace {

using supervisor::FrmReport;

class ReportDateBoxesTest : public JobReportsTestBase {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {{"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, ?)",
                 {db::Value("E1"), db::Value("Adams, Ann"), db::Value::fromBool(true)}}};
    }
    // A packaging span of J1 on each of these days, so that every report
    // of a week or month that holds one has something to print.
    void addSpans(const QStringList& days) {
        addSplit({.job = "J1", .price = db::Value::fromCurrency(db::Currency::fromDouble(2))});
        for (const QString& day : days)
            addSpan("J1", "Packaging", "E1", day + " 08:00", day + " 09:00", db::Value::fromLong(5),
                    db::Value::fromLong(0));
    }
    // The report the dialog printed to the screen, closed; its page's texts.
    QStringList shownAndClosed() {
        FrmReport* window = FrmReport::loaded();
        if (!window) return {};
        const QStringList texts = support::pageTexts(window->shownPage());
        delete window;
        return texts;
    }

    // The dialogs with a week date box.
    static inline const char* const kWeekDialogs[] = {"WeeklyHrs", "DetailHrs", "WeeklyCompleted",
                                                      "WeeklySum"};
};

TEST_F(ReportDateBoxesTest, AWeekNoReportCanReachIsAnInvalidDate) {
    // Weeks from Sunday: December 31, 9999 is a Friday and January 1, 100
    // another.
    addSpans({"9999-12-20", "0100-01-04"});
    struct Case {
        const char* typed;
        const char* box;   // the box's text once left
        const char* week;  // the week of the report's title; none: refused
    };
    const Case cases[] = {
        {"12/31/9999", "12/31/9999", nullptr},
        {"12/26/9999", "12/26/9999", nullptr},
        {"1/1/0100", "01/01/0100", nullptr},
        {"1/2/0100", "01/02/0100", nullptr},
        {"12/25/9999", "12/19/9999", "December 19, 9999"},
        {"1/8/0100", "01/03/0100", "January 03, 0100"},
    };
    for (const char* dialog : kWeekDialogs) {
        for (const Case& c : cases) {
            const std::string what = std::string(dialog) + " " + c.typed;
            runDialog(dialog, [&](QWidget& w) {
                auto* box = support::find<QLineEdit>(w, "txtDate");
                support::setText(w, "txtDate", c.typed);
                if (c.week) {
                    support::leave(w, "txtDate");
                    EXPECT_EQ(box->text(), c.box) << what;
                    support::click(w, "Option1");
                    support::click(w, "Command1");
                    return;
                }
                // On leaving the box: the focus back, the date as it was read.
                dialogs->expectMessage("Invalid Date!");
                support::leave(w, "txtDate");
                EXPECT_TRUE(dialogs->done()) << what;
                EXPECT_EQ(QApplication::focusWidget(), box) << what;
                EXPECT_EQ(box->text(), c.box) << what;
                // At Print, typed and Print pressed at once: nothing runs.
                support::setText(w, "txtDate", c.typed);
                dialogs->expectMessage("Invalid Date!");
                support::click(w, "Option1");
                support::click(w, "Command1");
                EXPECT_TRUE(dialogs->done()) << what;
                EXPECT_TRUE(w.isVisible()) << what;
                EXPECT_EQ(QApplication::focusWidget(), box) << what;
                support::click(w, "Command2");
            });
            if (c.week) {
                const QStringList texts = shownAndClosed();
                const QString title = QString("for the Week of ") + c.week;
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                        [&](const QString& text) { return text.endsWith(title); }))
                    << what << ": " << texts.join('|').toStdString();
            }
        }
    }
    EXPECT_TRUE(host->progressCalls.empty() || host->progressCalls.back() == "hide");
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(ReportDateBoxesTest, AMonthNoReportCanReachIsAnInvalidDate) {
    addSpans({"9999-11-20", "0100-01-04"});
    struct Case {
        const char* month;
        const char* year;
        const char* title;  // the report's title; none: refused
    };
    const Case cases[] = {
        {"December", "9999", nullptr},
        {"January", "0099", nullptr},
        {"November", "9999", "Manufacturing Report for the Month of November 9999"},
        {"January", "0100", "Manufacturing Report for the Month of January 0100"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.month) + " " + c.year;
        runDialog("MonthlySum", [&](QWidget& w) {
            support::choose(w, "cmbMonth", c.month);
            support::setText(w, "txtDate", c.year);
            support::click(w, "Option1");
            if (!c.title) dialogs->expectMessage("Invalid Date!");
            support::click(w, "Command1");
            if (!c.title) {
                EXPECT_TRUE(w.isVisible()) << what;
                EXPECT_EQ(QApplication::focusWidget(), support::find<QLineEdit>(w, "txtDate"))
                    << what;
                support::click(w, "Command2");
            }
        });
        if (c.title) {
            EXPECT_TRUE(shownAndClosed().contains(c.title)) << what;
        }
    }
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

}  // namespace
