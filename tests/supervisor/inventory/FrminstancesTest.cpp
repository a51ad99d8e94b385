/*
 * Exercises the material-instance editor, which lists, adds and deletes BRKDWN lines of one
 * inventory item, opening it through the frmmatinst chooser as a user would. The fixture's open()
 * answers the chooser, queues any load messages and keeps the editor in m_editor. The other
 * helpers read m_editor, so open() must come first in each test. Listed lines are fixed-width
 * texts: material in characters 0 to 49, quantity 50 to 64, length 65 to 199 and order from 200
 * on. rowOf finds a line by its padded material and its order. Tests cover entry checks, order
 * numbering, reloads that announce empty lists, and lines changed or held by other programs.
 */
#include <set>

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "core/MainClasses.h"
#include "platform/db/Recordset.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/inventory/MaterialInstances.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using supervisor::ActionKind;

// The leading and trailing spaces are part of the expected text; messages are matched exactly.
const char* const kNoLines = " There are no entered material instances. ";
const char* const kNoMaterials = "There are no materials avalible.";
// Shared by every quantity that is not a whole number from 1 to 32767 after rounding: "abc",
// "0.5", "0", "-3", "32768" and "1'0".
const char* const kQuantity = "The Quantity must be a valid number greater than 1.";
const char* const kLength = "The Length must be a valid number greater than 1.";
// Expected both when the database refuses a write and when the clicked line was changed by another
// program.
const char* const kUnable = "Unable to update the material instances.  Please try again later.";

// A null material binds SQL NULL, giving a step that names no material; the step defaults to "_".
support::SeedRow bomRow(const char* invId, const char* material, const char* step = "_") {
    return {
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP) VALUES (?, ?, ?)",
        {db::Value(invId), material ? db::Value(material) : db::Value::null(), db::Value(step)}};
}

// All six values, quantity and order included, are bound as text.
support::SeedRow line(const char* invId, const char* material, const char* quantity,
                      const char* length, const char* color, const char* order) {
    return {
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FQTY, FLENGTH, FCOLOR, FORDER) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {db::Value(invId), db::Value(material), db::Value(quantity), db::Value(length),
         db::Value(color), db::Value(order)}};
}

class FrminstancesTest : public support::OfficeTest {
protected:
    // IT1: two lines, two materials (one used twice) and a step without
    // material. IT2: only a step without material. IT5: nothing at all.
    std::vector<support::SeedRow> seed() const override {
        // The INFO row ties job J100 to IT1, which the editor shows in lbljob.
        return {{"INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J100', 'a', 'IT1')", {}},
                bomRow("IT1", "Felt"),
                bomRow("IT1", "Denim"),
                bomRow("IT1", "Felt"),
                bomRow("IT1", nullptr, "Sew"),
                bomRow("IT2", nullptr, "Pack"),
                line("IT1", "Felt", "2", "12.5", "Red", "1"),
                line("IT1", "Denim", "1", "30", "None", "2")};
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }

    // The editor on an item, opened through the chooser as a user opens it;
    // `messages` are what it says as it reads.
    QWidget& open(const QString& invId, const QStringList& messages = {}) {
        // The callback runs while the chooser is modal. It picks the item option, types the id,
        // queues the messages the editor gives as it loads, and accepts, after which the editor
        // opens as a window of its own.
        dialogs->expectModal("frmmatinst", [&](QWidget& w) {
            support::click(w, "OptInv");
            support::setText(w, "CmbInv", invId);
            for (const QString& message : messages) dialogs->expectMessage(message);
            support::click(w, "CmdAccept");
        });
        host->open("frmmatinst", ActionKind::ModalDialog);
        // Lets the editor appear before loaded() is asked for it.
        settle();
        QWidget* editor = host->loaded("frminstances");
        EXPECT_NE(editor, nullptr);
        // Kept so that list(), fill(), entries() and the other helpers reach the editor without
        // taking it as an argument.
        m_editor = editor;
        return *editor;
    }
    QListWidget* list() { return support::find<QListWidget>(*m_editor, "LstMaterial"); }
    QStringList lines() {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) texts << list()->item(i)->text();
        return texts;
    }
    // A real click on a line of the list.
    void clickLine(int row) {
        // Scrolling first puts the item's rectangle inside the viewport, so the mouse click lands
        // on it and goes through the list's own click handling instead of a programmatic
        // selection.
        QListWidget* l = list();
        ASSERT_LT(row, l->count());
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }
    // padText(material, 50) is the whole material column, so "A" matches only a material of
    // exactly "A", and mid(200) is the order column. For example, the seeded Denim line with order
    // "2" gives rowOf("Denim", "2") = 0. Returns -1 when no line matches.
    int rowOf(const QString& material, const QString& order) {
        const QStringList texts = lines();
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].startsWith(padText(material, 50)) && texts[i].mid(200) == order) return i;
        return -1;
    }
    // Sets all four boxes, so an empty argument clears a box left over from the previous case.
    void fill(const QString& material, const QString& quantity, const QString& length,
              const QString& color) {
        support::setText(*m_editor, "CmbMaterial", material);
        support::setText(*m_editor, "txtQuantity", quantity);
        support::setText(*m_editor, "txtLength", length);
        support::setText(*m_editor, "txtColor", color);
    }
    // Same order as Case.stored: material, quantity, length, colour.
    QStringList entries() {
        return {support::textOf(*m_editor, "CmbMaterial"),
                support::textOf(*m_editor, "txtQuantity"), support::textOf(*m_editor, "txtLength"),
                support::textOf(*m_editor, "txtColor")};
    }
    // The values of the line added last to the item.
    QStringList newest(const QString& invId) {
        const db::Params id = {db::Value(invId)};
        // The one placeholder inside this subquery is the only one in each query, so id binds to
        // it; MAX(rowid) picks the item's newest line.
        const QString last = "(SELECT MAX(rowid) FROM BRKDWN WHERE FINVID = ?)";
        QStringList values;
        for (const char* field : {"FMATERIAL", "FQTY", "FLENGTH", "FCOLOR", "FORDER"})
            values << value(QString("SELECT %1 FROM BRKDWN WHERE rowid = %2").arg(field, last), id)
                          .toString();
        return values;
    }
    QStringList orders(const QString& invId) {
        // Reads the item's order numbers in rowid order, so they come out in insertion order.
        db::Recordset rows = database->database.openRecordset(
            "SELECT FORDER FROM BRKDWN WHERE FINVID = ? ORDER BY rowid",
            db::RecordsetType::Snapshot, {db::Value(invId)});
        QStringList texts;
        for (; !rows.eof(); rows.moveNext()) texts << rows.field(0).toString();
        return texts;
    }
    // Returns the first matching rowid; callers use it only where one line has that material.
    qint64 rowidOf(const QString& material) {
        return value("SELECT rowid FROM BRKDWN WHERE FMATERIAL = ?", {db::Value(material)})
            .toLong();
    }

    // Null until open() runs.
    QWidget* m_editor = nullptr;
};

}  // namespace

TEST_F(FrminstancesTest, AWindowOfItsOwnListingTheLinesInFixedColumns) {
    QWidget& w = open("IT1");
    EXPECT_EQ(w.windowTitle(), "Material Instances");
    EXPECT_TRUE(w.isWindow());
    // A top-level window that is still parented to the host widget.
    EXPECT_EQ(w.parentWidget(), host->hostWidget());
    // Equal minimum and maximum sizes keep the window at a fixed size.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // With no close button or system menu, the window is left only through its own buttons.
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(support::textOf(w, "lbljob"), "J100");
    EXPECT_EQ(support::textOf(w, "lblInvNo"), "IT1");
    EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");
    EXPECT_EQ(support::textOf(w, "cmdClose"), "Close");

    // By material; the colour is not shown.
    const QStringList texts = lines();
    ASSERT_EQ(texts.size(), 2);
    // "Denim" padded to 50 (5 + 45), "1" to 15 (1 + 14) and "30" to 135 (2 + 133) puts the order
    // "2" at 50 + 15 + 135 = 200.
    EXPECT_EQ(texts[0], QString("Denim") + QString(45, ' ') + "1" + QString(14, ' ') + "30" +
                            QString(133, ' ') + "2");
    const QString felt = texts[1];
    EXPECT_EQ(felt.mid(0, 50).trimmed(), "Felt");
    EXPECT_EQ(felt.mid(50, 15).trimmed(), "2");
    EXPECT_EQ(felt.mid(65, 135).trimmed(), "12.5");
    EXPECT_EQ(felt.mid(200), "1");
    EXPECT_FALSE(felt.contains("Red"));

    // Fields at their full widths still start at characters 51, 66 and 201.
    const supervisor::InstanceLine full{0,
                                        QString(30, 'M'),
                                        QString(30, 'C'),
                                        "1234567890",
                                        "0987654321",
                                        "12345678901234567890123456789012345678901234567890"};
    // Even at the widest inputs, a 30-character material and 10-digit quantity and length, the
    // columns start at 50, 65 and 200.
    const QString text = supervisor::materialInstanceText(full);
    EXPECT_EQ(text.indexOf("1234567890"), 50);
    EXPECT_EQ(text.indexOf("0987654321"), 65);
    EXPECT_EQ(text.mid(200), full.order);
}

// Felt is named twice in INVID and the Sew step names none, yet the box offers Denim and Felt once
// each and starts empty.
TEST_F(FrminstancesTest, OffersTheItemsNamedMaterialsOnce) {
    QWidget& w = open("IT1");
    auto* box = support::find<QComboBox>(w, "CmbMaterial");
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered, QStringList({"Denim", "Felt"}));
    EXPECT_EQ(box->currentText(), "");
}

TEST_F(FrminstancesTest, EachEntryTestRefusesBeforeAnythingIsWritten) {
    const QString longText(31, 'x');
    struct Case {
        const char* what;
        QString material, quantity, length, color;
        const char* message;
    };
    // The first failing check decides the message: material before quantity, and quantity before
    // length and colour, as "quantity before length" shows. The "too long" limits follow from the
    // accepted full widths at 636: 30 characters are accepted for material and colour, so 31 is
    // refused; 10 characters are accepted for quantity and length, so 11 is refused.
    const Case cases[] = {
        {"no material", "", "1", "1", "", "Please enter Material"},
        {"blank material", "   ", "1", "1", "", "Please enter Material"},
        {"everything empty: the first test", "", "", "", "", "Please enter Material"},
        {"no quantity", "Felt", "", "1", "", "Please enter Quantity"},
        {"blank quantity", "Felt", "  ", "1", "", "Please enter Quantity"},
        {"quantity no number", "Felt", "abc", "1", "", kQuantity},
        {"quantity 0.5 rounds to 0", "Felt", "0.5", "1", "", kQuantity},
        {"quantity 0", "Felt", "0", "1", "", kQuantity},
        {"quantity -3", "Felt", "-3", "1", "", kQuantity},
        {"quantity past 32767", "Felt", "32768", "1", "", kQuantity},
        {"quantity with an apostrophe reads as no number", "Felt", "1'0", "1", "", kQuantity},
        {"no length", "Felt", "1", "", "", "Please enter Length"},
        {"blank length", "Felt", "1", "   ", "", "Please enter Length"},
        {"length no number", "Felt", "1", "abc", "", kLength},
        {"length 0", "Felt", "1", "0", "", kLength},
        {"length below 0", "Felt", "1", "-0.5", "", kLength},
        {"length with an apostrophe", "Felt", "1", "2'", "", kLength},
        {"colour with an apostrophe", "Felt", "1", "1", "Ox'blood",
         "The Color cannot contain a  '  in the name."},
        {"quantity before length", "Felt", "abc", "", "Ox'", kQuantity},
        {"material too long", longText, "1", "1", "", "The Material is too long."},
        {"quantity too long", "Felt", "00000000001", "1", "", "The Quantity is too long."},
        {"length too long", "Felt", "1", "0.000000001", "", "The Length is too long."},
        {"colour too long", "Felt", "1", "1", longText, "The Color is too long."},
    };
    QWidget& w = open("IT1");
    const QStringList listed = lines();
    // All cases share one window; a refusal leaves the typed entries, the list and the two seeded
    // lines as they were, and the next fill overwrites every box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.material, c.quantity, c.length, c.color);
        dialogs->expectMessage(c.message);
        support::click(w, "CmdAccept");
        EXPECT_EQ(count("BRKDWN"), 2);
        EXPECT_EQ(entries(), QStringList({c.material, c.quantity, c.length, c.color}));
        EXPECT_EQ(lines(), listed);
    }
}

TEST_F(FrminstancesTest, AcceptedEntriesAreStoredTrimmedAndListed) {
    struct Case {
        const char* what;
        QString material, quantity, length, color;
        QStringList stored;  // material, quantity, length, colour
    };
    // The stored values are trimmed, and an empty or blank colour is stored as "None". Quantity
    // 0.6 passes because it rounds to 1, but it is stored as typed.
    const Case cases[] = {
        {"the smallest quantity and a quarter inch",
         "Felt",
         " 1 ",
         " 0.25 ",
         "",
         {"Felt", "1", "0.25", "None"}},
        {"0.6 rounds to 1 and is kept as typed",
         "Denim",
         "0.6",
         "12",
         "   ",
         {"Denim", "0.6", "12", "None"}},
        {"the largest quantity", "Felt", "32767", "1", " Blue ", {"Felt", "32767", "1", "Blue"}},
        {"an apostrophe in the material",
         "Men's Felt",
         "2.5",
         "1",
         "Navy",
         {"Men's Felt", "2.5", "1", "Navy"}},
        {"a typed material not offered", "Cork", "3", "4", "Tan", {"Cork", "3", "4", "Tan"}},
        {"full widths",
         QString(30, 'M'),
         "0000032767",
         "9876543210",
         QString(30, 'c'),
         {QString(30, 'M'), "0000032767", "9876543210", QString(30, 'c')}},
        {"letters beyond ASCII", "Écru Wöl", "3", "7.5", "Grün", {"Écru Wöl", "3", "7.5", "Grün"}},
    };
    QWidget& w = open("IT1");
    // Starts at the two seeded lines. Each add expects order count + 1, so the first case is
    // stored with order "3".
    int added = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.material, c.quantity, c.length, c.color);
        support::click(w, "CmdAccept");
        ++added;
        EXPECT_EQ(newest("IT1"), c.stored + QStringList{QString::number(added)});
        // A successful add clears every box.
        EXPECT_EQ(entries(), QStringList({"", "", "", ""}));
        // The list is sorted by material, so the new line is found by material and order rather
        // than by position.
        const int row = rowOf(c.stored[0], QString::number(added));
        ASSERT_GE(row, 0);
        EXPECT_EQ(lines()[row].mid(50, 15).trimmed(), c.stored[1]);
        EXPECT_EQ(lines()[row].mid(65, 135).trimmed(), c.stored[2]);
        EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");
    }
    EXPECT_EQ(list()->count(), added);
}

TEST_F(FrminstancesTest, AClickedLineIsShownForDeletingAndCancelGoesBack) {
    QWidget& w = open("IT1");
    struct Case {
        int row;
        QStringList shown;  // material, quantity, length, colour
    };
    // Another click while deleting shows the newly clicked line.
    const Case cases[] = {{1, {"Felt", "2", "12.5", "Red"}}, {0, {"Denim", "1", "30", ""}}};
    for (const Case& c : cases) {
        clickLine(c.row);
        EXPECT_EQ(entries(), c.shown);
        // While a line is shown, Accept reads Delete and Close reads Cancel.
        EXPECT_EQ(support::textOf(w, "CmdAccept"), "Delete");
        EXPECT_EQ(support::textOf(w, "cmdClose"), "Cancel");
    }
    // The first press cancels and the editor stays open; the second press at 706 closes it.
    support::click(w, "cmdClose");
    EXPECT_EQ(entries(), QStringList({"", "", "", ""}));
    EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");
    EXPECT_EQ(support::textOf(w, "cmdClose"), "Close");
    EXPECT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(count("BRKDWN"), 2);
    EXPECT_TRUE(w.isVisible());

    support::click(w, "cmdClose");
    settle();
    EXPECT_EQ(host->loaded("frminstances"), nullptr);
}

TEST_F(FrminstancesTest, OrderNumbersCountTheLinesAndEqualNumbersAreToldApart) {
    // IT5 has neither lines nor INVID rows, so both messages come at load. After each add the
    // material box is refilled, and kNoMaterials is said again.
    QWidget& w = open("IT5", {kNoLines, kNoMaterials});
    for (const char* material : {"A", "B", "C"}) {
        fill(material, "1", "1", "");
        dialogs->expectMessage(kNoMaterials);
        support::click(w, "CmdAccept");
    }
    EXPECT_EQ(orders("IT5"), QStringList({"1", "2", "3"}));

    // Deleting line 2 leaves 1 and 3; the next line is the count plus 1: 3.
    clickLine(rowOf("B", "2"));
    dialogs->expectMessage(kNoMaterials);
    support::click(w, "CmdAccept");
    fill("D", "1", "1", "");
    dialogs->expectMessage(kNoMaterials);
    support::click(w, "CmdAccept");
    EXPECT_EQ(orders("IT5"), QStringList({"1", "3", "3"}));

    // Each of the two lines numbered 3 is clicked and deleted on its own.
    for (const char* material : {"D", "C"}) {
        SCOPED_TRACE(material);
        clickLine(rowOf(material, "3"));
        EXPECT_EQ(support::textOf(w, "CmbMaterial"), material);
        dialogs->expectMessage(kNoMaterials);
        support::click(w, "CmdAccept");
        EXPECT_EQ(count("BRKDWN WHERE FMATERIAL = ?", {db::Value(material)}), 0);
        EXPECT_EQ(rowOf(material, "3"), -1);
    }
    EXPECT_EQ(count("BRKDWN WHERE FINVID = 'IT5'"), 1);
    EXPECT_EQ(rowOf("A", "1"), 0);

    // The last line deleted: both lists are empty again.
    clickLine(0);
    dialogs->expectMessage(kNoLines).expectMessage(kNoMaterials);
    support::click(w, "CmdAccept");
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(FrminstancesTest, TheEmptyListsAreSaidAtLoadAndAtEveryReload) {
    // IT2 has only a step without material.
    QWidget& w = open("IT2", {kNoLines, kNoMaterials});
    EXPECT_EQ(support::find<QComboBox>(w, "CmbMaterial")->count(), 0);

    fill("Foam", "1", "1", "");
    dialogs->expectMessage(kNoMaterials);
    support::click(w, "CmdAccept");
    // The blank colour is stored as "None", and the first line of the item gets order 1.
    EXPECT_EQ(newest("IT2"), QStringList({"Foam", "1", "1", "None", "1"}));

    clickLine(0);
    // Cancel reloads the lists too, so kNoMaterials is said again.
    dialogs->expectMessage(kNoMaterials);
    support::click(w, "cmdClose");  // Cancel

    clickLine(0);
    dialogs->expectMessage(kNoLines).expectMessage(kNoMaterials);
    support::click(w, "CmdAccept");  // Delete
    EXPECT_EQ(count("BRKDWN WHERE FINVID = 'IT2'"), 0);
}

TEST_F(FrminstancesTest, LinesChangedByOthersAreNeverTouchedAndSaidSo) {
    QWidget& w = open("IT1");

    // Removed by another user after the list was read: a click says so.
    execute("DELETE FROM BRKDWN WHERE FMATERIAL = 'Denim'");
    dialogs->expectMessage(kUnable);
    clickLine(0);
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");

    // Removed while shown for deleting, and its row id given to a new line:
    // the new line stays.
    const qint64 felt = rowidOf("Felt");
    clickLine(0);
    execute("DELETE FROM BRKDWN WHERE rowid = ?",
            {db::Value::fromLong(static_cast<std::int32_t>(felt))});
    execute(
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FQTY, FLENGTH, FCOLOR, FORDER) "
        "VALUES ('IT1', 'Felt', '9', '9', 'None', '1')");
    ASSERT_EQ(rowidOf("Felt"), felt);
    dialogs->expectMessage(kUnable);
    support::click(w, "CmdAccept");
    EXPECT_EQ(count("BRKDWN WHERE FINVID = 'IT1'"), 1);
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0].mid(50, 15).trimmed(), "9");
    EXPECT_EQ(support::textOf(w, "CmdAccept"), "Accept");
    EXPECT_EQ(entries(), QStringList({"", "", "", ""}));
}

// Felt sorts after Denim, so it is row 1. The peer holds that row by its rowid until it is sent
// "cancel".
TEST_F(FrminstancesTest, ALineHeldByAnotherProgramIsNotDeleted) {
    QWidget& w = open("IT1");
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit BRKDWN %1").arg(rowidOf("Felt"))), "ok");
    clickLine(1);
    dialogs->expectMessage(kUnable);
    support::click(w, "CmdAccept");
    EXPECT_EQ(count("BRKDWN WHERE FMATERIAL = 'Felt'"), 1);
    EXPECT_EQ(lines().size(), 2);

    // Let go, it deletes.
    EXPECT_EQ(peer.send("cancel"), "ok");
    clickLine(1);
    support::click(w, "CmdAccept");
    EXPECT_EQ(count("BRKDWN WHERE FMATERIAL = 'Felt'"), 0);
}

TEST_F(FrminstancesTest, AnAddTheFileRefusesWritesNothingAndKeepsTheEntries) {
    QWidget& w = open("IT1");
    // The trigger aborts every insert into BRKDWN, so the add fails inside the database while the
    // entries stay typed for another try.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON BRKDWN BEGIN SELECT RAISE(ABORT, 'no'); END");
    fill("Felt", "4", "8", "Red");
    dialogs->expectMessage(kUnable);
    support::click(w, "CmdAccept");
    EXPECT_EQ(count("BRKDWN"), 2);
    EXPECT_EQ(entries(), QStringList({"Felt", "4", "8", "Red"}));
    EXPECT_EQ(lines().size(), 2);

    execute("DROP TRIGGER refuse");
    // The same entries, accepted once the trigger is dropped, are stored with order 3.
    support::click(w, "CmdAccept");
    EXPECT_EQ(newest("IT1"), QStringList({"Felt", "4", "8", "Red", "3"}));
}

// Two programs adding lines to one item at the same moment: the editor here,
// and a second program that adds as the editor does.
TEST_F(FrminstancesTest, TwoProgramsAddingAtOnceGetDifferentNumbers) {
    // Each program adds this many lines, 80 in all.
    constexpr int kEach = 40;
    execute("DELETE FROM BRKDWN");
    QWidget& w = open("IT1", {kNoLines});
    QProcess peer;
    // The peer program takes the database path, the item and the number of lines to add.
    peer.start(TARNWICK_INSTANCES_PEER, {database->path(), "IT1", QString::number(kEach)});
    // The peer prints "ready" and then waits for "go", so both programs start adding at about the
    // same moment.
    ASSERT_TRUE(peer.waitForReadyRead(10000));
    ASSERT_EQ(peer.readLine().trimmed(), "ready");
    peer.write("go\n");
    peer.waitForBytesWritten();
    for (int i = 0; i < kEach; ++i) {
        fill("Here", "1", "1", "");
        support::click(w, "CmdAccept");
    }
    // The peer has up to 60 seconds to finish its adds and print "done".
    ASSERT_TRUE(peer.waitForFinished(60000));
    EXPECT_EQ(peer.readAll().trimmed(), "done");

    const QStringList numbers = orders("IT1");
    ASSERT_EQ(numbers.size(), 2 * kEach);
    std::set<int> distinct;
    for (const QString& number : numbers) distinct.insert(number.toInt());
    // 80 distinct numbers running from 1 to 80 mean no two adds in the two programs took the same
    // count + 1.
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), 2 * kEach);
}
