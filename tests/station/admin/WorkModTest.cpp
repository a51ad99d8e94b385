/*
 * Tests the work-description editor. Opening it from the menu disables that menu entry, and the
 * list shows the WORK rows in sorted order. Add and delete write to the table and then fill the
 * list again. The fixture helpers open the window and return it, read the list in display order,
 * select lines by exact text, and type a text and press Add. The cases cover a damaged table,
 * refused duplicates, letter case, apostrophes, several selected lines, empty text and the length
 * limit.
 */
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/ProcessValues.h"
#include "platform/ui/Beep.h"
#include "station/admin/WorkMod.h"

namespace {

using admintest::AdminTest;

// The refusal text shown when the typed description matches a listed one; each refusal in the loop
// below expects it once.
const QString kAlready = "This Work Description is already in the database.";

class WorkModTest : public AdminTest {
protected:
    // Opens the window through the menu action of that name, so the menu-disabling behaviour is
    // part of every test. Throwing instead of returning null lets tests hold a reference.
    station::WorkMod& open() {
        openChild(new station::WorkMod, "menWorkMod");
        admintest::settle();
        auto* window = main->findChild<station::WorkMod*>("WorkMod");
        if (!window) throw std::runtime_error("WorkMod not shown");
        return *window;
    }
    static QStringList lines(QWidget& w) {
        QStringList result;
        auto* list = support::find<QListWidget>(w, "lstdescript");
        // Items are read in display order, so comparisons with these lists also check the sort.
        for (int i = 0; i < list->count(); ++i) result << list->item(i)->text();
        return result;
    }
    // Each match is added to the current selection without clearing it, so several texts give a
    // multi-line selection. Only the first exact match is selected. A missing text fails with that
    // text and stops this helper only.
    static void select(QWidget& w, const QStringList& texts) {
        auto* list = support::find<QListWidget>(w, "lstdescript");
        for (const QString& text : texts) {
            const auto found = list->findItems(text, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << text.toStdString();
            found.first()->setSelected(true);
        }
    }
    // Does not wait for events; the checks that follow rely on Add acting synchronously.
    void add(QWidget& w, const QString& text) {
        support::setText(w, "Txtwork", text);
        support::click(w, "CmdAdd");
    }
};

TEST_F(WorkModTest, ListsTheDescriptionsAndAddsNewOnes) {
    station::WorkMod& w = open();
    // The expected title keeps its trailing space.
    EXPECT_EQ(w.windowTitle(), "Modify Work Descriptions ");
    EXPECT_FALSE(main->findChild<QAction*>("menWorkMod")->isEnabled());
    EXPECT_EQ(lines(w), (QStringList{"Cut panels", "Sew O'Hara's order"}));

    support::choose(w, "lstdescript", "Sew O'Hara's order");
    EXPECT_EQ(support::textOf(w, "Txtwork"), "Sew O'Hara's order");

    // "Bind edges" lands first because the list is re-read sorted, and a successful add empties
    // the box.
    add(w, "Bind edges");
    EXPECT_EQ(support::textOf(w, "Txtwork"), "");
    EXPECT_EQ(lines(w), (QStringList{"Bind edges", "Cut panels", "Sew O'Hara's order"}));

    // Cancel closes the window, and after settling the menu entry is enabled again.
    support::click(w, "CmdCancel");
    admintest::settle();
    EXPECT_TRUE(main->findChild<QAction*>("menWorkMod")->isEnabled());
}

TEST_F(WorkModTest, ADamagedTableIsToldInPlainWords) {
    station::WorkMod& w = open();
    // The next write to WORK fails. The message names the database file with native separators,
    // and the window and typed text stay as they were.
    database->damageTable("WORK");
    dialogs->expectMessage("The work description could not be added.\rThe database file " +
                           QDir::toNativeSeparators(databasePath) + " is damaged.");
    add(w, "Bind edges");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(support::textOf(w, "Txtwork"), "Bind edges");
}

TEST_F(WorkModTest, AListedDescriptionIsRefused) {
    station::WorkMod& w = open();
    // Trailing spaces still count as a match. The box keeps exactly what was typed and gets the
    // focus back, and the row count stays at the two seeded rows.
    for (const QString& typed : {QString("Cut panels"), QString("Cut panels  ")}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs->expectMessage(kAlready);
        add(w, typed);
        EXPECT_EQ(support::textOf(w, "Txtwork"), typed);
        EXPECT_TRUE(support::find<QLineEdit>(w, "Txtwork")->hasFocus());
    }
    EXPECT_EQ(count("WORK"), 2);
}

TEST_F(WorkModTest, AnotherLetterCaseIsNewButDeletesTogether) {
    station::WorkMod& w = open();
    // The upper-case spelling is accepted as a third row. Deleting it also removes the differently
    // cased "Cut panels", so deletion matches without regard to case.
    add(w, "CUT PANELS");
    EXPECT_EQ(count("WORK"), 3);
    select(w, {"CUT PANELS"});
    support::click(w, "Cmddel");
    EXPECT_EQ(lines(w), QStringList{"Sew O'Hara's order"});
}

TEST_F(WorkModTest, ApostrophesAndSeveralLinesDelete) {
    station::WorkMod& w = open();
    // The apostrophe and semicolon are stored as plain text. Deleting two selected lines removes
    // both and empties the box even though it held text.
    add(w, "It's done; DROP TABLE WORK");
    EXPECT_EQ(count("WORK"), 3);
    select(w, {"It's done; DROP TABLE WORK", "Sew O'Hara's order"});
    support::setText(w, "Txtwork", "leftover");
    support::click(w, "Cmddel");
    EXPECT_EQ(lines(w), QStringList{"Cut panels"});
    EXPECT_EQ(support::textOf(w, "Txtwork"), "");
    select(w, {"Cut panels"});
    support::click(w, "Cmddel");
    EXPECT_TRUE(lines(w).isEmpty());
    EXPECT_EQ(count("WORK"), 0);

    // Nothing selected: only the list is filled again.
    execute("INSERT INTO WORK (FDESCRIPT) VALUES ('Press')");
    // The row is inserted behind the window's back. Delete with no selection deletes nothing and
    // only re-reads the table, so the row appears.
    support::click(w, "Cmddel");
    EXPECT_EQ(lines(w), QStringList{"Press"});
}

TEST_F(WorkModTest, AnEmptyBoxAddsAnEmptyLine) {
    station::WorkMod& w = open();
    // Each empty add stores a NULL row. The two empty lines sort before the others, and deleting
    // the one selected empty line removes both NULL rows.
    add(w, "");
    add(w, "");
    EXPECT_EQ(count("WORK WHERE FDESCRIPT IS NULL"), 2);
    EXPECT_EQ(lines(w), (QStringList{"", "", "Cut panels", "Sew O'Hara's order"}));
    select(w, {""});
    support::click(w, "Cmddel");
    EXPECT_EQ(count("WORK"), 2);
    EXPECT_EQ(lines(w), (QStringList{"Cut panels", "Sew O'Hara's order"}));
}

TEST_F(WorkModTest, TheBoxTakesAtMostEightyCharacters) {
    station::WorkMod& w = open();
    // Typing 81 characters keeps only the first 80 and beeps once for the refused key; the stored
    // value is exactly 80 long.
    const int beeps = ui::beepCount();
    support::typeText(w, "Txtwork", QString(81, 'x'));
    EXPECT_EQ(support::textOf(w, "Txtwork"), QString(80, 'x'));
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    support::click(w, "CmdAdd");
    EXPECT_EQ(count("WORK WHERE length(FDESCRIPT) = 80"), 1);
}

}  // namespace
