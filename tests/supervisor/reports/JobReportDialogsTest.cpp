/*
 * Each test opens a report dialog as its menu item does, through SupervisorMainForm's actions or
 * runDialog, and drives it with a callback that must close it before control returns. The
 * callbacks check captions, centring, default options, tab order, the job and month lists, and the
 * date and year checks. They also press Print, sending the report either to the preview, which
 * shownTexts reads, or through an expected print dialog to a PDF in the test's temporary folder.
 * addWeek seeds one priced job with one packaging hour, enough for every dialog to have something
 * to print.
 */
#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/Twips.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reports/JobCostRep.h"
#include "supervisor/reports/ManufacturingRep.h"
#include "tests/supervisor/reports/JobReportsTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The dialogs of the job cost, manufacturing and record breaker reports, as
// their menu items open them: what they list and check, and where they
// print.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

class JobReportDialogsTest : public JobReportsTestBase {
protected:
    // A job with a packaging span in the week of Sunday, 4 January 2026.
    void addWeek() {
        // A price of 2 for 5 firsts gives the $10 income that the weekly and cost checks expect.
        addSplit({.job = "J1", .price = db::Value::fromCurrency(db::Currency::fromDouble(2))});
        // One hour on Tuesday 6 January costs 60 x 0.166 = 9.96.
        addSpan("J1", "Packaging", "E2", "2026-01-06 08:00", "2026-01-06 09:00",
                db::Value::fromLong(5), db::Value::fromLong(0));
    }
    // With no preview loaded this returns an empty list, so a missing window fails a contains
    // check instead of crashing.
    QStringList shownTexts() {
        FrmReport* window = FrmReport::loaded();
        return window ? support::pageTexts(window->shownPage()) : QStringList();
    }
};

TEST_F(JobReportDialogsTest, OpenFromTheirMenuItemsAsTheDesignHasThem) {
    addWeek();
    supervisor::SupervisorMainForm main(registry);
    main.show();
    struct Item {
        const char* item;
        const char* dialog;
        const char* caption;
        const char* screenOption;
        const char* screenCaption;
        const char* print;
    };
    const Item items[] = {
        {"menRepCost", "CostsRep", "Job Costs Report", "Option1", "Print to Screen", "Command1"},
        {"menRepWsum", "WeeklySum", "Weekly Manufacturing Report", "Option1", "Print to Screen",
         "Command1"},
        {"menRepMsum", "MonthlySum", "Monthly Manufacturing Report", "Option1", "Print to Screen",
         "Command1"},
        {"menrepTop", "Toprep", "Record Breaker Report", "OptForm", "Print to Form", "CmdPrint"},
    };
    for (const Item& i : items) {
        QAction* item = main.findChild<QAction*>(i.item);
        ASSERT_NE(item, nullptr) << i.item;
        EXPECT_TRUE(item->isEnabled()) << i.item;
        // The callback runs while the dialog is shown modally, so `main` must already be visible
        // for the centring check.
        dialogs->expectModal(i.dialog, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), i.caption);
            support::expectReportDialogWindow(w, main);
            // The record breakers' dialog is centred on the screen, the
            // others on the main window.
            support::expectCentredOn(w, QString(i.dialog) == "Toprep"
                                            ? w.screen()->availableGeometry().center()
                                            : main.geometry().center());
            EXPECT_TRUE(support::find<QRadioButton>(w, "OptPrint")->isChecked());
            EXPECT_EQ(support::textOf(w, "OptPrint"), "Print to Printer");
            EXPECT_EQ(support::textOf(w, i.screenOption), i.screenCaption);
            EXPECT_EQ(support::textOf(w, i.print), "Print");
            // Each dialog is closed by its own cancel button: CmdCancel on Toprep, Command2 on the
            // others.
            support::click(w, QString(i.dialog) == "Toprep" ? "CmdCancel" : "Command2");
        });
        item->trigger();
        // done() is true only when every expected dialog and message was shown.
        EXPECT_TRUE(dialogs->done()) << i.item;
        // The item is enabled again after the modal dialog closes.
        EXPECT_TRUE(item->isEnabled()) << i.item;
        // Lets the closed dialog finish going away before the next item is triggered.
        settle();
    }
}

TEST_F(JobReportDialogsTest, TabGoesThroughEachDialogInReadingOrder) {
    addWeek();
    struct Case {
        const char* dialog;
        QStringList order;
    };
    const Case cases[] = {
        {"CostsRep", {"cmbJob", "OptPrint", "Command1", "Command2"}},
        {"WeeklySum", {"txtDate", "OptPrint", "Command1", "Command2"}},
        {"MonthlySum", {"cmbMonth", "txtDate", "OptPrint", "Command1", "Command2"}},
        {"Toprep", {"txtStart", "TxtEnd", "txtNum", "OptTop", "OptPrint", "CmdPrint", "CmdCancel"}},
    };
    for (const Case& c : cases) {
        runDialog(c.dialog, [&](QWidget& w) {
            QStringList order;
            // One focus name is read per expected entry, pressing Tab after each. An empty name
            // means nothing had focus.
            for (int i = 0; i < c.order.size(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                order << (focus ? focus->objectName() : QString());
                if (focus) QTest::keyClick(focus, Qt::Key_Tab);
            }
            EXPECT_EQ(order, c.order) << c.dialog;
            support::click(w, QString(c.dialog) == "Toprep" ? "CmdCancel" : "Command2");
        });
    }
}

TEST_F(JobReportDialogsTest, CostsRepListsEachJobNumberOnceInTextOrder) {
    // J10 has two splits and j2 differs from J2 only in case. The row with a Null number and the
    // apostrophe test the list's query.
    addSplit({.job = "J2"});
    addSplit({.job = "J10"});
    addSplit({.job = "J10", .dup = "b"});
    addSplit({.job = "j2", .dup = "b"});
    execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES (NULL, 'a', 0)");
    addSplit({.job = "O'Neil"});
    runDialog("CostsRep", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "Label2"), "Enter Desired Job:");
        auto* list = support::find<QComboBox>(w, "cmbJob");
        EXPECT_FALSE(list->isEditable());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        // Each job is listed once, sorted as text, so "J10" sorts before "J2". "j2" gets no entry
        // of its own, and the list opens on the empty first entry.
        EXPECT_EQ(entries, QStringList({"", "J10", "J2", "O'Neil"}));
        EXPECT_EQ(list->currentIndex(), 0);
        support::click(w, "Command2");
    });
}

TEST_F(JobReportDialogsTest, CostsRepWithoutJobsSaysSoAndCloses) {
    // The dialog is expected to show, but the message closes it without any callback action.
    dialogs->expectModal("CostsRep", [](QWidget&) {}).expectMessage("No punches exist");
    host->open("CostsRep", ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(host->loaded("CostsRep"), nullptr);
    // No progress toolbar call is made, so no report was started.
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(JobReportDialogsTest, CostsRepPrintsTheChosenJobOnTheScreenOrThePrinter) {
    addWeek();
    addSplit({.job = "J2"});
    runDialog("CostsRep", [](QWidget& w) {
        support::choose(w, "cmbJob", "J1");
        support::click(w, "Option1");
        support::click(w, "Command1");
    });
    EXPECT_TRUE(shownTexts().contains("Job Cost Report for Job: J1"));
    EXPECT_EQ(host->progressCalls.front(), "show Generating Job Cost Report");
    // The preview is deleted so that the next runs start without a loaded window.
    delete FrmReport::loaded();
    // J1 stores 2 x 5 = 10.0000 income and 60 x 0.166 = 9.96 cost. J2 is untouched.
    EXPECT_EQ(storedTotals(), QStringList({"J1 a 10.0000 9.9600", "J2 a Null Null"}));

    // The print dialog cancelled: nothing printed, nothing stored.
    const QString none = dir.file("none.pdf");
    runDialog("CostsRep", [&](QWidget& w) {
        support::choose(w, "cmbJob", "J2");
        dialogs->expectPrint(false, none);
        support::click(w, "Command1");
    });
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_EQ(storedTotals()[1], "J2 a Null Null");

    const QString file = dir.file("costs.pdf");
    runDialog("CostsRep", [&](QWidget& w) {
        support::choose(w, "cmbJob", "J2");
        dialogs->expectPrint(true, file);
        support::click(w, "Command1");
    });
    EXPECT_TRUE(support::pdf::drawnText(file).contains("Job Cost Report for Job: J2"));
    // J2 has no spans, so both of its stored totals are zero rather than Null.
    EXPECT_EQ(storedTotals()[1], "J2 a 0.0000 0.0000");
}

TEST_F(JobReportDialogsTest, ThePrintDialogNamesItsJobAndFileAfterTheReportsTitle) {
    addWeek();
    runDialog("CostsRep", [&](QWidget& w) {
        support::choose(w, "cmbJob", "J1");
        dialogs->expectPrint(false);
        support::click(w, "Command1");
    });
    // The default file name sits in the home folder and drops the title's colon.
    EXPECT_EQ(dialogs->shown().back().print.fileName,
              QDir::home().filePath("Job Cost Report for Job J1.pdf"));

    const QString file = dir.file("costs.pdf");
    runDialog("CostsRep", [&](QWidget& w) {
        support::choose(w, "cmbJob", "J1");
        dialogs->expectPrint(true, file);
        support::click(w, "Command1");
    });
    EXPECT_EQ(support::pdf::title(file), "Job Cost Report for Job: J1");
    // The last PDF's folder, for another report's title.
    runDialog("WeeklySum", [&](QWidget& w) {
        // 1/7/26 is moved to its Sunday, 4 January, which then names the PDF.
        support::setText(w, "txtDate", "1/7/26");
        support::leave(w, "txtDate");
        dialogs->expectPrint(false);
        support::click(w, "Command1");
    });
    EXPECT_EQ(dialogs->shown().back().printerFile,
              dir.file("Manufacturing Report for the Week of January 04, 2026.pdf"));
}

TEST_F(JobReportDialogsTest, WeeklySumMovesTheDateToItsWeekStartAndPrintsTheWeek) {
    addWeek();
    runDialog("WeeklySum", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "Label2"), "Enter Week Starting Date:");
        // Wednesday 03/04/2026: the week from Sunday.
        EXPECT_EQ(support::textOf(w, "txtDate"), "03/01/2026");
        // Leaving the field is what moves the typed date to its week's start.
        support::setText(w, "txtDate", "1/7/26");
        support::leave(w, "txtDate");
        EXPECT_EQ(support::textOf(w, "txtDate"), "01/04/2026");
        support::click(w, "Option1");
        support::click(w, "Command1");
    });
    const QStringList texts = shownTexts();
    EXPECT_TRUE(texts.contains("Manufacturing Report for the Week of January 04, 2026"));
    // $10 is J1's income from 5 units at 2.00.
    EXPECT_TRUE(texts.contains("$10"));
}

TEST_F(JobReportDialogsTest, MonthlySumOpensOnThisMonthAndTakesFourDigitsOfYear) {
    runDialog("MonthlySum", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "Label2"), "Enter Month:");
        auto* months = support::find<QComboBox>(w, "cmbMonth");
        EXPECT_FALSE(months->isEditable());
        ASSERT_EQ(months->count(), 12);
        EXPECT_EQ(months->itemText(0), "January");
        EXPECT_EQ(months->itemText(11), "December");
        // Each month carries its number as data: September, at index 8, is 9.
        EXPECT_EQ(months->itemData(8).toInt(), 9);
        // March and 2026 follow the fixture's today, the same day the WeeklySum test starts on.
        EXPECT_EQ(months->currentText(), "March");
        EXPECT_EQ(support::textOf(w, "txtDate"), "2026");

        // A fifth character or a letter: a beep, and the year as it was.
        auto* year = support::find<QLineEdit>(w, "txtDate");
        year->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // With the cursor at the end, "7" would be a fifth digit and "x" a letter. Each is refused
        // with exactly one beep.
        year->setCursorPosition(4);
        for (const char* key : {"7", "x"}) {
            const int before = ui::beepCount();
            support::typeText(*year, key);
            EXPECT_EQ(year->text(), "2026") << key;
            EXPECT_EQ(ui::beepCount() - before, 1) << key;
        }
        support::click(w, "Command2");
    });
}

TEST_F(JobReportDialogsTest, AnEmptyOrShortYearOrDateAtPrintRunsNoReport) {
    addWeek();
    // "0099" has four characters but is refused as well.
    for (const char* year : {"", "202", "0099"}) {
        runDialog("MonthlySum", [&](QWidget& w) {
            support::setText(w, "txtDate", year);
            dialogs->expectMessage("Invalid Date!");
            support::click(w, "Command1");
            EXPECT_TRUE(w.isVisible()) << year;
            // After the message, focus goes back to the year field.
            EXPECT_EQ(QApplication::focusWidget(), support::find<QLineEdit>(w, "txtDate"));
            support::click(w, "Command2");
        });
    }
    for (const char* date : {"", "next week"}) {
        runDialog("WeeklySum", [&](QWidget& w) {
            support::setText(w, "txtDate", date);
            dialogs->expectMessage("Invalid Date!");
            support::click(w, "Command1");
            EXPECT_TRUE(w.isVisible()) << date;
            support::click(w, "Command2");
        });
    }
    EXPECT_TRUE(host->progressCalls.empty());
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(JobReportDialogsTest, MonthlySumPrintsTheWholeMonthOfALeapFebruary) {
    addSplit({.job = "J1", .price = db::Value::fromCurrency(db::Currency::fromDouble(1))});
    // The last day counts whole; the next month's first does not.
    addSpan("J1", "Packaging", "E2", "2024-02-01 00:00", "2024-02-01 01:00", db::Value::fromLong(1),
            db::Value::fromLong(0));
    // The span ending 23:59 on the 29th counts with 2 units.
    addSpan("J1", "Packaging", "E2", "2024-02-29 22:00", "2024-02-29 23:59", db::Value::fromLong(2),
            db::Value::fromLong(0));
    // The 4 units on 1 March must not count, so $7 (1 + 2 + 4) would mean March leaked in.
    addSpan("J1", "Packaging", "E2", "2024-03-01 00:00", "2024-03-01 01:00", db::Value::fromLong(4),
            db::Value::fromLong(0));
    const QString file = dir.file("february.pdf");
    runDialog("MonthlySum", [&](QWidget& w) {
        support::choose(w, "cmbMonth", "February");
        // The year is typed over the current one, so the field is not edited character by
        // character.
        support::typeOver(w, "txtDate", "2024");
        dialogs->expectPrint(true, file);
        support::click(w, "Command1");
    });
    const QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains("Manufacturing Report for the Month of February 2024"));
    EXPECT_TRUE(text.contains("$3")) << "1 + 2 units at 1.00";
    EXPECT_FALSE(text.contains("$7"));
}

}  // namespace
