/*
 * Checks the "Priority Report" dialog by registering a drive function with dialogs->expectModal
 * before opening the dialog; the modal dialog runs that function while shown, and the function
 * must close it. The tests read captions, starting choices, parent frames and the focus order.
 * They then follow click sequences to see which controls stay enabled and which FrmReport kind and
 * inputs Print produces on the screen. Printing to the printer goes through an expected print
 * dialog that writes a PDF, whose text is checked along with the progress calls.
 */
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/Twips.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/reports/PriorityTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The dialog "Priority Report" (frmPriorityRep), opened as its menu item
// opens it: its controls, the rules that enable them, and Print, which runs
// one of the two priority summaries on the screen or the printer chosen.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

class FrmPriorityRepTest : public PriorityTestBase {
protected:
    // Opens the dialog modally as its menu item does and runs `drive` while
    // it is shown; `drive` must close it.
    void run(const std::function<void(QWidget&)>& drive) {
        // The expectation is set before open, which does not return until the modal dialog closes;
        // afterwards the drive must have run and the dialog must be unloaded.
        dialogs->expectModal("frmPriorityRep", drive);
        host->open("frmPriorityRep", ActionKind::ModalDialog);
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(host->loaded("frmPriorityRep"), nullptr);
        settle();
    }
    static bool enabled(QWidget& w, const char* name) {
        return support::find<QWidget>(w, name)->isEnabled();
    }
    static bool checked(QWidget& w, const char* name) {
        return support::find<QAbstractButton>(w, name)->isChecked();
    }
    void addTwoSplits() {
        // The two splits differ in priority, pay group and item, so each sort and grouping has two
        // lines to order.
        addSplit({.number = "J1", .invno = "I2", .pri = "1", .group = "10"});
        addSplit({.number = "J2", .invno = "I1", .pri = "2", .group = "20"});
    }
};

TEST_F(FrmPriorityRepTest, OpensFromItsMenuItemWithItsChoicesAsDesigned) {
    supervisor::SupervisorMainForm main(registry);
    main.show();
    QAction* item = main.findChild<QAction*>("menRepPri");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    dialogs->expectModal("frmPriorityRep", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Priority Report");
        support::expectReportDialogWindow(w, main);
        // The width is compared with the design width that ui::designSize converts from twips.
        EXPECT_GE(w.width(), ui::designSize(5460, 0).width());
        support::expectCentredOn(w, main.geometry().center());

        struct Control {
            const char* name;
            const char* caption;
            const char* frame;
            bool chosen;
        };
        const Control controls[] = {
            {"OptPri", "Priority", "Frame1", true},
            {"OptJob", "Job #", "Frame1", false},
            {"OptInv", "Inventory ID", "Frame1", false},
            {"OptPTG", "Order:  Pri then Group", "Frame2", true},
            {"OptGTP", "Order:  Group then Pri", "Frame2", false},
            {"chkDetail", "Print Detail", "Frame2", true},
            {"chkGroup", "Group by Pay Group", "Frame2", true},
            {"OptPrinter", "Print to Printer", "frmPriorityRep", true},
            {"Option1", "Print to Screen", "frmPriorityRep", false},
        };
        for (const Control& c : controls) {
            EXPECT_EQ(support::textOf(w, c.name), c.caption) << c.name;
            EXPECT_EQ(checked(w, c.name), c.chosen) << c.name;
            EXPECT_TRUE(enabled(w, c.name)) << c.name;
            EXPECT_EQ(support::find<QWidget>(w, c.name)->parentWidget()->objectName(), c.frame)
                << c.name;
        }
        EXPECT_EQ(support::find<QGroupBox>(w, "Frame1")->title(), "Sort by");
        EXPECT_EQ(support::find<QGroupBox>(w, "Frame2")->title(), "With Priority");
        EXPECT_EQ(support::textOf(w, "Command1"), "Print");
        EXPECT_EQ(support::textOf(w, "Command2"), "Cancel");
        // The reading order, from the first choice. (The arrow keys, not Tab,
        // move between the choices of "Sort by".)
        QWidget* first = support::find<QWidget>(w, "OptPri");
        EXPECT_EQ(QApplication::focusWidget(), first);
        QStringList order;
        // The walk follows the focus chain from the first choice and keeps only buttons, skipping
        // frames and other widgets until eleven names are found.
        for (QWidget* next = first; order.size() < 11; next = next->nextInFocusChain())
            if (qobject_cast<QAbstractButton*>(next)) order << next->objectName();
        EXPECT_EQ(listed(order),
                  listed({"OptPri", "OptJob", "OptInv", "OptPTG", "OptGTP", "chkDetail", "chkGroup",
                          "OptPrinter", "Option1", "Command1", "Command2"}));
        // Cancel closes the dialog without running a report, so no progress calls follow.
        support::click(w, "Command2");
    });
    item->trigger();
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(item->isEnabled()) << "never disabled";
    EXPECT_TRUE(host->progressCalls.empty());
}

struct ClickCase {
    QStringList clicks;
    // Enabled: chkDetail, chkGroup, OptGTP, OptPTG, Frame2.
    std::array<bool, 5> on;
    bool grouped;  // chkGroup checked
    int kind;      // what Print then shows
    // The expected report inputs are compared from index 1 of the window's inputs. For the
    // priority summary they are the detail flag, the grouping flag and the order; for the sorted
    // summary, the sort field.
    QVariantList inputs;
};

TEST_F(FrmPriorityRepTest, ClicksEnableTheChoicesOfTheSummaryTheyPrint) {
    addTwoSplits();
    const std::array<bool, 5> all = {true, true, true, true, true};
    const std::array<bool, 5> none = {false, false, false, false, false};
    const std::array<bool, 5> groupFixed = {true, false, true, true, true};
    const int pri = supervisor::kPriorityRep;
    const int sorted = supervisor::kPrioritySortedRep;
    // The cases give the rules. "Order:  Group then Pri" disables "Group by Pay Group" and checks
    // it again if it was cleared, and "Order:  Pri then Group" enables it once more. Sorting by
    // job or inventory disables all of Frame2, Print then shows the sorted summary, and the last
    // sort chosen wins.
    const ClickCase cases[] = {
        {{}, all, true, pri, {true, true, "PTG"}},
        {{"OptGTP"}, groupFixed, true, pri, {true, true, "GTP"}},
        {{"chkGroup", "OptGTP"}, groupFixed, true, pri, {true, true, "GTP"}},
        {{"OptGTP", "OptPTG"}, all, true, pri, {true, true, "PTG"}},
        {{"OptGTP", "OptPTG", "chkGroup"}, all, false, pri, {true, false, "PTG"}},
        {{"chkDetail", "chkGroup"}, all, false, pri, {false, false, "PTG"}},
        {{"OptJob"}, none, true, sorted, {"Job"}},
        {{"OptInv"}, none, true, sorted, {"Inventory"}},
        {{"OptGTP", "OptInv", "OptJob"}, none, true, sorted, {"Job"}},
        // "Priority" again enables all five, whatever the order: after
        // "Order:  Group then Pri", "Group by Pay Group" may be unchecked.
        {{"OptGTP", "OptJob", "OptPri"}, all, true, pri, {true, true, "GTP"}},
        {{"OptGTP", "OptJob", "OptPri", "chkGroup"}, all, false, pri, {true, false, "GTP"}},
        {{"chkGroup", "OptInv", "OptPri"}, all, false, pri, {true, false, "PTG"}},
    };
    for (const ClickCase& c : cases) {
        const std::string what = c.clicks.join(", ").toStdString();
        run([&](QWidget& w) {
            for (const QString& name : c.clicks) ASSERT_TRUE(support::click(w, name)) << what;
            const char* names[] = {"chkDetail", "chkGroup", "OptGTP", "OptPTG", "Frame2"};
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(enabled(w, names[i]), c.on[i]) << what << ": " << names[i];
            EXPECT_EQ(checked(w, "chkGroup"), c.grouped) << what;
            // Choosing "Print to Screen" makes Print open the preview, so the report window can be
            // read after the dialog closes.
            support::click(w, "Option1");
            support::click(w, "Command1");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr) << what;
        EXPECT_EQ(window->reportKind(), c.kind) << what;
        for (int i = 0; i < c.inputs.size(); ++i)
            EXPECT_EQ(window->reportInputs()[i + 1], c.inputs[i]) << what << ": input " << i + 1;
        // Deleting the window leaves none loaded for the next case.
        delete window;
    }
}

TEST_F(FrmPriorityRepTest, GroupThenPriorityUngroupedHasPayGroupHeadsOverItsLines) {
    addTwoSplits();
    run([&](QWidget& w) {
        // Choosing Group then Pri, going through Job back to Priority, and clearing the grouping
        // gives an ungrouped summary that is still ordered by pay group.
        for (const char* name : {"OptGTP", "OptJob", "OptPri", "chkGroup", "Option1", "Command1"})
            support::click(w, name);
    });
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const std::vector<Line> lines = linesOf(window->shownPage());
    // Each pay group's head stands over its job's line, and the title lacks "Grouped by Pay Group"
    // because grouping is off.
    EXPECT_EQ(shapeOf(lines, window->surface().scaleWidth()), "_ G10 = DJ1 G20 = DJ2");
    EXPECT_EQ(support::pageTexts(window->shownPage()).value(1), "Priority Summary");
    delete window;
}

TEST_F(FrmPriorityRepTest, PrintGoesToThePrinterChosenOrNowhere) {
    addTwoSplits();
    struct Case {
        const char* sort;
        const char* title;
    };
    const Case cases[] = {{"OptPri", "Priority Summary Grouped by Pay Group"},
                          {"OptJob", "Priority Summary sorted by Job Number"},
                          {"OptInv", "Priority Summary sorted by Inventory Number"}};
    // "Print to Printer" is the starting choice, so Print goes through the print dialog, whose
    // expectation is set inside the drive just before Print.
    for (const Case& c : cases) {
        const QString file = dir.file(QString("%1.pdf").arg(c.sort));
        host->progressCalls.clear();
        run([&](QWidget& w) {
            support::click(w, c.sort);
            dialogs->expectPrint(true, file);
            support::click(w, "Command1");
        });
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        const QString printed = support::pdf::drawnText(file);
        // The title follows the sort chosen, and the Priority sort prints grouped because "Group
        // by Pay Group" starts checked.
        EXPECT_TRUE(printed.contains(c.title)) << c.sort;
        EXPECT_TRUE(printed.contains("J2")) << c.sort;
        EXPECT_TRUE(printed.contains("Page: 1")) << c.sort;
        EXPECT_EQ(host->progressCalls.front(), "show Generating Priority Report:");
        EXPECT_EQ(host->progressCalls.back(), "hide");

        // The print dialog cancelled: the dialog closes, nothing printed.
        const QString none = dir.file(QString("%1-none.pdf").arg(c.sort));
        host->progressCalls.clear();
        run([&](QWidget& w) {
            support::click(w, c.sort);
            dialogs->expectPrint(false, none);
            support::click(w, "Command1");
        });
        // A cancelled print dialog writes no file and leaves the progress log empty, so no
        // generation starts before a printer is chosen.
        EXPECT_FALSE(QFileInfo::exists(none));
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        EXPECT_TRUE(host->progressCalls.empty());
    }
    // Cancel runs nothing.
    run([](QWidget& w) { support::click(w, "Command2"); });
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());
}

}  // namespace
