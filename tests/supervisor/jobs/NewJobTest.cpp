/*
 * Tests for the new job entry window, driven through the shared office fixture, which seeds the
 * database, opens the window by name and checks scripted message boxes. Each test sets the form's
 * boxes by object name, leaves them or clicks Add or Cancel, then reads the stored rows back
 * through SQL that joins fields into one string. The two document windows Add opens are replaced
 * by bare widgets that record their names, so a test sees whether Add got that far and in which
 * order. Peer processes hold rows or add the same number at once, to show how Add behaves when
 * another program works on the same file.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Expected whenever the typed number, without its surrounding blanks and in any letter case, is
// already a job's; the race test also looks for it, prefixed by "message ", in the peer programs'
// output.
const QString kNumberUsed = "This Job Number is already used by another job";
// Shown when a row the addition must write is held by another program; the whole addition is then
// refused.
const QString kAddFailed = "Unable to add new job to database.  Please try again later.";

// A job document's stand-in: new job entry only asks for it by name.
class Document : public QWidget {
public:
    explicit Document(const QString& name) { setObjectName(name); }
};

// Items IT1 (its lowest FINDEX a step placeholder with an older price; its
// values row FINDEX 2), IT2 (one row, no job yet) and IT4 (empty values);
// an earlier job of IT1 stored as "j100".
class NewJobTest : public support::OfficeTest {
protected:
    // Insertion order gives the FINDEX values that itemValues reads: 1 the Sew placeholder, 2 the
    // Felt values row, 3 the Denim row. IT4's NULL values are what the form shows as 0, 0 and an
    // empty priority; "j100" is in lower case so the number check's letter case can be tested, and
    // J101 is a later job whose 5 and 5 must not be proposed.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FMONEY, FMINPER, FPri) VALUES "
             "('IT1', NULL, 'Sew', 1, 1, 1), ('IT1', 'Felt', '_', 12.5, 45, 3), "
             "('IT1', 'Denim', '_', 12.5, 45, 3), ('IT2', 'Wool', '_', 8, 30, 2), "
             "('IT4', 'Jute', '_', NULL, NULL, NULL)",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FPERSONS, FGROUP) VALUES "
             "('j100', 'a', 'IT1', 'Seat covers', 2, 4), ('J101', 'a', 'IT1', 'Later', 5, 5)",
             {}},
        };
    }
    // The job windows are registered first, then the two documents are given factories that record
    // their names as they are built; handedOver therefore stays empty whenever Add stops before
    // handing over.
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
        for (const char* name : {"frmTotalbill", "JobSpecs"})
            windows.add(name, [this, name](supervisor::OfficeHost&) {
                handedOver << name;
                return new Document(name);
            });
    }

    // The tests reach the window by this same name through host->item and host->open.
    QString windowUnderTest() const override { return "NewJob"; }
    // A form that Add accepts.
    static void fill(QWidget& w, const QString& number = "J500") {
        // A complete, valid form: the date is read month first, so 06/01/2026 is stored as
        // 2026-06-01, and the price, minutes and priority are the values later found written back
        // to IT1's values row.
        const std::pair<const char*, QString> boxes[] = {
            {"txtNumber", number}, {"cmbInvNo", "IT1"},       {"txtDescript", "Bench pads"},
            {"txtMoney", "14.5"},  {"txtMinPer", "20"},       {"txtQty", "40"},
            {"txtPri", "2"},       {"txtDate", "06/01/2026"}, {"txtPersons", "3"},
            {"txtGroup", "1"},
        };
        for (const auto& [name, text] : boxes) support::setText(w, name, text);
    }
    // One INVID row's price, minutes and priority joined by blanks; minutes come back in real
    // form, so 45 reads as "45.0".
    QString itemValues(int findex) {
        return value("SELECT FMONEY || ' ' || FMINPER || ' ' || FPri FROM INVID WHERE FINDEX = ?",
                     {db::Value::fromLong(findex)})
            .toString();
    }
    // One INFO row as fields joined by '|': section 3 is the description ('-' when NULL), 4 the
    // price, 5 the minutes, 10 the requested date. The last three fields are joined with no
    // separator, so "---" means cost, income and close date are all NULL.
    QString job(const char* number) {
        return value(
                   "SELECT FNUMBER || '|' || FDUP || '|' || FINVNO || '|' || "
                   "ifnull(FDESCRIPT, '-') || '|' || FMONEY || '|' || FMINPER || '|' || FQTY || "
                   "'|' || FREM || '|' || FBEGIN || '|' || FPRI || '|' || FDATE || '|' || "
                   "FPERSONS || '|' || FGROUP || '|' || FFINISH || '|' || FCUT || '|' || "
                   "ifnull(FCOST, '-') || ifnull(FINCOME, '-') || ifnull(FCLOSDATE, '-') "
                   "FROM INFO WHERE FNUMBER = ?",
                   {db::Value(number)})
            .toString();
    }
    QStringList handedOver;
};

TEST_F(NewJobTest, OpensEmptyAndProposesFromTheItemAndItsEarliestJob) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "New Job Record");
    QWidget* frame = ui::outerFrame(&w);
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    // The menu command stays disabled while the window is open; it is enabled again after a
    // successful Add or when the window refuses to open.
    EXPECT_FALSE(host->item("NewJob")->isEnabled());
    auto* items = support::find<QComboBox>(w, "cmbInvNo");
    // Three entries although IT1 has three rows: each item id appears once, in order.
    ASSERT_EQ(items->count(), 3);
    EXPECT_EQ(items->itemText(0), "IT1");
    EXPECT_EQ(items->itemText(2), "IT4");
    EXPECT_EQ(support::textOf(w, "cmbInvNo"), "");
    EXPECT_EQ(support::textOf(w, "txtPersons"), "0");
    EXPECT_EQ(support::textOf(w, "txtGroup"), "0");

    struct Step {
        const char* item;
        const char* money;
        const char* minutes;
        const char* priority;
        const char* description;
        const char* persons;
        const char* group;
    };
    // The steps run in order on one form: an item with no job leaves description, persons and
    // group as the previous step left them, so "it4" and IT9 still show j100's values. "it4" in
    // lower case still finds IT4's row, whose NULL values show as 0, 0 and empty.
    const Step steps[] = {
        // An item used by no job proposes its values only.
        {"IT2", "8", "30", "2", "", "0", "0"},
        // The values row, not the placeholder; the earliest job of the item.
        {"IT1", "12.5", "45", "3", "Seat covers", "2", "4"},
        {"it4", "0", "0", "", "Seat covers", "2", "4"},  // an item without values
        {"IT9", "0", "0", "", "Seat covers", "2", "4"},  // nothing to propose
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        // The price is overwritten before each step, so a step that proposes nothing (IT9) can be
        // seen leaving it untouched.
        support::setText(w, "txtMoney", "typed");
        support::setText(w, "cmbInvNo", step.item);
        support::leave(w, "cmbInvNo");
        EXPECT_EQ(support::textOf(w, "txtMoney"),
                  step.item == QString("IT9") ? "typed" : step.money);
        if (step.item != QString("IT9")) {
            EXPECT_EQ(support::textOf(w, "txtMinPer"), step.minutes);
            EXPECT_EQ(support::textOf(w, "txtPri"), step.priority);
        }
        EXPECT_EQ(support::textOf(w, "txtDescript"), step.description);
        EXPECT_EQ(support::textOf(w, "txtPersons"), step.persons);
        EXPECT_EQ(support::textOf(w, "txtGroup"), step.group);
    }
}

TEST_F(NewJobTest, TheBoxesFilterKeysAndCheckTheirTextOnLeaving) {
    QWidget& w = open();
    int before = ui::beepCount();
    // Twelve characters typed, ten kept: the digit 8 and the X each beep once. Letter case is
    // changed only on leaving.
    support::typeText(w, "txtNumber", "ab-12345678X");
    EXPECT_EQ(support::textOf(w, "txtNumber"), "ab-1234567");
    EXPECT_EQ(ui::beepCount() - before, 2);
    support::leave(w, "txtNumber");
    EXPECT_EQ(support::textOf(w, "txtNumber"), "AB-1234567");
    // An item id no longer than the job's field holds, as the job browser's.
    before = ui::beepCount();
    // Eleven characters typed and the last one refused, with one beep.
    support::typeText(w, "cmbInvNo", "IT123456789");
    EXPECT_EQ(support::textOf(w, "cmbInvNo"), "IT12345678");
    EXPECT_EQ(ui::beepCount() - before, 1);
    before = ui::beepCount();
    support::typeText(w, "txtDescript", QString(51, 'd'));
    EXPECT_EQ(support::textOf(w, "txtDescript").size(), 50);
    EXPECT_EQ(ui::beepCount() - before, 1);
    before = ui::beepCount();
    // The letter is refused with a beep; digits pass.
    support::typeText(w, "txtQty", "1x2");
    EXPECT_EQ(support::textOf(w, "txtQty"), "12");
    EXPECT_EQ(ui::beepCount() - before, 1);
    // Price and minutes take any text until Add.
    support::typeText(w, "txtMoney", "abc");
    EXPECT_EQ(support::textOf(w, "txtMoney"), "abc");

    struct Case {
        const char* box;
        const char* text;
        const char* shown;
        const char* message;
    };
    // On leaving, each box checks its text. The quantity drops the thousands separator and keeps
    // the fraction, the priority drops its fraction, and a date is rewritten with two-digit month
    // and day. Out of range or malformed text stays as typed beside its message.
    const Case cases[] = {
        {"txtQty", "1,500.5", "1500.5", ""},
        {"txtPri", "256", "256", "Priority must be between\r0 and 255 !"},
        {"txtPri", "2.5", "2", ""},
        {"txtPersons", "3000000000", "3000000000",
         "The number of people assigned must be between\r-2,147,483,648 and 2,147,483,647 !"},
        {"txtGroup", "x", "x",
         "The pay group number must be between\r-2,147,483,648 and 2,147,483,647 !"},
        {"txtDate", "6/1/2026", "06/01/2026", ""},
        {"txtDate", "6/1/2026 8:00", "6/1/2026 8:00", "Please enter only the date!"},
        {"txtDate", "31/31/2026", "31/31/2026", "Invalid Date!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        support::setText(w, c.box, c.text);
        // Only cases with a message expect a dialog; the others must leave without one.
        if (*c.message) dialogs->expectMessage(c.message);
        support::leave(w, c.box);
        EXPECT_EQ(support::textOf(w, c.box), c.shown);
    }
}

TEST_F(NewJobTest, AddRefusesInItsOrderAndWritesNothing) {
    QWidget& w = open();
    // Every box wrong; each message names the first, which is then put right.
    support::setText(w, "txtNumber", "J'5");
    support::setText(w, "txtDescript", "Kid's");
    for (const char* box : {"txtQty", "txtPri", "txtDate", "txtPersons", "txtGroup"})
        support::setText(w, box, "  ");
    struct Step {
        const char* message;
        const char* box;
        const char* fix;
    };
    const Step steps[] = {
        {"The job number cannot contain a  '  in the name.", "txtNumber", ""},
        {"Please enter job number", "txtNumber", "J5"},
        {"The description cannot contain a  '  in the name.", "txtDescript", ""},
        {"Please enter inventory identification number", "cmbInvNo", "IT1"},
        {"Please enter selling price per item", "txtMoney", "abc"},
        {"Only numeric information can be entered in the selling price per item field.", "txtMoney",
         "$12.50"},
        {"Please enter time required per item", "txtMinPer", "1/2"},
        {"Only numeric information can be entered in the time required per item field.",
         "txtMinPer", "30"},
        {"Please enter quantity requested", "txtQty", "10"},
        {"Please enter priority", "txtPri", "1"},
        {"Please enter date requested", "txtDate", "06/01/2026"},
        {"Please enter number of people assigned", "txtPersons", "1"},
        {"Please enter pay group", "txtGroup", "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        dialogs->expectMessage(step.message);
        support::click(w, "Add");
        EXPECT_TRUE(w.isEnabled());
        // Still only the two seeded jobs after each refusal.
        EXPECT_EQ(count("INFO"), 2);
        support::setText(w, step.box, step.fix);
    }
    EXPECT_TRUE(handedOver.isEmpty());
    // An empty description is allowed.
    support::click(w, "Add");
    // The empty description is stored as NULL, the price "$12.50" as 12.5 and the minutes "30" as
    // 30.0.
    EXPECT_EQ(job("J5").section('|', 3, 5), "-|12.5|30.0");
}

// A box whose text its field cannot hold, whether it was left or not, ends
// Add with the box's own message and the focus in it, as the job browser's
// save does: nothing is written, and no addition failure that would not say
// why follows.
TEST_F(NewJobTest, ABoxThatHoldsNoValueOfItsFieldEndsAddWithItsOwnMessage) {
    const QString kLongRange = " must be between\r-2,147,483,648 and 2,147,483,647 !";
    struct Case {
        const char* box;
        const char* text;
        bool left;  // left first, which says the same
        QString message;
    };
    // 922337203685478 is above the largest currency amount, 922337203685477.5807; the final Add
    // with 922337203685477 shows the largest whole amount is accepted and stored as typed.
    const Case cases[] = {
        {"txtMoney", "922337203685478", false,
         "Selling price per item must be between\r"
         "-$922,337,203,685,477.5808 to $922,337,203,685,477.5807 !"},
        {"txtPri", "256", false, "Priority must be between\r0 and 255 !"},
        {"txtPri", "256", true, "Priority must be between\r0 and 255 !"},
        {"txtDate", "02/30/2024", false, "Invalid Date!"},
        {"txtDate", "02/30/2024", true, "Invalid Date!"},
        {"txtPersons", "99999999999", false, "The number of people assigned" + kLongRange},
        {"txtGroup", "99999999999", true, "The pay group number" + kLongRange},
    };
    QWidget& w = open();
    // Read before any Add, so each refusal can be seen leaving IT1's values row unwritten.
    const QString items = itemValues(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.left ? ", left" : ""));
        fill(w);
        expectRefusedAt(w, "Add", c.box, c.text, c.left, c.message);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(support::textOf(w, c.box), c.text);
        EXPECT_EQ(count("INFO"), 2);
        EXPECT_EQ(itemValues(2), items);
    }
    EXPECT_TRUE(handedOver.isEmpty());
    fill(w);
    support::setText(w, "txtMoney", "922337203685477");
    support::click(w, "Add");
    settle();
    EXPECT_EQ(job("J500").section('|', 4, 4), "922337203685477");
}

TEST_F(NewJobTest, AnExistingNumberIsRefusedWhateverItsLetterCase) {
    QWidget& w = open();
    // Typed in upper case, the number still matches "j100", and the typed text is selected for
    // correction.
    fill(w, "J100");  // stored as "j100"
    const QString items = itemValues(2);
    dialogs->expectMessage(kNumberUsed);
    support::click(w, "Add");
    EXPECT_TRUE(w.isEnabled());
    auto* number = support::find<QLineEdit>(w, "txtNumber");
    EXPECT_EQ(number->selectedText(), "J100");
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J100'"), 1);
    EXPECT_EQ(itemValues(2), items);
    EXPECT_TRUE(handedOver.isEmpty());
}

// Blanks around a typed number are no part of it: it is stored without
// them, and with them it is the number of an existing job all the same.
TEST_F(NewJobTest, TheNumberIsTakenWithoutTheBlanksAroundIt) {
    QPointer<QWidget> w = &open();
    // Leaving the box trims the outer blanks and uppercases it; the inner blank stays.
    support::setText(*w, "txtNumber", " ab 1 ");
    support::leave(*w, "txtNumber");
    EXPECT_EQ(support::textOf(*w, "txtNumber"), "AB 1");
    // A leading blank, a tab and lower case still match the seeded numbers.
    for (const char* typed : {" J100", "\tj101 "}) {
        SCOPED_TRACE(typed);
        fill(*w, typed);
        dialogs->expectMessage(kNumberUsed);
        support::click(*w, "Add");
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(count("INFO"), 2);
    }
    fill(*w, " j500 ");
    support::click(*w, "Add");
    settle();
    // The QPointer is null once the window is deleted after a successful Add.
    EXPECT_FALSE(w);
    // GLOB compares case-sensitively, so this shows the number was stored trimmed and in upper
    // case.
    EXPECT_EQ(count("INFO WHERE FNUMBER GLOB 'J500'"), 1);
}

TEST_F(NewJobTest, AddWritesTheSplitAndTheItemValuesRowThenHandsOverToTheDocuments) {
    // FBEGIN takes this day with the time of day dropped, reading 2026-05-04 00:00:00.
    clock->setWallTime(QDateTime(QDate(2026, 5, 4), QTime(14, 30, 0)));
    QPointer<QWidget> w = &open();
    fill(*w, "j500");  // typed in lower case, Add pressed without leaving the box
    support::setText(*w, "txtDescript", "");
    support::click(*w, "Add");
    settle();
    // A new job is split "a"; quantity 40 also fills the remaining count (40.0); the closed flag
    // and the cut flag start at 0; cost, income and close date stay NULL ("---").
    EXPECT_EQ(job("J500"),
              "J500|a|IT1|-|14.5|20.0|40.0|40.0|2026-05-04 00:00:00|2|2026-06-01 00:00:00|3|1|0|0|"
              "---");
    EXPECT_EQ(itemValues(2), "14.5 20.0 2");
    // Only the values row (FINDEX 2) takes the typed values; the placeholder and the Denim row are
    // unchanged.
    EXPECT_EQ(itemValues(1), "1 1.0 1");
    EXPECT_EQ(itemValues(3), "12.5 45.0 3");
    // The total bill of materials, then the specification on top of it.
    EXPECT_EQ(handedOver, QStringList({"frmTotalbill", "JobSpecs"}));
    EXPECT_TRUE(host->loaded("frmTotalbill")->isVisible());
    EXPECT_TRUE(host->loaded("JobSpecs")->isVisible());
    EXPECT_FALSE(w);  // closed without the closing question
    EXPECT_TRUE(host->item("NewJob")->isEnabled());
}

TEST_F(NewJobTest, ADecimalCommaPriceIsTheSameAmountInTheJobAndTheItem) {
    // Under a German locale the price is typed with a decimal comma and the date day first with
    // points; both are stored in the same form as elsewhere.
    support::LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    QWidget& w = open();
    fill(w);
    support::setText(w, "txtMoney", "14,75");
    support::setText(w, "txtDate", "01.06.2026");
    support::click(w, "Add");
    EXPECT_EQ(job("J500").section('|', 4, 4), "14.75");
    EXPECT_EQ(job("J500").section('|', 10, 10), "2026-06-01 00:00:00");
    EXPECT_EQ(itemValues(2), "14.75 20.0 2");
}

TEST_F(NewJobTest, AnItemWithoutRowsAddsTheJobAndAHeldItemRowFailsTheWholeAddition) {
    QWidget& w = open();
    fill(w, "J600");
    // IT9 has no INVID rows: the job is added and no item row is created for it.
    support::setText(w, "cmbInvNo", "IT9");
    support::click(w, "Add");
    settle();
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J600' AND FINVNO = 'IT9'"), 1);
    EXPECT_EQ(count("INVID WHERE FINVID = 'IT9'"), 0);

    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds IT1's values row (FINDEX 2), which Add must rewrite.
    ASSERT_EQ(peer.send("edit INVID 2"), "ok");  // another program edits IT1's values
    QWidget& again = open();
    fill(again, "J601");
    dialogs->expectMessage(kAddFailed);
    support::click(again, "Add");
    EXPECT_TRUE(again.isEnabled());
    // No job row either: the job and the item row are written together or not at all.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J601'"), 0);
    EXPECT_EQ(itemValues(2), "12.5 45.0 3");
    // Released: the same Add goes through.
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::click(again, "Add");
    // The window stayed open with its form, so the same Add is retried once the row is released.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J601'"), 1);
}

TEST_F(NewJobTest, ClosingAsksUnlessCancelled) {
    QPointer<QWidget> w = &open();
    dialogs->expectMessage("Cancel job addition?", ui::Answer::No);
    ui::outerFrame(w)->close();
    settle();
    ASSERT_TRUE(w);
    // The closing question defaults to No, so a stray Enter keeps the form.
    EXPECT_EQ(dialogs->shown().back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);
    dialogs->expectMessage("Cancel job addition?", ui::Answer::Yes);
    ui::outerFrame(w)->close();
    settle();
    EXPECT_FALSE(w);

    w = &open();
    // Cancel closes with no question, and nothing is written.
    support::click(*w, "Cancel");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("INFO"), 2);
}

TEST_F(NewJobTest, WithoutInventoryItemsItSaysSoAndCloses) {
    execute("DELETE FROM INVID");
    dialogs->expectMessage(
        "There are no inventory items.\rOne most be created before a new job can be entered.");
    // The window is never created; the message is shown instead and the menu command stays
    // enabled.
    EXPECT_EQ(host->open("NewJob"), nullptr);
    settle();
    EXPECT_TRUE(host->item("NewJob")->isEnabled());
}

TEST_F(NewJobTest, TwoProgramsAddingOneNumberAddItOnce) {
    // Another program holds its addition open between its test and its write;
    // this one's Add waits for it, then finds the number used.
    QProcess peer;
    // The peer program's arguments are the database, the action, the number, the item and the
    // price; it reports "ready", waits for "go", and reports "inside" while its addition is open.
    ASSERT_TRUE(support::startOffscreen(peer, TARNWICK_JOB_PEER,
                                        {database->path(), "add", "J700", "IT2", "700"}));
    ASSERT_TRUE(support::readUntil(peer, "ready").contains("ready"));
    QWidget& w = open();
    fill(w, "J700");
    peer.write("go\n");
    ASSERT_TRUE(support::readUntil(peer, "inside").contains("inside"));
    dialogs->expectMessage(kNumberUsed);
    support::click(w, "Add");
    ASSERT_TRUE(peer.waitForFinished(60'000));
    EXPECT_TRUE(peer.readAllStandardOutput().contains("added"));
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J700'"), 1);
    // The stored job is the peer's (IT2), not this form's IT1.
    EXPECT_EQ(value("SELECT FINVNO FROM INFO WHERE FNUMBER = 'J700'").toString(), "IT2");

    // Two other programs at the same moment: one adds, the other is told.
    QProcess first, second;
    // Both peers are ready before either is told to go, so their additions overlap.
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(support::startOffscreen(*p, TARNWICK_JOB_PEER,
                                            {database->path(), "add", "J800", "IT1", "0"}));
        ASSERT_TRUE(support::readUntil(*p, "ready").contains("ready"));
    }
    first.write("go\n");
    second.write("go\n");
    QByteArray said;
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(60'000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        said += p->readAllStandardOutput();
    }
    // Exactly one peer adds the job and the other gets the number-used message.
    EXPECT_EQ(said.count("added"), 1) << said.toStdString();
    EXPECT_EQ(said.count("message " + kNumberUsed.toUtf8()), 1) << said.toStdString();
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J800'"), 1);
}

}  // namespace
