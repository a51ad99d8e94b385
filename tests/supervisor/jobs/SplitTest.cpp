/*
 * Tests the job split window. It opens on one split of a job and holds that row's edit lock. It
 * shows the job-wide values read-only and the chosen split's values in editable boxes. On Command1
 * it updates the chosen row and adds a row under the next free split code, both in one
 * transaction. Each test drives the window through the host and the scripted dialogs, then checks
 * the INFO table by SQL and the lock through a peer process. Failures are forced by a write probe
 * that throws at named points, and TearDown removes the probe so no later test meets it.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/jobs/Split.h"
#include "supervisor/jobs/SplitCodes.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Shown whenever the chosen row is already being edited; the carriage return is part of the text
// compared.
const QString kLocked = "Record is being edited by another user.\rPlease try again later.";
// Shown when writing the split throws, after both rows have been rolled back.
const QString kFailed = "Unable to Split Job.  Please try again later";

// J1 with splits a and b (a started, with a price and minutes); J2 with a
// split stored as "A"; J3 whose split has no code; J4 without price or
// minutes.
class SplitTest : public support::OfficeTest {
protected:
    // All five rows come from one INSERT. Only J1's split a has a begin date, a cut flag of -1 and
    // a cost and income, so a new split that copied those fields would show it. J3's NULL code is
    // what makes it unfindable.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FGROUP, "
             "FQTY, FREM, FPERSONS, FDATE, FBEGIN, FFINISH, FCUT, FCOST, FINCOME) VALUES "
             "('J1', 'a', 'IT1', 'Seat covers', 12.3456, 0.1, 3, 4, 100, 40, 2, "
             "'2026-03-02 00:00:00', '2026-01-12 00:00:00', 0, -1, 5, 6), "
             "('J1', 'b', 'IT1', 'Seat covers', 12.3456, 0.1, 3, 4, 50, 10, 1, "
             "'2026-03-02 00:00:00', NULL, 0, 0, NULL, NULL), "
             "('J2', 'A', 'IT2', 'Mats', 2, 10, 1, 1, 5, 5, 1, '2026-04-02 00:00:00', NULL, 0, 0, "
             "NULL, NULL), "
             "('J3', NULL, 'IT2', 'Mats', 2, 10, 1, 1, 5, 5, 1, '2026-04-02 00:00:00', NULL, 0, "
             "0, NULL, NULL), "
             "('J4', 'a', NULL, NULL, NULL, NULL, NULL, NULL, 8, 8, 1, '2026-04-02 00:00:00', "
             "NULL, 0, 0, NULL, NULL)",
             {}},
        };
    }
    // Without this registration host->open has no "Split" entry to create.
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    void TearDown() override {
        // Cleared before the base teardown, so the fixture's own closing writes never meet a
        // throwing probe.
        setWriteProbe(nullptr);
        OfficeTest::TearDown();
    }

    // The split window as the menu opens it after the chooser: the job
    // number padded to ten characters.
    QWidget* open(const QString& job, const QString& split) {
        // The record key is padded the way the menu passes it: "J1" becomes "J1" plus eight
        // blanks. Those blanks come back in the stored-as message.
        return host->open("Split", supervisor::ActionKind::ChildWindow,
                          {{"record", job.leftJustified(10)}, {"recordDup", split}});
    }
    // Only the new split's quantities start empty. Its date and persons are prefilled from the
    // chosen split, so after this every box holds text and a press can write.
    static void fillNew(QWidget& w) {
        support::setText(w, "txtNQty", "20");
        support::setText(w, "txtNRem", "15");
    }
    // Each column goes through quote(), so a whole row compares as one string: text in single
    // quotes, NULL as NULL, and reals with a decimal point, such as 30.0 for a stored 30.
    QString row(const char* job, const char* split) {
        return value(
                   "SELECT quote(FNUMBER) || quote(FINVNO) || quote(FDESCRIPT) || quote(FMONEY) "
                   "|| quote(FMINPER) || quote(FQTY) || quote(FREM) || quote(FPRI) || "
                   "quote(FDATE) || quote(FPERSONS) || quote(FGROUP) || quote(FBEGIN) || "
                   "quote(FFINISH) || quote(FCUT) || quote(FCOST) || quote(FINCOME) || "
                   "quote(FCLOSDATE) FROM INFO WHERE FNUMBER = ? AND FDUP = ?",
                   {db::Value(job), db::Value(split)})
            .toString();
    }
    // A row-by-row fingerprint of every split. An equal snapshot before and after a press proves
    // that nothing was added or changed.
    QString snapshot() {
        return value(
                   "SELECT group_concat(quote(FNUMBER) || quote(FDUP) || quote(FQTY) || "
                   "quote(FREM) || quote(FDATE) || quote(FPERSONS), '|') FROM INFO")
            .toString();
    }
    qint64 rowid(const char* job, const char* split) {
        return value("SELECT rowid FROM INFO WHERE FNUMBER = ? AND FDUP = ?",
                     {db::Value(job), db::Value(split)})
            .toLong();
    }
    // Returns true when the peer can start editing the row, so false means this program still
    // holds the lock.
    bool peerCanEdit(support::PeerProcess& peer, const char* job, const char* split) {
        return OfficeTest::peerCanEdit(peer, "INFO", rowid(job, split));
    }
};

TEST_F(SplitTest, TheNextFreeCode) {
    // Builds the codes prefix+from through prefix+to, one character at a time.
    auto letters = [](QChar from, QChar to, const QString& prefix = {}) {
        QStringList codes;
        for (QChar c = from; c <= to; c = QChar(c.unicode() + 1)) codes << prefix + c;
        return codes;
    };
    // allTwo holds the 26 one-letter codes followed by the 676 two-letter codes.
    QStringList allTwo = letters('a', 'z');
    for (QChar first = 'a'; first <= 'z'; first = QChar(first.unicode() + 1))
        allTwo += letters('a', 'z', first);
    QStringList allThree = allTwo;
    // Every two-letter code gets its 26 three-letter followers: 26 + 676 + 17576 = 18278.
    for (const QString& two : allTwo)
        if (two.size() == 2) allThree += letters('a', 'z', two);
    ASSERT_EQ(allThree.size(), 18278);

    struct Case {
        const char* what;
        QStringList taken;
        std::optional<QString> code;
    };
    // Codes taken in upper case still count as taken, and blank or NULL codes count as none. "a "
    // counts as "a", so b comes next. A gap is filled before any later code, each length is used
    // up before the next one starts, and nothing is left once all 18278 codes are taken.
    const Case cases[] = {
        {"no split", {}, "a"},
        {"after a and b", {"a", "b"}, "c"},
        {"a gap", {"a", "c"}, "b"},
        {"taken in upper case", {"A", "B"}, "c"},
        {"blanks and Null as empty", {"", "a "}, "b"},
        {"one letter to two", letters('a', 'z'), "aa"},
        {"a two-letter gap", letters('a', 'z') + QStringList{"aa", "ab", "ad"}, "ac"},
        {"two letters to three", allTwo, "aaa"},
        {"a three-letter code in upper case", allTwo + QStringList{"AAA"}, "aab"},
        {"all taken", allThree, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(supervisor::nextSplitCode(c.taken), c.code) << c.what;
}

// Opens on split b of J1, so the new split must skip both a and b and become c.
TEST_F(SplitTest, OpensOnTheChosenSplitAndWritesBothRows) {
    QWidget* w = open("J1", "b");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Split Job - J1");
    // The menu item stays disabled for as long as the window is loaded, which stops a second one
    // being opened from the menu.
    EXPECT_FALSE(host->item("Split")->isEnabled());
    QWidget* frame = ui::outerFrame(w);
    // An equal minimum and maximum means the frame cannot be resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    // Stored dates show as MM/DD/YYYY. The new split's date and persons are copied from split b,
    // and only its quantities start blank.
    const std::pair<const char*, const char*> shown[] = {
        {"lbloInv_no", "IT1"},
        {"lblODesc", "Seat covers"},
        {"lblOMoney", "12.3456"},
        {"lblOMinPer", "0.1"},
        {"lblOPri", "3"},
        {"lblOGroup", "4"},
        {"txtOQty", "50"},
        {"txtORem", "10"},
        {"txtODate", "03/02/2026"},
        {"txtOPersons", "1"},
        {"txtNQty", ""},
        {"txtNRem", ""},
        {"txtNDate", "03/02/2026"},
        {"txtNPersons", "1"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(support::textOf(*w, name), text) << name;
    EXPECT_EQ(support::find<QGroupBox>(*w, "frmOriginal")->title(), "Original Split (b)");

    support::setText(*w, "txtOQty", "30");
    support::setText(*w, "txtORem", "6");
    support::setText(*w, "txtODate", "03/20/2026");
    support::setText(*w, "txtOPersons", "2");
    fillNew(*w);
    support::setText(*w, "txtNDate", "04/01/2026");
    support::setText(*w, "txtNPersons", "3");
    // Taken before the press to prove that the other split of the job is left alone.
    const QString untouched = row("J1", "a");
    // The job number keeps its blanks in the message.
    dialogs->expectMessage("The new split has been stored as: J1          c");
    support::click(*w, "Command1");
    settle();
    // A successful write closes the window, which re-enables the menu item.
    EXPECT_EQ(host->loaded("Split"), nullptr);
    EXPECT_TRUE(host->item("Split")->isEnabled());

    // The new split: the job-wide values exactly as stored, no begin date,
    // neither closed nor cut, no cost or income.
    EXPECT_EQ(row("J1", "c"),
              "'J1''IT1''Seat covers'12.34560.120.015.03'2026-04-01 00:00:00'34NULL00NULLNULL"
              "NULL");
    // Split b keeps the job-wide values and takes its edited quantity 30.0, remaining 6.0, date
    // 2026-03-20 and persons 2.
    EXPECT_EQ(row("J1", "b"),
              "'J1''IT1''Seat covers'12.34560.130.06.03'2026-03-20 00:00:00'24NULL00NULLNULL"
              "NULL");
    EXPECT_EQ(row("J1", "a"), untouched);
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J1'"), 3);
}

TEST_F(SplitTest, EmptyPriceAndMinutesShowAndCopyAsZero) {
    // J4 has no price, minutes, item number, description or priority.
    QWidget* w = open("J4", "a");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(support::textOf(*w, "lblOMoney"), "0");
    EXPECT_EQ(support::textOf(*w, "lblOMinPer"), "0");
    EXPECT_EQ(support::textOf(*w, "lbloInv_no"), "");
    fillNew(*w);
    dialogs->expectMessage("The new split has been stored as: J4          b");
    support::click(*w, "Command1");
    // The zeros shown are written back as an integer 0 price and a real 0.0 for minutes, while the
    // item number and priority stay NULL.
    EXPECT_EQ(value("SELECT quote(FMONEY) || quote(FMINPER) || quote(FINVNO) || quote(FPRI) FROM "
                    "INFO WHERE FNUMBER = 'J4' AND FDUP = 'b'")
                  .toString(),
              "00.0NULLNULL");
}

TEST_F(SplitTest, ACodeTakenInUpperCountsAndASplitWithoutCodeIsNotFound) {
    // The stored code "A" is matched by "a", and the next code is b because "A" counts as a taken
    // a.
    QWidget* w = open("J2", "a");  // found as "A"
    ASSERT_NE(w, nullptr);
    fillNew(*w);
    dialogs->expectMessage("The new split has been stored as: J2          b");
    support::click(*w, "Command1");
    settle();

    dialogs->expectMessage("Program Error: Record not found");
    // J3's split has an empty code, so the lookup finds no row. The window reports this and closes
    // itself without asking to cancel.
    EXPECT_EQ(open("J3", ""), nullptr);  // closed at its activation, without a question
    settle();
    EXPECT_TRUE(host->item("Split")->isEnabled());
    // Nothing is written for a split that was never found.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J3'"), 1);
}

TEST_F(SplitTest, EmptyBoxesAreNamedInOrderAndNothingIsWritten) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    const QString before = snapshot();
    // Listed in the order the press checks them: the original split's four boxes, then the new
    // split's four. Both groups use the same four messages.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtOQty", "quantity requested"}, {"txtORem", "quantity remaining"},
        {"txtODate", "requested date"},    {"txtOPersons", "number of people assigned"},
        {"txtNQty", "quantity requested"}, {"txtNRem", "quantity remaining"},
        {"txtNDate", "requested date"},    {"txtNPersons", "number of people assigned"},
    };
    // Each round blanks one box with two spaces, since blanks count as empty, expects its message
    // and then restores its text. This way each press meets exactly one empty box.
    for (const auto& [name, what] : boxes) {
        SCOPED_TRACE(name);
        fillNew(*w);
        const QString kept = support::textOf(*w, name);
        support::setText(*w, name, "  ");
        dialogs->expectMessage(QString("Please enter ") + what);
        support::click(*w, "Command1");
        // A refused press leaves the window open and usable.
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(snapshot(), before);
        support::setText(*w, name, kept);
    }
    // The lock stays all along.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // Split a is still locked after eight refused presses, and the job's other split was never
    // held.
    EXPECT_FALSE(peerCanEdit(peer, "J1", "a"));
    EXPECT_TRUE(peerCanEdit(peer, "J1", "b"));
}

TEST_F(SplitTest, ASplitOpenElsewhereIsRefusedAtLoad) {
    // In the same program: the second window has its own workspace.
    QWidget* first = open("J1", "a");
    ASSERT_NE(first, nullptr);
    {
        // Built and loaded directly rather than through the host, with the same padded key as the
        // menu gives.
        supervisor::Split second;
        second.record = "J1        ";
        second.recordDup = "a";
        second.load();
        second.show();
        QPointer<QWidget> alive(&second);
        dialogs->expectMessage(kLocked);
        ui::activateShown(second);  // says why and closes without a question
        EXPECT_FALSE(second.isVisible());
    }
    // Answering Yes closes the first window and frees row a for the peer below.
    dialogs->expectMessage("Cancel Job Split?", ui::Answer::Yes);
    first->close();
    settle();

    // In another program.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds row a, so opening it here is refused with the locked message.
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowid("J1", "a"))), "ok");
    dialogs->expectMessage(kLocked);
    EXPECT_EQ(open("J1", "a"), nullptr);
    settle();
    EXPECT_TRUE(host->item("Split")->isEnabled());
    // The lock is taken per row: with the peer holding a, split b still opens. The peer then
    // cannot edit b because this window now holds it.
    ASSERT_EQ(peer.send("cancel"), "ok");
    // Another split of the job is not held.
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowid("J1", "a"))), "ok");
    EXPECT_NE(open("J1", "b"), nullptr);
    EXPECT_TRUE(peerCanEdit(peer, "J1", "b") == false);
}

TEST_F(SplitTest, AFailedSplitRollsBackBothRowsAndTheNextPressWorks) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    fillNew(*w);
    support::setText(*w, "txtORem", "1");
    const QString before = snapshot();
    // The probe throws once after the new row is added and once after the chosen row is changed.
    // Either way both writes roll back, the typed text stays, and row a is locked again at once.
    for (const char* point : {"split.added", "split.changed"}) {
        SCOPED_TRACE(point);
        setWriteProbe([point](const char* at) {
            if (QString(at) == point) throw db::DbError(db::kErrGeneral, "disk trouble");
        });
        dialogs->expectMessage(kFailed);
        support::click(*w, "Command1");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(support::textOf(*w, "txtORem"), "1");
        // Held again at once.
        support::PeerProcess peer(database->path());
        ASSERT_TRUE(peer.started());
        EXPECT_FALSE(peerCanEdit(peer, "J1", "a"));
    }
    setWriteProbe(nullptr);
    // A press after the failures still gets c, so the rolled-back attempts left no row behind.
    dialogs->expectMessage("The new split has been stored as: J1          c");
    support::click(*w, "Command1");
    EXPECT_EQ(value("SELECT FREM FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'a'").toDouble(), 1.0);
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J1'"), 3);
}

TEST_F(SplitTest, ASplitTakenAfterAFailureClosesTheWindow) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    fillNew(*w);
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(database->path());
    db::Recordset taken;
    // The probe fails the write and then, at the point where the window takes its lock back, opens
    // an edit on row a from another workspace.
    setWriteProbe([&](const char* point) {
        // After the chosen row's update, whose lock ends with the rollback.
        if (QString(point) == "split.changed") throw db::DbError(db::kErrGeneral, "disk trouble");
        if (QString(point) == "split.reedit") {
            taken = otherDb.openRecordset("SELECT * FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'a'");
            taken.edit();
        }
    });
    // The window first reports the failed write, then finds the row taken and closes.
    dialogs->expectMessage(kFailed).expectMessage(kLocked);
    support::click(*w, "Command1");
    settle();
    EXPECT_EQ(host->loaded("Split"), nullptr);
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J1'"), 2);
    // The edit held by the other workspace is released and its objects closed so the fixture can
    // tear down the file.
    taken.cancelUpdate();
    taken.close();
    otherDb.close();
    other.close();
}

TEST_F(SplitTest, TwoProgramsSplittingOneJobTakeTwoCodes) {
    // The peer program splits J1's split a with its probe at "split.code". It prints "ready" at
    // start and waits for "go", then prints "inside" on reaching the probe.
    QProcess peer;
    ASSERT_TRUE(support::startOffscreen(
        peer, TARNWICK_JOB_PEER,
        {database->path(), "split", "J1        ", "a", "split.code", "800"}));
    ASSERT_TRUE(support::readUntil(peer, "ready").contains("ready"));
    QWidget* w = open("J1", "b");
    ASSERT_NE(w, nullptr);
    fillNew(*w);
    peer.write("go\n");
    ASSERT_TRUE(support::readUntil(peer, "inside").contains("inside"));
    // The peer has chosen its code and holds the file: this press waits.
    dialogs->expectMessage("The new split has been stored as: J1          d");
    // This press starts while the peer holds the file and completes after it, so it sees c taken
    // and stores d.
    support::click(*w, "Command1");
    const QByteArray said = support::readUntil(peer, "stored as");
    EXPECT_TRUE(said.contains("stored as: J1          c")) << said.toStdString();
    peer.waitForFinished();
    // One row per code and no duplicates: the original a and b plus c and d.
    EXPECT_EQ(value("SELECT group_concat(FDUP, '') FROM (SELECT FDUP FROM INFO WHERE "
                    "FNUMBER = 'J1' ORDER BY FDUP)")
                  .toString(),
              "abcd");
}

TEST_F(SplitTest, ASplitKilledInsideItsTransactionLeavesNothing) {
    const QString before = snapshot();
    // A peer is killed while inside its write at each probe point. Neither death may leave a row
    // or a change.
    for (const char* point : {"split.added", "split.changed"}) {
        SCOPED_TRACE(point);
        QProcess peer;
        ASSERT_TRUE(support::startOffscreen(
            peer, TARNWICK_JOB_PEER, {database->path(), "split", "J1        ", "a", point, "-1"}));
        ASSERT_TRUE(support::readUntil(peer, "ready").contains("ready"));
        peer.write("go\n");
        ASSERT_TRUE(support::readUntil(peer, "inside").contains("inside"));
        peer.kill();
        peer.waitForFinished();
        EXPECT_EQ(snapshot(), before);
    }
    support::PeerProcess lock(database->path());
    ASSERT_TRUE(lock.started());
    // No lock is left on row a by the killed processes.
    EXPECT_TRUE(peerCanEdit(lock, "J1", "a"));
}

TEST_F(SplitTest, ClosingAsksUnlessCancelled) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    // Closing through the outer frame asks first. No keeps the window loaded, and No is also the
    // default button.
    dialogs->expectMessage("Cancel Job Split?", ui::Answer::No);
    EXPECT_FALSE(ui::outerFrame(w)->close());
    ASSERT_NE(host->loaded("Split"), nullptr);
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);
    // Command2 closes at once, without the question.
    support::click(*w, "Command2");  // no question
    settle();
    EXPECT_EQ(host->loaded("Split"), nullptr);
    // The lock went with the window.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    EXPECT_TRUE(peerCanEdit(peer, "J1", "a"));
}

TEST_F(SplitTest, BoxesFilterAndCheckTheirText) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    // Typed characters are filtered, so the quantity box keeps only the digits of "1x2".
    support::typeText(*w, "txtNQty", "1x2");
    EXPECT_EQ(support::textOf(*w, "txtNQty"), "12");
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    };
    // Each check runs as the box is left. 1.5 persons passes without a message, an impossible date
    // is reported, and a short date is accepted.
    const Case cases[] = {
        {"txtOPersons", "1.5", nullptr},
        {"txtNDate", "13/45/2026", "Invalid Date!"},
        {"txtODate", "3/4/2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        support::setText(*w, c.box, c.typed);
        if (c.message) dialogs->expectMessage(c.message);
        support::leave(*w, c.box);
    }
    // The accepted short date is rewritten in two-digit form.
    EXPECT_EQ(support::textOf(*w, "txtODate"), "03/04/2026");
    dialogs->expectMessage("Cancel Job Split?", ui::Answer::Yes);
    ui::outerFrame(w)->close();
}

}  // namespace
