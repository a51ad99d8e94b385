#include <functional>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/jobs/Specs.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

const QString kLocked =
    "A Record for this job number is being edited by another user.\rPlease try again later.";
const QString kSaveFailed = "Unable to update record.  Please try again later.";
const QString kQuestion = "The current record has been modified.\rSave Changes?";
const QString kNoJobs =
    "No Job Information records exist in the database\r"
    "Select Enter New Job from the Job Information menu to create a job.";

// Jobs J1 (item IT5, no sheet), J2 (IT1, a passed sheet), J3 (IT0, a result
// stored as "pass") and J4 (two splits, no item); employees with a name and
// one without.
class SpecsTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J1', 'a', 'IT5'), "
             "('J2', 'a', 'IT1'), ('J3', 'a', 'IT0'), ('J4', 'a', NULL), ('J4', 'b', 'IT9')",
             {}},
            {"INSERT INTO SPECS (FJOB, FCOMPANY, FCOMMENTS, FCALC1, FCALC2, FCALC3, FINSPECT, "
             "FDATE, FPASS) VALUES ('J2', 'Acme', 'First line' || char(13, 10) || 'Second', "
             "'125', '2', '3', 'Baker, Bo', '2026-05-04 00:00:00', 'PASS'), "
             "('J3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'pass')",
             {}},
            {"INSERT INTO EMPLOY (FID, FNAME) VALUES ('E2', 'Baker, Bo'), ('E1', 'Adams, Ann'), "
             "('E3', NULL)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    void TearDown() override {
        setWriteProbe(nullptr);
        OfficeTest::TearDown();
    }
    QString windowUnderTest() const override { return "specs"; }
    QWidget& openOn(const char* job) {
        QWidget& w = open();
        support::choose(w, "List", job);
        return w;
    }
    static QString comments(QWidget& w) {
        return support::find<QPlainTextEdit>(w, "txtComments")->toPlainText();
    }
    QString sheet(const char* job) {
        return value(
                   "SELECT group_concat(r, '|') FROM (SELECT quote(FCOMPANY) || quote(FCALC1) "
                   "|| quote(FCALC2) || quote(FCALC3) || quote(FCOMMENTS) || quote(FINSPECT) "
                   "|| quote(FDATE) || quote(FPASS) AS r FROM SPECS WHERE FJOB = ?)",
                   {db::Value(job)})
            .toString();
    }
    qint64 sheetRow(const char* job) {
        return value("SELECT rowid FROM SPECS WHERE FJOB = ?", {db::Value(job)}).toLong();
    }
};

TEST_F(SpecsTest, CommentsRewrap) {
    const auto fits = [](QStringView line) { return line.size() <= 5; };
    struct Case {
        const char* what;
        QString text;
        QString wrapped;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"a line of exactly the limit", "abcde", "abcde"},
        {"a long line, cut inside a word", "abcdefghijkl", "abcde\r\nfghij\r\nkl"},
        {"a long line in a paragraph", "abcdefg\r\nxy", "abcde\r\nfg\r\nxy"},
        {"a trailing break", "abc\r\n", "abc"},
        {"a blank line between paragraphs", "ab\r\n\r\ncd", "ab\r\n\r\ncd"},
        {"two breaks at the end", "ab\r\n\r\n", "ab\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(supervisor::rewrapComments(c.text, fits), c.wrapped) << c.what;
}

// The comments re-wrapped the way the sheet editor always did it, each line
// shortened a character at a time from its end until it fits: what the wrap
// must still give.
QString rewrappedCharByChar(const QString& text, const std::function<bool(const QString&)>& fits) {
    QString result;
    QString remaining = text;
    while (!remaining.isEmpty()) {
        const qsizetype end = remaining.indexOf("\r\n");
        QString line = end < 0 ? remaining : remaining.left(end);
        remaining.remove(0, line.size());
        while (line.size() > 1 && !fits(line)) {
            remaining.prepend(line.back());
            line.chop(1);
        }
        result += line + "\r\n";
        if (remaining.startsWith("\r\n")) remaining.remove(0, 2);
    }
    if (result.endsWith("\r\n")) result.chop(2);
    return result;
}

// Comments of words, blanks, line breaks, blank lines and words longer than
// a line, measured in the window's font at the width of 45 "W".
TEST_F(SpecsTest, CommentsRewrapAsTheyAlwaysDidInTheWindowsFont) {
    QWidget& w = openOn("J1");
    const QFontMetrics metrics(w.font());
    const int limit = metrics.horizontalAdvance(QString(45, 'W'));
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= limit; };
    const QStringList pieces = {
        "Seams",         "checked", "twice;",   "W",
        "iiiiiiii",      " ",       "  ",       "\r\n",
        "\r\n\r\n",      "labels",  "MMMMMMMM", "1.",
        "\u00e9t\u00e9", "o\u0301", "\t",       "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
    QRandomGenerator random(57);
    for (int round = 0; round < 40; ++round) {
        QString text;
        const int length = random.bounded(400);
        while (text.size() < length) {
            text += pieces[random.bounded(static_cast<int>(pieces.size()))];
            if (random.bounded(3) != 0) text += ' ';
        }
        ASSERT_EQ(supervisor::rewrapComments(
                      text, [&](QStringView line) { return fits(line.toString()); }),
                  rewrappedCharByChar(text, fits))
            << text.toStdString();
    }
}

// A paragraph pasted without line breaks is wrapped measuring starts near
// each line's end only: about as many characters as it holds. Shortening
// each line a character at a time from the rest of the paragraph measured
// about its length cubed, minutes of a frozen program at 10,000 characters.
TEST_F(SpecsTest, ALongPastedCommentIsWrappedMeasuringAboutItsLength) {
    const QString pasted = QString("Seams of the left panel checked twice; ").repeated(52);
    qsizetype measured = 0;
    const QString wrapped = supervisor::rewrapComments(pasted, [&](QStringView line) {
        measured += line.size();
        return line.size() <= 60;
    });
    EXPECT_EQ(wrapped.count("\r\n"), (pasted.size() - 1) / 60);
    EXPECT_EQ(QString(wrapped).remove("\r\n"), pasted);
    EXPECT_LT(measured, 25 * pasted.size());
}

TEST_F(SpecsTest, OpensOnTheFirstJobAndShowsEachSheet) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Job Specification");
    EXPECT_FALSE(host->item("specs")->isEnabled());
    auto* list = support::find<QListWidget>(w, "List");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentItem()->text(), "J1");
    auto* employees = support::find<QComboBox>(w, "cmbEmploy");
    ASSERT_EQ(employees->count(), 3);
    EXPECT_EQ(employees->itemText(0), "");
    EXPECT_EQ(employees->itemText(1), "Adams, Ann");
    EXPECT_EQ(employees->itemText(2), "Baker, Bo");
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_EQ(support::textOf(w, "lblInvNo"), "IT5");

    struct Shown {
        const char* job;
        const char* item;
        const char* company;
        const char* inspector;
        const char* date;
        const char* result;
        const char* comments;
    };
    const Shown shown[] = {
        {"J2", "IT1", "Acme", "Baker, Bo", "05/04/2026", "PASS", "First line\nSecond"},
        {"J3", "IT0", "", "", "", "FAIL", ""},  // stored as "pass"
        {"J4", "", "", "", "", "", ""},         // no sheet, first split without item
        {"J1", "IT5", "", "", "", "", ""},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.job);
        support::choose(w, "List", s.job);
        EXPECT_EQ(support::textOf(w, "lblInvNo"), s.item);
        EXPECT_EQ(support::textOf(w, "txtCompany"), s.company);
        EXPECT_EQ(support::textOf(w, "cmbEmploy"), s.inspector);
        EXPECT_EQ(support::textOf(w, "txtDate"), s.date);
        EXPECT_EQ(support::textOf(w, "cmbPass"), s.result);
        EXPECT_EQ(comments(w), s.comments);
        EXPECT_FALSE(editing(w));
    }
    EXPECT_EQ(count("SPECS"), 2);  // showing adds nothing

    support::click(w, "cmdSort");
    EXPECT_EQ(support::textOf(w, "cmdSort"), "Sort by Job Number");
    QStringList order;
    for (int i = 0; i < list->count(); ++i) order << list->item(i)->text();
    EXPECT_EQ(order, QStringList({"J4", "J3", "J2", "J1"}));
    EXPECT_EQ(support::textOf(w, "lblInvNo"), "");
}

TEST_F(SpecsTest, TheFirstChangeAddsTheJobsOneRowAndCancelKeepsItEmpty) {
    QWidget& w = openOn("J1");
    support::typeText(w, "txtCompany", "B");
    ASSERT_TRUE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdSort")->isEnabled());
    EXPECT_TRUE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 1);
    EXPECT_EQ(count("SPECS"), 3);
    support::typeText(w, "txtCompany", "ig Co");
    EXPECT_EQ(count("SPECS"), 3);

    // Held by this window.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    EXPECT_EQ(peer.send(QString("edit SPECS %1").arg(sheetRow("J1"))).left(5), "error");

    support::click(w, "CmdCancelExit");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtCompany"), "");
    EXPECT_EQ(sheet("J1"), "NULLNULLNULLNULLNULLNULLNULLNULL");
    EXPECT_EQ(sheet("J2").left(6), "'Acme'");
    EXPECT_EQ(peer.send(QString("edit SPECS %1").arg(sheetRow("J1"))), "ok");
    EXPECT_EQ(peer.send("cancel"), "ok");

    // Comments changed count once the box is left, on a sheet that now exists.
    support::setText(w, "txtComments", "Checked");
    support::leave(w, "txtComments");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 1);
}

// Passing through the comments without changing them is no change: no
// sheet is added for a job without one, nothing is held against another
// program, nothing is asked when the window closes, and a save of another
// box keeps the comments' line breaks as they are stored.
TEST_F(SpecsTest, PassingThroughTheCommentsChangesNothing) {
    execute(
        "UPDATE SPECS SET FCOMMENTS = 'Lf' || char(10) || 'Cr' || char(13) || 'Crlf' || "
        "char(13, 10) || 'End' || char(13, 10) WHERE FJOB = 'J2'");
    const QString stored = value("SELECT hex(FCOMMENTS) FROM SPECS WHERE FJOB = 'J2'").toString();
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QPointer<QWidget> w = &open();
    for (const char* job : {"J1", "J2"}) {
        SCOPED_TRACE(job);
        support::choose(*w, "List", job);
        support::find<QPlainTextEdit>(*w, "txtComments")->setFocus(Qt::TabFocusReason);
        support::leave(*w, "txtComments");
        EXPECT_FALSE(editing(*w));
        EXPECT_FALSE(support::find<QPushButton>(*w, "cmdUpdate")->isEnabled());
        EXPECT_EQ(count("SPECS"), 2);
    }
    EXPECT_EQ(comments(*w), "Lf\nCr\nCrlf\nEnd\n");
    EXPECT_TRUE(peerCanEdit(peer, "SPECS", sheetRow("J2")));

    support::typeOver(*w, "txtCalc1", "9");
    support::leave(*w, "txtComments");
    support::click(*w, "cmdUpdate");
    EXPECT_EQ(sheet("J2").left(9), "'Acme''9'");
    EXPECT_EQ(value("SELECT hex(FCOMMENTS) FROM SPECS WHERE FJOB = 'J2'").toString(), stored);

    // A change of the comments is one: held on leaving the box.
    auto* box = support::find<QPlainTextEdit>(*w, "txtComments");
    box->setPlainText(box->toPlainText() + "More");
    support::leave(*w, "txtComments");
    EXPECT_TRUE(editing(*w));
    EXPECT_FALSE(peerCanEdit(peer, "SPECS", sheetRow("J2")));
    support::click(*w, "CmdCancelExit");

    support::choose(*w, "List", "J1");
    support::leave(*w, "txtComments");
    EXPECT_TRUE(ui::outerFrame(w.data())->close());  // nothing asked
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 0);
}

// Keys typed on while the first key's message comes up (the sheet held by
// another program, or changed by it) were meant for the box: they neither
// answer the message nor land in the stored text shown afterwards.
TEST_F(SpecsTest, KeysTypedOnWhileAMessageComesUpAreDropped) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J2");
    struct Case {
        const char* what;
        QString take;   // what the other program does first
        QString leave;  // and afterwards
        QString message;
        const char* shown;
    };
    const Case cases[] = {
        {"held elsewhere", QString("edit SPECS %1").arg(sheetRow("J2")), "cancel", kLocked, "Acme"},
        {"changed elsewhere",
         "exec UPDATE SPECS SET FCOMPANY = 'Apex' WHERE FJOB = 'J2'",
         {},
         kChangedElsewhere,
         "Apex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(peer.send(c.take).left(2), "ok");
        auto* box = support::find<QLineEdit>(w, "txtCompany");
        box->end(false);
        support::queueKeys(*box, "Z AAY");
        dialogs->expectMessage(c.message);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_FALSE(editing(w));
        if (!c.leave.isEmpty()) {
            ASSERT_EQ(peer.send(c.leave), "ok");
        }
    }
}

// Only a real change starts an edit: leaving the inspector box, which matches
// its text to an entry of its list, or choosing the result shown already,
// adds no sheet and locks nothing.
TEST_F(SpecsTest, LeavingOrChoosingWhatIsShownStartsNoEdit) {
    QWidget& w = openOn("J1");
    auto* inspector = support::find<QComboBox>(w, "cmbEmploy");
    auto* result = support::find<QComboBox>(w, "cmbPass");
    support::leave(w, "cmbEmploy");
    emit result->activated(result->currentIndex());
    support::choose(w, "List", "J2");
    support::leave(w, "cmbEmploy");
    emit inspector->activated(inspector->findText("Baker, Bo"));
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(count("SPECS"), 2);
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    EXPECT_TRUE(peerCanEdit(peer, "SPECS", sheetRow("J2")));

    support::choose(w, "cmbPass", "FAIL");
    EXPECT_TRUE(editing(w));
    EXPECT_FALSE(peerCanEdit(peer, "SPECS", sheetRow("J2")));
    support::click(w, "CmdCancelExit");
}

// Another office program saved the shown sheet meanwhile, or a sheet for a
// job shown without one: the first key shows what it stored and says so,
// holding nothing; the edit then starts from it.
TEST_F(SpecsTest, AChangeSavedElsewhereSinceTheSheetWasShownIsShownFirst) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J2");
    ASSERT_EQ(peer.send("exec UPDATE SPECS SET FCOMPANY = 'Apex' WHERE FJOB = 'J2'"), "ok 1");
    dialogs->expectMessage(kChangedElsewhere);
    support::typeText(w, "txtCalc1", "9");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtCompany"), "Apex");
    EXPECT_EQ(support::textOf(w, "txtCalc1"), "125");
    EXPECT_TRUE(peerCanEdit(peer, "SPECS", sheetRow("J2")));

    support::choose(w, "List", "J1");
    ASSERT_EQ(peer.send("exec INSERT INTO SPECS (FJOB, FCOMPANY) VALUES ('J1', 'Zeta')"), "ok 1");
    dialogs->expectMessage(kChangedElsewhere);
    support::typeText(w, "txtCalc1", "9");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtCompany"), "Zeta");
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 1);

    support::typeText(w, "txtCalc1", "9");
    ASSERT_TRUE(editing(w));
    support::click(w, "cmdUpdate");
    EXPECT_EQ(sheet("J1"), "'Zeta''9'NULLNULLNULLNULLNULLNULL");
}

TEST_F(SpecsTest, ASaveWritesEveryField) {
    QWidget& w = openOn("J1");
    support::setText(w, "txtCompany", "Big Co");
    support::setText(w, "txtCalc1", "80");
    support::setText(w, "txtCalc2", "1");
    support::setText(w, "txtCalc3", "2");
    support::setText(w, "cmbEmploy", "Zed (visiting)");
    support::setText(w, "txtDate", "6/7/2026");
    support::leave(w, "txtDate");
    EXPECT_EQ(support::textOf(w, "txtDate"), "06/07/2026");
    support::setText(w, "cmbPass", "PASS");
    support::find<QPlainTextEdit>(w, "txtComments")->setPlainText("Seams\nchecked");
    support::leave(w, "txtComments");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(sheet("J1"),
              "'Big Co''80''1''2''Seams\r\nchecked''Zed (visiting)''2026-06-07 00:00:00'"
              "'PASS'");
}

TEST_F(SpecsTest, AResultOtherThanPassIsSavedAsFail) {
    QWidget& w = openOn("J3");
    support::setText(w, "txtCalc1", "7");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(sheet("J3"), "NULL'7'NULLNULLNULLNULLNULL'FAIL'");

    // Emptied boxes are stored as nothing.
    support::choose(w, "List", "J2");
    support::setText(w, "txtCompany", "");
    support::setText(w, "cmbPass", "");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(sheet("J2").left(8), "NULL'125");
    EXPECT_TRUE(sheet("J2").endsWith("NULL"));
}

TEST_F(SpecsTest, AFailedSaveKeepsTheEditOpen) {
    QWidget& w = openOn("J2");
    support::setText(w, "cmbEmploy", "Adams, Ann");
    setWriteProbe([](const char* point) {
        if (QString(point) == "specs.saved") throw db::DbError(db::kErrGeneral, "disk trouble");
    });
    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "cmbEmploy"), "Adams, Ann");
    EXPECT_EQ(sheet("J2").mid(0, 6), "'Acme'");
    EXPECT_TRUE(sheet("J2").contains("'Baker, Bo'"));
    // Still held.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    EXPECT_EQ(peer.send(QString("edit SPECS %1").arg(sheetRow("J2"))).left(5), "error");

    setWriteProbe(nullptr);
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(sheet("J2").contains("'Adams, Ann'"));
    EXPECT_EQ(peer.send(QString("edit SPECS %1").arg(sheetRow("J2"))), "ok");
}

// A date the sheet cannot hold, whether its box was left or not, ends Update
// with the box's own message and the focus in it, as it would on leaving:
// the edit stays open and nothing is written, with no save failure that
// would not say why. The inspector box takes no more than the field's 25
// characters, as the other boxes take no more than theirs.
TEST_F(SpecsTest, ATypingErrorEndsUpdateWithTheBoxsOwnMessage) {
    QWidget& w = openOn("J2");
    const QString stored = sheet("J2");
    struct Case {
        const char* date;
        bool left;  // left first, which says the same
    };
    for (const Case& c : {Case{"02/30/2024", false}, Case{"13/13/2024", true}}) {
        SCOPED_TRACE(c.date);
        expectRefusedAt(w, "cmdUpdate", "txtDate", c.date, c.left, "Invalid Date!");
        EXPECT_TRUE(editing(w));
        EXPECT_EQ(support::textOf(w, "txtDate"), c.date);
        EXPECT_EQ(sheet("J2"), stored);
    }
    // Yes at the save question: the same one message, and the sheet stays.
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage("Invalid Date!");
    support::choose(w, "List", "J1");
    EXPECT_EQ(support::find<QListWidget>(w, "List")->currentItem()->text(), "J2");
    EXPECT_EQ(sheet("J2"), stored);

    const int before = ui::beepCount();
    support::typeOver(w, "cmbEmploy", QString(26, 'x'));
    EXPECT_EQ(support::textOf(w, "cmbEmploy"), QString(25, 'x'));
    EXPECT_EQ(ui::beepCount(), before + 1);
    support::setText(w, "txtDate", "02/29/2024");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(sheet("J2").contains("'" + QString(25, 'x') + "''2024-02-29 00:00:00'"));
}

TEST_F(SpecsTest, ASheetHeldElsewhereShowsTheLockMessageAndTheStoredValues) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit SPECS %1").arg(sheetRow("J2"))), "ok");
    QWidget& w = openOn("J2");
    dialogs->expectMessage(kLocked);
    support::typeText(w, "txtCompany", "Z");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtCompany"), "Acme");
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J2'"), 1);
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::typeText(w, "txtCompany", "Z");
    EXPECT_TRUE(editing(w));
}

TEST_F(SpecsTest, TwoProgramsBeginningOnOneJobLeaveOneSheetRow) {
    QProcess peer;
    ASSERT_TRUE(support::startOffscreen(peer, TARNWICK_JOB_PEER,
                                        {database->path(), "specs", "J1", "specs.checked", "800"}));
    ASSERT_TRUE(support::readUntil(peer, "ready").contains("ready"));
    QWidget& w = openOn("J1");
    peer.write("go\n");
    ASSERT_TRUE(support::readUntil(peer, "inside").contains("inside"));
    // The peer found no row and holds the file: this change waits, then
    // finds the peer's row, held by the peer.
    dialogs->expectMessage(kLocked);
    support::typeText(w, "txtCompany", "A");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(support::readUntil(peer, "editing").contains("editing"));
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 1);
    peer.write("done\n");
    peer.waitForFinished();
}

TEST_F(SpecsTest, TheBoxesLimitsAndMessages) {
    QWidget& w = openOn("J2");
    int before = ui::beepCount();
    support::find<QLineEdit>(w, "txtCalc1")->selectAll();
    support::typeText(w, "txtCalc1", "12345678901");
    EXPECT_EQ(support::textOf(w, "txtCalc1"), "1234567890");
    EXPECT_EQ(ui::beepCount(), before + 1);
    support::find<QLineEdit>(w, "txtCompany")->setText(QString(30, 'c'));
    support::typeText(w, "txtCompany", "d");
    EXPECT_EQ(support::textOf(w, "txtCompany"), QString(30, 'c'));

    struct Case {
        const char* typed;
        const char* message;
        const char* after;
    };
    const Case cases[] = {
        {"not a date", "Invalid Date!", "not a date"},
        {"5/6/2026 10:00", "Please enter only the date!", "5/6/2026 10:00"},
        {"", nullptr, ""},
        {"5/6/2026", nullptr, "05/06/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        support::setText(w, "txtDate", c.typed);
        if (c.message) dialogs->expectMessage(c.message);
        support::leave(w, "txtDate");
        EXPECT_EQ(support::textOf(w, "txtDate"), c.after);
    }
    dialogs->expectMessage(kQuestion, ui::Answer::No);
    support::choose(w, "List", "J1");
}

TEST_F(SpecsTest, LeavingTheCommentsRewrapsThemAtTheWidthOf45W) {
    QWidget& w = openOn("J1");
    auto* box = support::find<QPlainTextEdit>(w, "txtComments");
    box->setPlainText(QString(60, 'W') + "\n\nNext\n");
    EXPECT_FALSE(editing(w));  // typing in the comments starts nothing
    support::leave(w, "txtComments");
    EXPECT_EQ(box->toPlainText(), QString(45, 'W') + "\n" + QString(15, 'W') + "\n\nNext");
    EXPECT_TRUE(editing(w));
    support::click(w, "cmdUpdate");
    EXPECT_EQ(value("SELECT FCOMMENTS FROM SPECS WHERE FJOB = 'J1'").toString(),
              QString(45, 'W') + "\r\n" + QString(15, 'W') + "\r\n\r\nNext");

    // A paragraph of 10,000 characters pasted without a break: lines no wider
    // than 45 "W", the text kept whole.
    const QString pasted = QString("Seams of the left panel checked twice; ").repeated(257);
    box->setPlainText(pasted.left(10'000));
    support::leave(w, "txtComments");
    const QFontMetrics metrics(w.font());
    const int limit = metrics.horizontalAdvance(QString(45, 'W'));
    const QStringList lines = box->toPlainText().split('\n');
    EXPECT_GT(lines.size(), 100);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), limit);
    EXPECT_EQ(lines.join(QString()), pasted.left(10'000));
    support::click(w, "CmdCancelExit");
}

TEST_F(SpecsTest, TheSaveQuestionWhereverTheEditIsLeft) {
    QWidget& w = openOn("J2");
    support::setText(w, "txtCalc2", "9");
    dialogs->expectMessage(kQuestion, ui::Answer::Cancel);
    support::choose(w, "List", "J1");
    EXPECT_EQ(support::find<QListWidget>(w, "List")->currentItem()->text(), "J2");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::Cancel);
    EXPECT_EQ(dialogs->shown().back().title, "Record Has been modified");

    dialogs->expectMessage(kQuestion, ui::Answer::No);
    support::choose(w, "List", "J1");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(sheet("J2").contains("'2'"));

    support::choose(w, "List", "J2");
    support::setText(w, "txtCalc2", "9");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes);
    EXPECT_TRUE(ui::outerFrame(&w)->close());
    EXPECT_TRUE(sheet("J2").contains("'9'"));
}

TEST_F(SpecsTest, WithoutJobsItSaysSoAndCloses) {
    execute("DELETE FROM INFO");
    dialogs->expectMessage(kNoJobs);
    EXPECT_EQ(host->open("specs"), nullptr);
    settle();
    EXPECT_TRUE(host->item("specs")->isEnabled());
}

}  // namespace
