/*
 * Tests for the job steps report dialog, built on a fixture that seeds jobs, inventory items and
 * punches and then opens the dialog through a host. Each test drives the dialog's widgets by
 * object name through the support helpers and checks what the combo boxes list, which controls are
 * enabled, and what a print hands to the report window or writes to a PDF. Message and
 * print-dialog answers are queued on the fixture's dialogs before the click that raises them.
 * settle() runs after each print so the dialog has closed and the report exists before anything is
 * checked.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/JobStepsFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportTexts.h"

// The job steps dialog: what it lists and enables, what it hands the report,
// and how it ends.
namespace {

using supervisor::FrmReport;

// Exact message texts the dialog must show when opened with no jobs or no inventory IDs.
const QString kNoJobs = "There are no jobs in the database.";
// The carriage return is part of the expected text, so it must match character for character.
const QString kNoItems = "There are no inventory ID's in the database.\rTerminating Report.";

// Adds data seeding and widget lookups by object name to the shared fixture.
class JobStepsTest : public JobStepsFixture {
protected:
    // Two jobs of one item and one of another, listed once each.
    void addJobsAndItems() {
        // J2 is added twice and INV-B appears twice among the items, so the lists show each value
        // once. J10 goes in before J1, which makes J10 the first job of INV-A, as the inventory
        // print case expects.
        addJob("J2", db::Value("INV-B"));
        addJob("J10", db::Value("INV-A"));
        addJob("J2", db::Value("INV-B"));
        addJob("J1", db::Value("INV-A"));
        for (const char* item : {"INV-B", "INV-A", "INV-B"}) addItem(item);
        // J2 gets no punches, which the nothing-found test depends on. J1 has two employees on
        // Sew, so breaking it down shows E1 and E2, while J10 has one Cut punch pair.
        addPunches({onJob(in("E1", "08:00"), "J10"), onJob(out("E1", "09:00", "Cut", 4), "J10"),
                    onJob(in("E1", "08:00"), "J1"), onJob(out("E1", "08:30", "Sew", 2), "J1"),
                    onJob(in("E2", "09:00"), "J1"), onJob(out("E2", "09:10", "Sew", 1), "J1")});
    }
    // Returns nullptr when the dialog ends before it is shown, as it does without inventory IDs.
    QWidget* openDialog() { return host->open("JobSteps", supervisor::ActionKind::OwnWindow); }
    static bool enabled(const QWidget& w, const char* name) {
        return w.findChild<QWidget*>(name)->isEnabled();
    }
    // Entries are collected in the order the box holds them, so comparisons also check the sort
    // order.
    static QStringList listed(const QWidget& w, const char* name) {
        const auto* box = w.findChild<QComboBox*>(name);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        return entries;
    }
    static bool checked(const QWidget& w, const char* name) {
        return w.findChild<QAbstractButton*>(name)->isChecked();
    }
    // Prints to the preview and returns the window, or nullptr.
    FrmReport* printToForm(QWidget& dialog) {
        // EXPECT rather than ASSERT keeps going, so a failed click still reaches the returned
        // window check. Form output is chosen before Print so the report goes to the preview, not
        // the printer.
        EXPECT_TRUE(support::click(dialog, "OptForm"));
        EXPECT_TRUE(support::click(dialog, "CmdPrint"));
        settle();
        EXPECT_EQ(host->loaded("JobSteps"), nullptr) << "the dialog closes";
        // Null here means a message ended the print and no report window was left.
        return FrmReport::loaded();
    }
};

TEST_F(JobStepsTest, OpensOnTheJobChoiceWithEveryJobAndItemOnce) {
    addJobsAndItems();
    QWidget* w = openDialog();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Job Steps Report");
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->parentWidget(), host->hostWidget());
    // Textual order puts J10 before J2, and the duplicate J2 shows only once.
    EXPECT_EQ(listed(*w, "CmbJob"), (QStringList{"J1", "J10", "J2"}));
    EXPECT_EQ(listed(*w, "CmbInv"), (QStringList{"INV-A", "INV-B"}));
    // The box lists jobs but starts with no text selected.
    EXPECT_EQ(support::textOf(*w, "CmbJob"), "");
    EXPECT_TRUE(checked(*w, "OptJob"));
    EXPECT_TRUE(enabled(*w, "CmbJob"));
    EXPECT_FALSE(enabled(*w, "CmbInv"));
    EXPECT_FALSE(checked(*w, "ChkDetail"));
    EXPECT_EQ(support::textOf(*w, "ChkDetail"), "Break Down by Employee");
    EXPECT_TRUE(checked(*w, "OptPrinter"));
    EXPECT_EQ(support::textOf(*w, "OptPrinter"), "Print to Printer");
    EXPECT_EQ(support::textOf(*w, "OptForm"), "Print to Form");
    EXPECT_EQ(support::textOf(*w, "CmdPrint"), "Print");
    EXPECT_EQ(support::textOf(*w, "CmdClose"), "Close");
    // Opening the dialog leaves the host's menu item enabled.
    EXPECT_TRUE(host->item("JobSteps")->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>("CmbJob"));

    // Asked for again, the same window comes to the front.
    EXPECT_EQ(openDialog(), w);
    support::click(*w, "CmdClose");
    settle();
    EXPECT_EQ(host->loaded("JobSteps"), nullptr);
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(JobStepsTest, ExactlyTheChosenOptionsBoxIsEnabledAndBothKeepTheirTexts) {
    addJobsAndItems();
    QWidget* w = openDialog();
    ASSERT_NE(w, nullptr);
    // Text typed before switching must survive the box being disabled and re-enabled.
    support::setText(*w, "CmbJob", "J10");
    ASSERT_TRUE(support::click(*w, "OptInv"));
    EXPECT_TRUE(checked(*w, "OptPrinter")) << "the output choice stays";
    EXPECT_FALSE(enabled(*w, "CmbJob"));
    EXPECT_TRUE(enabled(*w, "CmbInv"));
    support::setText(*w, "CmbInv", "INV-B");
    ASSERT_TRUE(support::click(*w, "OptJob"));
    EXPECT_TRUE(enabled(*w, "CmbJob"));
    EXPECT_FALSE(enabled(*w, "CmbInv"));
    EXPECT_EQ(support::textOf(*w, "CmbJob"), "J10");
    EXPECT_EQ(support::textOf(*w, "CmbInv"), "INV-B");
}

TEST_F(JobStepsTest, PrintHandsTheChosenTextFlagAndBreakDownToTheReport) {
    addJobsAndItems();
    struct Case {
        const char* name;
        bool inventory;
        QString text;  // typed into the chosen box
        bool detail;
        QString job;  // the job reported on
        QString title;
    };
    const Case cases[] = {
        {"a job number", false, "J10", false, "J10", "Job Steps for J10"},
        {"a job number broken down", false, "J1", true, "J1", "Job Steps for J1"},
        // Neither trimmed nor changed: the file finds the job as it compares.
        {"a job number as typed", false, "j1 ", false, "j1 ", "Job Steps for j1 "},
        {"an inventory id for its first job", true, "INV-A", true, "J10", "Job Steps for J10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = openDialog();
        ASSERT_NE(w, nullptr);
        // J2 sits in the job box while inventory is chosen, so the inventory case shows that the
        // disabled box is ignored.
        support::setText(*w, "CmbJob", "J2");  // not the chosen box for an item
        if (c.inventory) support::click(*w, "OptInv");
        support::setText(*w, c.inventory ? "CmbInv" : "CmbJob", c.text);
        if (c.detail) support::click(*w, "ChkDetail");
        FrmReport* window = printToForm(*w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), supervisor::kJobStepsRep);
        // Index 1 carries the break-down flag and index 4 the job, which for an inventory ID is
        // that item's first job. Index 5 is true in every case.
        EXPECT_EQ(window->reportInputs()[1].toBool(), c.detail);
        EXPECT_EQ(window->reportInputs()[4].toString(), c.job);
        EXPECT_TRUE(window->reportInputs()[5].toBool());
        EXPECT_TRUE(support::pageTexts(window->shownPage()).contains(c.title));
        // Employee IDs appear on the page only when the report is broken down.
        EXPECT_EQ(support::pageTexts(window->shownPage()).contains("E1"), c.detail);
        // Deleting the report window means the next case's FrmReport::loaded() sees only its own
        // print.
        delete window;
    }
}

TEST_F(JobStepsTest, ToThePrinterOrNowhere) {
    addJobsAndItems();
    // The print dialog cancelled: the dialog closes, nothing is printed.
    QWidget* w = openDialog();
    ASSERT_NE(w, nullptr);
    support::setText(*w, "CmbJob", "J1");
    // Cancelling the print dialog is queued before the click that opens it.
    dialogs->expectPrint(false);
    support::click(*w, "CmdPrint");
    settle();
    EXPECT_EQ(host->loaded("JobSteps"), nullptr);
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    // A cancelled print never reaches the host's progress calls.
    EXPECT_TRUE(host->progressCalls.empty());

    // A printer chosen: the report is printed, broken down as asked.
    w = openDialog();
    ASSERT_NE(w, nullptr);
    support::setText(*w, "CmbJob", "J1");
    support::click(*w, "ChkDetail");
    const QString file = dir.file("steps.pdf");
    // Accepting the print dialog sends the output to this file, which is then read back as a PDF.
    dialogs->expectPrint(true, file);
    support::click(*w, "CmdPrint");
    settle();
    EXPECT_EQ(host->loaded("JobSteps"), nullptr);
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_EQ(support::pdf::pageCount(file), 1);
    const QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains("Job Steps for J1"));
    EXPECT_TRUE(text.contains("Employee"));
    EXPECT_TRUE(text.contains("E2"));
}

TEST_F(JobStepsTest, PrintsOnThePageAsTurnedInThePrintDialog) {
    addJobsAndItems();
    // The report sets no orientation: the one chosen in the print dialog
    // stands, landscape as well as portrait.
    for (const auto chosen : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        QWidget* w = openDialog();
        ASSERT_NE(w, nullptr);
        support::setText(*w, "CmbJob", "J1");
        // Each orientation writes its own file, named from the enum value, so the passes cannot
        // read each other's output.
        const QString file = dir.file(QString("steps-%1.pdf").arg(chosen));
        dialogs->expectPrint(true, file, chosen);
        support::click(*w, "CmdPrint");
        settle();
        EXPECT_TRUE(support::pdf::drawnText(file).contains("Job Steps for J1"));
        const QList<QSizeF> sheets = support::pdf::pageSizes(file);
        ASSERT_FALSE(sheets.isEmpty());
        // Every page must be wider than tall exactly when landscape was chosen.
        for (const QSizeF& sheet : sheets)
            EXPECT_EQ(sheet.width() > sheet.height(), chosen == QPageLayout::Landscape) << chosen;
    }
}

TEST_F(JobStepsTest, NothingFoundEndsInTheReportsMessage) {
    addJobsAndItems();
    struct Case {
        const char* name;
        bool inventory;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"an empty job box", false, "", supervisor::kNoStepPunches},
        {"a job without punches", false, "J2", supervisor::kNoStepPunches},
        {"a job number with a blank before it", false, " J1", supervisor::kNoStepPunches},
        {"an empty inventory box", true, "", supervisor::kNoJobForItem},
        {"an inventory id without a job", true, "INV-Z", supervisor::kNoJobForItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = openDialog();
        ASSERT_NE(w, nullptr);
        if (c.inventory) support::click(*w, "OptInv");
        support::setText(*w, c.inventory ? "CmbInv" : "CmbJob", c.text);
        dialogs->expectMessage(c.message);
        EXPECT_EQ(printToForm(*w), nullptr);
        // done() confirms the queued message was actually shown.
        EXPECT_TRUE(dialogs->done());
    }

    // The job's punches removed after the dialog listed it.
    QWidget* w = openDialog();
    ASSERT_NE(w, nullptr);
    // J10 is picked from the list, and its punches are deleted only afterwards. The report
    // therefore reads punches at print time, not when the dialog filled its list.
    support::choose(*w, "CmbJob", "J10");
    execute("DELETE FROM PUNCHES WHERE FJOB = 'J10'");
    dialogs->expectMessage(supervisor::kNoStepPunches);
    EXPECT_EQ(printToForm(*w), nullptr);
}

TEST_F(JobStepsTest, WithoutJobsItOpensOnTheInventoryChoice) {
    // Only an item exists, so the no-jobs message comes as the dialog opens and the inventory
    // choice is forced.
    addItem("INV-A");
    dialogs->expectMessage(kNoJobs);
    QWidget* w = openDialog();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(enabled(*w, "OptJob"));
    EXPECT_TRUE(checked(*w, "OptInv"));
    EXPECT_FALSE(enabled(*w, "CmbJob"));
    EXPECT_TRUE(enabled(*w, "CmbInv"));
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>("CmbInv"));
    EXPECT_EQ(listed(*w, "CmbInv"), QStringList{"INV-A"});
    EXPECT_TRUE(listed(*w, "CmbJob").isEmpty());
}

TEST_F(JobStepsTest, WithoutInventoryIdsItSaysSoAndOpensNothing) {
    for (const bool jobs : {true, false}) {
        SCOPED_TRACE(jobs ? "with jobs" : "without jobs");
        if (jobs) addJob("J1", db::Value("INV-A"));
        // The bound flag makes the condition false on the pass with jobs, so nothing is deleted.
        // On the pass without jobs it is true, which clears the table first.
        execute("DELETE FROM INFO WHERE ?", {db::Value::fromBool(!jobs)});
        // Without jobs the no-jobs message comes first and the no-items message follows.
        if (!jobs) dialogs->expectMessage(kNoJobs);
        // The message comes alone: the dialog is never shown.
        dialogs->expectMessage(kNoItems, ui::Answer::Ok, [] {
            for (const QWidget* window : QApplication::topLevelWidgets())
                EXPECT_FALSE(window->objectName() == "JobSteps" && window->isVisible());
        });
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_TRUE(dialogs->done());
        settle();
        EXPECT_EQ(host->loaded("JobSteps"), nullptr);
    }
}

TEST_F(JobStepsTest, TheMenuItemOpensItAndStaysEnabled) {
    addJobsAndItems();
    // A real main form built from the fixture's registry, to test the menu path rather than
    // host->open.
    supervisor::SupervisorMainForm main(registry);
    main.show();
    QAction* item = main.findChild<QAction*>("menJobStep");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QWidget* w = nullptr;
    // The dialog is found among top-level widgets, because triggering the action returns nothing.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "JobSteps" && top->isVisible()) w = top;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isEnabled());

    // The report runs on the main window's progress toolbar.
    support::setText(*w, "CmbJob", "J1");
    FrmReport* window = printToForm(*w);
    ASSERT_NE(window, nullptr);
    // Sew is J1's operation, so the page holds the report for the typed job.
    EXPECT_TRUE(support::pageTexts(window->shownPage()).contains("Sew"));
    EXPECT_TRUE(item->isEnabled());
}

}  // namespace
