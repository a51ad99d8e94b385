#include <QAction>
#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

const QString kQuestion =
    "Please Note:  This procedure requires a number of complicated\r"
    "calculations and will take a long time to run.  It is recommended\r"
    "that you run this report overnight.  Are you sure you wish to continue?";
const QString kSuccess = "The Job Totals were successfully updated.";
const QString kNotUpdatedHead = "The Job Totals of the following split(s) were not updated:";
const QString kNotUpdatedTail = "They may be in use by another user.  Please try again later.";
const QString kTooLargeTail = "A figure computed from the stored values is too large.";

support::SeedRow split(const char* job, const char* dup, bool closed, const char* money,
                       const char* stored = "99") {
    return {QString("INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FMONEY, FINCOME, FCOST) "
                    "VALUES (?, ?, ?, %1, %2, %2)")
                .arg(money, stored),
            {db::Value(QString::fromUtf8(job)), db::Value(dup), db::Value::fromBool(closed)}};
}

db::Value at(const QString& iso) {
    db::Date date;
    EXPECT_TRUE(db::Date::fromIso(iso, date)) << iso.toStdString();
    return db::Value::fromDate(date);
}

support::SeedRow punch(const char* job, const char* type, const char* employee, const char* time,
                       const char* inOut, int firsts = 0, int seconds = 0) {
    return {
        "INSERT INTO PUNCHES (FJOB, FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FAITEMS, FBITEMS) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {db::Value(QString::fromUtf8(job)), db::Value(type), db::Value(employee),
         at(QString("2026-01-07 %1:00").arg(time)), db::Value(inOut), db::Value::fromLong(firsts),
         db::Value::fromLong(seconds)}};
}

class JobTotalsTest : public support::OfficeTest {
protected:
    // The run is the job folder's command of the main window's menu.
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    std::vector<support::SeedRow> seed() const override {
        return {
            // J1: two closed splits and an open one; 90 minutes of cutting, a
            // packaging span of 0 minutes with 12 items, 20.00 of material.
            split("J1", "a", true, "2.5"),
            split("J1", "b", true, "4"),
            split("J1", "c", false, "4", "7"),
            punch("J1", "Cutting", "E1", "08:00", "Clock In"),
            punch("J1", "Cutting", "E1", "09:30", "Clock Out", 3),
            punch("J1", "Packaging", "E2", "10:00", "Clock In"),
            punch("J1", "Packaging", "E2", "10:00", "Clock Out", 10, 2),
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Denim', 0.1, -1)", {}},
            {"INSERT INTO CUTS (FJOB, FMATERIAL, FIN_PLY, FTOT_PLY) VALUES ('J1', 'Denim', 50, 4)",
             {}},
            // J2: closed, without cut rows, with odd punches only: one
            // without a time, one of another direction.
            split("J2", "a", true, "3"),
            {"INSERT INTO PUNCHES (FJOB, FSTATIONTYPE, FEMPLOYEE, FINOUT, FAITEMS) "
             "VALUES ('J2', 'Packaging', 'E1', 'Clock Out', 7)",
             {}},
            punch("J2", "Packaging", "E1", "08:00", "Lunch"),
            punch("J2", "Packaging", "E1", "09:00", "Clock Out"),
            // J3: closed without a price; an hour of packaging.
            split("J3", "a", true, "NULL"),
            punch("J3", "Packaging", "E1", "08:00", "Clock In"),
            punch("J3", "Packaging", "E1", "09:00", "Clock Out", 5),
            // A job number with an apostrophe and a letter outside ASCII.
            split("\xc3\x96'Neil", "a", true, "1.5"),
            punch("\xc3\x96'Neil", "Packaging", "E1", "08:00", "Clock In"),
            punch("\xc3\x96'Neil", "Packaging", "E1", "08:30", "Clock Out", 4),
        };
    }

    // FINCOME and FCOST of a split, as stored.
    std::pair<double, double> stored(const QString& job, const QString& dup) {
        const db::Params key{db::Value(job), db::Value(dup)};
        return {value("SELECT FINCOME FROM INFO WHERE FNUMBER = ? AND FDUP = ?", key).toDouble(),
                value("SELECT FCOST FROM INFO WHERE FNUMBER = ? AND FDUP = ?", key).toDouble()};
    }

    qint64 rowidOf(const QString& job, const QString& dup) {
        return value("SELECT rowid FROM INFO WHERE FNUMBER = ? AND FDUP = ?",
                     {db::Value(job), db::Value(dup)})
            .toLong();
    }

    // The main window, for runs from the menu.
    supervisor::SupervisorMainForm& mainWindow() {
        host.reset();
        main = std::make_unique<supervisor::SupervisorMainForm>(registry);
        main->programEnd = [this] { ++ended; };
        main->show();
        return *main;
    }
    void runFromMenu() { main->findChild<QAction*>("menProgJobtot")->trigger(); }
    // What the reporter says of a damaged file.
    static QString damaged() {
        return "The database file " + QDir::toNativeSeparators(databasePath) + " is damaged.";
    }
    void expectToolbarHidden() {
        EXPECT_TRUE(main->findChild<QToolBar*>("tblAction")->isHidden());
        EXPECT_FALSE(main->statusBar()->isHidden());
    }

    void TearDown() override {
        main.reset();
        OfficeTest::TearDown();
    }

    std::unique_ptr<supervisor::SupervisorMainForm> main;
    int ended = 0;
};

}  // namespace

TEST_F(JobTotalsTest, EachClosedSplitStoresItsJobsCostAndItsOwnIncome) {
    const supervisor::JobTotalsOutcome outcome = supervisor::updateJobTotals(*host);
    EXPECT_EQ(outcome.updated, 5);
    EXPECT_TRUE(outcome.notUpdated.empty());
    EXPECT_FALSE(outcome.stopped);

    struct Expected {
        const char* job;
        const char* dup;
        double income;
        double cost;
    };
    const Expected cases[] = {
        {"J1", "a", 12 * 2.5, 14.94 + 20},  // 90 minutes at 0.166, and the material
        {"J1", "b", 12 * 4.0, 14.94 + 20},  // the same cost, its own price
        {"J1", "c", 7, 7},                  // open: as it was
        {"J2", "a", 0, 0},
        {"J3", "a", 0, 9.96},  // no price: no income
        {"\xc3\x96'Neil", "a", 4 * 1.5, 4.98},
    };
    for (const Expected& c : cases) {
        const auto [income, cost] = stored(QString::fromUtf8(c.job), c.dup);
        EXPECT_DOUBLE_EQ(income, c.income) << c.job << c.dup;
        EXPECT_DOUBLE_EQ(cost, c.cost) << c.job << c.dup;
    }
    EXPECT_EQ(host->progressCalls,
              (std::vector<QString>{"show Please Wait", "set 0 5", "update", "update", "update",
                                    "update", "update", "hide"}));
    EXPECT_FALSE(host->progressShown);

    // A new run recomputes everything from the rows as they are now.
    execute("DELETE FROM CUTS");
    supervisor::updateJobTotals(*host);
    EXPECT_DOUBLE_EQ(stored("J1", "b").second, 14.94);
}

TEST_F(JobTotalsTest, FromTheMenuAfterTheQuestion) {
    mainWindow();
    dialogs->expectMessage(kQuestion, ui::Answer::No);
    dialogs->expectMessage("The Job Totals were not updated.");
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "a").second, 99);
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs->shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dialogs->shown()[0].defaultButton, ui::Answer::Yes);

    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSuccess);
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "a").second, 34.94);
    expectToolbarHidden();

    // No closed split: nothing written, and the run says so as usual.
    execute("UPDATE INFO SET FFINISH = 0");
    execute("UPDATE INFO SET FCOST = 1");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSuccess);
    runFromMenu();
    EXPECT_EQ(count("INFO WHERE FCOST <> 1"), 0);
    expectToolbarHidden();
}

TEST_F(JobTotalsTest, ASplitHeldByAnotherProgramIsSkippedAndNamed) {
    mainWindow();
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowidOf("J1", "b"))), "ok");

    dialogs->expectMessage(kQuestion, ui::Answer::Yes)
        .expectMessage(kNotUpdatedHead + "\rJ1 b\r" + kNotUpdatedTail);
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "b").second, 99);
    EXPECT_DOUBLE_EQ(stored("J1", "a").second, 34.94);
    EXPECT_DOUBLE_EQ(stored("J3", "a").second, 9.96);
    expectToolbarHidden();
    EXPECT_EQ(ended, 0);

    // Once let go, the next run stores it.
    ASSERT_EQ(peer.send("cancel"), "ok");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSuccess);
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "b").second, 34.94);
}

TEST_F(JobTotalsTest, ManySkippedSplitsAreCountedAfterTheFirstTwenty) {
    for (int i = 1; i <= 23; ++i)
        execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FMONEY) VALUES (?, 'a', -1, 1)",
                {db::Value(QString("K%1").arg(i, 2, 10, QChar('0')))});
    // Another user's editor holds them all.
    db::Workspace other("Other");
    db::Database file = other.openDatabase(database->path());
    std::vector<db::Recordset> held;
    for (int i = 1; i <= 23; ++i) {
        held.push_back(file.openRecordset("SELECT * FROM INFO WHERE FNUMBER = ?",
                                          db::RecordsetType::Dynaset,
                                          {db::Value(QString("K%1").arg(i, 2, 10, QChar('0')))}));
        held.back().edit();
    }
    // A price so high that the income does not fit a currency amount.
    execute("UPDATE INFO SET FMONEY = 900000000000000 WHERE FNUMBER = 'J1' AND FDUP = 'a'");

    // The split whose figures do not fit is named apart, with why.
    QStringList lines{kNotUpdatedHead};
    for (int i = 1; i <= 20; ++i) lines << QString("K%1 a").arg(i, 2, 10, QChar('0'));
    lines << "and 3 other(s)" << kNotUpdatedTail;  // K21 to K23
    lines << kNotUpdatedHead << "J1 a" << kTooLargeTail;
    mainWindow();
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(lines.join('\r'));
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "b").second, 34.94);
    EXPECT_DOUBLE_EQ(stored("J1", "a").second, 99);
    expectToolbarHidden();
    for (db::Recordset& rows : held) rows.cancelUpdate();
}

// Figures too large for an amount are no lock: the split is named with the
// one words of a figure too large, and nothing of it is written.
TEST_F(JobTotalsTest, ASplitWhoseFiguresDoNotFitIsNamedAsTooLarge) {
    struct Case {
        const char* what;
        const char* change;
        double perMinute;
    };
    const Case cases[] = {
        // 12 packaged items at 9E14.
        {"its income",
         "UPDATE INFO SET FMONEY = 900000000000000 WHERE FDUP = 'a' AND FNUMBER = 'J1'", 0.166},
        // The labour of J1 (90 minutes) and J3 (60); not the 30 of the last.
        {"its cost", "UPDATE INFO SET FMONEY = 1", 20000000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("UPDATE INFO SET FINCOME = 99, FCOST = 99");
        execute(c.change);
        laborPerMinute = db::Currency::fromDouble(c.perMinute);
        const bool income = QString(c.what) == "its income";
        QStringList lines{kNotUpdatedHead};
        lines << (income ? QStringList{"J1 a"} : QStringList{"J1 a", "J1 b", "J3 a"});
        lines << kTooLargeTail;
        mainWindow();
        dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(lines.join('\r'));
        runFromMenu();
        EXPECT_DOUBLE_EQ(stored("J1", "a").first, 99);
        EXPECT_DOUBLE_EQ(stored("J1", "a").second, 99);
        // The others as ever: J2 has no labour.
        EXPECT_DOUBLE_EQ(stored("J2", "a").second, 0);
        if (income) {
            EXPECT_DOUBLE_EQ(stored("J1", "b").second, 34.94);
        }
        expectToolbarHidden();
    }
}

// Splits whose job rows cannot be read are listed apart from those in use.
TEST_F(JobTotalsTest, SplitsWhoseRowsCannotBeReadAreListedApart) {
    mainWindow();
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowidOf("J1", "b"))), "ok");
    // Every job's material cost reads the cut rows, whose table is damaged:
    // J1 b, though held, is among the splits that could not be read.
    execute("DELETE FROM CUTS");
    database->damageTable("CUTS");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes)
        .expectMessage(
            "The Job Totals of the following split(s) could not be read:\r"
            "J1 a\rJ1 b\rJ2 a\rJ3 a\r\xc3\x96'Neil a\r" +
            damaged());
    runFromMenu();
    EXPECT_DOUBLE_EQ(stored("J1", "a").second, 99);
    expectToolbarHidden();
    EXPECT_EQ(peer.send("cancel"), "ok");
}

// Why in plain words, never the engine's own text.
TEST_F(JobTotalsTest, ARunThatCannotReadTheSplitsSaysWhyWithTheToolbarHidden) {
    mainWindow();
    database->damageTable("INFO");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes)
        .expectMessage("The Job Totals were not updated.\r" + damaged());
    runFromMenu();
    expectToolbarHidden();
    EXPECT_TRUE(main->findChild<QAction*>("menProgJobtot")->isEnabled());
}

TEST_F(JobTotalsTest, ExitDuringARunStopsItWithoutAMessage) {
    mainWindow();
    QTimer::singleShot(0, main.get(),
                       [this] { main->findChild<QAction*>("menProgExit")->trigger(); });
    dialogs->expectMessage(kQuestion, ui::Answer::Yes);
    runFromMenu();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(count("INFO WHERE FCOST = 99"), 4);  // the first split was stored
}
