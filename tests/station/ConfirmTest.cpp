/*
 * Drives the cutting station's punch-in window and its Confirm dialog through the fixture's
 * scripted dialogs, and checks what each accepted punch writes to PUNCHES and CUTS. The helpers
 * fill the window as a user would: they choose an employee, select Out, tab into each number box
 * so the previous one is left, and press Accept, which opens Confirm. Each test scripts that modal
 * window before the click that shows it. Tests that seed open punches start through
 * startAfterOpenPunches so the start-up clock-out prompt is answered. Later tests vary the locale,
 * the wall clock and the write probe to check date handling, time display and failed saves.
 */
#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/MaterialLines.h"
#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "station/cutting/CuttingConfirm.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::StationTest;

class ConfirmTest : public StationTest {
protected:
    // Start-up with open punches: the password, then No to the clock-out.
    void startAfterOpenPunches() {
        expectSupervisorPassword();
        // No keeps the seeded punches open so the test can punch them out itself.
        dialogs->expectMessage({}, ui::Answer::No);
        startMain();
    }
    // Tabs into the box (leaving the one before it) and types the number.
    void enterNumber(const char* name, const QString& text) {
        auto* box = support::find<QLineEdit>(punchin(), name);
        box->setFocus(Qt::TabFocusReason);
        // Focus moves only inside the active window. This fails early if the box did not take
        // focus.
        ASSERT_EQ(QApplication::focusWidget(), box);
        support::setText(punchin(), name, text);
    }
    void enterLine(const QString& material, const QString& unitsPly, const QString& inchesPly,
                   const QString& totalPly, const QString& totalUnits) {
        support::choose(punchin(), "CmbMaterial", material);
        enterNumber("TxtUnitsply", unitsPly);
        enterNumber("TxtInchesply", inchesPly);
        enterNumber("TxtTotalply", totalPly);
        enterNumber("TxtTotalunits", totalUnits);
    }
    // Punch Out entries of E1 on the first listed job.
    void punchOutEntries(const QString& units = "25", const QString& descript = "Cut panels") {
        chooseEmployee("Adams, Ann", "E1");
        support::click(punchin(), "OptOut");
        support::choose(punchin(), "CmbDescript", descript);
        support::setText(punchin(), "TxtUnits", units);
    }
    db::Recordset rows(const QString& sql, const db::Params& params = {}) {
        return mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    }
};

TEST_F(ConfirmTest, PunchInWritesOneOpenClockInRow) {
    startMain();
    // One second back, so a stamp cut to whole seconds still falls at or after it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    dialogs->expectModal("Confirm", [](QWidget& w) {
        // A punch-in hides the units, description and supervisor rows.
        EXPECT_FALSE(support::find<QLabel>(w, "LblUnits")->isVisibleTo(&w));
        EXPECT_FALSE(support::find<QLabel>(w, "LblDescript")->isVisibleTo(&w));
        EXPECT_FALSE(support::find<QLabel>(w, "LblSupervisor")->isVisibleTo(&w));
        EXPECT_EQ(support::textOf(w, "LblEmployee"), "Adams, Ann");
        EXPECT_EQ(support::textOf(w, "LblPunches"), "Clock In");
        support::click(w, "CmdOk");
    });
    chooseEmployee("Adams, Ann", "E1");
    support::choose(punchin(), "CmbJob", "J100");
    support::click(punchin(), "CmdAccept");

    db::Recordset rs = rows("SELECT * FROM PUNCHES");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["FEMPLOYEE"].toString(), "E1");
    EXPECT_EQ(rs["FJOB"].toString(), "J100");
    EXPECT_EQ(rs["FINOUT"].toString(), "Clock In");
    EXPECT_FALSE(rs["FCLEARED"].toBool());
    EXPECT_FALSE(rs["FSUPERVISOR"].toBool());
    EXPECT_EQ(rs["FSTATION"].toInteger(), 1);
    EXPECT_EQ(rs["FSTATIONTYPE"].toString(), "Cutting");
    // Item counts and the job description stay null on a punch-in.
    for (const char* unset : {"FAITEMS", "FBITEMS", "FJOBBABBLE"})
        EXPECT_TRUE(rs[unset].isNull()) << unset;
    // Yes/No fields left unset are False, never empty.
    for (const char* unset : {"FAUTOLOG", "FTROUBLE1", "FTROUBLE2", "FTROUBLE3", "FTROUBLE4"})
        EXPECT_EQ(rs[unset], db::Value::fromBool(false)) << unset;
    const QDateTime time = rs["FTIME"].toDateTime();
    EXPECT_GE(time, before);
    EXPECT_LE(time, QDateTime::currentDateTime());
    EXPECT_EQ(count("CUTS"), 0);
    // The window is ready for the next punch.
    EXPECT_EQ(support::textOf(punchin(), "CmbEmployee"), "");
}

TEST_F(ConfirmTest, PunchOutClearsTheOldestPunchInAndWritesOneCutPerLine) {
    // Two punch-ins for the same job. The clock-out must clear the earlier one and leave the later
    // one open.
    addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 08:00:00");
    addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 09:00:00");
    startAfterOpenPunches();
    // Fractional units text, shown with a leading space in Confirm and stored whole.
    punchOutEntries("12.5");
    enterLine("Denim", "2", "60", "10", "20");
    support::click(punchin(), "CmdAdd");
    enterLine("Lining", "1", "30.25", "5", "5");
    support::click(punchin(), "CmdAdd");
    // The third line is typed but never added, yet Accept still saves it, which gives three cuts.
    enterLine("Thread", "0", "0", "1", "0");
    dialogs->expectModal("Confirm", [](QWidget& w) {
        EXPECT_TRUE(support::find<QLabel>(w, "LblUnits")->isVisibleTo(&w));
        EXPECT_EQ(support::textOf(w, "LblUnits"), " 12.5");
        EXPECT_EQ(support::textOf(w, "LblDescript"), "Cut panels");
        support::click(w, "CmdOk");
    });
    support::click(punchin(), "CmdAccept");

    // The later punch-in is still open, so the earlier one was cleared.
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ? AND FINOUT = 'Clock In' AND FTIME = ?",
                    {db::Value::fromBool(false), db::Value("2026-01-05 09:00:00")}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 1);
    db::Recordset out = rows("SELECT * FROM PUNCHES WHERE FINOUT = 'Clock Out'");
    ASSERT_EQ(out.recordCount(), 1);
    EXPECT_TRUE(out["FCLEARED"].toBool());
    EXPECT_EQ(out["FAITEMS"].toLong(), 12);  // a half rounds to even
    EXPECT_EQ(out["FJOBBABBLE"].toString(), "Cut panels");
    EXPECT_EQ(out["FSTATION"].toInteger(), 1);
    // Every cut must carry the clock-out row's time, compared as ISO text.
    const QString outTime = out["FTIME"].toDate().toIso();

    db::Recordset cuts = rows("SELECT * FROM CUTS ORDER BY rowid");
    ASSERT_EQ(cuts.recordCount(), 3);
    const char* materials[] = {"Denim", "Lining", "Thread"};
    const float inches[] = {60, 30.25f, 0};
    for (int i = 0; i < 3; ++i, cuts.moveNext()) {
        EXPECT_EQ(cuts["FMATERIAL"].toString(), materials[i]);
        // 30.25 is exact in single precision, so an exact comparison holds.
        EXPECT_EQ(cuts["FIN_PLY"].toSingle(), inches[i]);
        EXPECT_EQ(cuts["FEMPLOYEE"].toString(), "E1");
        EXPECT_EQ(cuts["FJOB"].toString(), "J100");
        EXPECT_EQ(cuts["FSTATION"].toLong(), 1);
        EXPECT_EQ(cuts["FTIME"].toDate().toIso(), outTime);
        // Cuts written from this window get no price.
        EXPECT_TRUE(cuts["FPRICE"].isNull());
    }
    // The younger punch-in keeps the job listed.
    chooseEmployee("Adams, Ann", "E1");
    support::click(punchin(), "OptOut");
    EXPECT_EQ(support::textOf(punchin(), "CmbJob"), "J100");
}

TEST_F(ConfirmTest, EachRowIsABoldCaptionBesideItsValueInTheWindowsType) {
    addOpenPunch("E1", "J200", 1);  // a job without materials: no cut lines to enter
    startAfterOpenPunches();
    punchOutEntries();
    dialogs->expectModal("Confirm", [](QWidget& w) {
        // In the cutting station's order.
        const std::pair<const char*, const char*> rows[] = {
            {"LblEmployee", "Employee:"},    {"LblJob", "Job Number:"},
            {"LblPunches", "Punches:"},      {"LblUnits", "Units:"},
            {"LblDescript", "Description:"}, {"LblTime", "Time:"},
        };
        const QList<QGridLayout*> grids = w.findChildren<QGridLayout*>();
        // One grid holds all rows: caption in column 0, value in column 1, and the row index as
        // listed above.
        ASSERT_EQ(grids.size(), 1);
        QGridLayout* grid = grids.first();
        for (int row = 0; row < int(std::size(rows)); ++row) {
            const auto& [valueName, captionText] = rows[row];
            SCOPED_TRACE(valueName);
            auto* value = support::find<QLabel>(w, valueName);
            ASSERT_EQ(grid->itemAtPosition(row, 1)->widget(), value);
            auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), captionText);
            EXPECT_TRUE(caption->isVisible());
            for (const QLabel* label : {caption, value}) {
                EXPECT_EQ(label->font().family(), "MS Sans Serif");
                EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);
                EXPECT_EQ(label->font().bold(), label == caption);
            }
        }
        // Cancel closes Confirm without saving.
        support::click(w, "CmdCancel");
    });
    support::click(punchin(), "CmdAccept");
}

TEST_F(ConfirmTest, PunchInClearedElsewhereBeforeOkWritesNothing) {
    addOpenPunch("E1", "J100", 1);
    startAfterOpenPunches();
    punchOutEntries();
    support::choose(punchin(), "CmbMaterial", "Denim");
    dialogs->expectModal("Confirm", [this](QWidget& w) {
        // Another station clears the punch-in while the confirmation is shown.
        db::Workspace other("other");
        db::Database file = other.openDatabase(databasePath);
        file.execute("UPDATE PUNCHES SET FCLEARED = ?", {db::Value::fromBool(true)});
        other.close();
        // Scripted before Ok, because Ok shows the refusal from inside the modal window.
        dialogs->expectMessage("You are trying to punch out without first punching in.");
        support::click(w, "CmdOk");
        // After the refusal Confirm stays open, and only Cancel closes it.
        EXPECT_TRUE(w.isVisible());
        support::click(w, "CmdCancel");
    });
    support::click(punchin(), "CmdAccept");
    // Only the seeded punch-in exists, and no cut was written.
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_EQ(count("CUTS"), 0);
    // Cancel leaves the entries in place.
    EXPECT_EQ(support::textOf(punchin(), "CmbDescript"), "Cut panels");
}

TEST_F(ConfirmTest, ClockOutAtAnotherStationCarriesItsNumber) {
    // The punch-in is at cutting station 2, so punching out at station 1 asks first.
    addOpenPunch("E1", "J100", 2);
    startMain();
    // Scripted before the entries, because filling them in shows this question.
    dialogs->expectMessage(
        "This employee is clocked in at another station of the same type.\r"
        "Do you really wish to clock out at this station?",
        ui::Answer::Yes);
    punchOutEntries();
    EXPECT_FALSE(support::find<QWidget>(punchin(), "lblstationdif")->isHidden());
    support::choose(punchin(), "CmbMaterial", "Denim");
    expectConfirmOk();
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    // The clock-out and its cut carry the punch-in's station number 2, not this window's 1.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FSTATION = 2"), 1);
    EXPECT_EQ(count("CUTS WHERE FSTATION = 2"), 1);
}

TEST_F(ConfirmTest, SupervisorPunchCarriesTheTypedDateAndTime) {
    startMain();
    expectSupervisorPassword();
    // Supervisor mode is entered behind the password, and it stays on after a punch.
    support::click(punchin(), "cmdSupervisor");
    chooseEmployee("Adams, Ann", "E1");
    support::choose(punchin(), "CmbJob", "J100");
    // Typed month first, as the stored ISO text below shows.
    support::setText(punchin(), "TxtDate", "03/04/2002");
    support::setText(punchin(), "TxtTime", "07:30:00");
    dialogs->expectModal("Confirm", [](QWidget& w) {
        EXPECT_TRUE(support::find<QLabel>(w, "LblSupervisor")->isVisibleTo(&w));
        support::click(w, "CmdOk");
    });
    support::click(punchin(), "CmdAccept");
    db::Recordset rs = rows("SELECT FTIME, FSUPERVISOR FROM PUNCHES");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["FTIME"].toDate().toIso(), "2002-03-04 07:30:00");
    EXPECT_TRUE(rs["FSUPERVISOR"].toBool());
    // The next punch is again a supervisor punch, with empty date and time.
    EXPECT_TRUE(punchin().supervisorMode());
    EXPECT_EQ(support::textOf(punchin(), "TxtDate"), "");

    chooseEmployee("Baker, Bob", "E2");
    support::choose(punchin(), "CmbJob", "J100");
    // A day past the month's end is refused at Accept, before Confirm opens.
    support::setText(punchin(), "TxtDate", "02/30/2002");
    support::setText(punchin(), "TxtTime", "07:30:00");
    dialogs->expectMessage("The date and time of the punch are not valid.");
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(count("PUNCHES"), 1);
}

// A typed date keeps its day and month however often its box is left, and
// the confirmation shows it in the same order, in a month-first and in a
// day-first locale alike.
TEST_F(ConfirmTest, ATypedDateKeepsItsOrderFromTheBoxToThePunch) {
    // With 6/3/24 typed, the US locale reads month first and the C and UK locales read day first.
    // The box shows 06/03/2024 in all three, while the stored value swaps day and month between
    // them.
    struct DateCase {
        QLocale locale;
        QString shownTime;  // the confirmation's time
        QString stored;
    };
    const DateCase cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "06/03/2024 07:30:00 AM",
         "2024-06-03 07:30:00"},
        {QLocale::c(), "06/03/2024 07:30:00", "2024-03-06 07:30:00"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "06/03/2024 07:30:00",
         "2024-03-06 07:30:00"},
    };
    startMain();
    expectSupervisorPassword();
    support::click(punchin(), "cmdSupervisor");
    auto* date = support::find<QLineEdit>(punchin(), "TxtDate");
    auto* time = support::find<QLineEdit>(punchin(), "TxtTime");
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Restores the previous locale when each case ends.
        support::LocaleScope locale(c.locale);
        // Empties the table so the single FTIME read below is this case's punch.
        execute("DELETE FROM PUNCHES");
        // Back from the modal windows: focus moves only inside the active window.
        QApplication::setActiveWindow(main.get());
        chooseEmployee("Adams, Ann", "E1");
        support::choose(punchin(), "CmbJob", "J100");
        date->setFocus(Qt::TabFocusReason);
        // Short year and no leading zeros. Leaving the box expands the text to 06/03/2024.
        support::setText(punchin(), "TxtDate", "6/3/24");
        time->setFocus(Qt::TabFocusReason);
        support::setText(punchin(), "TxtTime", "7:30");
        // Leaving the box again must not reread the expanded text with day and month swapped.
        for (int leaving = 0; leaving < 3; ++leaving) {
            date->setFocus(Qt::TabFocusReason);
            time->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(date->text(), "06/03/2024") << "left " << leaving + 1 << " times";
        }
        QString shown;
        dialogs->expectModal("Confirm", [&shown](QWidget& w) {
            shown = support::textOf(w, "LblTime");
            support::click(w, "CmdOk");
        });
        support::click(punchin(), "CmdAccept");
        EXPECT_EQ(shown, c.shownTime);
        EXPECT_EQ(value("SELECT FTIME FROM PUNCHES").toDate().toIso(), c.stored);
    }
}

TEST_F(ConfirmTest, JobWithoutBillOfMaterialsSavesTheClockOutWithoutCuts) {
    addOpenPunch("E1", "J200", 1);
    startAfterOpenPunches();
    punchOutEntries();
    // J200 has no material lines, so the material box shows the placeholder and every line button
    // is disabled.
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), kNoMaterialPlaceholder);
    for (const char* name : {"CmdAdd", "CmdNext", "CmdPrev", "CmdDelete"})
        EXPECT_FALSE(support::find<QWidget>(punchin(), name)->isEnabled()) << name;
    expectConfirmOk();
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out'"), 1);
    EXPECT_EQ(count("CUTS"), 0);
}

TEST_F(ConfirmTest, OddTextIsStoredWholeAndOverlongValuesAreRefusedWhole) {
    // An id with a non-ASCII letter and an apostrophe, bound as a parameter.
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, ?)",
            {db::Value("Ø'5"), db::Value("Ødegård, Zoë"), db::Value::fromBool(true)});
    addOpenPunch("Ø'5", "J100", 1);
    startAfterOpenPunches();
    chooseEmployee("Ødegård, Zoë", "Ø'5");
    support::click(punchin(), "OptOut");
    support::choose(punchin(), "CmbMaterial", "Denim");
    support::choose(punchin(), "CmbDescript", "Sew O'Hara's order");

    // Units beyond the whole-number field are refused at Accept.
    support::setText(punchin(), "TxtUnits", "3000000000");
    // The quoted bounds are the 32-bit signed range, and 3000000000 lies above it.
    dialogs->expectMessage("Number of units must be between\r-2,147,483,648 and 2,147,483,647 !");
    support::click(punchin(), "CmdAccept");
    // The refusal writes nothing: the punch-in is still the only row and still open.
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 1);
    EXPECT_EQ(count("CUTS"), 0);

    support::setText(punchin(), "TxtUnits", "7");
    expectConfirmOk();
    support::click(punchin(), "CmdAccept");
    // The apostrophes in the id and the description are stored as typed.
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = ? AND FJOBBABBLE = ?",
                    {db::Value("Ø'5"), db::Value("Sew O'Hara's order")}),
              1);
    EXPECT_EQ(count("CUTS WHERE FEMPLOYEE = ?", {db::Value("Ø'5")}), 1);
}

// A save that fails because the file cannot take it at all says why; one
// that may go through on another try says only to try again.
TEST_F(ConfirmTest, AFileThatCannotBeWrittenOrAFullDiskIsToldWithTheFailedSave) {
    const QString failed = "An error occurred while saving information.\rPlease try again.";
    const struct {
        int number;
        const char* engineText;
        QString message;
    } cases[] = {
        {db::kErrReadOnly, "attempt to write a readonly database",
         failed + "\rThe database file " + databasePath + " cannot be written."},
        {db::kErrGeneral, "database or disk is full",
         failed + "\rThe disk that holds the database file " + databasePath + " is full."},
        {db::kErrFileBusy,
         "Could not update; currently locked by another session (database is "
         "locked).",
         failed},
        {db::kErrRowLocked, "Could not update; the record is locked by another user.", failed},
    };
    startMain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engineText);
        // Throwing at the point named confirm.punch makes the save fail as if the engine raised
        // that number and text.
        setWriteProbe([&c](const char* point) {
            if (QString(point) == "confirm.punch")
                throw db::DbError(c.number, QString::fromLatin1(c.engineText));
        });
        dialogs->expectModal("Confirm", [&](QWidget& w) {
            dialogs->expectMessage(c.message);
            support::click(w, "CmdOk");
            // A failed save keeps Confirm open.
            EXPECT_TRUE(w.isVisible());
            support::click(w, "CmdCancel");
        });
        chooseEmployee("Adams, Ann", "E1");
        support::choose(punchin(), "CmbJob", "J100");
        support::click(punchin(), "CmdAccept");
        EXPECT_EQ(count("PUNCHES"), 0);
    }
    // Removes the probe after the last case.
    setWriteProbe({});
}

TEST_F(ConfirmTest, TimeIsShownInTheComputersGeneralDateAndTimeForm) {
    startMain();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QDate day(2002, 3, 4);
    struct TimeCase {
        QLocale locale;
        QTime time;
        QString shown;
    };
    // Midnight shows the date alone. The German locale uses dots and a 24-hour clock.
    const TimeCase cases[] = {
        {us, QTime(7, 30), "03/04/2002 07:30:00 AM"},
        {us, QTime(0, 0), "03/04/2002"},
        {german, QTime(19, 5, 9), "04.03.2002 19:05:09"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        support::LocaleScope locale(c.locale);
        // Confirm is built directly from an entry and closed with Cancel, so nothing is saved.
        cutting::CuttingConfirm confirm(punchin(), main.get());
        station::PunchEntry entry;
        entry.employee = support::entry("Adams, Ann", "E1");
        entry.job = "J100";
        entry.punch = station::PunchDirection::In;
        entry.punchtime = QDateTime(day, c.time);
        confirm.setEntry(entry);
        QString shown;
        dialogs->expectModal("Confirm", [&shown](QWidget& w) {
            shown = support::textOf(w, "LblTime");
            support::click(w, "CmdCancel");
        });
        ui::runModal(confirm);
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(count("PUNCHES"), 0);
}

// A punch takes the wall clock's time to the second, and so does the
// automatic clock-out of the check before exit.
TEST_F(ConfirmTest, PunchesAreStampedWithTheWallClock) {
    // Set 600 ms past the second; the stored time drops the milliseconds.
    clock->setWallTime(QDateTime(QDate(2026, 2, 27), QTime(16, 45, 30, 600)));
    startMain();
    expectConfirmOk();
    chooseEmployee("Adams, Ann", "E1");
    support::choose(punchin(), "CmbJob", "J100");
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(value("SELECT FTIME FROM PUNCHES").toDateTime(),
              QDateTime(QDate(2026, 2, 27), QTime(16, 45, 30)));

    // One minute later, the exit's automatic clock-out is stamped with the advanced clock.
    clock->advance(60'000);
    expectSupervisorPassword();
    dialogs->expectMessage({}, ui::Answer::Yes);
    // Closing the main window runs the exit check, so the password and the Yes answer are scripted
    // first.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(value("SELECT FTIME FROM PUNCHES WHERE FAUTOLOG = ?", {db::Value::fromBool(true)})
                  .toDateTime(),
              QDateTime(QDate(2026, 2, 27), QTime(16, 46, 30)));
}

}  // namespace
