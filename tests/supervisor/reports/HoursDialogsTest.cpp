/*
 * Opens the Weekly Hours and Detailed Hours dialogs, either from the main form's menu items or
 * through host->open via run, and drives their controls. The tests check captions, size, position
 * and focus order, and the employee list. They also check how the date box moves a typed date to
 * the Sunday of its week and what it refuses. Finally they check that Print runs the chosen report
 * into a preview window or a PDF file. Messages and print choices are queued on dialogs before the
 * action that shows them, and dialogs->done() confirms each was met. kDialogs lets most tests run
 * the same steps on both dialogs.
 */
#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/ui/Twips.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "tests/supervisor/reports/HoursTestBase.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The two report dialogs of the Hours menu, opened as their menu items open
// them: the week date box, the employee list, printing to the printer and to
// the screen, and what stops them.
namespace {

using supervisor::ActionKind;
using supervisor::FrmReport;

class HoursDialogsTest : public HoursTestBase {
protected:
    // Both dialogs, each with the caption it shows.
    struct Dialog {
        // name is the object name expectModal waits for; caption the window title; kind is
        // compared with the preview's reportKind; twips is the designed size.
        const char* name;
        const char* caption;
        int kind;
        QSize twips;
    };
    static inline const Dialog kDialogs[] = {
        {"WeeklyHrs", "Weekly Hours Report", supervisor::kWeeklyHoursRep, {5055, 1455}},
        {"DetailHrs", "Detailed Hours Report", supervisor::kDetailHoursRep, {4125, 2250}},
    };
    // The message both dialogs show when the chosen week holds no punches.
    static constexpr const char* kNoPunchesText = "No punches available for selected employees";
    // Each employee entry is the name padded to 70 characters, followed by the id.
    static QString pad(const QString& name) { return padText(name, 70); }
};

TEST_F(HoursDialogsTest, OpenFromTheirMenuItemsAsTheDesignHasThem) {
    // Built on the test registry and shown, so its menu items work and the dialogs can be centred
    // on it.
    supervisor::SupervisorMainForm main(registry);
    main.show();
    struct Item {
        const char* item;
        Dialog dialog;
    };
    const Item items[] = {{"menRepHoursWeek", kDialogs[0]}, {"menRepHoursDetail", kDialogs[1]}};
    for (const Item& i : items) {
        QAction* item = main.findChild<QAction*>(i.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()) << i.item;
        // The lambda runs once the named dialog is up modally; it closes the dialog with Command2.
        dialogs->expectModal(i.dialog.name, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), i.dialog.caption);
            support::expectReportDialogWindow(w, main);
            // Only a minimum width is checked, against the designed width converted from twips.
            EXPECT_GE(w.width(), ui::designSize(i.dialog.twips.width(), 0).width());
            support::expectCentredOn(w, main.geometry().center());
            // Wednesday 03/04/2026: the week from Sunday.
            EXPECT_EQ(support::textOf(w, "txtDate"), "03/01/2026");
            EXPECT_EQ(support::textOf(w, "Label2"), "Enter Week Starting Date:");
            // The reading order, from the date box.
            auto* date = support::find<QLineEdit>(w, "txtDate");
            EXPECT_EQ(QApplication::focusWidget(), date);
            // Walks the focus chain from the date box and keeps visible, named tab stops until six
            // are found; the list is then cut after Command2, so later widgets don't matter.
            QStringList order;
            for (QWidget* next = date; order.size() < 6; next = next->nextInFocusChain())
                if ((next->focusPolicy() & Qt::TabFocus) && !next->objectName().isEmpty() &&
                    next->isVisible())
                    order << next->objectName();
            EXPECT_EQ(order.mid(0, order.indexOf("Command2") + 1),
                      i.dialog.kind == supervisor::kWeeklyHoursRep
                          ? QStringList({"txtDate", "OptPrint", "Option1", "Command1", "Command2"})
                          : QStringList({"txtDate", "CmbEmp", "OptPrint", "Option1", "Command1",
                                         "Command2"}));
            EXPECT_TRUE(support::find<QRadioButton>(w, "OptPrint")->isChecked());
            EXPECT_EQ(support::textOf(w, "OptPrint"), "Print to Printer");
            EXPECT_EQ(support::textOf(w, "Option1"), "Print to Screen");
            EXPECT_EQ(support::textOf(w, "Command1"), "Print");
            support::click(w, "Command2");
        });
        item->trigger();
        // The modal was met, and the menu item is enabled again once the dialog has closed.
        EXPECT_TRUE(dialogs->done()) << i.item;
        EXPECT_TRUE(item->isEnabled()) << i.item;
        settle();
    }
}

TEST_F(HoursDialogsTest, TheEmployeeListHoldsAllThenEveryEmployeeByName) {
    // The NULL-name employee is expected with a blank padded name and sorts first. The empty-id
    // row does not appear, while inactive E3 does.
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('A0', NULL, -1)");
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('', 'No Id', -1)");
    run("DetailHrs", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "Label1"), "Choose desired Employee or ALL:");
        auto* list = support::find<QComboBox>(w, "CmbEmp");
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(entries, QStringList({"ALL", pad("") + "A0", pad("Adams, Ann") + "E1",
                                        pad("Brown, Bob") + "E2", pad("Clark, Cy") + "E3"}));
        EXPECT_EQ(list->currentText(), "ALL");
        support::click(w, "Command2");
    });
}

TEST_F(HoursDialogsTest, AMidWeekDateMovesToItsWeekStartWhenTheBoxIsLeft) {
    struct Case {
        QLocale locale;
        const char* typed;
        const char* weekStart;
    };
    // US dates read month first and UK dates day first. 1/7/26 and 07/01/2026 are both Wednesday 7
    // January 2026, and 10/1/2026 in the UK is Saturday 10 January; all three move back to Sunday
    // the 4th, and the 4th itself stays.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1/7/26", "01/04/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "01/04/2026", "01/04/2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "07/01/2026", "04/01/2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "10/1/2026", "04/01/2026"},
    };
    for (const Dialog& d : kDialogs) {
        for (const Case& c : cases) {
            // Scoped to one case, so each case runs under its own locale.
            support::LocaleScope locale(c.locale);
            run(d.name, [&](QWidget& w) {
                support::setText(w, "txtDate", c.typed);
                support::leave(w, "txtDate");
                EXPECT_EQ(support::textOf(w, "txtDate"), c.weekStart) << d.name << " " << c.typed;
                // Leaving again keeps the text, since it is already a week start.
                support::leave(w, "txtDate");
                EXPECT_EQ(support::textOf(w, "txtDate"), c.weekStart) << "left again";
                // An empty box stays empty.
                support::setText(w, "txtDate", "");
                support::leave(w, "txtDate");
                EXPECT_EQ(support::textOf(w, "txtDate"), "");
                support::click(w, "Command2");
            });
        }
        // Refused on leaving: validateField's message, the text kept.
        run(d.name, [&](QWidget& w) {
            // A date with a time is refused when the box is left, with its own message, and the
            // typed text stays.
            support::setText(w, "txtDate", "1/7/26 8:00");
            dialogs->expectMessage("Please enter only the date!");
            support::leave(w, "txtDate");
            EXPECT_EQ(support::textOf(w, "txtDate"), "1/7/26 8:00");
            support::click(w, "Command2");
        });
    }
}

TEST_F(HoursDialogsTest, NoDateAtPrintKeepsTheDialogOpenAndRunsNothing) {
    for (const Dialog& d : kDialogs) {
        // An empty box, a non-date and a date with a time are each refused at Print with "Invalid
        // Date!"; the dialog stays open and focus goes back to the date box.
        for (const char* text : {"", "next week", "1/7/26 8:00"}) {
            run(d.name, [&](QWidget& w) {
                support::setText(w, "txtDate", text);
                dialogs->expectMessage("Invalid Date!");
                support::click(w, "Command1");
                EXPECT_TRUE(w.isVisible()) << d.name << " '" << text << "'";
                EXPECT_EQ(QApplication::focusWidget(), support::find<QLineEdit>(w, "txtDate"));
                support::click(w, "Command2");
            });
        }
    }
    // No progress calls and no preview window show that no report started.
    EXPECT_TRUE(host->progressCalls.empty());
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(HoursDialogsTest, DetailHrsWithoutEmployeesSaysSoAndCloses) {
    // Only the empty-id row is left, and the dialog still reports that no employees exist.
    execute("DELETE FROM EMPLOY WHERE FID <> ''");
    // The dialog shows the message while opening and closes itself, so it is not loaded
    // afterwards.
    dialogs->expectModal("DetailHrs", [](QWidget&) {})
        .expectMessage("No employees exist in the database!\rUnable to Run Report.");
    host->open("DetailHrs", ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(host->loaded("DetailHrs"), nullptr);
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(HoursDialogsTest, AListThatCannotBeReadOpensNoDialog) {
    // The message names the damaged database file by its path.
    database->damageTable("EMPLOY");
    dialogs->expectMessage("The database could not be read or changed.\rThe database file " +
                           databasePath + " is damaged.");
    host->open("DetailHrs", ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(host->loaded("DetailHrs"), nullptr);
}

TEST_F(HoursDialogsTest, AWeekWithoutPunchesPrintsAndShowsNothing) {
    // Three days before kWeek, so outside the week the dialogs are given.
    punch("E1", "Clock In", -3, "08:00:00");  // the week before
    for (const Dialog& d : kDialogs) {
        for (const bool screen : {true, false}) {
            const QString file = dir.file(QString("%1-%2.pdf").arg(d.name).arg(screen));
            host->progressCalls.clear();
            run(d.name, [&](QWidget& w) {
                support::setText(w, "txtDate", "01/06/2026");
                if (screen)
                    support::click(w, "Option1");
                else
                    dialogs->expectPrint(true, file);
                dialogs->expectMessage(kNoPunchesText);
                support::click(w, "Command1");
            });
            EXPECT_EQ(FrmReport::loaded(), nullptr) << d.name;
            EXPECT_FALSE(QFileInfo::exists(file)) << d.name;
            // Progress may have been requested, but it is never left showing, and the last call is
            // hide.
            EXPECT_FALSE(host->progressShown) << d.name;
            ASSERT_FALSE(host->progressCalls.empty());
            EXPECT_EQ(host->progressCalls.back(), "hide");
        }
    }
}

TEST_F(HoursDialogsTest, PrintRunsTheReportOnTheScreenOrThePrinterChosen) {
    punch("E1", "Clock In", 1, "08:00:00", "J1");
    punch("E1", "Clock Out", 1, "12:00:00", "J1", "Ann's seams");
    punch("E2", "Clock In", 2, "08:00:00", "J2");
    punch("E2", "Clock Out", 2, "09:30:00", "J2", "Bob's seams");
    for (const Dialog& d : kDialogs) {
        const bool detail = d.kind == supervisor::kDetailHoursRep;
        // To the screen, with a mid-week date typed and Print pressed at once.
        host->progressCalls.clear();
        // Print is pressed without leaving the date box, yet the report's week input is still
        // kWeek, the Sunday of 01/07/2026.
        run(d.name, [&](QWidget& w) {
            support::setText(w, "txtDate", "01/07/2026");
            if (detail) support::choose(w, "CmbEmp", pad("Brown, Bob") + "E2");
            support::click(w, "Option1");
            support::click(w, "Command1");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr) << d.name;
        EXPECT_EQ(window->reportKind(), d.kind);
        EXPECT_EQ(window->reportInputs()[1].toDate(), kWeek);
        if (detail) {
            EXPECT_EQ(window->reportInputs()[2].toString(), "E2");
        }
        const QStringList texts = support::pageTexts(window->shownPage());
        EXPECT_TRUE(texts.contains("Brown, Bob")) << d.name;
        // The detail report is limited to E2, so Ann appears only in the weekly report.
        EXPECT_EQ(texts.contains("Adams, Ann"), !detail) << d.name;
        EXPECT_EQ(host->progressCalls.front(), detail ? "show Generating Detail Hours Report:"
                                                      : "show Generating Weekly Hours Report:");
        EXPECT_EQ(host->progressCalls.back(), "hide");
        delete window;

        // To the printer: into the file the print dialog chose.
        const QString file = dir.file(QString("%1.pdf").arg(d.name));
        // OptPrint is checked by default, so Print goes to the file the queued print dialog
        // returns.
        run(d.name, [&](QWidget& w) {
            dialogs->expectPrint(true, file);
            support::setText(w, "txtDate", "01/04/2026");
            support::click(w, "Command1");
        });
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        const QString printed = support::pdf::drawnText(file);
        EXPECT_TRUE(printed.contains("Adams, Ann")) << d.name;
        EXPECT_TRUE(printed.contains("Brown, Bob")) << d.name;
        EXPECT_TRUE(printed.contains(support::kTestCompany)) << d.name;

        // The print dialog cancelled: the dialog closes, nothing printed.
        const QString none = dir.file(QString("%1-none.pdf").arg(d.name));
        run(d.name, [&](QWidget& w) {
            // A cancelled print dialog closes the report dialog without writing the file or
            // opening a window.
            dialogs->expectPrint(false, none);
            support::click(w, "Command1");
        });
        EXPECT_FALSE(QFileInfo::exists(none));
        EXPECT_EQ(FrmReport::loaded(), nullptr);
    }
}

TEST_F(HoursDialogsTest, SaveAsPdfFromEachPreviewWritesEveryPage) {
    // Sixty employees, each with three stretches: two sheets or more each.
    addWorkers(60, 3);
    const std::function<bool()> reports[] = {
        [this] { return supervisor::WeeklyHoursRep(toPreview(), kWeek); },
        [this] { return supervisor::DetailHoursRep(toPreview(), kWeek); },
    };
    for (int r = 0; r < 2; ++r) {
        // The sheets the printer takes.
        print::RecordingSurface printer;
        // A printer run first, to count sheets from the page of its EndDoc entry.
        ASSERT_TRUE(r == 0 ? supervisor::WeeklyHoursRep(to(printer), kWeek)
                           : supervisor::DetailHoursRep(to(printer), kWeek));
        const int sheets = printer.entries(print::Recorded::Kind::EndDoc).front().page;
        ASSERT_GE(sheets, 2);

        ASSERT_TRUE(reports[r]());
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        // Moving to page 2 before saving checks that the PDF still holds every sheet and that the
        // window stays on page 2.
        support::click(*window, "CmdNext");
        const QString file = dir.file(QString("report%1.pdf").arg(r));
        dialogs->expectSaveFile(file);
        support::click(*window, "CmdPdf");
        EXPECT_EQ(FrmReport::loaded(), window);
        EXPECT_EQ(window->pages().currentPage(), 2);
        EXPECT_EQ(support::pdf::pageCount(file), sheets) << r;
        const QString text = support::pdf::drawnText(file);
        EXPECT_TRUE(text.contains("Worker W01")) << r;
        EXPECT_TRUE(text.contains("Worker W60")) << r;
        // The last PDF page carries its own page number in the footer.
        EXPECT_TRUE(support::pdf::pageText(file, sheets).contains(QString("Page: %1").arg(sheets)));
        delete window;
    }
}

}  // namespace
