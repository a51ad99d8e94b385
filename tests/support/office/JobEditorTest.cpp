#include "tests/support/office/JobEditorTest.h"

#include <string>

#include <QCheckBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"

namespace support {

const QString JobEditorTest::kLocked = QStringLiteral(
    "A Record for this job number is being edited by another user.\rPlease try again later.");
const QString JobEditorTest::kSaveFailed =
    QStringLiteral("Unable to update record.  Please try again later.");
const QString JobEditorTest::kQuestion =
    QStringLiteral("The current record has been modified.\rSave Changes?");

void JobEditorTest::TearDown() {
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
    QWidget& w = open();
    choose(w, "List", line);
    choose(w, "DupList", split);
    return w;
}

void JobEditorTest::expectTyped(QWidget& w, const std::vector<TypedCase>& cases) {
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.box);
        const int before = ui::beepCount();
        typeOver(w, c.box, c.typed);
        EXPECT_EQ(textOf(w, c.box), c.shown);
        EXPECT_EQ(ui::beepCount() - before, c.beeps);
        EXPECT_EQ(editing(w), c.edit);
        if (editing(w)) click(w, "CmdCancelExit");
    }
}

void JobEditorTest::expectLeft(QWidget& w, const std::vector<LeftCase>& cases) {
    for (const LeftCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        setText(w, c.box, c.text);
        if (*c.message) dialogs->expectMessage(c.message);
        support::leave(w, c.box);
        if (c.shown) {
            EXPECT_EQ(textOf(w, c.box), c.shown);
        }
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
            ui::outerFrame(&w)->close();
            break;
        case Leave::Sort:
            click(w, "cmdSort");
            break;
        case Leave::Grouping:
            click(w, groupingBox());
            break;
    }
    settle();
}

void JobEditorTest::closeEditor(QPointer<QWidget>& w) {
    if (!w) return;
    if (editing(*w)) click(*w, "CmdCancelExit");
    click(*w, "CmdCancelExit");
    settle();
}

}  // namespace support
