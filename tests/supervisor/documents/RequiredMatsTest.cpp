/*
 * Tests the required materials dialog, opened through the host as the menu opens it. It checks the
 * lists it loads, which option enables which list, and moving jobs between the exclusion lists. It
 * also checks what Print does. withDialog registers the test's actions as the modal expectation
 * before the host opens the dialog, then checks the dialog is done and unloaded. The dialogs stub
 * also receives expected messages and print dialog answers. After Print, the tests read the
 * FrmReport the dialog leaves loaded, with its kind and inputs and shown page, or a PDF written
 * through the stubbed print dialog, or the host's progress calls.
 */
#include <functional>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "supervisor/documents/RequiredMatsRows.h"
#include "supervisor/main/OfficeWindows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/RequiredMatsFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportTexts.h"

// The required materials dialog, opened as the menu opens it: its lists,
// the options and what they enable, the exclusion list, and what Print
// hands the reports.
namespace {

using supervisor::FrmReport;
using supervisor::kNullMarker;

// The message the dialog shows when an eleventh job is excluded.
const QString kOnlyTen = "Only ten jobs can be excluded";
// One choice list per option, in option order; kExclusionControls are the controls the Job option
// disables.
const QStringList kChoiceLists{"cmbPri", "cmbGroup", "cmbJob", "CmbMat"};
const QStringList kExclusionControls{"CmbRemove", "CmbRemoveList", "LstRemove", "CmdOk",
                                     "CmdCancel", "CmdRemove",     "label2"};

class RequiredMatsTest : public RequiredMatsFixture {
protected:
    // Jobs of every kind the lists meet: Null priority, pay group, job
    // number and material, a material outside the catalogue, a finished job,
    // and a job number stored in lower case.
    void addPlant() {
        addMaterial("Velvet", 0.5, true);
        addMaterial("Button", 0.25, false);
        const auto n = [](double v) { return db::Value::fromDouble(v); };
        const auto l = [](int v) { return db::Value::fromLong(v); };
        const db::Value null = db::Value::null();
        addBill({{"A", "Velvet", n(36), l(1), "Red"},
                 {"A", "Button", n(1), l(2), "Black"},
                 {"B", "Velvet", n(72), l(1), "Blue"},
                 {"C", "Lace", n(9), l(1), "White"},
                 {"N", null, n(0), l(0), null}});
        const auto pri = [](int p) { return db::Value::fromByte(static_cast<std::uint8_t>(p)); };
        addSplits({{.job = "J1", .item = "A", .pri = pri(1), .group = l(10)},
                   {.job = "J2", .item = "B", .pri = pri(2), .group = l(20)},
                   {.job = "J10", .item = "A", .pri = null, .group = null},
                   {.job = "j9", .item = "A", .pri = pri(1), .group = l(10)},
                   {.job = "J3", .item = "C", .pri = pri(3), .group = l(30)},
                   {.job = "J4", .item = "N", .pri = pri(1), .group = l(10)},
                   {.job = "J5", .item = "A", .pri = pri(4), .group = l(40), .finished = true},
                   {.job = null, .item = "B", .pri = pri(2), .group = l(20)}});
    }
    // Runs the dialog as the menu does; `use` acts on it while it is shown
    // and must close it.
    void withDialog(const std::function<void(QWidget&)>& use) {
        // The expectation is registered before open, so `use` runs while open is showing the
        // dialog.
        dialogs->expectModal("RequiredMats", use);
        host->open("RequiredMats", supervisor::ActionKind::ModalDialog);
        EXPECT_TRUE(dialogs->done());
        settle();
        // The dialog must be unloaded once it closes, not just hidden.
        EXPECT_EQ(host->loaded("RequiredMats"), nullptr);
    }

    static QStringList listed(const QWidget& w, const QString& name) {
        const auto* box = support::find<QComboBox>(w, name);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        return entries;
    }
    static bool enabled(const QWidget& w, const QString& name) {
        // Looks the control up by name as a plain widget, so labels and lists can be tested as
        // well as buttons.
        return w.findChild<QWidget*>(name)->isEnabled();
    }
    static bool checked(const QWidget& w, const QString& name) {
        return support::find<QAbstractButton>(w, name)->isChecked();
    }
    // The names among `names` that are enabled.
    static QStringList enabledOf(const QWidget& w, const QStringList& names) {
        QStringList on;
        for (const QString& name : names)
            if (enabled(w, name)) on << name;
        return on;
    }
    // Types a job into the text and presses OK, the usual way to exclude one.
    static void exclude(QWidget& w, const QString& typed) {
        support::setText(w, "CmbRemove", typed);
        support::click(w, "CmdOk");
    }
    // Double clicks an entry of CmbRemove's list, as a user does.
    static void doubleClick(QWidget& w, const QString& entry) {
        auto* list = support::find<QListWidget>(w, "CmbRemoveList");
        const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        const QPoint at = list->visualItemRect(items.front()).center();
        // A single click comes before the double click, matching the events a real double click
        // sends.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(RequiredMatsTest, OpensWithEveryValueListedAndPriorityChosen) {
    addPlant();
    withDialog([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Required Materials Report");
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(support::textOf(w, "Label1"), "Generate Report for one");
        EXPECT_EQ(support::textOf(w, "label2"), "Exclude Jobs from Required Materials Report");
        EXPECT_TRUE(w.findChild<QWidget*>("label2")->font().bold());
        for (const auto& [name, caption] : {std::pair{"optPriority", "Priority"},
                                            {"optGroup", "Pay Group"},
                                            {"optJob", "Job"},
                                            {"OptMat", "Material"},
                                            {"OptPrint", "Print to Printer"},
                                            {"Option1", "Print to Screen"},
                                            {"CmdOk", "OK"},
                                            {"CmdCancel", "Cancel"},
                                            {"CmdRemove", "Remove"},
                                            {"Command1", "Print"},
                                            {"Command2", "Cancel"}})
            EXPECT_EQ(support::textOf(w, name), caption) << name;

        // Missing values as the marker; a finished job's values too; every
        // material of a job's item, in the catalogue or not; the jobs whose
        // item uses a catalogued material.
        EXPECT_EQ(listed(w, "cmbPri"), (QStringList{kNullMarker, "1", "2", "3", "4"}));
        EXPECT_EQ(listed(w, "cmbGroup"), (QStringList{kNullMarker, "10", "20", "30", "40"}));
        EXPECT_EQ(listed(w, "CmbMat"), (QStringList{kNullMarker, "Button", "Lace", "Velvet"}));
        // J3 (Lace only) and J4 (null material) are absent. The text sort puts J10 before J2, and
        // upper case before lower, so j9 comes last.
        const QStringList jobs{kNullMarker, "J1", "J10", "J2", "J5", "j9"};
        EXPECT_EQ(listed(w, "cmbJob"), jobs);
        // The exclusion choices start as the same jobs as cmbJob.
        EXPECT_EQ(support::entries(w, "CmbRemoveList"), jobs);
        for (const QString& list : kChoiceLists)
            EXPECT_EQ(support::find<QComboBox>(w, list)->currentIndex(), 0) << list.toStdString();
        EXPECT_EQ(support::chosen(w, "CmbRemoveList"), "");
        EXPECT_EQ(support::textOf(w, "CmbRemove"), "");
        EXPECT_TRUE(support::entries(w, "LstRemove").isEmpty());

        // The reading order, from the first option (Tab stops at the chosen
        // option of a group, the arrows move within it).
        QWidget* first = w.findChild<QWidget*>("optPriority");
        EXPECT_EQ(w.focusWidget(), first);
        QStringList order;
        // Walks the focus chain, keeping focusable, named, visible widgets until there are 18
        // names.
        for (QWidget* next = first; order.size() < 18; next = next->nextInFocusChain())
            if (next->focusPolicy() != Qt::NoFocus && !next->objectName().isEmpty() &&
                next->isVisible())
                order << next->objectName();
        EXPECT_EQ(
            order.mid(0, order.indexOf("Command2") + 1),
            (QStringList{"optPriority", "cmbPri", "optGroup", "cmbGroup", "optJob", "cmbJob",
                         "OptMat", "CmbMat", "OptPrint", "Option1", "CmbRemove", "CmbRemoveList",
                         "CmdOk", "CmdCancel", "CmdRemove", "LstRemove", "Command1", "Command2"}));

        EXPECT_TRUE(checked(w, "optPriority"));
        EXPECT_TRUE(checked(w, "OptPrint"));
        // With priority chosen at start, only its list is enabled.
        EXPECT_EQ(enabledOf(w, kChoiceLists), QStringList{"cmbPri"});
        EXPECT_EQ(enabledOf(w, kExclusionControls),
                  (QStringList{"CmbRemove", "CmbRemoveList", "LstRemove", "CmdOk", "CmdCancel",
                               "CmdRemove", "label2"}));
        // Command2 cancels, so no report opens and no progress is shown.
        support::click(w, "Command2");
    });
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(RequiredMatsTest, LoadingStopsAtTheFirstEmptyListAndPrintThenSaysThereIsNothing) {
    struct Case {
        const char* name;
        std::function<void()> seed;
        QStringList filled;  // the lists that have entries
    };
    // The lists load in the order priority, pay group, material, job. Without a bill the materials
    // list is empty, and so is the job list after it.
    const Case cases[] = {
        {"an empty database", [] {}, {}},
        {"jobs whose items have no bill of materials",
         [this] { addSplits({{.job = "J1", .item = "A"}}); },
         {"cmbPri", "cmbGroup"}},
        {"jobs whose materials are not in the catalogue",
         [this] {
             addSplits({{.job = "J1", .item = "A"}});
             addBill({{"A", "Lace", db::Value::fromDouble(9), db::Value::fromLong(1), "Red"}});
         },
         {"cmbPri", "cmbGroup", "CmbMat"}},
    };
    for (const bool printer : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (printer ? ", printer" : ", screen"));
            // Clears the splits and bills left by the previous case so that each seed starts from
            // its own rows.
            execute("DELETE FROM INFO");
            execute("DELETE FROM INVID");
            c.seed();
            withDialog([&](QWidget& w) {
                for (const QString& list : kChoiceLists)
                    EXPECT_EQ(!listed(w, list).isEmpty(), c.filled.contains(list))
                        << list.toStdString();
                EXPECT_TRUE(support::entries(w, "CmbRemoveList").isEmpty());
                // Unlike the seeded plant, no option is chosen and every choice list starts
                // enabled.
                for (const char* option : {"optPriority", "optGroup", "optJob", "OptMat"})
                    EXPECT_FALSE(checked(w, option)) << option;
                // Every control as it starts: all enabled but Remove.
                EXPECT_EQ(enabledOf(w, kChoiceLists), kChoiceLists);
                EXPECT_EQ(enabledOf(w, kExclusionControls),
                          (QStringList{"CmbRemove", "CmbRemoveList", "LstRemove", "CmdOk",
                                       "CmdCancel", "label2"}));
                // Half the passes choose the screen; the message comes either way.
                if (!printer) support::click(w, "Option1");
                // No print dialog and no query: the report's own word.
                dialogs->expectMessage(supervisor::kNoMaterials);
                support::click(w, "Command1");
            });
            EXPECT_EQ(FrmReport::loaded(), nullptr);
            // No progress calls means no query ran.
            EXPECT_TRUE(host->progressCalls.empty());
        }
    }
}

TEST_F(RequiredMatsTest, EachOptionEnablesItsListAndTheExclusionsUnlessJob) {
    addPlant();
    withDialog([](QWidget& w) {
        // One exclusion is made first, so each switch can show that it survives.
        support::setText(w, "CmbRemove", "J2");
        support::click(w, "CmdOk");
        const struct {
            const char* option;
            const char* list;
            bool exclusions;
        } options[] = {{"optGroup", "cmbGroup", true},
                       {"optJob", "cmbJob", false},
                       {"OptMat", "CmbMat", true},
                       {"optPriority", "cmbPri", true},
                       {"optJob", "cmbJob", false}};
        for (const auto& o : options) {
            SCOPED_TRACE(o.option);
            ASSERT_TRUE(support::click(w, o.option));
            EXPECT_EQ(enabledOf(w, kChoiceLists), QStringList{o.list});
            EXPECT_EQ(enabledOf(w, kExclusionControls),
                      o.exclusions ? kExclusionControls : QStringList());
            EXPECT_TRUE(checked(w, "OptPrint")) << "the output choice stays";
            // Switching keeps the exclusions.
            EXPECT_EQ(support::entries(w, "LstRemove"), QStringList{"J2"});
        }
        support::click(w, "Command2");
    });
}

TEST_F(RequiredMatsTest, JobsAreExcludedUpperCasedAndTakenBackSecond) {
    addPlant();
    withDialog([this](QWidget& w) {
        // CmbRemove is the line edit where jobs are typed.
        auto* text = support::find<QLineEdit>(w, "CmbRemove");
        // Typed in lower case, found after upper-casing; the job stays in cmbJob.
        exclude(w, "j2");
        EXPECT_EQ(support::entries(w, "LstRemove"), QStringList{"J2"});
        EXPECT_FALSE(support::entries(w, "CmbRemoveList").contains("J2"));
        EXPECT_TRUE(listed(w, "cmbJob").contains("J2"));
        EXPECT_EQ(text->text(), "");
        EXPECT_EQ(support::chosen(w, "CmbRemoveList"), "");
        // After OK the focus returns to the text, ready for the next job.
        EXPECT_EQ(w.focusWidget(), text);

        // A job stored in lower case cannot be excluded; text that matches
        // nothing moves nothing; either way the text is cleared.
        exclude(w, "j9");
        exclude(w, "J99");
        EXPECT_EQ(support::entries(w, "LstRemove"), QStringList{"J2"});
        EXPECT_TRUE(support::entries(w, "CmbRemoveList").contains("j9"));
        EXPECT_EQ(text->text(), "");

        // Choosing an entry puts it into the text; Cancel clears it.
        support::choose(w, "CmbRemoveList", "J10");
        EXPECT_EQ(text->text(), "J10");
        support::click(w, "CmdCancel");
        EXPECT_EQ(text->text(), "");
        EXPECT_EQ(support::chosen(w, "CmbRemoveList"), "");

        // A double click on the list and Enter in the text act as OK.
        doubleClick(w, "J10");
        // "\r" is Enter and acts as OK; "j1" is upper-cased to J1.
        support::typeText(w, "CmbRemove", "j1\r");
        EXPECT_EQ(support::entries(w, "LstRemove"), (QStringList{"J2", "J10", "J1"}));
        // Exclusions keep their order of arrival; J1, J2 and J10 have left the choices.
        EXPECT_EQ(support::entries(w, "CmbRemoveList"), (QStringList{kNullMarker, "J5", "j9"}));

        // Taken back: second in the list, not at its sorted place.
        support::choose(w, "LstRemove", "J10");
        support::click(w, "CmdRemove");
        EXPECT_EQ(support::entries(w, "CmbRemoveList"),
                  (QStringList{kNullMarker, "J10", "J5", "j9"}));
        EXPECT_EQ(support::entries(w, "LstRemove"), (QStringList{"J2", "J1"}));
        // Nothing chosen: nothing moves.
        support::click(w, "CmdRemove");
        EXPECT_EQ(support::entries(w, "LstRemove"), (QStringList{"J2", "J1"}));
        support::click(w, "Command2");
    });
}

TEST_F(RequiredMatsTest, TenJobsAtMostAndAnEmptyListTakesOneBack) {
    addMaterial("Button", 0.25, false);
    addBill({{"A", "Button", db::Value::fromDouble(1), db::Value::fromLong(1), "Black"}});
    // The ten splits all use item A, which has a catalogued Button.
    addNumberedSplits(10, "A");
    withDialog([this](QWidget& w) {
        // Pads to three digits, J001 to J010, the jobs of the ten splits, which empties the choice
        // list.
        for (int i = 1; i <= 10; ++i) exclude(w, QString("J%1").arg(i, 3, 10, QChar('0')));
        EXPECT_EQ(support::entries(w, "LstRemove").size(), 10);
        EXPECT_TRUE(support::entries(w, "CmbRemoveList").isEmpty());
        // The eleventh: refused, nothing moves, the text cleared.
        dialogs->expectMessage(kOnlyTen);
        // J001 is already excluded, yet the limit message still comes.
        exclude(w, "J001");
        EXPECT_EQ(support::entries(w, "LstRemove").size(), 10);
        EXPECT_EQ(support::textOf(w, "CmbRemove"), "");

        // Taken back into the emptied list: its only entry.
        support::choose(w, "LstRemove", "J004");
        support::click(w, "CmdRemove");
        // The job taken back becomes the list's only entry.
        EXPECT_EQ(support::entries(w, "CmbRemoveList"), QStringList{"J004"});
        EXPECT_EQ(support::entries(w, "LstRemove").size(), 9);
        support::click(w, "Command2");
    });
}

TEST_F(RequiredMatsTest, PrintHandsTheChosenValueAndExclusionsToTheReport) {
    addPlant();
    struct Case {
        const char* name;
        const char* option;
        const char* list;
        QString value;
        int kind;
        QVariant mode;  // input 1 of kind 3
        QString title;
        QString firstRow;  // of the first page, or empty for none
    };
    // The exclusions reach the report padded to ten entries: J1 then nine empty ones.
    const QStringList pass{"J1", "", "", "", "", "", "", "", "", ""};
    // Modes 2, 3 and 1 are the values the rows test uses for priority, pay group and material.
    // Velvet's first row is J10 because its null priority sorts first. Pay group 20's first row
    // has no job number, which sorts before J2.
    const Case cases[] = {
        {"a priority", "optPriority", "cmbPri", "1", supervisor::kRequiredMatsRep, 2,
         "Required Materials for Priority: 1", "j9|A|Tote bag|2|03/01/2026"},
        {"a pay group", "optGroup", "cmbGroup", "20", supervisor::kRequiredMatsRep, 3,
         "Required Materials for Pay Group: 20", "|B|Tote bag|2.00|03/01/2026"},  // no job number
        {"a material", "OptMat", "CmbMat", "Velvet", supervisor::kRequiredMatsRep, 1,
         "Required Materials for Material: Velvet", "J10|A|Tote bag|1.00|03/01/2026"},
        {"a job, without the exclusions",
         "optJob",
         "cmbJob",
         "J1",
         supervisor::kJobMatsRep,
         {},
         "Required Materials for Job: J1",
         "Button     Black|2|03/01/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        withDialog([&](QWidget& w) {
            // The exclusion is made before switching options; the Job case shows that the job
            // report ignores it.
            exclude(w, "J1");
            support::click(w, c.option);
            // The value is chosen after the option, since only the chosen option's list is
            // enabled.
            support::choose(w, c.list, c.value);
            support::click(w, "Option1");
            support::click(w, "Command1");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), c.kind);
        if (c.kind == supervisor::kRequiredMatsRep) {
            EXPECT_EQ(window->reportInputs()[1], c.mode);
            EXPECT_EQ(window->reportInputs()[2].toString(), c.value);
            EXPECT_EQ(window->reportInputs()[3].toStringList(), pass);
        } else {
            EXPECT_EQ(window->reportInputs()[1].toString(), c.value);
        }
        const QStringList lines = support::textLines(window->shownPage());
        EXPECT_TRUE(lines.contains(c.title));
        // The first row: under its group's heading in the report of a choice.
        EXPECT_EQ(bodyOf(lines).value(c.kind == supervisor::kJobMatsRep ? 0 : 1), c.firstRow);
        // The report window stays loaded after the dialog closes, and the test deletes it.
        delete window;
    }
}

TEST_F(RequiredMatsTest, ToThePrinterOrNowhere) {
    addPlant();
    // The print dialog cancelled: the dialog closes, nothing is printed.
    withDialog([this](QWidget& w) {
        // A cancelled print dialog closes the dialog without printing and without starting the
        // query's progress.
        dialogs->expectPrint(false);
        support::click(w, "Command1");
    });
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());

    // A printer chosen: the report of the priority chosen, without the jobs
    // left out; then the job report.
    const QString file = dir.file("priority.pdf");
    withDialog([&](QWidget& w) {
        exclude(w, "J1");
        support::choose(w, "cmbPri", "1");
        dialogs->expectPrint(true, file);
        support::click(w, "Command1");
    });
    // Printing leaves no report window loaded.
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_EQ(support::pdf::pageCount(file), 1);
    QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains("Required Materials for Priority: 1"));
    EXPECT_TRUE(text.contains("j9"));
    // J1 is excluded, and J10, which has no priority, is not selected, so "J1" appears nowhere.
    EXPECT_FALSE(text.contains("J1"));

    const QString job = dir.file("job.pdf");
    withDialog([&](QWidget& w) {
        support::click(w, "optJob");
        support::choose(w, "cmbJob", "J2");
        dialogs->expectPrint(true, job);
        support::click(w, "Command1");
    });
    text = support::pdf::drawnText(job);
    EXPECT_TRUE(text.contains("Required Materials for Job: J2"));
    // The job report's figures are printed with two decimals.
    EXPECT_TRUE(text.contains("2.00"));
}

TEST_F(RequiredMatsTest, AChoiceWithoutOpenMaterialsEndsInTheReportsMessage) {
    addPlant();
    struct Case {
        const char* name;
        const char* option;
        const char* list;
        QString value;
    };
    // Priority 4 belongs only to the finished J5; priority 3 only to J3, whose item uses Lace.
    const Case cases[] = {
        {"the marker as a material", "OptMat", "CmbMat", kNullMarker},
        {"a material outside the catalogue", "OptMat", "CmbMat", "Lace"},
        {"a finished job's priority", "optPriority", "cmbPri", "4"},
        {"a finished job", "optJob", "cmbJob", "J5"},
        {"a priority whose splits use no catalogued material", "optPriority", "cmbPri", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so the check below sees only this case's calls.
        host->progressCalls.clear();
        withDialog([&](QWidget& w) {
            support::click(w, c.option);
            support::choose(w, c.list, c.value);
            support::click(w, "Option1");
            dialogs->expectMessage(supervisor::kNoMaterials);
            support::click(w, "Command1");
        });
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        ASSERT_FALSE(host->progressCalls.empty());
        // Unlike an empty database, the query ran and used the progress, which ends hidden before
        // the message.
        EXPECT_EQ(host->progressCalls.back(), "hide");
    }
}

}  // namespace
