/*
 * Opens the units completed and task history dialogs through the main form's menu actions or the
 * fixture's run helper, and checks their design, tab order, centring and lists. It then drives
 * printing to the screen, to the printer (written to a PDF the print dialog double names) and the
 * stops: a cancelled print dialog, a week with nothing to list, a job whose punches went away, and
 * no punches at all. The host's progressCalls record show, set and hide calls, so tests clear them
 * before a run and read their order after.
 */
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/Twips.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/TaskHistoryRep.h"
#include "tests/supervisor/reports/ProductionTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The dialogs of the units completed summary and the task history, opened
// as their menu items open them: their design, what they list, and printing
// to the screen, the printer or a file, and what stops them.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

class ProductionDialogsTest : public ProductionTestBase {
protected:
    // J1 packs 5 on day 1 and J2 packs 7 on day 2, so the week's total is 12.00.
    void seedWeek() {
        split("J1", "a", "I1");
        split("J2", "a", "I2");
        pack("J1", 1, "08:00:00", n(5));
        pack("J2", 2, "08:00:00", n(7));
    }
    // The control Tab moves to from `from`.
    static QWidget* nextTab(QWidget* from) {
        // Widgets without Tab focus are skipped; if none has it, the loop comes back round to from
        // and returns it.
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    }
    static bool landscapeSheets(const QString& file) {
        // Every page must be wider than tall, and a file with no pages does not count as
        // landscape.
        const QList<QSizeF> sheets = support::pdf::pageSizes(file);
        for (const QSizeF& sheet : sheets)
            if (sheet.width() <= sheet.height()) return false;
        return !sheets.isEmpty();
    }
};

TEST_F(ProductionDialogsTest, OpenFromTheirMenuItemsAsTheDesignHasThem) {
    pack("J1", 1, "08:00:00", n(5));
    // The main form is built over the test's registry so its menu actions open the registered
    // dialogs.
    supervisor::SupervisorMainForm main(registry);
    main.show();
    struct Item {
        const char* item;
        const char* dialog;
        const char* caption;
        QSize twips;
        std::function<void(QWidget&)> check;
    };
    // Each item names its menu action, the dialog it opens, the caption, the design size in twips
    // and the checks on that dialog's own controls.
    const Item items[] = {
        {"menRepComp",
         "WeeklyCompleted",
         "Items Completed Report",
         {5370, 2340},
         [](QWidget& w) {
             // Wednesday 03/04/2026: the week from Sunday.
             EXPECT_EQ(support::textOf(w, "txtDate"), "03/01/2026");
             EXPECT_EQ(support::textOf(w, "Label2"), "Enter Week Starting Date:");
             EXPECT_EQ(support::find<QGroupBox>(w, "Frame1")->title(), "Group by:");
             EXPECT_EQ(support::textOf(w, "Option3"), "None");
             EXPECT_EQ(support::textOf(w, "optGroup"), "Inventory ID");
             EXPECT_EQ(support::textOf(w, "optGroup2"), "Job Number");
             EXPECT_TRUE(support::find<QRadioButton>(w, "optGroup2")->isChecked());
             EXPECT_EQ(support::find<QGroupBox>(w, "Frame2")->title(), "Print To");
             EXPECT_EQ(support::textOf(w, "OptPrinter"), "Print to Printer");
             EXPECT_TRUE(support::find<QRadioButton>(w, "OptPrinter")->isChecked());
             EXPECT_EQ(support::textOf(w, "Option1"), "Print to Screen");
             // Tab follows the reading order.
             QWidget* box = support::find<QWidget>(w, "txtDate");
             EXPECT_EQ(nextTab(box), support::find<QWidget>(w, "Option3"));
             EXPECT_EQ(nextTab(support::find<QWidget>(w, "optGroup2")),
                       support::find<QWidget>(w, "OptPrinter"));
             EXPECT_EQ(nextTab(support::find<QWidget>(w, "Option1")),
                       support::find<QWidget>(w, "Command1"));
         }},
        {"menRepTasks",
         "Tasksform",
         "Tasks Report",
         {5055, 960},
         [](QWidget& w) {
             EXPECT_EQ(support::textOf(w, "Label2"), "Enter Desired Job or ALL:");
             EXPECT_FALSE(support::find<QComboBox>(w, "cmbJob")->isEditable());
             EXPECT_EQ(support::textOf(w, "cmbJob"), "ALL JOBS");
             EXPECT_EQ(w.findChild<QRadioButton*>(), nullptr) << "the printer only";
         }},
    };
    for (const Item& i : items) {
        QAction* item = main.findChild<QAction*>(i.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()) << i.item;
        // The callback runs while the modal dialog is open; pressing Cancel closes it, so trigger
        // returns.
        dialogs->expectModal(i.dialog, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), i.caption);
            support::expectReportDialogWindow(w, main);
            // The width must reach the design width converted from twips; the height is not
            // checked.
            EXPECT_GE(w.width(), ui::designSize(i.twips.width(), 0).width());
            support::expectCentredOn(w, main.geometry().center());
            EXPECT_EQ(support::textOf(w, "Command1"), "Print");
            EXPECT_EQ(support::textOf(w, "Command2"), "Cancel");
            i.check(w);
            support::click(w, "Command2");
        });
        item->trigger();
        EXPECT_TRUE(dialogs->done()) << i.item;
        // The item must be enabled again once the dialog has closed; settle lets pending events
        // run before the next item.
        EXPECT_TRUE(item->isEnabled()) << i.item;
        settle();
    }
    // Opening and cancelling the dialogs must not show progress.
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(ProductionDialogsTest, WeeklyCompletedPrintsEachGroupingToTheScreenOrThePrinter) {
    seedWeek();
    struct Grouping {
        const char* option;
        bool group;
        bool group2;
        const char* head;
        const char* key;
    };
    // With no grouping or grouping by job, lines are keyed "Job / Inventory"; grouping by
    // inventory keys them by the inventory ID alone.
    const Grouping groupings[] = {{"Option3", false, false, "Job/Inventory", "J1 / I1"},
                                  {"optGroup", true, false, "Inventory/Job", "I1"},
                                  {"optGroup2", false, true, "Job/Inventory", "J1 / I1"}};
    for (const Grouping& g : groupings) {
        SCOPED_TRACE(g.option);
        // To the screen, with a mid-week date typed and Print pressed at once.
        host->progressCalls.clear();
        run("WeeklyCompleted", [&](QWidget& w) {
            support::setText(w, "txtDate", "01/07/2026");
            support::click(w, g.option);
            support::click(w, "Option1");
            support::click(w, "Command1");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), supervisor::kCompletedRep);
        // The mid-week date typed in is moved back to its week's start, so inputs[1] is kWeek
        // rather than 01/07.
        EXPECT_EQ(window->reportInputs()[1].toDate(), kWeek);
        EXPECT_EQ(window->reportInputs()[2].toBool(), g.group);
        EXPECT_EQ(window->reportInputs()[3].toBool(), g.group2);
        const QStringList texts = support::pageTexts(window->shownPage());
        EXPECT_TRUE(texts.contains(g.head));
        EXPECT_TRUE(texts.contains(g.key));
        // Progress is shown with the report's caption, set to the range 0 to 3, and hidden at the
        // end.
        EXPECT_EQ(host->progressCalls.front(), "show Generating Completed Items Report:");
        EXPECT_EQ(host->progressCalls[1], "set 0 3");
        EXPECT_EQ(host->progressCalls.back(), "hide");
        // The preview window is deleted so the printer pass below can check that none is loaded.
        delete window;

        // To the printer: into the file the print dialog chose.
        const QString file = dir.file(QString("%1.pdf").arg(g.option));
        // Without Option1 the dialog prints to the printer; the print dialog double sends it into
        // the file.
        run("WeeklyCompleted", [&](QWidget& w) {
            dialogs->expectPrint(true, file);
            support::setText(w, "txtDate", "01/04/2026");
            support::click(w, g.option);
            support::click(w, "Command1");
        });
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        const QString printed = support::pdf::drawnText(file);
        EXPECT_TRUE(printed.contains(g.head));
        EXPECT_TRUE(printed.contains("12.00")) << "the week's total";
        EXPECT_TRUE(printed.contains("Units Completed Summary for the Week of January 04, 2026"));
    }

    // The print dialog cancelled: the dialog closes, nothing printed.
    const QString none = dir.file("none.pdf");
    host->progressCalls.clear();
    // Cancelling the print dialog must leave no file, no window and no progress calls.
    run("WeeklyCompleted", [&](QWidget& w) {
        dialogs->expectPrint(false, none);
        support::click(w, "Command1");
    });
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(ProductionDialogsTest, AWeekWithNothingToListSaysSoAndPrintsNothing) {
    split("J1", "a", "I1");
    pack("J1", -3, "08:00:00", n(5));                                     // the week before
    pack("J9", 1, "08:00:00", n(5));                                      // a job no longer in INFO
    add({.job = "J1", .day = 1, .firsts = n(5), .station = "Assembly"});  // not packaging
    // Both outputs give the same message with the two reasons and never show progress.
    for (const bool screen : {true, false}) {
        const QString file = dir.file(QString("week%1.pdf").arg(screen));
        host->progressCalls.clear();
        run("WeeklyCompleted", [&](QWidget& w) {
            support::setText(w, "txtDate", "01/06/2026");
            if (screen)
                support::click(w, "Option1");
            else
                dialogs->expectPrint(true, file);
            dialogs->expectMessage(
                "Unable to create Items Completed Report\r  -No punches exist.\r  -Punches are "
                "linked to archived jobs\r");
            support::click(w, "Command1");
        });
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(host->progressShown);
        for (const QString& call : host->progressCalls)
            EXPECT_FALSE(call.startsWith("show")) << "no progress shown";
    }
}

TEST_F(ProductionDialogsTest, TasksformListsTheJobsAndPrintsTheChoice) {
    // Each job gets a two-hour clock-in/clock-out pair with 4 units.
    const auto punches = [this](const db::Value& job) {
        add({.job = job, .inOut = "Clock In", .day = 1, .time = "08:00:00"});
        add({.job = job, .day = 1, .time = "10:00:00", .firsts = n(4), .description = "Packed"});
    };
    punches("J2");
    punches("J1");
    punches(db::Value::null());
    run("Tasksform", [](QWidget& w) {
        auto* list = support::find<QComboBox>(w, "cmbJob");
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        // The Null job is listed as an empty entry, sorted before J1 and J2, after the fixed "ALL
        // JOBS" entry.
        EXPECT_EQ(entries, QStringList({"ALL JOBS", "", "J1", "J2"}));
        support::click(w, "Command2");
    });

    // All jobs, into a file: landscape pages, the punches without a job as a
    // job of their own.
    const QString all = dir.file("all.pdf");
    host->progressCalls.clear();
    run("Tasksform", [&](QWidget& w) {
        dialogs->expectPrint(true, all);
        support::click(w, "Command1");
    });
    EXPECT_TRUE(landscapeSheets(all));
    QString printed = support::pdf::drawnText(all);
    EXPECT_TRUE(printed.contains("Task History Report for All Jobs"));
    // The heading reads "All Jobs", so "Job: " counts only the three job heads, the Null job's
    // included; three two-hour pairs total 6.00.
    EXPECT_EQ(printed.count("Job: "), 3);
    EXPECT_TRUE(printed.contains("Job: J2"));
    EXPECT_TRUE(printed.contains("6.00")) << "the total of the three jobs' hours";
    EXPECT_EQ(host->progressCalls.front(), "show Generating Tasks Report:");
    EXPECT_EQ(host->progressCalls.back(), "hide");

    // One job.
    const QString one = dir.file("one.pdf");
    run("Tasksform", [&](QWidget& w) {
        support::choose(w, "cmbJob", "J2");
        dialogs->expectPrint(true, one);
        support::click(w, "Command1");
    });
    printed = support::pdf::drawnText(one);
    EXPECT_TRUE(printed.contains("Task History Report for Job: J2"));
    EXPECT_FALSE(printed.contains("Job: J1"));
    EXPECT_TRUE(landscapeSheets(one));

    // The empty entry finds no punch of a Null job; a job whose punches went
    // after the dialog listed it finds none either; a cancelled print dialog
    // prints nothing.
    struct Stop {
        const char* what;
        QString entry;
        bool accept;
    };
    const Stop stops[] = {{"the empty entry", "", true},
                          {"a job removed meanwhile", "J1", true},
                          {"Cancel", "J2", false}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        const QString file = dir.file(QString("%1.pdf").arg(stop.what));
        run("Tasksform", [&](QWidget& w) {
            support::choose(w, "cmbJob", stop.entry);
            // The delete runs after the list was filled and before Print, so J1 is listed but has
            // no punches.
            if (stop.entry == "J1") execute("DELETE FROM PUNCHES WHERE FJOB = 'J1'");
            dialogs->expectPrint(stop.accept, file);
            // The no-punches message is expected only when the print dialog is accepted; a
            // cancelled print dialog stops before it.
            if (stop.accept) dialogs->expectMessage(supervisor::kNoTaskPunches);
            support::click(w, "Command1");
        });
        // No stop may leave a file behind.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST_F(ProductionDialogsTest, TasksformWithoutPunchesSaysSoAndCloses) {
    // With no punches, the dialog opens, shows "No punches exist" and unloads itself without
    // showing progress.
    dialogs->expectModal("Tasksform", [](QWidget&) {}).expectMessage("No punches exist");
    host->open("Tasksform", ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(host->loaded("Tasksform"), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());
}

}  // namespace
