/*
 * Tests of the administrator punch window. Each test opens the window through the host the way its
 * menu item does, drives the boxes and buttons through the support helpers, and answers the
 * message boxes queued on the dialog fake. It then reads PUNCHES and CUTS to see what was written.
 * The fixture seeds the stations' data at station 7 and registers the punch windows, so that
 * "AdminPunch" can be opened by name. The last tests run a second process beside the window: the
 * admin punch peer, which halts inside its transaction, and a station peer. They check that a pair
 * is written all or nothing and that writes running at the same time lose no rows.
 */
#include <cstdlib>
#include <functional>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "core/MaterialLines.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/punches/AdminPunch.h"
#include "supervisor/punches/PunchWindows.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/station/StationSeed.h"
#include "tests/support/station/StationTestBase.h"

namespace {

using supervisor::ActionKind;
using supervisor::AdminPunch;

// The confirmation text must match exactly, including the carriage return that splits it into two
// lines. It is queued together with the answer each test gives.
const QString kConfirm = "Are you sure you wish to log this\rAdministrative Punch?";
// Shown when a Cutting pair still has a line whose material is kNoMaterial or the placeholder, or
// is blank because no job listed any materials.
const QString kNoMaterialRefusal = "You must enter a material for this cut.";

// An employee entry as the window lists it: the name in 50 characters, the id.
QString employeeEntry(const QString& name, const QString& id) {
    // leftJustified pads without cutting. For example, "Adams, Ann" (10 characters) gets 40 spaces
    // and then "E1", 52 characters in all. A name longer than 50 characters would be kept whole,
    // and its id would follow directly after it.
    return name.leftJustified(50, ' ') + id;
}

// A stored value as the tests compare it: "Null", or its text ("True",
// "2026-01-05 08:00:00", "1.5").
QString shown(const db::Value& value) { return value.isNull() ? "Null" : value.toString(); }

// What the user enters for a pair; a job or employee not in its list is typed.
struct Entries {
    // The defaults make a valid Assembly pair of E1 on J100, from 8:00 to 12:30 on 5 January. Each
    // test changes only what its case is about.
    QString employee = employeeEntry("Adams, Ann", "E1");
    QString job = "J100";
    QString start = "1/5/2026 8:00 AM";
    QString end = "1/5/2026 12:30 PM";
    QString firsts = "10";
    QString seconds = "2";
    // The object name of the station-type radio button that enter clicks: optAssemble, optcut or
    // optpack.
    QString option = "optAssemble";
};

// The stations' seed (active E1, E2, E4; jobs J100 and J400 of item INV1 with
// Denim, Lining and Thread, J200 of an item without materials), at station 7.
class AdminPunchTest : public support::OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        // Set after the base SetUp, so the window sees 7 when it opens. Every row it writes
        // therefore carries FSTATION 7.
        stationNumber = 7;
    }
    // The rows the base fixture seeds the database with; the class comment above lists what they
    // hold.
    std::vector<support::SeedRow> seed() const override { return support::stationSeed(); }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        // Without this registration, host->open would not know the name "AdminPunch".
        supervisor::registerPunchWindows(windows);
    }

    // Opens the window as its menu item does; `act` works on it while it is
    // shown, and the window is closed afterwards if it is still open.
    void withWindow(const std::function<void(AdminPunch&)>& act) {
        // The expectation is queued before open is called, because the window runs modally inside
        // open. act therefore runs while the window is on screen.
        dialogs->expectModal("AdminPunch", [act](QWidget& w) {
            // The widget registered as "AdminPunch" is cast to its class so that act can reach
            // materialLines().
            act(static_cast<AdminPunch&>(w));
            // Close is clicked only if act left the window open; otherwise the modal would never
            // return from open.
            if (w.isVisible()) support::click(w, "cmdClose");
        });
        host->open("AdminPunch", ActionKind::ModalDialog);
    }

    static void chooseOrType(QWidget& w, const char* name, const QString& text) {
        // Looks for the exact text among the list's items. "J100" is found and chosen; "J999" or a
        // padded "Baker, Bob" entry that is not listed is typed into the box instead. For "J400",
        // which is listed twice, findText returns the first match.
        if (support::find<QComboBox>(w, name)->findText(text, Qt::MatchExactly) >= 0)
            support::choose(w, name, text);
        else
            support::setText(w, name, text);
    }
    static void enter(QWidget& w, const Entries& e) {
        support::click(w, e.option);
        chooseOrType(w, "cmbEmp", e.employee);
        chooseOrType(w, "cmbJob", e.job);
        support::setText(w, "txtstartin", e.start);
        support::setText(w, "txtendin", e.end);
        support::setText(w, "txtFirst", e.firsts);
        // The seconds are entered at every station type, even when their box is hidden.
        // WritesTheWholePairForEachStationType shows they are stored only for Packaging.
        support::setText(w, "txtSeconds", e.seconds);
    }
    // Types a number into a box of the shown line and leaves the box with Tab.
    static void enterNumber(QWidget& w, const char* box, const QString& text) {
        auto* edit = support::find<QLineEdit>(w, box);
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(text);
        // Tab focus leaves the box for CmbMaterial.
        // NumberBoxesRefuseEmptyAndOversizedEntriesOnLeaving shows that leaving a box is what
        // makes the window check it and store its number in the current line.
        support::find<QWidget>(w, "CmbMaterial")->setFocus(Qt::TabFocusReason);
    }
    static void enterLine(QWidget& w, const QString& material, const QStringList& numbers) {
        support::choose(w, "CmbMaterial", material);
        // The boxes in the window's order: units per ply, inches per ply, total units, total ply.
        // numbersShown reads them in the same order.
        const char* boxes[] = {"TxtUnitsply", "TxtInchesply", "TxtTotalunits", "TxtTotalply"};
        for (int i = 0; i < 4; ++i) enterNumber(w, boxes[i], numbers[i]);
    }
    static QStringList numbersShown(QWidget& w) {
        QStringList numbers;
        for (const char* box : {"TxtUnitsply", "TxtInchesply", "TxtTotalunits", "TxtTotalply"})
            numbers << support::textOf(w, box);
        return numbers;
    }
    static QStringList entries(QWidget& w, const char* name) {
        // Every item in list order, duplicates kept, so a job listed once per split shows up more
        // than once.
        auto* box = support::find<QComboBox>(w, name);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        return entries;
    }
    // What the entry boxes hold, to see that a refused press kept them.
    static QStringList entryTexts(QWidget& w) {
        // The order matters: index 0 is the employee and index 1 is the job, which is what the
        // tests compare when the times may have been rewritten.
        QStringList texts;
        for (const char* name :
             {"cmbEmp", "cmbJob", "txtstartin", "txtendin", "txtFirst", "txtSeconds"})
            texts << support::textOf(w, name);
        return texts;
    }
    // Punch, answered Yes at the confirmation.
    void punch(QWidget& w) {
        // The Yes answer has to be queued before the click, since the confirmation appears inside
        // the click handler.
        dialogs->expectMessage(kConfirm, ui::Answer::Yes);
        support::click(w, "cmdPunch");
    }

    // The fields of the first row of a query, by name.
    std::map<QString, db::Value> row(const QString& sql, const db::Params& params = {}) {
        // Snapshot recordset; only its first row is read.
        db::Recordset rows =
            database->database.openRecordset(sql, db::RecordsetType::Snapshot, params);
        std::map<QString, db::Value> fields;
        // When the query finds no row the map stays empty. A size check on it then fails, and at()
        // on any field throws.
        if (!rows.eof())
            for (const QString& name : rows.fieldNames()) fields[name] = rows.field(name);
        return fields;
    }
};

}  // namespace

TEST_F(AdminPunchTest, OpensFromItsMenuItemOwnedByTheMainWindow) {
    supervisor::SupervisorMainForm main(registry);
    main.show();
    // The item is found by object name; a missing item stops the test here rather than crashing on
    // the trigger below.
    QAction* item = main.findChild<QAction*>("menPunchNew");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    dialogs->expectModal("AdminPunch", [&main](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Administrator Punches");
        EXPECT_EQ(w.parentWidget(), &main);
        // Centred on the screen, not on its owner.
        const QPoint off = w.geometry().center() - w.screen()->geometry().center();
        EXPECT_LE(std::abs(off.x()), 2);
        EXPECT_LE(std::abs(off.y()), 2);
        support::click(w, "cmdClose");
    });
    // trigger returns only after the modal callback has clicked Close. The item must still be
    // enabled afterwards.
    item->trigger();
    EXPECT_TRUE(item->isEnabled());
    settle();
}

TEST_F(AdminPunchTest, ListsActiveEmployeesPaddedAndOneJobEntryPerSplit) {
    withWindow([](AdminPunch& w) {
        EXPECT_EQ(entries(w, "cmbEmp"),
                  (QStringList{employeeEntry("Adams, Ann", "E1"), employeeEntry("Baker, Bob", "E2"),
                               employeeEntry("Dunn, Dora", "E4")}));
        QStringList jobs = entries(w, "cmbJob");
        // Sorted because only which entries appear, and how often, is checked, not their order.
        // J400 appears twice, once for each of its splits.
        jobs.sort();
        EXPECT_EQ(jobs, (QStringList{"J100", "J200", "J300", "J400", "J400"}));
        // Nothing chosen, Assembly, one line without material.
        for (const char* name :
             {"cmbEmp", "cmbJob", "txtstartin", "txtendin", "txtFirst", "txtSeconds"})
            EXPECT_EQ(support::textOf(w, name), "") << name;
        EXPECT_TRUE(support::find<QRadioButton>(w, "optAssemble")->isChecked());
        EXPECT_TRUE(support::find<QWidget>(w, "txtSeconds")->isHidden());
        EXPECT_TRUE(support::find<QWidget>(w, "frmmaterial")->isHidden());
        // A fresh window holds one line without material and all numbers at 0. Delete is disabled
        // because that line is the only one.
        EXPECT_EQ(w.materialLines().count(), 1);
        EXPECT_EQ(w.materialLines().currentLine().material, kNoMaterial);
        EXPECT_EQ(numbersShown(w), (QStringList{"0", "0", "0", "0"}));
        EXPECT_FALSE(support::find<QWidget>(w, "CmdDelete")->isEnabled());
    });
}

TEST_F(AdminPunchTest, WithoutActiveEmployeesOrJobsItSaysSoAndCloses) {
    struct Case {
        bool employees;
        bool jobs;
        const char* message;
        // When true, the employee message comes after the window has appeared, so an empty modal
        // expectation is queued before it.
        bool shown;  // the employee message comes once the window is shown
    };
    const Case cases[] = {
        {false, true, "There are no active employees.", true},
        {true, false, "There are no jobs in the info table.", false},
        {false, false, "There are no active employees.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The cases share one database with no reset in between. The UPDATE sets every employee's
        // flag each time, so the second case has active employees again, while the INFO rows
        // deleted in the second case are still gone in the third.
        execute("UPDATE EMPLOY SET FACTIVE = ?", {db::Value::fromBool(c.employees)});
        // Only the second case reaches this line with INFO still holding rows.
        if (!c.jobs) execute("DELETE FROM INFO");
        if (c.shown) dialogs->expectModal("AdminPunch", [](QWidget&) {});
        // With both missing, only the employee message is expected, after the window is shown, as
        // in the first case.
        dialogs->expectMessage(c.message);
        host->open("AdminPunch", ActionKind::ModalDialog);
        // done() shows that every queued window and message was used. host->loaded being false
        // afterwards shows the window did not stay loaded.
        EXPECT_TRUE(dialogs->done());
        EXPECT_FALSE(host->loaded("AdminPunch"));
        settle();
    }
}

TEST_F(AdminPunchTest, WritesTheWholePairForEachStationType) {
    struct Case {
        const char* option;
        const char* type;
        const char* end;
        const char* endStored;
        const char* firstsStored;
        const char* secondsStored;
        int cuts;
    };
    // The end times cover a seconds value kept in the stored time (12:30:15) and a pair that
    // crosses midnight into 6 January. The seconds entered as "2" are stored as 0 except under
    // Packaging. Only Cutting writes CUTS rows, one per line.
    const Case cases[] = {
        // Equal times pass: a pair of zero length.
        {"optAssemble", "Assembly", "1/5/2026 8:00 AM", "2026-01-05 08:00:00", "10", "0", 0},
        {"optcut", "Cutting", "1/5/2026 12:30:15 PM", "2026-01-05 12:30:15", "10", "0", 2},
        {"optpack", "Packaging", "1/6/2026 2:00 AM", "2026-01-06 02:00:00", "10", "2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both tables are emptied for each case, so the counts and the rows read below belong to
        // this case alone.
        execute("DELETE FROM PUNCHES");
        execute("DELETE FROM CUTS");
        withWindow([&](AdminPunch& w) {
            Entries e;
            e.option = c.option;
            e.end = c.end;
            enter(w, e);  // the seconds box holds "2" at every type
            if (QString(c.type) == "Cutting") {
                enterLine(w, "Denim", {"1.5", "60", "24", "12"});
                support::click(w, "CmdAdd");
                enterLine(w, "Lining", {"2", "30.25", "12", "6"});
            }
            punch(w);
            // Cleared for the next pair; the station type stays.
            for (const char* name :
                 {"cmbEmp", "cmbJob", "txtstartin", "txtendin", "txtFirst", "txtSeconds"})
                EXPECT_EQ(support::textOf(w, name), "") << name;
            EXPECT_TRUE(support::find<QRadioButton>(w, c.option)->isChecked());
            EXPECT_EQ(w.materialLines().count(), 1);
            EXPECT_EQ(entries(w, "CmbMaterial"), QStringList{kNoMaterial});
            EXPECT_EQ(support::textOf(w, "CmbMaterial"), kNoMaterial);
        });

        ASSERT_EQ(count("PUNCHES"), 2);
        // The Clock In row leaves FAITEMS, FBITEMS and FJOBBABBLE Null. The Clock Out row carries
        // the firsts, the seconds and "AdministratorMod". Both rows are marked cleared and
        // supervisor, and not autolog.
        const auto in = row("SELECT * FROM PUNCHES WHERE FINOUT = 'Clock In'");
        const auto out = row("SELECT * FROM PUNCHES WHERE FINOUT = 'Clock Out'");
        const std::vector<std::tuple<const char*, QString, QString>> fields = {
            {"FEMPLOYEE", "E1", "E1"},
            {"FJOB", "J100", "J100"},
            {"FAITEMS", "Null", c.firstsStored},
            {"FBITEMS", "Null", c.secondsStored},
            {"FINOUT", "Clock In", "Clock Out"},
            {"FTIME", "2026-01-05 08:00:00", c.endStored},
            {"FTROUBLE1", "False", "False"},
            {"FTROUBLE2", "False", "False"},
            {"FTROUBLE3", "False", "False"},
            {"FTROUBLE4", "False", "False"},
            {"FJOBBABBLE", "Null", "AdministratorMod"},
            {"FSTATION", "7", "7"},
            {"FSTATIONTYPE", c.type, c.type},
            {"FCLEARED", "True", "True"},
            {"FSUPERVISOR", "True", "True"},
            {"FAUTOLOG", "False", "False"},
        };
        // Checking the size first means PUNCHES must have exactly these 16 columns before any
        // field is looked up with at().
        ASSERT_EQ(in.size(), fields.size());
        for (const auto& [field, clockIn, clockOut] : fields) {
            EXPECT_EQ(shown(in.at(field)), clockIn) << field;
            EXPECT_EQ(shown(out.at(field)), clockOut) << field;
        }

        ASSERT_EQ(count("CUTS"), c.cuts);
        if (c.cuts == 0) continue;
        const char* sql = "SELECT * FROM CUTS WHERE FMATERIAL = ?";
        // CUTS holds the numbers as units per ply, inches per ply, total ply, total units, so the
        // third and fourth numbers swap. Denim entered as 1.5, 60, 24, 12 is read back as 1.5, 60,
        // 12, 24.
        const std::pair<const char*, QStringList> lines[] = {
            {"Denim", {"1.5", "60", "12", "24"}},
            {"Lining", {"2", "30.25", "6", "12"}},
        };
        for (const auto& [material, numbers] : lines) {
            const auto cut = row(sql, {db::Value(material)});
            // Ten columns. FTIME is the pair's end time, and FPRICE is left Null.
            ASSERT_EQ(cut.size(), 10u) << material;
            EXPECT_EQ(shown(cut.at("FEMPLOYEE")), "E1");
            EXPECT_EQ(shown(cut.at("FJOB")), "J100");
            EXPECT_EQ(shown(cut.at("FTIME")), c.endStored);
            EXPECT_EQ(shown(cut.at("FSTATION")), "7");
            EXPECT_EQ((QStringList{shown(cut.at("FUN_PLY")), shown(cut.at("FIN_PLY")),
                                   shown(cut.at("FTOT_PLY")), shown(cut.at("FTOT_UNITS"))}),
                      numbers);
            EXPECT_EQ(shown(cut.at("FPRICE")), "Null");
        }
        // In line order.
        EXPECT_EQ(value("SELECT FMATERIAL FROM CUTS ORDER BY rowid").toString(), "Denim");
    }
}

TEST_F(AdminPunchTest, ChecksRunInOrderEachWithItsMessageAndFocus) {
    struct Case {
        const char* what;
        std::function<void(Entries&)> change;
        QString message;
        const char* focus;  // nullptr: it stays on Punch
    };
    // The range of a 16-bit signed integer. 32768 is one above the top, -32769 is one below the
    // bottom, and "ten" is not a number at all.
    const QString integerRange = " must be between\r-32,768 and 32,767 !";
    // Each case breaks one entry of an otherwise valid Packaging pair, so only that entry's
    // message is expected. A value that is present but wrong puts focus on its box; a blank leaves
    // focus where it was.
    const Case cases[] = {
        {"no employee", [](Entries& e) { e.employee = ""; },
         "The Employee Name cannot be left blank", nullptr},
        {"a typed name without its id", [](Entries& e) { e.employee = "Adams, Ann"; },
         "Please choose an employee from the list.", nullptr},
        {"an unknown id", [](Entries& e) { e.employee = employeeEntry("Adams, Ann", "E9"); },
         "Please choose an employee from the list.", nullptr},
        {"no job", [](Entries& e) { e.job = ""; }, "The Job Number cannot be left blank", nullptr},
        {"blanks for a job", [](Entries& e) { e.job = "   "; },
         "The Job Number cannot be left blank", nullptr},
        {"an overlong job", [](Entries& e) { e.job = "J123456789X"; },
         "The Job Number cannot be longer than 10 characters.", nullptr},
        {"no start", [](Entries& e) { e.start = ""; },
         "The Start Date/Time for Punch In cannot be left blank", nullptr},
        {"a start that is no date", [](Entries& e) { e.start = "13/45/2026 8:00 AM"; },
         "Invalid Date and/or Time", "txtstartin"},
        {"no end", [](Entries& e) { e.end = ""; },
         "The End Date/Time for Punch In cannot be left blank", nullptr},
        {"an end that is no date", [](Entries& e) { e.end = "soon"; }, "Invalid Date and/or Time",
         "txtendin"},
        {"no firsts", [](Entries& e) { e.firsts = ""; }, "The Firsts cannot be left blank",
         nullptr},
        {"firsts beyond an Integer", [](Entries& e) { e.firsts = "32768"; },
         "Firsts" + integerRange, "txtFirst"},
        {"firsts that are no number", [](Entries& e) { e.firsts = "ten"; }, "Firsts" + integerRange,
         "txtFirst"},
        {"no seconds", [](Entries& e) { e.seconds = ""; }, "The Seconds cannot be left blank",
         nullptr},
        {"seconds beyond an Integer", [](Entries& e) { e.seconds = "-32769"; },
         "Seconds" + integerRange, "txtSeconds"},
        {"an end before the start", [](Entries& e) { e.end = "1/5/2026 7:59:59 AM"; },
         "The Date/Time for Punch In must come before the Date/Time for Punch Out.", nullptr},
    };
    // All cases run in one window. enter rewrites every box at the start of each case, so nothing
    // carries over from one case to the next.
    withWindow([&](AdminPunch& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Packaging, so that the seconds are checked too.
            Entries e;
            e.option = "optpack";
            c.change(e);
            enter(w, e);
            dialogs->expectMessage(c.message);
            auto* cmdPunch = support::find<QWidget>(w, "cmdPunch");
            // Focus is placed on Punch first, as a click would leave it, so the cases with no
            // focus box can see that focus stayed there.
            cmdPunch->setFocus(Qt::MouseFocusReason);  // as a click on it leaves it
            const QStringList before = entryTexts(w);
            support::click(w, "cmdPunch");
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(QApplication::focusWidget(),
                      c.focus ? support::find<QWidget>(w, c.focus) : cmdPunch);
            // A check that passed may have rewritten its box; nothing else changed.
            EXPECT_EQ(entryTexts(w)[0], before[0]);
            EXPECT_EQ(entryTexts(w)[1], before[1]);
            EXPECT_EQ(count("PUNCHES"), 0);
        }
        // The times of a refused press were rewritten by the checks they passed.
        EXPECT_EQ(support::textOf(w, "txtstartin"), "01/05/2026 08:00:00 AM");
        EXPECT_EQ(support::textOf(w, "txtendin"), "01/05/2026 07:59:59 AM");
    });
}

TEST_F(AdminPunchTest, NoAtTheConfirmationWritesNothingAndKeepsEveryEntry) {
    withWindow([this](AdminPunch& w) {
        Entries e;
        e.option = "optcut";
        enter(w, e);
        enterLine(w, "Denim", {"1", "2", "3", "4"});
        support::click(w, "CmdAdd");
        enterLine(w, "Thread", {"5", "6", "7", "8"});
        const QStringList before = entryTexts(w);
        // Answering No brings a second message, so both are queued in the order they appear.
        dialogs->expectMessage(kConfirm, ui::Answer::No)
            .expectMessage("The punch was not recorded.");
        support::click(w, "cmdPunch");
        // The confirmation is the second-to-last dialog shown, since the "not recorded" message
        // follows it.
        const ui::ShownDialog& confirm = dialogs->shown()[dialogs->shown().size() - 2];
        EXPECT_EQ(confirm.title, "Admin Punch");
        EXPECT_EQ(confirm.icon, ui::Icon::Question);
        EXPECT_EQ(confirm.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(confirm.defaultButton, ui::Answer::Yes);
        EXPECT_EQ(count("PUNCHES"), 0);
        EXPECT_EQ(count("CUTS"), 0);
        // The checks rewrote the times; every entry and line is still there.
        EXPECT_EQ(entryTexts(w)[0], before[0]);
        EXPECT_EQ(entryTexts(w)[1], before[1]);
        EXPECT_EQ(support::textOf(w, "txtstartin"), "01/05/2026 08:00:00 AM");
        // Both lines are kept, and the second one (Thread) stays current, so its numbers 5, 6, 7,
        // 8 are the ones in the boxes.
        EXPECT_EQ(w.materialLines().count(), 2);
        EXPECT_EQ(w.materialLines().lines()[1].material, "Thread");
        EXPECT_EQ(numbersShown(w), (QStringList{"5", "6", "7", "8"}));
        // The same entries pressed again with Yes write the pair: 2 punch rows and one cut per
        // line.
        punch(w);
        EXPECT_EQ(count("PUNCHES"), 2);
        EXPECT_EQ(count("CUTS"), 2);
    });
}

TEST_F(AdminPunchTest, ACuttingLineWithoutMaterialIsRefusedAndShown) {
    struct Case {
        const char* what;
        const char* job;  // J999 is typed: no job chosen, no materials listed
        std::function<void(QWidget&)> lines;
        int refused;
        QString shown;  // in CmbMaterial, once the refused line is shown
    };
    const Case cases[] = {
        {"line 1 of three without material", "J100",
         [](QWidget& w) {
             support::choose(w, "CmbMaterial", "Denim");
             support::click(w, "CmdAdd");
             support::click(w, "CmdAdd");
             support::choose(w, "CmbMaterial", "Lining");
         },
         1, kNoMaterial},
        {"the placeholder of a job without materials", "J200", [](QWidget&) {}, 0,
         kNoMaterialPlaceholder},
        {"lines added before any job was chosen", "J999",
         [](QWidget& w) { support::click(w, "CmdAdd"); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withWindow([&](AdminPunch& w) {
            Entries e;
            e.option = "optcut";
            e.job = c.job;
            enter(w, e);
            c.lines(w);
            dialogs->expectMessage(kNoMaterialRefusal);
            support::click(w, "cmdPunch");
            // The refused line becomes the current one, and focus goes to its material box.
            EXPECT_EQ(w.materialLines().current(), c.refused);
            EXPECT_EQ(support::textOf(w, "CmbMaterial"), c.shown);
            EXPECT_EQ(QApplication::focusWidget(), support::find<QWidget>(w, "CmbMaterial"));
        });
        EXPECT_EQ(count("PUNCHES"), 0);
        EXPECT_EQ(count("CUTS"), 0);
    }
}

TEST_F(AdminPunchTest, LinesMoveWrapAndResetWithTheJob) {
    withWindow([](AdminPunch& w) {
        support::click(w, "optcut");
        EXPECT_FALSE(support::find<QWidget>(w, "frmmaterial")->isHidden());
        // J400 has two splits, so after kNoMaterial its materials appear once for each split.
        support::choose(w, "cmbJob", "J400");
        // One entry per bill-of-materials row of each split.
        EXPECT_EQ(
            entries(w, "CmbMaterial"),
            (QStringList{kNoMaterial, "Denim", "Lining", "Thread", "Denim", "Lining", "Thread"}));
        EXPECT_EQ(support::textOf(w, "CmbMaterial"), kNoMaterial);
        EXPECT_FALSE(support::find<QWidget>(w, "CmdDelete")->isEnabled());
        const std::pair<const char*, QStringList> lines[] = {
            {"Denim", {"1", "2", "3", "4"}},
            {"Lining", {"5", "6", "7", "8"}},
            {"Thread", {"9", "10", "11", "12"}},
        };
        for (const auto& [material, numbers] : lines) {
            // The first line already exists, so Add is clicked only before the second and third
            // lines.
            if (QString(material) != "Denim") support::click(w, "CmdAdd");
            enterLine(w, material, numbers);
        }
        EXPECT_TRUE(support::find<QWidget>(w, "CmdDelete")->isEnabled());
        const auto showsLine = [&w, &lines](int index) {
            EXPECT_EQ(w.materialLines().current(), index);
            EXPECT_EQ(support::textOf(w, "CmbMaterial"), lines[index].first);
            EXPECT_EQ(numbersShown(w), lines[index].second);
        };
        support::click(w, "CmdNext");  // from the last line to line 0
        showsLine(0);
        support::click(w, "CmdPrev");  // from line 0 to the last
        showsLine(2);
        support::click(w, "CmdPrev");
        showsLine(1);
        support::click(w, "CmdNext");
        showsLine(2);
        support::click(w, "CmdDelete");  // the last line: line 0 is shown
        showsLine(0);
        EXPECT_EQ(w.materialLines().count(), 2);
        support::click(w, "CmdDelete");  // line 0: Lining moves up
        EXPECT_EQ(w.materialLines().count(), 1);
        EXPECT_EQ(support::textOf(w, "CmbMaterial"), "Lining");
        EXPECT_FALSE(support::find<QWidget>(w, "CmdDelete")->isEnabled());

        // A new job starts the lines afresh.
        support::click(w, "CmdAdd");
        support::choose(w, "cmbJob", "J100");
        EXPECT_EQ(w.materialLines().count(), 1);
        EXPECT_EQ(numbersShown(w), (QStringList{"0", "0", "0", "0"}));
        EXPECT_EQ(support::textOf(w, "CmbMaterial"), kNoMaterial);
        EXPECT_FALSE(support::find<QWidget>(w, "CmdDelete")->isEnabled());

        // A job without materials offers the placeholder and no line buttons.
        support::choose(w, "cmbJob", "J200");
        // A job without materials offers only the placeholder, and all four line buttons are
        // disabled.
        EXPECT_EQ(entries(w, "CmbMaterial"), QStringList{kNoMaterialPlaceholder});
        for (const char* name : {"CmdAdd", "CmdNext", "CmdPrev", "CmdDelete"})
            EXPECT_FALSE(support::find<QWidget>(w, name)->isEnabled()) << name;

        // Packaging shows the seconds and hides the lines; Assembly hides both.
        support::click(w, "optpack");
        EXPECT_FALSE(support::find<QWidget>(w, "txtSeconds")->isHidden());
        EXPECT_TRUE(support::find<QWidget>(w, "frmmaterial")->isHidden());
        support::click(w, "optAssemble");
        EXPECT_TRUE(support::find<QWidget>(w, "txtSeconds")->isHidden());
        EXPECT_TRUE(support::find<QWidget>(w, "frmmaterial")->isHidden());
    });
}

TEST_F(AdminPunchTest, LinesEnteredUnderCuttingCountOnlyForCutting) {
    for (const char* option : {"optAssemble", "optpack"}) {
        SCOPED_TRACE(option);
        execute("DELETE FROM PUNCHES");
        withWindow([&](AdminPunch& w) {
            Entries e;
            e.option = "optcut";
            enter(w, e);
            // A line without material and a box left empty: neither is checked.
            support::choose(w, "CmbMaterial", "Denim");
            support::click(w, "CmdAdd");
            auto* box = support::find<QLineEdit>(w, "TxtUnitsply");
            box->setFocus(Qt::TabFocusReason);
            box->clear();
            // Focus moves to a line button, which does not check the box on the way. The
            // number-box test shows that the button checks it when pressed. So no message is
            // queued here.
            support::find<QWidget>(w, "CmdNext")->setFocus(Qt::TabFocusReason);
            // Changing the type away from Cutting after the lines were entered is what makes the
            // punch write no CUTS rows.
            support::click(w, option);
            punch(w);
        });
        EXPECT_EQ(count("PUNCHES"), 2);
        EXPECT_EQ(count("CUTS"), 0);
    }
}

TEST_F(AdminPunchTest, NumberBoxesRefuseEmptyAndOversizedEntriesOnLeaving) {
    struct Case {
        const char* box;
        const char* field;
    };
    const Case cases[] = {
        {"TxtUnitsply", "Units per Ply"},
        {"TxtInchesply", "Inches per Ply"},
        {"TxtTotalply", "Total Ply"},
        {"TxtTotalunits", "Total Units"},
    };
    withWindow([&](AdminPunch& w) {
        support::click(w, "optcut");
        support::choose(w, "cmbJob", "J100");
        auto* material = support::find<QWidget>(w, "CmbMaterial");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            auto* box = support::find<QLineEdit>(w, c.box);
            // Each box is tried with a blank, with 3.5E+38 (above the largest float, about
            // 3.40E+38), and with -1e39. Each try brings its message and keeps focus in the box.
            for (const auto& [text, message] :
                 {std::pair<QString, QString>{"", QString(c.field) + " cannot be left blank"},
                  {"3.5E+38", "The " + QString(c.field) + " is too large."},
                  {"-1e39", "The " + QString(c.field) + " is too large."}}) {
                box->setFocus(Qt::TabFocusReason);
                box->setText(text);
                dialogs->expectMessage(message);
                material->setFocus(Qt::TabFocusReason);
                EXPECT_TRUE(dialogs->done());
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
            // Keys that make no number are refused; a number is stored.
            box->clear();
            // Keys that would not form a number are dropped, so "1a.5x" leaves "1.5".
            support::typeText(*box, "1a.5x");
            EXPECT_EQ(box->text(), "1.5");
            material->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(QApplication::focusWidget(), material);
        }
        // Every box of the current line now holds 1.5; two of the four stored values are checked.
        const MaterialLine& line = w.materialLines().currentLine();
        EXPECT_EQ(line.unitsPerPly, 1.5f);
        EXPECT_EQ(line.totalUnits, 1.5f);

        // Left empty for a line button: the button says so and does nothing.
        auto* box = support::find<QLineEdit>(w, "TxtTotalply");
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        // Mouse focus moved to Add checks nothing, so no message has come yet. Pressing Add shows
        // the blank message, adds no line, and returns focus to the box.
        support::find<QWidget>(w, "CmdAdd")->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(dialogs->done());
        dialogs->expectMessage("Total Ply cannot be left blank");
        support::click(w, "CmdAdd");
        EXPECT_EQ(w.materialLines().count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), box);
    });
}

TEST_F(AdminPunchTest, TypedEntriesAreStoredAsTheyStand) {
    withWindow([this](AdminPunch& w) {
        Entries e;
        e.job = "J999";  // not in INFO
        enter(w, e);
        // The whole padded entry is typed rather than chosen. A known id typed this way is
        // accepted, while a name typed without its id is refused.
        support::setText(w, "cmbEmp", employeeEntry("Baker, Bob", "E2"));  // typed whole
        punch(w);
    });
    // The typed job J999, which is not in INFO, is stored as it stands.
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E2' AND FJOB = 'J999'"), 2);
}

TEST_F(AdminPunchTest, AFailedWriteLeavesNoRowOfThePairAndKeepsTheEntries) {
    // CUTS refuses rows: the failure comes after both punch rows are written.
    execute(
        "CREATE TRIGGER refuse_cuts BEFORE INSERT ON CUTS BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");
    withWindow([this](AdminPunch& w) {
        Entries e;
        e.option = "optcut";
        enter(w, e);
        enterLine(w, "Denim", {"1", "2", "3", "4"});
        dialogs->expectMessage(kConfirm, ui::Answer::Yes)
            .expectMessage("The punch could not be recorded.  Please try again later.");
        support::click(w, "cmdPunch");
        EXPECT_EQ(count("PUNCHES"), 0);
        EXPECT_EQ(count("CUTS"), 0);
        // Every entry stays, the times in the form the checks wrote.
        EXPECT_EQ(entryTexts(w), (QStringList{e.employee, e.job, "01/05/2026 08:00:00 AM",
                                              "01/05/2026 12:30:00 PM", e.firsts, e.seconds}));
        EXPECT_EQ(w.materialLines().currentLine().material, "Denim");

        // Once the file takes rows again, the same entries go through.
        execute("DROP TRIGGER refuse_cuts");
        punch(w);
        EXPECT_EQ(count("PUNCHES"), 2);
        EXPECT_EQ(count("CUTS"), 1);
    });
}

TEST_F(AdminPunchTest, AProcessKilledDuringTheWritesLeavesNothing) {
    QProcess peer;
    // The peer gets the database path and station 3. Its stderr is printed if it never reports
    // "inside".
    peer.start(QStringLiteral(TARNWICK_ADMIN_PUNCH_PEER), {database->path(), "3"});
    ASSERT_TRUE(peer.waitForStarted());
    // The peer says so once both punch rows and the first cut are written.
    ASSERT_TRUE(support::waitForWord(peer, "inside")) << peer.readAllStandardError().toStdString();
    // The peer is killed while its transaction is open, after the punch rows and the first CUTS
    // row. None of those rows may remain afterwards.
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(count("PUNCHES"), 0);
    EXPECT_EQ(count("CUTS"), 0);

    // The file is free again.
    withWindow([this](AdminPunch& w) {
        enter(w, Entries{});
        punch(w);
    });
    EXPECT_EQ(count("PUNCHES"), 2);
}

TEST_F(AdminPunchTest, AStationPunchingWhileTheWindowWritesPairsLosesNothing) {
    // The station peer punches E1 at Cutting station 11 in a loop of kRounds rounds, while the
    // window writes kPairs pairs of the same employee and job.
    constexpr int kRounds = 100;
    constexpr int kPairs = 10;
    QProcess station;
    support::startStationPeer(station, {databasePath, "11", "Cutting", "loop", "E1", "Adams, Ann",
                                        QString::number(kRounds), "Cut panels", "5"});
    // Once the station punches, the window writes pairs of the same employee and job.
    ASSERT_TRUE(support::pumpUntil([this] { return count("PUNCHES") > 0; }));
    withWindow([this](AdminPunch& w) {
        for (int i = 0; i < kPairs; ++i) {
            Entries e;
            e.option = "optcut";
            // Each pair falls on its own day, 1 to 10 January, from 8:00 AM to 4:00 PM.
            e.start = QString("1/%1/2026 8:00 AM").arg(i + 1);
            e.end = QString("1/%1/2026 4:00 PM").arg(i + 1);
            enter(w, e);
            enterLine(w, "Thread", {"1", "2", "3", "4"});
            punch(w);
        }
    });
    // The station's state is read before its exit is checked. If it is still running, the pairs
    // were written while it was punching.
    const bool overlapped = station.state() == QProcess::Running;
    support::expectCleanExit(station);
    EXPECT_TRUE(overlapped) << "the station finished before the pairs were written";

    // Each pair gives 2 supervisor rows, 20 in all. Each round of the station gives 2 rows, 200 in
    // all. No row may be left uncleared.
    EXPECT_EQ(count("PUNCHES WHERE FSUPERVISOR = ?", {db::Value::fromBool(true)}), 2 * kPairs);
    EXPECT_EQ(count("PUNCHES WHERE FSUPERVISOR = ?", {db::Value::fromBool(false)}), 2 * kRounds);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    // Thread comes only from the window, one line per pair. Denim comes from the station, one per
    // round.
    EXPECT_EQ(count("CUTS WHERE FMATERIAL = 'Thread'"), kPairs);
    EXPECT_EQ(count("CUTS WHERE FMATERIAL = 'Denim'"), kRounds);
}
