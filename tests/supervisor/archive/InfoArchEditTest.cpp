/*
 * Checks the window that shows and edits jobs kept in an archive table, through the shared
 * job-editor fixture with INFO2025 as its table. SetUp fills INFO2025 with six splits over two
 * archive times, so J100 appears as two separate jobs, one for each time. The tests cover the list
 * and its two sort orders, the figures computed from splits, and saving, where split fields go to
 * one row and job fields to every split of that job and time. They also cover locks and saves made
 * by another process through PeerProcess, the save question on leaving an edit, input checks, and
 * tables or jobs that vanish while the window is open.
 */
#include <functional>
#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/archive/ArchiveWindows.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/JobEditorTest.h"

namespace {

const QString kCloseSplit =
    "Quantity Requested has been reached.  Do you wish to close this split?";
const QString kNoRecords = "No records exist in archive";
const QString kAllGone = "All archived jobs have been restored or deleted!";
const QString kJobGone = "This archived job no longer exists.";

// The lines of the four jobs of INFO2025, as the list shows them.
const QString kJ100First = "J100       - 03/01/2025 10:00:00 AM";
const QString kJ200First = "J200       - 03/01/2025 10:00:00 AM";
const QString kJ050Second = "J050       - 06/01/2025 09:30:00 AM";
const QString kJ100Second = "J100       - 06/01/2025 09:30:00 AM";

// INFO2025, as the archive run makes it: every field of INFO and `archived`.
// J100 archived on 03/01 with splits a, b (closed) and c, and again on 06/01
// with one split; J200 (item IT0) on 03/01; J050 (item IT2) on 06/01.
class InfoArchEditTest : public support::JobEditorTest {
protected:
    // Only IT1 and IT2 go into INVID; J200's item IT0 is left out, so the item box lists just the
    // two.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP) VALUES ('IT1', 'Felt', '_'), "
             "('IT2', 'Wool', '_')",
             {}}};
    }
    // Only the archive windows are registered for these tests.
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerArchiveWindows(windows);
    }
    void SetUp() override {
        OfficeTest::SetUp();
        // The table is made as an archive run makes it, then filled directly instead of by a run.
        supervisor::createArchiveTable(
            database->database, supervisor::ArchiveTable(supervisor::ArchiveKind::Job, 2025));
        // J100's three splits of 03/01 total 200 requested and 160 remaining; b is closed (FFINISH
        // -1) and c has no FPERSONS; J050 has no description and no FMINPER.
        execute(
            "INSERT INTO INFO2025 (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, "
            "FGROUP, FQTY, FREM, FPERSONS, FDATE, FBEGIN, FFINISH, FCUT, archived) VALUES "
            "('J100', 'a', 'IT1', 'Seat covers', 12.5, 9, 1, 4, 100, 100, 1, "
            "'2025-02-01 00:00:00', '2025-01-12 00:00:00', 0, -1, '2025-03-01 10:00:00'), "
            "('J100', 'b', 'IT1', 'Seat covers', 12.5, 9, 2, 4, 50, 10, 1, "
            "'2025-02-01 00:00:00', NULL, -1, 0, '2025-03-01 10:00:00'), "
            "('J100', 'c', 'IT1', 'Seat covers', 12.5, 9, 1, 4, 50, 50, NULL, "
            "'2025-02-08 00:00:00', NULL, 0, 0, '2025-03-01 10:00:00'), "
            "('J200', 'a', 'IT0', 'Mats', 2, 10, 1, 1, 5, 5, 1, "
            "'2025-02-02 00:00:00', NULL, 0, 0, '2025-03-01 10:00:00'), "
            "('J050', 'a', 'IT2', NULL, 8, NULL, 3, 2, 20, 20, 1, "
            "'2025-05-01 00:00:00', NULL, 0, 0, '2025-06-01 09:30:00'), "
            "('J100', 'a', 'IT1', 'Seat covers, again', 10, 30, 5, 6, 20, 20, 1, "
            "'2025-05-02 00:00:00', NULL, 0, 0, '2025-06-01 09:30:00')");
    }
    // The default is the lower-case name, as the year chooser passes it.
    QWidget* openArchive(const QString& table = "info2025") {
        return host->open("infoArchEdit", supervisor::ActionKind::ChildWindow, {{"table", table}});
    }
    // The shared editor tests read these hooks: the window name, its inputs, its table and its
    // grouping box.
    QString windowUnderTest() const override { return "infoArchEdit"; }
    supervisor::WindowInputs inputsUnderTest() const override { return {{"table", "info2025"}}; }
    QString jobTable() const override { return "INFO2025"; }
    QString groupingBox() const override { return "chkDate"; }
    // A field of a split archived on 03/01 (or the other time).
    db::Value field(const char* job, const char* split, const char* column, bool first = true) {
        // The column name goes into the SQL text; the values are bound, and the archive time is
        // matched as stored text.
        return value(QString("SELECT %1 FROM INFO2025 WHERE FNUMBER = ? AND FDUP = ? AND "
                             "archived = ?")
                         .arg(column),
                     {db::Value(job), db::Value(split),
                      db::Value(first ? "2025-03-01 10:00:00" : "2025-06-01 09:30:00")});
    }
    // A split archived on 03/01.
    qint64 rowid(const char* job, const char* split) override {
        // Peer commands and the shared fixture find a split by this rowid.
        return field(job, split, "rowid").toLong();
    }
    // Every value of the archive, to see that nothing changed.
    QString snapshot() {
        // Each row becomes the quote() of its columns, joined in rowid order, so any change of
        // value or type gives another string.
        return value(
                   "SELECT group_concat(r, '|') FROM (SELECT quote(FNUMBER) || quote(FDUP) || "
                   "quote(FINVNO) || quote(FDESCRIPT) || quote(FMONEY) || quote(FMINPER) || "
                   "quote(FPRI) || quote(FGROUP) || quote(FQTY) || quote(FREM) || "
                   "quote(FPERSONS) || quote(FDATE) || quote(FBEGIN) || quote(FFINISH) || "
                   "quote(archived) AS r FROM INFO2025 ORDER BY rowid)")
            .toString();
    }
};

// --- Opening and the list -------------------------------------------------------------

TEST_F(InfoArchEditTest, OpensFromTheMenuBehindTheYearChooser) {
    // A second archive year gives the chooser more than one entry.
    execute("CREATE TABLE INFO2024 AS SELECT * FROM INFO2025");
    supervisor::SupervisorMainForm main(registry);
    main.programEnd = [] {};
    main.show();
    QAction* item = main.findChild<QAction*>("menJobADRview");
    ASSERT_TRUE(item->isEnabled());
    // Cancelled: nothing opens.
    dialogs->expectModal("JobArchiveSel", [](QWidget& w) { support::click(w, "Command2"); });
    item->trigger();
    EXPECT_TRUE(main.workspace()->subWindowList().isEmpty());
    dialogs->expectModal("JobArchiveSel", [](QWidget& w) {
        support::choose(w, "lstTables", "2025");
        support::click(w, "Command1");
    });
    item->trigger();
    QWidget* w = nullptr;
    for (QMdiSubWindow* sub : main.workspace()->subWindowList())
        if (sub->widget()->objectName() == "infoArchEdit") w = sub->widget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "2025 Job Archive Database");
    // The menu item stays disabled while the window is open and is enabled again after Close.
    EXPECT_FALSE(item->isEnabled());
    support::click(*w, "CmdCancelExit");
    settle();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(InfoArchEditTest, OpensWithNoJobShownAndNothingToEdit) {
    QWidget& w = open();
    // Opening order: archive time, then job number. The sort caption names the order a press
    // switches to.
    EXPECT_EQ(support::entries(w, "List"),
              QStringList({kJ100First, kJ200First, kJ050Second, kJ100Second}));
    // No row is chosen on opening, so every box stays empty.
    EXPECT_EQ(list(w, "List")->currentRow(), -1);
    EXPECT_TRUE(ticked(w, "chkDate"));
    EXPECT_EQ(support::textOf(w, "cmdSort"), "Sort by Inventory ID");
    EXPECT_EQ(support::textOf(w, "CmdCancelExit"), "Close");
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    auto* items = support::find<QComboBox>(w, "cmbInvNo");
    // The item box lists INVID's entries, IT1 then IT2; J200's IT0 is not among them.
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->itemText(1), "IT2");
    // Empty and disabled boxes, empty figures.
    for (const char* name : {"txtQty", "txtRem", "txtMoney", "txtDate", "lblHrsRem", "lblTqty"}) {
        EXPECT_EQ(support::textOf(w, name), "") << name;
        EXPECT_FALSE(support::find<QWidget>(w, name)->isEnabled()) << name;
    }
    EXPECT_FALSE(support::find<QWidget>(w, "ChkFinish")->isEnabled());
}

TEST_F(InfoArchEditTest, SortsByEitherKeyWithOrWithoutGroupingByDate) {
    QWidget& w = open();
    struct Step {
        const char* press;
        QStringList lines;
        const char* caption;
        bool byDate;
    };
    // One setting changes on each press: item order, grouping off, job order, grouping on. With
    // grouping off, J100's two archive times sit together.
    const Step steps[] = {
        {"cmdSort", {kJ200First, kJ100First, kJ100Second, kJ050Second}, "Sort by Job Number", true},
        {"chkDate",
         {kJ200First, kJ100First, kJ100Second, kJ050Second},
         "Sort by Job Number",
         false},
        {"cmdSort",
         {kJ050Second, kJ100First, kJ100Second, kJ200First},
         "Sort by Inventory ID",
         false},
        {"chkDate",
         {kJ100First, kJ200First, kJ050Second, kJ100Second},
         "Sort by Inventory ID",
         true},
    };
    // Grouping by date moves the archive time before the job number; J050's
    // item IT2 sorts after IT0 and IT1.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        support::click(w, step.press);
        EXPECT_EQ(support::entries(w, "List"), step.lines);
        EXPECT_EQ(support::textOf(w, "cmdSort"), step.caption);
        EXPECT_EQ(ticked(w, "chkDate"), step.byDate);
        // A rebuild with no job shown leaves no row chosen.
        EXPECT_EQ(list(w, "List")->currentRow(), -1);
    }
    // A shown job's line is selected again after a rebuild, without reading it again.
    support::choose(w, "List", kJ050Second);
    support::click(w, "cmdSort");
    EXPECT_EQ(support::chosen(w, "List"), kJ050Second);
    // J050's FMONEY of 8 is still shown, so the boxes were not cleared by the rebuild.
    EXPECT_EQ(support::textOf(w, "txtMoney"), "8");
}

TEST_F(InfoArchEditTest, EachArchiveTimeIsAJobOfItsOwn) {
    QWidget& w = open();
    support::choose(w, "List", kJ100First);
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(support::chosen(w, "DupList"), "a");
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat covers");
    // Dates are shown as MM/dd/yyyy without the time.
    EXPECT_EQ(support::textOf(w, "txtDate"), "02/01/2025");
    EXPECT_EQ(support::textOf(w, "txtBDate"), "01/12/2025");
    // Totals cover J100's 03/01 splits only: 100+50+50 = 200 requested and 100+10+50 = 160
    // remaining; the 06/01 row is not counted.
    EXPECT_EQ(support::textOf(w, "lblTqty"), "200");
    EXPECT_EQ(support::textOf(w, "lblTRem"), "160");

    support::choose(w, "List", kJ100Second);
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a"}));
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat covers, again");
    EXPECT_EQ(support::textOf(w, "txtMoney"), "10");
    EXPECT_EQ(support::textOf(w, "lblTqty"), "20");

    // Empty fields show their defaults.
    support::choose(w, "List", kJ050Second);
    // A NULL FMINPER shows as 0, while a NULL description or begin date shows empty.
    EXPECT_EQ(support::textOf(w, "txtMinPer"), "0");
    EXPECT_EQ(support::textOf(w, "txtDescript"), "");
    EXPECT_EQ(support::textOf(w, "txtBDate"), "");
}

// --- The figures as the window shows them -------------------------------------------------

TEST_F(InfoArchEditTest, TheFiguresOfTheSplitAndOfAllSplits) {
    // Totals: 160 remaining at 9 minutes is 24 hours, 3.2 days, shown as 4. Per person: 15/4 =
    // 3.75 hours, 0.5 day, shown as 1, so days round up.
    QWidget& w = openOn(kJ100First, "a");
    // Remaining 100 of 9 minutes: 15 hours, 2 days of 7.5 hours; 4 people.
    struct Case {
        const char* box;
        const char* text;
        std::vector<std::pair<const char*, const char*>> shown;
    };
    // No persons gives dashes per person only. No remaining quantity gives dashes for every
    // remaining figure. No minutes keeps the remaining total of 160.
    const Case cases[] = {
        {"txtPerson",
         "4",
         {{"lblHrsRem", "15.00"},
          {"lblDaysRem", "2"},
          {"lblHrsP", "3.75"},
          {"lblDaysP", "1"},
          {"lblTHrsRem", "24.00"},
          {"lblTDaysRem", "4"}}},
        {"txtPerson", "0", {{"lblHrsP", "----"}, {"lblDaysP", "----"}}},
        {"txtPerson", "", {{"lblHrsRem", "15.00"}, {"lblHrsP", "----"}, {"lblDaysP", "----"}}},
        {"txtRem",
         "",
         {{"lblHrsRem", "----"},
          {"lblDaysRem", "----"},
          {"lblTRem", "----"},
          {"lblTHrsRem", "----"},
          {"lblTDaysRem", "----"}}},
        {"txtMinPer", "", {{"lblHrsRem", "----"}, {"lblTHrsRem", "----"}, {"lblTRem", "160"}}},
        {"txtQty", "", {{"lblTqty", "----"}}},
        {"txtQty", "80", {{"lblTqty", "180"}}},  // 200 stored, a's 100 replaced by 80
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        support::setText(w, c.box, c.text);
        support::leave(w, c.box);
        for (const auto& [name, text] : c.shown) EXPECT_EQ(support::textOf(w, name), text) << name;
        // Cancelling a started edit restores the stored split, so each case starts from the same
        // values.
        if (editing(w)) support::click(w, "CmdCancelExit");
    }
}

TEST_F(InfoArchEditTest, TheAllClosedBoxCountsTheStoredSplitsAndTheShownTick) {
    QWidget& w = openOn(kJ100First, "a");
    // Ticking a leaves c open, so the all-closed box stays off.
    support::click(w, "ChkFinish");  // b closed, c still open
    EXPECT_FALSE(ticked(w, "chkTFinish"));
    support::click(w, "CmdCancelExit");
    execute("UPDATE INFO2025 SET FFINISH = -1 WHERE FNUMBER = 'J100' AND FDUP = 'c'");
    // Choosing another job and then J100 again reads the splits anew, so the changed c is seen.
    support::choose(w, "List", kJ200First);
    support::choose(w, "List", kJ100First);
    support::click(w, "ChkFinish");
    // With b and c closed as stored, ticking a makes all three closed; unticking it clears the
    // total again.
    EXPECT_TRUE(ticked(w, "chkTFinish"));
    support::click(w, "ChkFinish");
    EXPECT_FALSE(ticked(w, "chkTFinish"));
    // The all-closed box only shows a result; it takes no input.
    EXPECT_FALSE(support::find<QCheckBox>(w, "chkTFinish")->isEnabled());
}

// --- Saving ------------------------------------------------------------------------------

TEST_F(InfoArchEditTest, SplitFieldsGoToTheSplitAndJobFieldsToItsArchiveTimeOnly) {
    QWidget& w = openOn(kJ100First, "b");
    const std::pair<const char*, const char*> typed[] = {
        {"txtQty", "60"},          {"txtRem", "12"},         {"txtPerson", "3"},
        {"txtDate", "03/15/2025"}, {"txtBDate", "3/1/2025"}, {"txtPri", "7"},
        {"txtGroup", "9"},         {"txtMoney", "13.25"},    {"txtMinPer", "50"},
        {"txtDescript", ""},       {"cmbInvNo", "IT2"},
    };
    for (const auto& [name, text] : typed) support::setText(w, name, text);
    // b was stored closed, so the click opens it and FFINISH is saved as 0.
    support::click(w, "ChkFinish");  // b was closed
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());

    // Quantities are stored as reals, and a date typed as 3/1/2025 is read with one-digit month
    // and day.
    EXPECT_EQ(value("SELECT FQTY || ' ' || FREM || ' ' || FPERSONS || ' ' || FDATE || ' ' || "
                    "FBEGIN || ' ' || FFINISH FROM INFO2025 WHERE rowid = ?",
                    {db::Value::fromLong(rowid("J100", "b"))})
                  .toString(),
              "60.0 12.0 3 2025-03-15 00:00:00 2025-03-01 00:00:00 0");
    // Job fields go to all three 03/01 splits, and an emptied description is stored as NULL.
    for (const char* split : {"a", "b", "c"}) {
        SCOPED_TRACE(split);
        EXPECT_EQ(field("J100", split, "FINVNO").toString(), "IT2");
        EXPECT_EQ(field("J100", split, "FMONEY").toDouble(), 13.25);
        EXPECT_EQ(field("J100", split, "FMINPER").toDouble(), 50.0);
        EXPECT_TRUE(field("J100", split, "FDESCRIPT").isNull());
        EXPECT_EQ(field("J100", split, "FPRI").toLong(), 7);
        EXPECT_EQ(field("J100", split, "FGROUP").toLong(), 9);
    }
    // The other splits keep their own values, and the job's other archive time all of its.
    EXPECT_EQ(field("J100", "a", "FQTY").toDouble(), 100.0);
    EXPECT_EQ(field("J100", "c", "FREM").toDouble(), 50.0);
    EXPECT_EQ(field("J100", "a", "FDESCRIPT", false).toString(), "Seat covers, again");
    EXPECT_EQ(field("J100", "a", "FMONEY", false).toDouble(), 10.0);
    EXPECT_EQ(field("J100", "a", "FPRI", false).toLong(), 5);

    // The next figures count the saved split once.
    support::choose(w, "DupList", "a");
    // The total is a's 100 + b's saved 60 + c's 50 = 210.
    EXPECT_EQ(support::textOf(w, "lblTqty"), "210");
}

TEST_F(InfoArchEditTest, TheCloseQuestionWhenTheRequestedQuantityIsReached) {
    struct Case {
        const char* requested;
        const char* remaining;
        std::optional<ui::Answer> answer;
        bool closed;
    };
    // Only remaining 0 with 50 requested asks. With 10 remaining or 0 requested there is no
    // question and the split stays open.
    const Case cases[] = {
        {"50", "0", ui::Answer::Yes, true},
        {"50", "0", ui::Answer::No, false},
        {"50", "10", std::nullopt, false},
        {"0", "0", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + "/" + c.remaining);
        QPointer<QWidget> w = &openOn(kJ100First, "c");
        support::setText(*w, "txtQty", c.requested);
        support::setText(*w, "txtRem", c.remaining);
        if (c.answer) dialogs->expectMessage(kCloseSplit, *c.answer);
        support::click(*w, "cmdUpdate");
        if (c.answer) {
            // The question defaults to Yes.
            EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::Yes);
        }
        EXPECT_FALSE(editing(*w));
        EXPECT_EQ(ticked(*w, "ChkFinish"), c.closed);
        EXPECT_EQ(field("J100", "c", "FFINISH").toBool(), c.closed);
        EXPECT_EQ(field("J100", "c", "FREM").toDouble(), QString(c.remaining).toDouble());
        support::click(*w, "CmdCancelExit");
        settle();
        // Split c goes back to open with 50 remaining, so the next case starts from the same row.
        execute("UPDATE INFO2025 SET FFINISH = 0, FREM = 50 WHERE FNUMBER = 'J100' AND FDUP = 'c'");
    }
}

TEST_F(InfoArchEditTest, RequiredBoxesAndTheApostropheRefuseTheSave) {
    QWidget& w = openOn(kJ100First, "a");
    const QString before = snapshot();
    support::setText(w, "txtQty", "");
    dialogs->expectMessage("Please enter requested quantity");
    support::click(w, "cmdUpdate");
    EXPECT_TRUE(editing(w));
    // A single space counts as no inventory number.
    support::setText(w, "cmbInvNo", " ");
    dialogs->expectMessage("Please enter inventory number");
    support::click(w, "cmdUpdate");
    support::setText(w, "cmbInvNo", "IT1");
    support::setText(w, "txtQty", "5");
    support::setText(w, "txtDescript", "Kid's seats");
    dialogs->expectMessage("The Description cannot contain a  '  in the name.");
    support::click(w, "cmdUpdate");
    EXPECT_TRUE(editing(w));
    // Each refused save keeps the edit and leaves the stored archive unchanged.
    EXPECT_EQ(snapshot(), before);
    // A box that is no value of its field says so alone, the focus in it.
    support::setText(w, "txtDescript", "Seats");
    support::setText(w, "txtBDate", "13/45/2025");
    dialogs->expectMessage("Invalid Date!");
    support::click(w, "cmdUpdate");
    EXPECT_TRUE(editing(w));
    // The invalid date is reported alone, and the focus is put back in its box.
    EXPECT_EQ(w.focusWidget(), support::find<QWidget>(w, "txtBDate"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(InfoArchEditTest, ADecimalCommaStoresTheTrueAmountsOnEverySplit) {
    // The German locale uses dd.MM.yyyy, a 24-hour clock and the decimal comma, in the list and in
    // the boxes.
    support::LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    QWidget& w = open();
    list(w, "List")->setCurrentRow(0);  // J100 of 01.03.2025
    EXPECT_EQ(support::chosen(w, "List"), "J100       - 01.03.2025 10:00:00");
    EXPECT_EQ(support::textOf(w, "txtDate"), "01.02.2025");
    EXPECT_EQ(support::textOf(w, "txtMoney"), "12,5");
    support::setText(w, "txtMoney", "12,75");
    support::setText(w, "txtMinPer", "47,5");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    for (const char* split : {"a", "b", "c"}) {
        // The comma amounts are read as 12.75 and 47.5 and stored on all three splits of the job.
        EXPECT_EQ(field("J100", split, "FMONEY").toDouble(), 12.75) << split;
        EXPECT_EQ(field("J100", split, "FMINPER").toDouble(), 47.5) << split;
    }
    // The date shown in German form is read back to the same stored date.
    EXPECT_EQ(field("J100", "a", "FDATE").toDateTime(), QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
}

// --- Locks, held by another process -------------------------------------------------------

TEST_F(InfoArchEditTest, ASplitHeldElsewhereRefusesTheEditOnlyAtTheFirstChange) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds c, a split the window does not show.
    ASSERT_TRUE(peerHolds(peer, "J100", "c"));
    QWidget& w = openOn(kJ100First, "a");
    dialogs->expectMessage(kLocked);
    support::typeOver(w, "txtRem", "5");
    // The first change tests the locks of the whole job: it is refused, the key is taken back and
    // no edit starts.
    EXPECT_EQ(support::textOf(w, "txtRem"), "100");
    EXPECT_EQ(support::textOf(w, "CmdCancelExit"), "Close");
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    ASSERT_EQ(peer.send("cancel"), "ok");
    // The refused edit leaves no lock behind on a or b.
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
    EXPECT_TRUE(peerCanEdit(peer, "J100", "b"));

    // Free now: the edit holds the shown split only, and later changes test nothing.
    support::typeOver(w, "txtRem", "5");
    ASSERT_TRUE(editing(w));
    // The window now holds a, yet the peer can take c, so the edit holds only the shown split.
    EXPECT_FALSE(peerCanEdit(peer, "J100", "a"));
    ASSERT_TRUE(peerHolds(peer, "J100", "c"));
    // Later keys start no new lock test, so the peer's hold on c does not stop them.
    support::typeOver(w, "txtQty", "90");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtQty"), "90");
    ASSERT_EQ(peer.send("cancel"), "ok");

    support::click(w, "CmdCancelExit");
    // Cancel restores the stored value and releases a.
    EXPECT_EQ(support::textOf(w, "txtRem"), "100");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
}

// Another office program saved the shown split meanwhile: the first key
// shows what it stored and says so; the edit then starts from it.
TEST_F(InfoArchEditTest, AChangeSavedElsewhereSinceTheSplitWasShownIsShownFirst) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn(kJ100First, "a");
    // The peer stores 120 in a through its own connection after the window has shown a.
    ASSERT_EQ(peer.send(QString("exec UPDATE INFO2025 SET FQTY = 120 WHERE rowid = %1")
                            .arg(rowid("J100", "a"))),
              "ok 1");
    dialogs->expectMessage(kChangedElsewhere);
    // The first key reloads the split and is discarded; no edit starts and no lock is left.
    support::typeOver(w, "txtRem", "5");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtQty"), "120");
    EXPECT_EQ(support::textOf(w, "txtRem"), "100");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));

    support::typeOver(w, "txtRem", "5");
    ASSERT_TRUE(editing(w));
    support::click(w, "cmdUpdate");
    // The save starts from the reloaded row, so the peer's 120 is kept beside the new remaining 5.
    EXPECT_EQ(field("J100", "a", "FQTY").toDouble(), 120.0);
    EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 5.0);
}

TEST_F(InfoArchEditTest, ASaveMeetingAHeldSplitFailsWholeAndTheRefusedReEditEndsIt) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn(kJ100First, "a");
    support::setText(w, "txtMoney", "99");
    support::setText(w, "txtRem", "39");
    ASSERT_TRUE(editing(w));
    const QString before = snapshot();
    // Taken after the lock test: the job-wide update meets it.
    ASSERT_TRUE(peerHolds(peer, "J100", "b"));
    // FMONEY is a job field, so the save also writes b, which the peer holds; the whole save
    // fails.
    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    // The rollback also undoes the write to a's own FREM.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_EQ(support::textOf(w, "txtMoney"), "99");
    EXPECT_EQ(support::textOf(w, "txtRem"), "39");
    ASSERT_EQ(peer.send("cancel"), "ok");
    // After the failure the window edits again and holds a once more.
    EXPECT_FALSE(peerCanEdit(peer, "J100", "a"));  // held again

    // Fails again, and between the rollback and the new edit the other
    // program takes the shown split: the edit ends as Cancel ends it.
    ASSERT_TRUE(peerHolds(peer, "J100", "c"));
    // The probe fires between the rollback and the new edit: the peer lets go of c and takes a, so
    // the new edit is refused.
    setWriteProbe([&](const char* point) {
        if (QString(point) != "infoarchedit.reedit") return;
        ASSERT_EQ(peer.send("cancel"), "ok");
        ASSERT_TRUE(peerHolds(peer, "J100", "a"));
    });
    dialogs->expectMessage(kSaveFailed).expectMessage(kLocked);
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    // The boxes go back to the stored split, as Cancel would leave them.
    EXPECT_EQ(support::textOf(w, "txtRem"), "100");
    EXPECT_EQ(support::textOf(w, "txtMoney"), "12.5");
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(peer.send("cancel"), "ok");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
}

// --- The save question --------------------------------------------------------------------

TEST_F(InfoArchEditTest, TheSaveQuestionWhereverTheEditIsLeft) {
    struct Case {
        Leave leave;
        ui::Answer answer;
    };
    std::vector<Case> cases;
    // Five ways of leaving an edit times three answers: fifteen cases.
    for (Leave leave :
         {Leave::OtherJob, Leave::OtherSplit, Leave::CloseBox, Leave::Sort, Leave::Grouping})
        for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel})
            cases.push_back({leave, answer});
    for (const Case& c : cases) {
        // Leave times 10 plus answer names each case uniquely.
        SCOPED_TRACE(static_cast<int>(c.leave) * 10 + static_cast<int>(c.answer));
        // A Yes in the case before saved 33, so the stored value is reset first.
        execute("UPDATE INFO2025 SET FREM = 100 WHERE FNUMBER = 'J100' AND FDUP = 'a'");
        QPointer<QWidget> w = &openOn(kJ100First, "a");
        support::setText(*w, "txtRem", "33");
        dialogs->expectMessage(kQuestion, c.answer);
        leaveEdit(*w, c.leave, kJ200First);
        EXPECT_EQ(dialogs->shown().back().title, "Record Has been modified");
        // Only Yes saves; No and Cancel both leave 100 stored.
        EXPECT_EQ(field("J100", "a", "FREM").toDouble(), c.answer == ui::Answer::Yes ? 33 : 100);
        if (c.answer == ui::Answer::Cancel) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "List"), kJ100First);
            EXPECT_EQ(support::chosen(*w, "DupList"), "a");
            EXPECT_EQ(support::textOf(*w, "txtRem"), "33");
            EXPECT_EQ(support::textOf(*w, "cmdSort"), "Sort by Inventory ID");
            EXPECT_TRUE(ticked(*w, "chkDate"));
            // Cancel keeps the edit, the chosen lines, the sort and the grouping unchanged.
            EXPECT_EQ(support::entries(*w, "List").first(), kJ100First);
        } else if (c.leave == Leave::CloseBox) {
            EXPECT_FALSE(w);
        } else {
            ASSERT_TRUE(w);
            EXPECT_FALSE(editing(*w));
            const bool otherJob = c.leave == Leave::OtherJob;
            EXPECT_EQ(support::chosen(*w, "List"), otherJob ? kJ200First : kJ100First);
            // leaveEdit leaves to split c when it moves to another split.
            EXPECT_EQ(support::chosen(*w, "DupList"), c.leave == Leave::OtherSplit ? "c" : "a");
            const bool rebuilt = c.leave == Leave::Sort || c.leave == Leave::Grouping;
            EXPECT_EQ(support::textOf(*w, "cmdSort"),
                      c.leave == Leave::Sort ? "Sort by Job Number" : "Sort by Inventory ID");
            EXPECT_EQ(ticked(*w, "chkDate"), c.leave != Leave::Grouping);
            // A rebuild shows the split as stored, saved or not.
            if (rebuilt) {
                EXPECT_EQ(support::textOf(*w, "txtRem"),
                          c.answer == ui::Answer::Yes ? "33" : "100");
            }
        }
        // The window is closed between cases, so each case opens afresh.
        closeEditor(w);
    }
}

// --- Bad input -------------------------------------------------------------------------------

TEST_F(InfoArchEditTest, ARefusedLeaveKeepsBothListsOnTheEditedSplit) {
    // The shared fixture check, given this window's J100 line and a line of another job.
    expectRefusedLeavesKeepTheEditedSplit(kJ100First, "J100", kJ050Second);
}

TEST_F(InfoArchEditTest, EntryFiltersTakeBackRefusedKeysWithoutAnEdit) {
    // Each row gives the box, the keys typed, the text left, the keys refused and whether an edit
    // started. Letters in a number box are all refused; the description keeps 50 characters and
    // the item 10.
    expectTyped(openOn(kJ100First, "a"),
                {
                    {"txtQty", "abc", "100", 3, false},
                    {"txtQty", "12", "12", 0, true},
                    {"txtDescript", QString(51, 'x'), QString(50, 'x'), 1, true},
                    {"cmbInvNo", "ABCDEFGHIJK", "ABCDEFGHIJ", 1, true},
                });
}

TEST_F(InfoArchEditTest, LeavingABoxChecksItsValue) {
    // 3000000000 is past the 32-bit range, 1e400 is past the double range, 256 is past a
    // priority's 0 to 255, and a date box refuses a time.
    expectLeft(openOn(kJ100First, "a"),
               {
                   {"txtGroup", "3000000000", nullptr,
                    "Pay group must be between\r-2,147,483,648 and 2,147,483,647 !"},
                   {"txtPerson", "2.5", nullptr, ""},
                   // This window names the remaining quantity in lower case.
                   {"txtRem", "1e400", nullptr,
                    "remaining quantity must be between\r-1.79769313486232 * 10^308 and "
                    "1.79769313486232 * 10^308 !"},
                   {"txtPri", "256", nullptr, "Priority must be between\r0 and 255 !"},
                   {"txtDate", "3/2/2025 10:00", nullptr, "Please enter only the date!"},
                   {"txtBDate", "13/45/2025", nullptr, "Invalid Date!"},
                   {"txtDate", "3/2/2025", nullptr, ""},
               });
}

// --- Jobs and tables that are gone ------------------------------------------------------------

TEST_F(InfoArchEditTest, AnEmptyOrMissingTableIsDroppedAndTheWindowCloses) {
    // Opened on an empty table.
    execute("DELETE FROM INFO2025");
    // Opening on an empty table reports it, gives no window and drops the table.
    dialogs->expectMessage(kNoRecords);
    EXPECT_EQ(openArchive(), nullptr);
    settle();
    EXPECT_EQ(count("sqlite_master WHERE name = 'INFO2025'"), 0);
    // No window opened, so the menu item stays enabled.
    EXPECT_TRUE(host->item("infoArchEdit")->isEnabled());
    // A table that no longer exists is an empty one.
    dialogs->expectMessage(kNoRecords);
    // A missing table is reported in the same way as an empty one.
    EXPECT_EQ(openArchive("info2019"), nullptr);
    settle();
}

TEST_F(InfoArchEditTest, ATableEmptiedWhileOpenClosesTheWindowAtTheNextRebuild) {
    QPointer<QWidget> w = &open();
    execute("DELETE FROM INFO2025");
    dialogs->expectMessage(kAllGone);
    // The sort rebuild finds no rows; it reports this, drops the table and closes the window.
    support::click(*w, "cmdSort");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("sqlite_master WHERE name = 'INFO2025'"), 0);
    EXPECT_TRUE(host->item("infoArchEdit")->isEnabled());
}

TEST_F(InfoArchEditTest, AJobRestoredMeanwhileIsReportedAndTheListRebuilt) {
    QWidget& w = openOn(kJ100First, "a");
    execute("DELETE FROM INFO2025 WHERE FNUMBER = 'J200'");
    dialogs->expectMessage(kJobGone);
    // Choosing J200's line finds no rows, so the window reports it and rebuilds the list without
    // J200.
    support::choose(w, "List", kJ200First);
    EXPECT_EQ(support::entries(w, "List"), QStringList({kJ100First, kJ050Second, kJ100Second}));
    EXPECT_EQ(list(w, "List")->currentRow(), -1);
    EXPECT_EQ(support::textOf(w, "txtRem"), "");
    // No job is left shown, so the boxes are empty and disabled.
    EXPECT_FALSE(support::find<QWidget>(w, "txtRem")->isEnabled());
}

}  // namespace
