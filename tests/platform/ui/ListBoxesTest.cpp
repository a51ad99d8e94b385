/*
 * Checks ui::fillList on plain and typed combo boxes. The list ends up holding exactly the given
 * texts, with earlier entries gone, and either the first entry or none is chosen. The return value
 * says whether anything was listed.
 */
#include <QComboBox>
#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"

namespace {

QStringList entries(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
    return texts;
}

}  // namespace

TEST(ListBoxesTest, AFilledListHoldsTheTextsAloneWithTheFirstOrNoneChosen) {
    struct Case {
        const char* name;
        bool typed;  // a box that also takes typed text
        QStringList before;
        QStringList texts;
        ui::Chosen chosen;
        int current;
        QString shown;
    };
    const Case cases[] = {
        {"first chosen", false, {}, {"J2", "J10", ""}, ui::Chosen::First, 0, "J2"},
        {"an empty first entry chosen", true, {}, {"", "Adams"}, ui::Chosen::First, 0, ""},
        {"none chosen", true, {}, {"INV-B", "INV-A"}, ui::Chosen::None, -1, ""},
        {"what it listed is gone", true, {"OLD1", "OLD2"}, {"NEW"}, ui::Chosen::None, -1, ""},
        {"nothing to list", false, {"OLD"}, {}, ui::Chosen::First, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        QComboBox* box =
            c.typed ? ui::typedCombo(&dialog, "cmbJob") : ui::named<QComboBox>(&dialog, "cmbJob");
        box->addItems(c.before);
        // The typed text shows that filling clears it: with nothing chosen, currentText ends up
        // empty.
        if (c.typed) box->setEditText("typed");
        // With an empty list and First asked for, there is no entry to choose, so the index is -1.
        EXPECT_EQ(ui::fillList(box, c.texts, c.chosen), !c.texts.isEmpty());
        EXPECT_EQ(entries(*box), c.texts);
        EXPECT_EQ(box->currentIndex(), c.current);
        EXPECT_EQ(box->currentText(), c.shown);
    }
}
