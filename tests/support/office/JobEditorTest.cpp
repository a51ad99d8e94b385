/*
 * Shared steps for the two job-editor fixtures: opening the window on a job line and a split,
 * scripted checks of typed keys and of boxes being left, the ways an edit can be left, and a full
 * check that a refused leave keeps the edited split. The pure virtuals jobTable, rowid and
 * groupingBox supply the parts that differ between the windows. TearDown clears the write probe
 * before the office fixture tears down.
 */
#include "tests/support/office/JobEditorTest.h"

#include <string>

#include <QCheckBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"

namespace support {

// The expected texts keep the windows' \r line breaks and their double spaces exactly.
const QString JobEditorTest::kLocked = QStringLiteral(
    "A Record for this job number is being edited by another user.\rPlease try again later.");
const QString JobEditorTest::kSaveFailed =
    QStringLiteral("Unable to update record.  Please try again later.");
const QString JobEditorTest::kQuestion =
    QStringLiteral("The current record has been modified.\rSave Changes?");

void JobEditorTest::TearDown() {
    // A write probe a test installed is removed before the base closes the windows and the
    // database.
    setWriteProbe(nullptr);
    OfficeTest::TearDown();
}

QListWidget* JobEditorTest::list(QWidget& w, const char* name) {
    return find<QListWidget>(w, name);
}

bool JobEditorTest::ticked(QWidget& w, const char* name) {
    return find<QCheckBox>(w, name)->isChecked();
}

QWidget& JobEditorTest::openOn(const QString& line, const char* split) {
    // The job is chosen before its split, in the order a user picks them.
    QWidget& w = open();
    choose(w, "List", line);
    choose(w, "DupList", split);
    return w;
}

void JobEditorTest::expectTyped(QWidget& w, const std::vector<TypedCase>& cases) {
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.box);
        // Beeps are measured as a difference from the count before typing, so earlier beeps do not
        // count.
        const int before = ui::beepCount();
        typeOver(w, c.box, c.typed);
        EXPECT_EQ(textOf(w, c.box), c.shown);
        EXPECT_EQ(ui::beepCount() - before, c.beeps);
        EXPECT_EQ(editing(w), c.edit);
        // Cancel ends any edit the keys began, so each case starts from the unedited split.
        if (editing(w)) click(w, "CmdCancelExit");
    }
}

void JobEditorTest::expectLeft(QWidget& w, const std::vector<LeftCase>& cases) {
    for (const LeftCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        setText(w, c.box, c.text);
        // An empty message scripts no dialog; message must never be nullptr, since it is
        // dereferenced.
        if (*c.message) dialogs->expectMessage(c.message);
        support::leave(w, c.box);
        // A null shown skips the text check.
        if (c.shown) {
            EXPECT_EQ(textOf(w, c.box), c.shown);
        }
        // One click ends the edit that setting the text began; as closeEditor shows, a second
        // click would close the window.
        click(w, "CmdCancelExit");
    }
}

void JobEditorTest::leaveEdit(QWidget& w, Leave where, const QString& otherJobLine) {
    switch (where) {
        case Leave::OtherJob:
            choose(w, "List", otherJobLine);
            break;
        case Leave::OtherSplit:
            choose(w, "DupList", "c");
            break;
        case Leave::CloseBox:
            // Closes the outer frame, as the title-bar close box does.
            ui::outerFrame(&w)->close();
            break;
        case Leave::Sort:
            click(w, "cmdSort");
            break;
        case Leave::Grouping:
            click(w, groupingBox());
            break;
    }
    // Lets a window closed by the leave actually be deleted.
    settle();
}

void JobEditorTest::expectRefusedLeavesKeepTheEditedSplit(const QString& line, const char* job,
                                                          const QString& otherLine) {
    enum class Move { ClickSplit, KeySplit, ClickJob, KeyJob };
    struct Case {
        Move move;
        bool saveRefused;  // Yes, and a check refuses the save; else Cancel
    };
    // All four moves are tried with Cancel at the question; a click on the split and a key in the
    // job list are also tried with a refused Yes.
    const Case cases[] = {
        {Move::ClickSplit, false}, {Move::KeySplit, false},  {Move::ClickJob, false},
        {Move::KeyJob, false},     {Move::ClickSplit, true}, {Move::KeyJob, true},
    };
    const QString remaining =
        QStringLiteral("SELECT FREM FROM %1 WHERE rowid = %2").arg(jobTable()).arg(rowid(job, "a"));
    // The stored FREM is read once and written back after each case, so every case starts from the
    // same value.
    const double stored = value(remaining).toDouble();
    for (const Case& c : cases) {
        // The trace is move * 10 plus 1 for a refused save; for example, KeyJob with a refused
        // save traces 31.
        SCOPED_TRACE(static_cast<int>(c.move) * 10 + (c.saveRefused ? 1 : 0));
        // Held in a QPointer because closing the window can delete it, and closeEditor checks for
        // that.
        QPointer<QWidget> w = &openOn(line, "a");
        const QString requested = textOf(*w, "txtQty");
        setText(*w, "txtRem", "33");
        // A blank quantity makes the Yes answer's save fail its check, with the message scripted
        // next.
        if (c.saveRefused) setText(*w, "txtQty", " ");
        dialogs->expectMessage(kQuestion, c.saveRefused ? ui::Answer::Yes : ui::Answer::Cancel);
        if (c.saveRefused) dialogs->expectMessage("Please enter requested quantity");
        switch (c.move) {
            case Move::ClickSplit:
                clickEntry(*w, "DupList", "c");
                break;
            case Move::KeySplit:
                pressKey(*w, "DupList", Qt::Key_Down);
                break;
            case Move::ClickJob:
                clickEntry(*w, "List", otherLine);
                break;
            case Move::KeyJob:
                pressKey(*w, "List", Qt::Key_Down);
                break;
        }
        // After the refused leave, every scripted dialog has shown, both lists stay on the edited
        // job and split "a", and the edit with its 33 is still open.
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(chosen(*w, "List"), line);
        EXPECT_EQ(highlighted(*w, "List"), QStringList{line});
        EXPECT_EQ(chosen(*w, "DupList"), "a");
        EXPECT_EQ(highlighted(*w, "DupList"), QStringList{"a"});
        EXPECT_TRUE(editing(*w));
        EXPECT_EQ(textOf(*w, "txtRem"), "33");

        // The quantity is restored so that Update's checks pass.
        if (c.saveRefused) setText(*w, "txtQty", requested);
        click(*w, "cmdUpdate");
        EXPECT_FALSE(editing(*w));
        // Update stored the 33 in the split's row, not in the row of the split the move aimed at.
        EXPECT_EQ(value(remaining).toDouble(), 33.0);
        execute(QStringLiteral("UPDATE %1 SET FREM = ? WHERE rowid = %2")
                    .arg(jobTable())
                    .arg(rowid(job, "a")),
                {db::Value::fromDouble(stored)});
        // The window is closed so the next case reopens it fresh.
        closeEditor(w);
    }
}

void JobEditorTest::closeEditor(QPointer<QWidget>& w) {
    // Nothing is done when the window is already gone.
    if (!w) return;
    if (editing(*w)) click(*w, "CmdCancelExit");
    click(*w, "CmdCancelExit");
    settle();
}

}  // namespace support
