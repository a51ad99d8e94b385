/*
 * Opens the JobPrint, CutHistory and JobSpecs dialogs through the host as the menus and new job
 * entry do. The first two are modal and are driven through dialogs->expectModal, while JobSpecs is
 * its own window and is driven directly. run() opens a dialog, lets a callback click Print or
 * Cancel, settles events and checks that every expected dialog has come and the dialog has closed.
 * The tests check captions, focus and tab order, the job list's contents and order, empty and
 * unreadable lists, printing to screen and to a PDF, reuse of an open JobSpecs window, and a job
 * removed after the list was read.
 */
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/OneJobFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The one-job report dialogs JobPrint, CutHistory and JobSpecs, opened as
// the menus and new job entry open them.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

struct Dialog {
    const char* name;
    const char* caption;
    const char* prompt;
    const char* empty;  // the message with nothing to list
    int kind;
    // Chooses both the ActionKind passed to the host and whether run goes through expectModal.
    bool modal;
    // "10" is first in the list, so it is the job printed when nothing is chosen.
    const char* title;  // of the report on job "10"
};
const Dialog kJobPrint{"JobPrint",
                       "Job Information Report",
                       "Enter Desired Job:",
                       "No punches exist",
                       supervisor::kJobInfoRep,
                       true,
                       "Job Information Report for Job: 10"};
const Dialog kCutHistory{"CutHistory",
                         "Job Cutting History Report",
                         "Enter Desired Job:",
                         "No punches exist",
                         supervisor::kCutHistoryRep,
                         true,
                         "Cutting History for Job: 10"};
const Dialog kJobSpecs{"JobSpecs",           "Job Specification Report", "Enter Desired ID:",
                       "No Jobs exist",      supervisor::kJobSpecRep,    false,
                       "Specification Sheet"};
// Tests indexing expected values by name rely on this order.
const Dialog kDialogs[] = {kJobPrint, kCutHistory, kJobSpecs};

class OneJobDialogTest : public OneJobFixture {
protected:
    // Opens the dialog as its menu item does and runs `drive` while it is
    // shown; `drive` ends it (Print or Cancel).
    void run(const Dialog& d, const std::function<void(QWidget&)>& drive) {
        if (d.modal) {
            dialogs->expectModal(d.name, drive);
            host->open(d.name, ActionKind::ModalDialog);
        } else {
            QWidget* window = host->open(d.name, ActionKind::OwnWindow);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());
            drive(*window);
        }
        settle();
        EXPECT_TRUE(dialogs->done()) << d.name;
        EXPECT_EQ(host->loaded(d.name), nullptr) << d.name << " is closed";
    }
    static QComboBox* jobList(QWidget& w) { return support::find<QComboBox>(w, "cmbJob"); }
    static QStringList jobs(QWidget& w) {
        QStringList entries;
        for (int i = 0; i < jobList(w)->count(); ++i) entries << jobList(w)->itemText(i);
        return entries;
    }
    // Adds jobs J100, 9, 10 and 10; the second "10" must be listed once. Only 10 and J100 get
    // cuts, so CutHistory does not offer 9.
    void addJobs() {
        Split split;
        for (const char* job : {"J100", "9", "10", "10"}) {
            split.job = job;
            addSplit(split);
            // Set after the first row, so J100 keeps the default dup and the other three rows get
            // "b".
            split.dup = db::Value("b");
        }
        addSteps();
        addCuts(2, "Velvet", "10");
        addCuts(1, "Velvet", "J100");
    }
    void addSteps() {
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) "
            "VALUES ('INV1', 'Velvet', 'Cut', 1)");
    }
};

TEST_F(OneJobDialogTest, OpenFromTheirMenuItemsAsTheDesignHasThem) {
    addJobs();
    supervisor::SupervisorMainForm main(registry);
    main.show();
    const auto check = [&](QWidget& w, const Dialog& d) {
        EXPECT_EQ(w.windowTitle(), d.caption);
        support::expectReportDialogWindow(w, main, d.modal);
        EXPECT_EQ(support::textOf(w, "Label2"), d.prompt);
        EXPECT_FALSE(support::find<QComboBox>(w, "cmbJob")->isEditable());
        EXPECT_EQ(w.focusWidget(), support::find<QComboBox>(w, "cmbJob"))
            << (w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "none");
        // Tab goes on to the output choice.
        QWidget* next = support::find<QComboBox>(w, "cmbJob")->nextInFocusChain();
        // Skips widgets that take no tab focus or are hidden, to reach the next real tab stop
        // after the job list.
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&w))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, support::find<QRadioButton>(w, "OptPrint"));
        EXPECT_TRUE(support::find<QRadioButton>(w, "OptPrint")->isChecked());
        EXPECT_EQ(support::textOf(w, "OptPrint"), "Print to Printer");
        EXPECT_EQ(support::textOf(w, "Option1"), "Print to Screen");
        EXPECT_EQ(support::textOf(w, "Command1"), "Print");
        EXPECT_EQ(support::textOf(w, "Command2"), "Cancel");
    };
    for (const auto& [item, d] :
         {std::pair{"menRepJobInfo", kJobPrint}, std::pair{"menRepJobCut", kCutHistory}}) {
        QAction* action = main.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << item;
        dialogs->expectModal(d.name, [&](QWidget& w) {
            check(w, d);
            support::click(w, "Command2");
        });
        action->trigger();
        EXPECT_TRUE(dialogs->done()) << item;
        // Once the modal dialog closes, its menu item is enabled again.
        EXPECT_TRUE(action->isEnabled()) << item;
        settle();
    }
    // Both items open the same JobSpecs window.
    for (const char* item : {"menJobSpec", "menrepbillspecs"}) {
        QAction* action = main.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        action->trigger();
        auto* w = main.findChild<QWidget*>("JobSpecs");
        ASSERT_NE(w, nullptr) << item;
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(action->isEnabled()) << "a modeless dialog leaves its item enabled";
        check(*w, kJobSpecs);
        support::click(*w, "Command2");
        settle();
        EXPECT_EQ(main.findChild<QWidget*>("JobSpecs"), nullptr) << item;
    }
}

TEST_F(OneJobDialogTest, JobNumbersAreListedOnceInTextOrderTheFirstChosen) {
    addJobs();
    Cut withoutJob;
    withoutJob.job = QString();
    addCut(withoutJob);
    execute("UPDATE CUTS SET FJOB = NULL WHERE FJOB = ''");
    // Text order: "10" < "9" < "J100", since '1' < '9' < 'J'.
    const QStringList numbers = {"10", "9", "J100"};
    for (const Dialog& d : kDialogs) {
        run(d, [&](QWidget& w) {
            // Cutting records without a job number give an empty entry first.
            const QStringList expected =
                QString(d.name) == "CutHistory" ? QStringList({"", "10", "J100"}) : numbers;
            EXPECT_EQ(jobs(w), expected) << d.name;
            EXPECT_EQ(jobList(w)->currentText(), expected.front()) << d.name;
            support::click(w, "Command2");
        });
    }
}

TEST_F(OneJobDialogTest, AnEmptyListIsSaidWhenTheDialogOpensAndItCloses) {
    struct Case {
        Dialog dialog;
        const char* why;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {kJobPrint, "no jobs", [] {}},
        {kCutHistory, "jobs, but no cutting records", [this] { addSplit({}); }},
        {kJobSpecs, "no jobs", [] {}},
    };
    for (const Case& c : cases) {
        // Each case starts with no jobs; CutHistory then gets a job with no cuts, so its list is
        // empty too.
        execute("DELETE FROM INFO");
        c.arrange();
        if (c.dialog.modal) {
            // The modal dialog must never become visible: the message comes and it closes.
            dialogs->expectModal(c.dialog.name, [](QWidget& w) { EXPECT_FALSE(w.isVisible()); })
                .expectMessage(c.dialog.empty);
            host->open(c.dialog.name, ActionKind::ModalDialog);
        } else {
            dialogs->expectMessage(c.dialog.empty);
            host->open(c.dialog.name, ActionKind::OwnWindow);
            settle();
            // As new job entry asks for it.
            dialogs->expectMessage(c.dialog.empty);
            host->showWindow(c.dialog.name);
        }
        settle();
        EXPECT_TRUE(dialogs->done()) << c.dialog.name << ": " << c.why;
        EXPECT_EQ(host->loaded(c.dialog.name), nullptr) << c.dialog.name;
        // No progress display may be shown for an empty list.
        EXPECT_TRUE(host->progressCalls.empty()) << c.dialog.name;
    }
}

TEST_F(OneJobDialogTest, AListThatCannotBeReadOpensNoDialog) {
    addJobs();
    for (const Dialog& d : kDialogs) {
        // CutHistory lists from CUTS, the others from INFO, so each dialog's own source is
        // damaged.
        database->damageTable(QString(d.name) == "CutHistory" ? "CUTS" : "INFO");
        dialogs->expectMessage("The database could not be read or changed.\rThe database file " +
                               databasePath + " is damaged.");
        host->open(d.name, d.modal ? ActionKind::ModalDialog : ActionKind::OwnWindow);
        EXPECT_TRUE(dialogs->done()) << d.name;
        EXPECT_EQ(host->loaded(d.name), nullptr) << d.name;
    }
}

TEST_F(OneJobDialogTest, PrintToScreenOpensThePreviewOnPageOneOfTheChosenJob) {
    addJobs();
    for (const Dialog& d : kDialogs) {
        host->progressCalls.clear();
        run(d, [&](QWidget& w) {
            EXPECT_TRUE(support::choose(w, "cmbJob", "J100"));
            support::click(w, "Option1");
            support::click(w, "Command1");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr) << d.name;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->reportKind(), d.kind) << d.name;
        EXPECT_EQ(window->reportInputs()[1].toString(), "J100") << d.name;
        EXPECT_EQ(window->pages().currentPage(), 1) << d.name;
        EXPECT_TRUE(shownTexts().contains("Page:  1")) << d.name;
        // The pass hides its progress once the preview is up.
        EXPECT_EQ(host->progressCalls.back(), "hide") << d.name;
        delete window;
    }
}

TEST_F(OneJobDialogTest, PrintToPrinterPrintsTheFirstJobOrNothingWhenThePrintDialogIsCancelled) {
    addJobs();
    for (const Dialog& d : kDialogs) {
        host->progressCalls.clear();
        run(d, [&](QWidget& w) {
            // A cancelled print dialog must show no progress and open no preview.
            dialogs->expectPrint(false);
            support::click(w, "Command1");
        });
        EXPECT_TRUE(host->progressCalls.empty()) << d.name << ": nothing printed";
        EXPECT_EQ(FrmReport::loaded(), nullptr);

        const QString file = dir.file(QString("%1.pdf").arg(d.name));
        run(d, [&](QWidget& w) {
            dialogs->expectPrint(true, file);
            support::click(w, "Command1");
        });
        // One page only, for "10", the job chosen when nothing else is picked; J100 must not
        // appear.
        ASSERT_EQ(support::pdf::pageCount(file), 1) << d.name;
        const QString text = support::pdf::pageText(file, 1);
        // The first job in text order, "10".
        EXPECT_TRUE(text.contains(d.title)) << d.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains("J100")) << d.name;
        EXPECT_EQ(FrmReport::loaded(), nullptr);
    }
}

TEST_F(OneJobDialogTest, JobSpecsComesToTheFrontWithItsListAsItWas) {
    addJobs();
    QWidget* first = host->open("JobSpecs", ActionKind::OwnWindow);
    ASSERT_NE(first, nullptr);
    const QStringList listed = jobs(*first);
    Split split;
    split.job = "A1";
    addSplit(split);
    // The chosen entry must survive hiding and showing the window again.
    support::choose(*first, "cmbJob", "9");

    first->hide();
    host->showWindow("JobSpecs");
    EXPECT_EQ(host->loaded("JobSpecs"), first);
    EXPECT_TRUE(first->isVisible());
    // A second open returns the same window, keeping its old list without A1.
    EXPECT_EQ(host->open("JobSpecs", ActionKind::OwnWindow), first);
    EXPECT_EQ(jobs(*first), listed) << "a job stored meanwhile is not offered";
    EXPECT_EQ(jobList(*first)->currentText(), "9");
    support::click(*first, "Command2");
    settle();
    EXPECT_EQ(host->loaded("JobSpecs"), nullptr);

    QWidget* again = host->open("JobSpecs", ActionKind::OwnWindow);
    ASSERT_NE(again, nullptr);
    // A new window reads the list again: "10" stays first, and A1 is now included.
    EXPECT_EQ(jobs(*again).front(), "10");
    EXPECT_TRUE(jobs(*again).contains("A1"));
    support::click(*again, "Command2");
    settle();
}

TEST_F(OneJobDialogTest, AJobRemovedAfterTheListWasReadIsSaidByItsReport) {
    addJobs();
    struct Case {
        Dialog dialog;
        const char* job;
        QString message;
    };
    const Case cases[] = {
        {kJobPrint, "9", "Job Number does not exist"},
        {kCutHistory, "10", "There is no history of cuts for that Job Number."},
        {kJobSpecs, "9", "The selected ID was not found.\rPlease try the report again."},
    };
    for (const Case& c : cases) {
        for (const bool screen : {true, false}) {
            const QString file = dir.file("gone.pdf");
            run(c.dialog, [&](QWidget& w) {
                EXPECT_TRUE(support::choose(w, "cmbJob", c.job));
                // Both tables are cleared whatever the dialog, so each report finds no rows for
                // the chosen job.
                execute("DELETE FROM INFO WHERE FNUMBER = ?", {db::Value(c.job)});
                execute("DELETE FROM CUTS WHERE FJOB = ?", {db::Value(c.job)});
                if (screen)
                    support::click(w, "Option1");
                else
                    dialogs->expectPrint(true, file);
                dialogs->expectMessage(c.message);
                support::click(w, "Command1");
            });
            // Neither side may leave a preview or a PDF file.
            EXPECT_EQ(FrmReport::loaded(), nullptr) << c.dialog.name;
            EXPECT_FALSE(QFileInfo::exists(file)) << c.dialog.name;
            EXPECT_EQ(host->progressCalls.back(), "hide") << c.dialog.name;
            // The job is stored again so the second side finds it in the list.
            Split split;
            split.job = c.job;
            addSplit(split);
            addCuts(1, "Velvet", c.job);
        }
    }
}

}  // namespace
