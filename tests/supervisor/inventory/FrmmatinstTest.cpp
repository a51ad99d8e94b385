/*
 * Exercises the material-instances chooser, a modal dialog opened through the host under the id
 * "frmmatinst", and the "frminstances" editor that accepting it leads to. The seeded database
 * holds job splits in INFO, item materials in INVID and breakdown lines in BRKDWN. Each test
 * drives the chooser inside a callback registered with dialogs->expectModal before host->open, so
 * the callback acts while the dialog is shown. Expected message boxes are queued with
 * expectMessage before the click that raises them, in the order they appear. The seed is built so
 * that several jobs share IT1, one split names no item and one item has no job.
 */
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using supervisor::ActionKind;

// Expected when the chosen item has no BRKDWN line, as for IT3 and NEW9; the spaces around the
// words are part of the compared text.
const char* const kNoLines = " There are no entered material instances. ";
// Expected when the chosen id has no INVID row either; of the cases only NEW9 meets it, and it
// comes right after kNoLines.
const char* const kNoMaterials = "There are no materials avalible.";

// Seeds one job split into INFO; a null invId binds db::Value::null(), so FINVNO is SQL NULL,
// which is how J300 becomes a job whose split names no item.
support::SeedRow split(const char* job, const char* dup, const char* invId) {
    return {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES (?, ?, ?)",
            {db::Value(job), db::Value(dup), invId ? db::Value(invId) : db::Value::null()}};
}

// Seeds an INVID row on the unassigned step '_'; a null name stores a NULL material, as the second
// IT2 row does.
support::SeedRow material(const char* invId, const char* name) {
    return {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP) VALUES (?, ?, '_')",
            {db::Value(invId), name ? db::Value(name) : db::Value::null()}};
}

// Reads the entries in index order, so a comparison checks both which entries there are and how
// they are sorted.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

class FrmmatinstTest : public support::OfficeTest {
protected:
    // J100 has two splits and IT1 is named by J050 and twice by J100, so the job list must show
    // each job once in sorted order, and a lookup of IT1 by id lands on J050. IT3 has a material
    // but no split and no BRKDWN line. IT1 and IT2 get one breakdown line each, Felt and Canvas,
    // which the editor lists.
    std::vector<support::SeedRow> seed() const override {
        return {split("J200", "a", "IT2"),
                split("J100", "a", "IT1"),
                split("J100", "b", "IT1"),
                split("J050", "a", "IT1"),
                split("J300", "a", nullptr),
                material("IT1", "Felt"),
                material("IT1", "Denim"),
                material("IT2", "Canvas"),
                material("IT2", nullptr),
                material("IT3", "Foam"),
                {"INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
                 "VALUES (?, 'Felt', 'Red', '2', '12', '1')",
                 {db::Value("IT1")}},
                {"INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
                 "VALUES (?, 'Canvas', 'None', '1', '40', '1')",
                 {db::Value("IT2")}}};
    }
    // Registers the inventory windows so that host->open finds "frmmatinst" and the chooser can
    // load "frminstances".
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }

    // Opens the chooser as its menu item does; `act` works on it while it is
    // shown.
    void chooser(const std::function<void(QWidget&)>& act) {
        // The expectation is registered before open because the chooser is shown modally; settle
        // then lets what the accept or cancel queued, such as loading the editor, finish before
        // the caller asserts.
        dialogs->expectModal("frmmatinst", act);
        host->open("frmmatinst", ActionKind::ModalDialog);
        settle();
    }
    // Chooses in the chooser, typed, by job number or inventory id and
    // accepts; `messages` are what the editor says as it reads.
    void accept(bool byJob, const QString& text, const QStringList& messages = {}) {
        // Job mode is the chooser's starting state, so only id mode needs a click on OptInv. An
        // accepted choice must have hidden the chooser.
        chooser([&](QWidget& w) {
            if (!byJob) support::click(w, "OptInv");
            support::setText(w, byJob ? "cmbJob" : "CmbInv", text);
            for (const QString& message : messages) dialogs->expectMessage(message);
            support::click(w, "CmdAccept");
            EXPECT_FALSE(w.isVisible());
        });
    }
    // Null when no editor is loaded; tests use this to see that Cancel loads none and that
    // cmdClose unloads it.
    QWidget* editor() { return host->loaded("frminstances"); }
};

}  // namespace

TEST_F(FrmmatinstTest, OpensOnTheJobNumbersFromTheMenuThatStaysEnabled) {
    chooser([this](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Material Instances");
        // The chooser is parented to the host widget, and its menu item stays enabled while it is
        // shown.
        EXPECT_EQ(w.parentWidget(), host->hostWidget());
        EXPECT_TRUE(host->item("frmmatinst")->isEnabled());
        EXPECT_EQ(support::textOf(w, "OptJob"), "Choose a Job Number  to modify");
        EXPECT_EQ(support::textOf(w, "OptInv"), "Choose an Inventory ID  to modify");
        EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");
        EXPECT_EQ(support::textOf(w, "cmdCancel"), "Cancel");
        EXPECT_TRUE(support::find<QWidget>(w, "OptJob")->property("checked").toBool());
        auto* jobs = support::find<QComboBox>(w, "cmbJob");
        // Each job appears once, sorted, J300 included although its split names no item; nothing
        // is preselected.
        EXPECT_EQ(entries(jobs), QStringList({"J050", "J100", "J200", "J300"}));
        EXPECT_EQ(jobs->currentText(), "");
        EXPECT_TRUE(jobs->isEnabled());
        // Only the box of the checked option is enabled.
        EXPECT_FALSE(support::find<QComboBox>(w, "CmbInv")->isEnabled());
        support::click(w, "cmdCancel");
    });
    // Cancel loads no editor and leaves the menu item usable.
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(host->item("frmmatinst")->isEnabled());
}

// Two rounds show that each switch rereads its list instead of appending to what an earlier switch
// put there.
TEST_F(FrmmatinstTest, SwitchingTheOptionsListsEachJobAndEachIdOnce) {
    chooser([](QWidget& w) {
        auto* jobs = support::find<QComboBox>(w, "cmbJob");
        auto* items = support::find<QComboBox>(w, "CmbInv");
        for (int round = 0; round < 2; ++round) {
            support::click(w, "OptInv");
            EXPECT_EQ(entries(items), QStringList({"IT1", "IT2", "IT3"}));
            EXPECT_TRUE(items->isEnabled());
            EXPECT_FALSE(jobs->isEnabled());
            support::click(w, "OptJob");
            EXPECT_EQ(entries(jobs), QStringList({"J050", "J100", "J200", "J300"}));
            EXPECT_TRUE(jobs->isEnabled());
            EXPECT_FALSE(items->isEnabled());
        }
        support::click(w, "cmdCancel");
    });
}

TEST_F(FrmmatinstTest, AListThatCannotBeReadSaysWhyListsNothingAndTheChooserStaysUsable) {
    chooser([this](QWidget& w) {
        auto* jobs = support::find<QComboBox>(w, "cmbJob");
        support::click(w, "OptInv");
        // Renaming INFO while the chooser is shown makes the next reading of the job list fail,
        // and one message is expected for it.
        execute("ALTER TABLE INFO RENAME TO INFO_AWAY");
        dialogs->expectMessage(QString());
        support::click(w, "OptJob");
        EXPECT_TRUE(entries(jobs).isEmpty()) << "no job of an earlier reading is offered";
        EXPECT_TRUE(w.isVisible());
        // With the table back, switching away and back reads all four jobs again, so a failed
        // reading leaves the chooser able to recover.
        execute("ALTER TABLE INFO_AWAY RENAME TO INFO");
        support::click(w, "OptInv");
        support::click(w, "OptJob");
        EXPECT_EQ(entries(jobs), QStringList({"J050", "J100", "J200", "J300"}));
        support::click(w, "cmdCancel");
    });
}

TEST_F(FrmmatinstTest, AJobOrAnInventoryIdLeadsToTheItem) {
    struct Case {
        bool byJob;
        const char* text;
        const char* invId;
        const char* job;
        QStringList messages;
    };
    // By job, the typed text is trimmed and matched in any case, and lbljob shows it trimmed but
    // not recased. By id, IT1 resolves to J050, IT3 and NEW9 show "None" as job, and NEW9, known
    // to no table, still opens the editor after both messages.
    const Case cases[] = {
        {true, "J100", "IT1", "J100", {}},
        {true, " j200 ", "IT2", "j200", {}},  // typed, any case
        {false, "IT1", "IT1", "J050", {}},    // the first job that makes it
        {false, "IT3", "IT3", "None", {kNoLines}},
        {false, "NEW9", "NEW9", "None", {kNoLines, kNoMaterials}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        accept(c.byJob, c.text, c.messages);
        QWidget* w = editor();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(support::textOf(*w, "lblInvNo"), c.invId);
        EXPECT_EQ(support::textOf(*w, "lbljob"), c.job);
        // cmdClose unloads the editor, so each case starts a fresh one rather than reusing the
        // last.
        support::click(*w, "cmdClose");
        settle();
        EXPECT_EQ(editor(), nullptr);
    }
}

TEST_F(FrmmatinstTest, AcceptRefusesWhatLeadsToNoItemAndStaysOpen) {
    struct Case {
        bool byJob;
        const char* text;
        const char* message;
    };
    // Blank text counts as empty after trimming. J300 has a split with a NULL item and J999 has no
    // split, and both give the same message.
    const Case cases[] = {
        {true, "", "Please enter Job Number"},
        {true, "   ", "Please enter Job Number"},
        {false, "", "Please enter Inventory ID"},
        {true, "J300", "This job has no Inventory ID."},  // its split names no item
        {true, "J999", "This job has no Inventory ID."},  // no such job
    };
    chooser([&](QWidget& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // The option is clicked each round because the cases switch between job and id mode.
            support::click(w, c.byJob ? "OptJob" : "OptInv");
            support::setText(w, c.byJob ? "cmbJob" : "CmbInv", c.text);
            dialogs->expectMessage(c.message);
            support::click(w, "CmdAccept");
            // A refusal keeps the chooser shown and loads no editor.
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(editor(), nullptr);
        }
        support::click(w, "cmdCancel");
    });
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(FrmmatinstTest, EmptyListsAreSaidAndTheChooserStillOpens) {
    execute("DELETE FROM INFO");
    execute("DELETE FROM INVID");
    // Queued before the chooser opens, since the job list is read as it is shown; the id list's
    // message comes on switching to OptInv, and the job list's comes again on switching back.
    dialogs->expectMessage("There are no active jobs");
    chooser([this](QWidget& w) {
        dialogs->expectMessage("There are no inventory ids");
        support::click(w, "OptInv");
        dialogs->expectMessage("There are no active jobs");
        support::click(w, "OptJob");
        support::click(w, "cmdCancel");
    });
}

// The second accept hands the open editor IT2 instead of loading another; the QPointer would turn
// null if the first window were deleted.
TEST_F(FrmmatinstTest, AcceptWhileTheEditorIsOpenHandsItTheNewItem) {
    accept(true, "J100");
    QPointer<QWidget> first = editor();
    ASSERT_NE(first, nullptr);
    // Halfway through deleting a line, and out of sight.
    auto* lines = support::find<QListWidget>(*first, "LstMaterial");
    ASSERT_EQ(lines->count(), 1);
    // Selecting the only IT1 line turns CmdAccept into Delete; that state and the minimized window
    // must both be undone by the new choice.
    lines->setCurrentRow(0);
    EXPECT_EQ(support::textOf(*first, "CmdAccept"), "Delete");
    first->showMinimized();

    accept(false, "IT2");
    // It is the same object, and only one child of that name exists under the host.
    EXPECT_EQ(editor(), first.data());
    EXPECT_EQ(host->hostWidget()->findChildren<QWidget*>("frminstances").size(), 1);
    EXPECT_EQ(support::textOf(*first, "lblInvNo"), "IT2");
    EXPECT_EQ(support::textOf(*first, "lbljob"), "J200");
    EXPECT_EQ(support::textOf(*first, "CmdAccept"), "Accept");
    EXPECT_EQ(support::textOf(*first, "cmdClose"), "Close");
    EXPECT_EQ(lines->count(), 1);
    // IT2's breakdown line, Canvas, replaces IT1's Felt.
    EXPECT_TRUE(lines->item(0)->text().startsWith("Canvas"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isMinimized());
}

// The real main window: its menu item opens the chooser, and the chooser the
// editor as a window of the main window's own.
TEST_F(FrmmatinstTest, TheMainWindowsMenuItemOpensTheChooserAndTheEditor) {
    // The test host is released so that the real SupervisorMainForm, built on the same registry,
    // is what opens the chooser.
    host.reset();
    supervisor::SupervisorMainForm main(registry);
    main.show();
    QAction* item = main.findChild<QAction*>("menrepbillinst");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Job mode is the default, so only the job number is typed before accepting.
    dialogs->expectModal("frmmatinst", [](QWidget& w) {
        support::setText(w, "cmbJob", "J100");
        support::click(w, "CmdAccept");
    });
    item->trigger();
    settle();
    EXPECT_TRUE(item->isEnabled());
    auto* editor = main.findChild<QWidget*>("frminstances");
    ASSERT_NE(editor, nullptr);
    // The editor is a child of the main form but a window of its own, and after accepting, the
    // chooser no longer exists under the main form.
    EXPECT_TRUE(editor->isWindow());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(support::textOf(*editor, "lblInvNo"), "IT1");
    EXPECT_EQ(main.findChild<QWidget*>("frmmatinst"), nullptr);
}
