/*
 * Checks the bill-of-materials dialogs as a user drives them: opened from their menu items or
 * through the host, filled in, and printed to screen, to a PDF or cancelled. run opens a dialog
 * modally and lets a callback work it through the dialog double, which also answers messages,
 * print dialogs and save dialogs in the order they are expected. Add and Delete manage two
 * parallel lists of colours and units, and LblUnits shows the order less their sum. Print writes
 * the shared supervisor::colorUnits() list and then opens a preview or prints. Free functions
 * unitsLeft and countIn are checked directly, including under a German locale.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QTest>

#include "supervisor/documents/BillDocumentDialog.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/DocumentDialogParts.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/DocumentTestBase.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfProbe.h"

// The bill-of-materials dialogs opened as their menu items open them: their
// lists, the colour list with LblUnits, Print's questions and checks, and
// where they print.
namespace {

using supervisor::ActionKind;
using supervisor::ColorUnits;
using supervisor::FrmReport;

// Message texts compared exactly with what the dialog double receives; the \r splits each into two
// lines.
const QString kUnitsRange = "Units must be a whole number between\r1 and 32,767 !";
const QString kTotalRange = "The Total Order must be a whole number between\r1 and 359,999 !";
const QString kTotalNoNumber = "The Total Order must be a number.";

// What one dialog is expected to show: its menu item, caption, optional controls, and whether its
// two lists start enabled when no job is found.
struct Design {
    const char* name;
    const char* item;
    const char* caption;
    bool poAndSpecial;
    bool total;
    bool screen;
    bool listsOpenEnabled;  // with no job to list
};

// The four dialogs sharing the colour and units lists; frmmaterial has no such lists and is
// checked on its own.
const Design kDocumentDialogs[] = {
    {"frmJoborder", "menrepbillJobOrder", "Project Order Report", true, false, true, true},
    {"frmCutSheet", "menRepBillCut", "Cut Sheet", true, false, true, false},
    {"frmStripCut", "menRepBillStrip", "Strip Cut Sheet", false, false, true, false},
    {"frmTotalbill", "menrepbillComplete", "Total Bill of Materials Report", true, true, false,
     false},
};

class DocumentDialogsTest : public DocumentTestBase {
protected:
    // Opens the dialog modally as its menu item does and runs `drive` while
    // it is shown; `drive` must close it.
    void run(const QString& dialog, const std::function<void(QWidget&)>& drive) {
        // Registered before opening, because open does not return until the modal dialog is
        // closed.
        dialogs->expectModal(dialog, drive);
        host->open(dialog, ActionKind::ModalDialog);
        EXPECT_TRUE(dialogs->done()) << dialog.toStdString();
        // After drive closes it, the dialog must also be unloaded from the host.
        EXPECT_EQ(host->loaded(dialog), nullptr) << dialog.toStdString();
        settle();
    }
    // Fills both boxes first: Add and Delete use the colour and the units together.
    static void add(QWidget& w, const QString& color, const QString& units) {
        support::setText(w, "txtcolor", color);
        support::setText(w, "txtunit", units);
        support::click(w, "cmdAdd");
    }
    static void remove(QWidget& w, const QString& color, const QString& units) {
        support::setText(w, "txtcolor", color);
        support::setText(w, "txtunit", units);
        support::click(w, "cmdDel");
    }
    static void chooseJob(QWidget& w, const QString& job) {
        support::setText(w, "cmbJob", job);
        // Leaving the combo is what makes the dialog look the typed job up; typing alone leaves
        // LblUnits unchanged.
        support::leave(w, "cmbJob");
    }
    static QString units(QWidget& w) { return support::textOf(w, "LblUnits"); }
    // A real mouse click at the row's centre, so the dialog's click handling runs rather than a
    // plain change of the current row.
    static void clickRow(QWidget& w, const char* list, int row) {
        auto* box = support::find<QListWidget>(w, list);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          box->visualItemRect(box->item(row)).center());
    }
    static QStringList comboEntries(QWidget& w) {
        auto* box = support::find<QComboBox>(w, "cmbJob");
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
        return entries;
    }
};

TEST_F(DocumentDialogsTest, OpenFromTheirMenuItemsAsTheDesignHasThem) {
    // The dialogs must open from the real main form's actions and take that form as their parent.
    supervisor::SupervisorMainForm main(registry);
    main.show();
    for (const Design& d : kDocumentDialogs) {
        QAction* item = main.findChild<QAction*>(d.item);
        ASSERT_NE(item, nullptr) << d.item;
        EXPECT_TRUE(item->isEnabled()) << d.item;
        dialogs->expectModal(d.name, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), d.caption);
            EXPECT_EQ(w.parentWidget(), &main);
            EXPECT_TRUE(support::find<QRadioButton>(w, "OptJob")->isChecked());
            EXPECT_EQ(support::textOf(w, "OptJob"), "Job");
            EXPECT_EQ(support::textOf(w, "OptInv"), "Inv. ID");
            EXPECT_TRUE(support::find<QComboBox>(w, "cmbJob")->isEditable());
            EXPECT_EQ(support::textOf(w, "cmbJob"), "");
            // Whether PO, special, total and screen-option controls exist depends on the dialog,
            // as set in kDocumentDialogs.
            EXPECT_EQ(w.findChild<QLineEdit*>("txtPO") != nullptr, d.poAndSpecial) << d.name;
            EXPECT_EQ(w.findChild<QLineEdit*>("txtSpecial") != nullptr, d.poAndSpecial) << d.name;
            EXPECT_EQ(w.findChild<QLineEdit*>("txtTotal") != nullptr, d.total) << d.name;
            EXPECT_EQ(w.findChild<QRadioButton*>("Option1") != nullptr, d.screen) << d.name;
            for (const char* name : {"txtCustomer", "txtDescript", "txtcolor", "txtunit"})
                EXPECT_NE(w.findChild<QLineEdit*>(name), nullptr) << name;
            EXPECT_EQ(support::textOf(w, "cmdAdd"), "Add");
            EXPECT_EQ(support::textOf(w, "cmdDel"), "Delete");
            EXPECT_EQ(support::textOf(w, "CmdPrint"), "Print");
            EXPECT_EQ(support::textOf(w, "LblUnits"), "");
            // The fixture's tables hold jobs, so the colour list starts disabled in all four
            // dialogs.
            EXPECT_FALSE(support::find<QListWidget>(w, "lstColor")->isEnabled()) << "jobs found";
            support::click(w, "CmdCancel");
        });
        item->trigger();
        EXPECT_TRUE(dialogs->done()) << d.item;
        settle();
    }
    // The material listing opens frmmaterial, whose default is printing rather than the screen
    // option.
    QAction* list = main.findChild<QAction*>("menRepBillList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(), "&Material Listing");
    dialogs->expectModal("frmmaterial", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Bill of Materials Report");
        EXPECT_EQ(support::textOf(w, "Label2"), "Total Order");
        EXPECT_EQ(support::textOf(w, "txtTotal"), "");
        EXPECT_TRUE(support::find<QRadioButton>(w, "OptPrint")->isChecked());
        EXPECT_EQ(support::textOf(w, "Option1"), "Print to Screen");
        support::click(w, "CmdCancel");
    });
    list->trigger();
    EXPECT_TRUE(dialogs->done());
}

TEST_F(DocumentDialogsTest, WithEmptyTablesTheySaySoAndOpenAllTheSame) {
    // With no jobs and no ids, each dialog reports it on opening and again when switched to ids,
    // yet still opens.
    execute("DELETE FROM INFO");
    execute("DELETE FROM INVID");
    for (const Design& d : kDocumentDialogs) {
        dialogs->expectMessage("There are no active jobs.");
        run(d.name, [&](QWidget& w) {
            EXPECT_TRUE(comboEntries(w).isEmpty());
            // Only the project order dialog enables its lists when no job is listed.
            EXPECT_EQ(support::find<QListWidget>(w, "lstColor")->isEnabled(), d.listsOpenEnabled);
            EXPECT_EQ(support::find<QListWidget>(w, "lstUnits")->isEnabled(), d.listsOpenEnabled);
            dialogs->expectMessage("There are no active IDs.");
            support::click(w, "OptInv");
            support::click(w, "CmdCancel");
        });
    }
    dialogs->expectMessage("There are no active jobs.");
    run("frmmaterial", [&](QWidget& w) {
        dialogs->expectMessage("There are no active IDs.");
        support::click(w, "OptInv");
        support::click(w, "CmdCancel");
    });
}

TEST_F(DocumentDialogsTest, TheListsHoldEveryJobOrItemOnceInTextOrder) {
    // Sorted by code unit: accented first letters sort after the plain ones, so those entries come
    // last in each list.
    const QStringList jobs = {"J100", "J120", "J200", "J300", QString::fromUtf8("JÖ'1")};
    const QStringList items = {"IT1", "IT2", "IT4", QString::fromUtf8("ÏT'3")};
    for (const char* dialog : {"frmStripCut", "frmmaterial"}) {
        run(dialog, [&](QWidget& w) {
            EXPECT_EQ(comboEntries(w), jobs) << dialog;
            // Switching between Job and Inv. ID refills the combo each way.
            support::click(w, "OptInv");
            EXPECT_EQ(comboEntries(w), items) << dialog;
            support::click(w, "OptJob");
            EXPECT_EQ(comboEntries(w), jobs) << dialog;
            support::click(w, "CmdCancel");
        });
    }
    // No item to list: the list stays as it was.
    execute("DELETE FROM INVID");
    run("frmCutSheet", [&](QWidget& w) {
        dialogs->expectMessage("There are no active IDs.");
        support::click(w, "OptInv");
        EXPECT_EQ(comboEntries(w), jobs);
        support::click(w, "CmdCancel");
    });
}

TEST_F(DocumentDialogsTest, LblUnitsIsTheOrderLessTheUnitsEntered) {
    // A job whose order field holds 'a', no number, for the empty-label case.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES ('J600', 'a', 0)");
    run("frmJoborder", [&](QWidget& w) {
        chooseJob(w, "J100");
        // J100's order is 25; after Add, a result of zero or more carries a leading blank and a
        // negative one a minus: 25 - 10 gives " 15", then 15 - 30 gives "-15".
        EXPECT_EQ(units(w), "25");
        add(w, "red", "10");
        EXPECT_EQ(units(w), " 15");
        add(w, "blue", "30");
        EXPECT_EQ(units(w), "-15");
        remove(w, "red", "10");
        // Delete adds the units back: -15 + 10 gives "-5".
        EXPECT_EQ(units(w), "-5");
        // Units that are no whole number from 1 to 32767 stay out, and out
        // of the count.
        dialogs->expectMessage(kUnitsRange).expectMessage(kUnitsRange);
        add(w, "green", "abc");
        add(w, "grey", "40000");
        EXPECT_EQ(units(w), "-5");
        EXPECT_EQ(support::entries(w, "lstUnits"), QStringList({"30"}));
        // A typed id or unknown job looks nothing up; an empty order empties it.
        chooseJob(w, "J999");
        EXPECT_EQ(units(w), "-5");
        support::click(w, "OptInv");
        chooseJob(w, "IT1");
        EXPECT_EQ(units(w), "-5");
        chooseJob(w, "J600");
        // With a non-numeric order the label goes blank and stays blank after Add, since no sum
        // can be made from it.
        EXPECT_EQ(units(w), "");
        add(w, "pink", "5");
        EXPECT_EQ(units(w), "");
        support::click(w, "CmdCancel");
    });

    struct Case {
        const char* left;
        const char* units;
        int sign;
        std::optional<QString> result;
    };
    // unitsLeft(left, units, sign) adds sign times units to left; -1 is used by Add and +1 by
    // Delete.
    const Case cases[] = {
        {"100", "30", -1, " 70"},
        {" 70", "30", +1, " 100"},
        {"25", "35", -1, "-10"},
        {"-10", "10", +1, " 0"},
        {"25", "-5", -1, " 30"},
        {"2.5", "0", -1, " 2"},  // halves to even
        {"3.5", "0", -1, " 4"},
        {"", "5", -1, std::nullopt},
        {"abc", "5", -1, std::nullopt},
        {"25", "abc", -1, std::nullopt},
        {"25", "40000", -1, std::nullopt},
        {"32767", "-1", -1, std::nullopt},  // 32768
        {"-32768", "1", -1, std::nullopt},
        {"32000", "767", +1, " 32767"},
    };
    // The results are checked directly, outside any dialog.
    for (const Case& c : cases)
        EXPECT_EQ(supervisor::unitsLeft(c.left, c.units, c.sign), c.result)
            << c.left << " " << c.units;
}

TEST_F(DocumentDialogsTest, DeleteTakesTheUpperOfTheExactlyMatchingEntries) {
    run("frmCutSheet", [&](QWidget& w) {
        // Delete on an empty list, a colour of only blanks and empty units each give their own
        // message and add nothing.
        dialogs->expectMessage("There are no entries to delete.");
        remove(w, "Red", "10");
        dialogs->expectMessage("Please enter Color");
        add(w, "  ", "10");
        dialogs->expectMessage("Please enter Units");
        add(w, "Red", "");
        EXPECT_TRUE(support::entries(w, "lstColor").isEmpty());
        // The colour list stays disabled until the first entry is added.
        EXPECT_FALSE(support::find<QListWidget>(w, "lstColor")->isEnabled());

        const QString accented = QString::fromUtf8("Bordeaux 'Ö'");
        add(w, "Red", "10");
        EXPECT_TRUE(support::find<QListWidget>(w, "lstColor")->isEnabled());
        add(w, "Red", "10");
        // Matching is exact and case-sensitive, so "red 5" stands beside the two "Red 10" entries.
        add(w, "red", "5");
        add(w, accented, "3");
        dialogs->expectMessage("That entry is not found in the list.");
        // A failed Delete still empties both boxes.
        remove(w, "red", "10");
        EXPECT_EQ(support::textOf(w, "txtcolor"), "") << "boxes emptied";
        EXPECT_EQ(support::textOf(w, "txtunit"), "");
        auto* colors = support::find<QListWidget>(w, "lstColor");
        // Tags the lower of the two equal rows, to see which one Delete removes.
        colors->item(1)->setData(Qt::UserRole, "the lower one");
        remove(w, "Red", "10");
        EXPECT_EQ(support::entries(w, "lstColor"), QStringList({"Red", "red", accented}));
        // The upper row went: the tagged row is now first.
        EXPECT_EQ(colors->item(0)->data(Qt::UserRole).toString(), "the lower one");
        remove(w, accented, "3");
        remove(w, "red", "5");
        remove(w, "Red", "10");
        EXPECT_TRUE(support::entries(w, "lstUnits").isEmpty());
        // Still enabled: a Delete now finds nothing.
        dialogs->expectMessage("That entry is not found in the list.");
        // The emptied list stays enabled, so Delete runs and reports no match.
        remove(w, "Red", "10");
        support::click(w, "CmdCancel");
    });
}

TEST_F(DocumentDialogsTest, AClickOnARowOfEitherListFillsBothBoxes) {
    run("frmStripCut", [&](QWidget& w) {
        add(w, "Red", "10");
        add(w, "Blue", "20");
        add(w, "Green", "30");
        // A click on a units row fills the colour box from the same row of the colour list.
        clickRow(w, "lstUnits", 2);
        EXPECT_EQ(support::textOf(w, "txtcolor"), "Green");
        EXPECT_EQ(support::textOf(w, "txtunit"), "30");
        EXPECT_EQ(support::find<QListWidget>(w, "lstColor")->currentRow(), -1)
            << "the other list stays";
        clickRow(w, "lstColor", 0);
        EXPECT_EQ(support::textOf(w, "txtcolor"), "Red");
        EXPECT_EQ(support::textOf(w, "txtunit"), "10");
        support::click(w, "CmdCancel");
    });
}

TEST_F(DocumentDialogsTest, PrintMakesTheColourListFromTheEntries) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> entries;
        ColorUnits list;
    };
    // What Print must leave in the shared colour list for each set of entries.
    const Case cases[] = {
        {"no entry", [](QWidget&) {}, ColorUnits::noColor()},
        {"two entries",
         [](QWidget& w) {
             add(w, "red", "10");
             add(w, "blue", "20");
         },
         ColorUnits::fromEntries({"red", "blue"}, {"10", "20"})},
        {"one added and deleted again",
         [](QWidget& w) {
             add(w, "red", "10");
             remove(w, "red", "10");
         },
         ColorUnits::noColor()},
    };
    for (const Case& c : cases) {
        // Reset before each case, so a list left by an earlier case cannot pass the check.
        supervisor::colorUnits() = ColorUnits();
        run("frmJoborder", [&](QWidget& w) {
            c.entries(w);
            support::setText(w, "cmbJob", "J100");
            support::click(w, "Option1");
            support::click(w, "CmdPrint");
        });
        EXPECT_EQ(supervisor::colorUnits(), c.list) << c.what;
        ASSERT_NE(FrmReport::loaded(), nullptr) << c.what;
        // Deleted so the next case's loaded() is the window that case opened.
        delete FrmReport::loaded();
    }
    // An empty job box: the list is made all the same, and the dialog stays.
    run("frmCutSheet", [&](QWidget& w) {
        add(w, "teal", "4");
        dialogs->expectMessage("Please enter Job");
        support::click(w, "CmdPrint");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(supervisor::colorUnits(), ColorUnits::fromEntries({"teal"}, {"4"}));
        support::click(w, "CmdCancel");
    });
}

TEST_F(DocumentDialogsTest, TheColourQuestionComesWhenTheUnitsDoNotAddUp) {
    const QString question =
        "The color quantity does not match the total quantity.  Do you wish to continue?";
    run("frmStripCut", [&](QWidget& w) {
        chooseJob(w, "J100");
        add(w, "red", "10");
        dialogs->expectMessage(question, ui::Answer::No);
        support::click(w, "CmdPrint");
        // No leaves the dialog open and the colour list is not written.
        EXPECT_TRUE(w.isVisible()) << "No: the dialog as it was";
        EXPECT_EQ(supervisor::colorUnits(), ColorUnits());
        EXPECT_EQ(dialogs->shown().back().buttons, ui::Buttons::YesNo);
        // 10 + 15 equals the order, so the second Print goes straight to the preview.
        add(w, "blue", "15");  // 25 in all: no question
        support::click(w, "Option1");
        support::click(w, "CmdPrint");
    });
    ASSERT_NE(FrmReport::loaded(), nullptr);
    EXPECT_EQ(FrmReport::loaded()->reportKind(), supervisor::kStripCutRep);
}

TEST_F(DocumentDialogsTest, PrintToScreenOpensEachDocumentsPreviewWithTheJobAsTyped) {
    struct Case {
        const char* dialog;
        int kind;
    };
    const Case cases[] = {{"frmJoborder", supervisor::kJobOrderRep},
                          {"frmCutSheet", supervisor::kCutSheetRep},
                          {"frmStripCut", supervisor::kStripCutRep},
                          {"frmmaterial", supervisor::kBillOfMaterialsRep}};
    for (const Case& c : cases) {
        run(c.dialog, [&](QWidget& w) {
            // The trailing blanks must reach the report unchanged, as input 1.
            support::setText(w, "cmbJob", "J100  ");
            // Only the dialogs with a total box get one, so every Print can go ahead.
            if (QLineEdit* total = w.findChild<QLineEdit*>("txtTotal")) total->setText("10");
            support::click(w, "Option1");
            support::click(w, "CmdPrint");
        });
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr) << c.dialog;
        EXPECT_EQ(window->reportKind(), c.kind) << c.dialog;
        EXPECT_EQ(window->reportInputs()[1].toString(), "J100  ") << "not trimmed";
        // The by-job flag sits at a different input for each report, index 3 for the bill of
        // materials as in its fourth argument, and is true with Job chosen.
        EXPECT_TRUE(window
                        ->reportInputs()[c.kind == supervisor::kStripCutRep          ? 4
                                         : c.kind == supervisor::kBillOfMaterialsRep ? 3
                                                                                     : 6]
                        .toBool());
        EXPECT_GT(shownTexts().size(), 3) << c.dialog;
        delete window;
    }
}

TEST_F(DocumentDialogsTest, ALaterPrintInAnotherDialogChangesAnOpenProjectOrder) {
    run("frmJoborder", [&](QWidget& w) {
        support::setText(w, "cmbJob", "J100");
        add(w, "red", "25");
        support::click(w, "Option1");
        support::click(w, "CmdPrint");
    });
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    support::click(*window, "CmdNext");
    // The project order's second page shows the colour lines from the shared list.
    EXPECT_TRUE(shownTexts().contains("red:  25"));

    run("frmStripCut", [&](QWidget& w) {
        support::setText(w, "cmbJob", "J100");
        add(w, "green", "25");
        // This Print goes to a PDF, and leaves the open project order preview loaded.
        dialogs->expectPrint(true, dir.file("strip.pdf"));
        support::click(w, "CmdPrint");
    });
    ASSERT_EQ(FrmReport::loaded(), window);
    // Redrawing the project order reads the shared list again, now written by the strip cut
    // dialog.
    support::click(*window, "CmdFst");
    support::click(*window, "CmdNext");
    EXPECT_FALSE(shownTexts().contains("red:  25"));
    EXPECT_TRUE(shownTexts().contains("green:  25"));
}

TEST_F(DocumentDialogsTest, TabGoesRoundInReadingOrderFromTheOptionChosenByKey) {
    // "Inv. ID" is not chosen when the dialog opens, so Qt keeps it out of
    // the Tab stops until the arrow key chooses it; then Tab goes round from
    // it as the dialog reads, and back.
    const QStringList joborder = {"OptInv",     "cmbJob",   "txtCustomer", "txtPO",  "txtDescript",
                                  "txtSpecial", "txtcolor", "txtunit",     "cmdAdd", "cmdDel",
                                  "OptPrint",   "CmdPrint", "CmdCancel",   "OptInv"};
    const QStringList material = {"OptInv",   "cmbJob",    "txtTotal", "OptPrint",
                                  "CmdPrint", "CmdCancel", "OptInv"};
    for (const auto& [dialog, order] :
         {std::pair{"frmJoborder", joborder}, std::pair{"frmmaterial", material}}) {
        run(dialog, [&](QWidget& w) {
            // The focus starts in the first control read.
            ASSERT_EQ(QApplication::focusWidget(), support::find<QWidget>(w, "OptJob"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            EXPECT_TRUE(support::find<QRadioButton>(w, "OptInv")->isChecked());
            QStringList reached;
            // Records focus before each Tab, so OptInv at the end shows Tab has come round.
            for (qsizetype i = 0; i < order.size(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                reached << (focus ? focus->objectName() : QString());
                if (focus) QTest::keyClick(focus, Qt::Key_Tab);
            }
            EXPECT_EQ(reached, order) << dialog;
            // The last Tab moved past OptInv, so Backtab must return to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), support::find<QWidget>(w, "OptInv")) << dialog;
            support::click(w, "CmdCancel");
        });
    }
}

TEST_F(DocumentDialogsTest, ACancelledPrintDialogClosesTheDialogPrintingNothing) {
    for (const char* dialog : {"frmJoborder", "frmCutSheet", "frmStripCut", "frmmaterial"}) {
        run(dialog, [&](QWidget& w) {
            support::setText(w, "cmbJob", "J100");
            if (QLineEdit* total = w.findChild<QLineEdit*>("txtTotal")) total->setText("10");
            // The print dialog double answers Cancel.
            dialogs->expectPrint(false);
            support::click(w, "CmdPrint");
        });
        // A cancelled print leaves no preview and makes no progress calls at all.
        EXPECT_EQ(FrmReport::loaded(), nullptr) << dialog;
        EXPECT_TRUE(progress.log().isEmpty()) << dialog;
        EXPECT_TRUE(host->progressCalls.empty()) << dialog;
    }
}

TEST_F(DocumentDialogsTest, EachDocumentPrintsOnThePageAsTurnedInThePrintDialog) {
    // No document sets an orientation: the one chosen in the print dialog
    // stands, landscape as well as portrait.
    for (const auto chosen : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        for (const char* dialog : {"frmJoborder", "frmCutSheet", "frmStripCut", "frmmaterial"}) {
            // The file name holds the orientation's enum value, so each run writes its own file.
            const QString file = dir.file(QString("%1-%2.pdf").arg(dialog).arg(chosen));
            run(dialog, [&](QWidget& w) {
                support::setText(w, "cmbJob", "J100");
                if (QLineEdit* total = w.findChild<QLineEdit*>("txtTotal")) total->setText("10");
                // The print dialog double returns the given orientation, and every page of the PDF
                // must be turned that way.
                dialogs->expectPrint(true, file, chosen);
                support::click(w, "CmdPrint");
            });
            // "Webbing" shows that each document drew its content into the file.
            EXPECT_TRUE(support::pdf::drawnText(file).contains("Webbing")) << dialog;
            const QList<QSizeF> sheets = support::pdf::pageSizes(file);
            ASSERT_FALSE(sheets.isEmpty()) << dialog;
            for (const QSizeF& sheet : sheets)
                EXPECT_EQ(sheet.width() > sheet.height(), chosen == QPageLayout::Landscape)
                    << dialog << " " << chosen;
        }
    }
}

TEST_F(DocumentDialogsTest, BothTotalOrderBoxesTakeAWholeNumberFrom1To359999) {
    struct Case {
        const char* job;
        const char* total;
        QString message;  // empty: it prints
        double printed;
    };
    // An empty message means Print goes ahead and the report gets the printed total.
    const Case cases[] = {
        {"", "10", "Please enter Job", 0},
        {"J100", " ", "Please enter Total Order", 0},
        {"J100", "abc", kTotalNoNumber, 0},
        {"J100", "1e400", kTotalNoNumber, 0},
        // Numbers, but no order the bill of materials prints in its columns.
        {"J100", "0", kTotalRange, 0},
        {"J100", "-5", kTotalRange, 0},
        {"IT1", "12.5", kTotalRange, 0},
        {"J100", "$5", kTotalRange, 0},
        {"J100", "1e3", kTotalRange, 0},
        {"J100", "360000", kTotalRange, 0},
        {"J100", "99999999999999999999", kTotalRange, 0},
        {"J100", "1", {}, 1},
        {"IT1", "359999", {}, 359999},
        {"J100", " 1,000 ", {}, 1000},
    };
    for (const char* dialog : {"frmmaterial", "frmTotalbill"}) {
        // The complete bill has no screen option, so its accepted cases answer the print dialog
        // with Cancel.
        const bool complete = QString(dialog) == "frmTotalbill";
        for (const Case& c : cases) {
            // The IT1 cases choose Inv. ID first.
            const bool byId = QString(c.job) == "IT1";
            run(dialog, [&](QWidget& w) {
                if (byId) support::click(w, "OptInv");
                support::setText(w, "cmbJob", c.job);
                support::setText(w, "txtTotal", c.total);
                if (!complete) support::click(w, "Option1");
                // The complete bill asks first whether to go on without the
                // specification sheet.
                if (complete && byId) dialogs->expectMessage(QString(), ui::Answer::Yes);
                if (c.message.isEmpty()) {
                    if (complete) dialogs->expectPrint(false);
                    support::click(w, "CmdPrint");
                    return;
                }
                dialogs->expectMessage(c.message);
                support::click(w, "CmdPrint");
                EXPECT_TRUE(w.isVisible()) << dialog << " " << c.total;
                if (c.message.startsWith("The Total")) {
                    // A range or number refusal puts focus back in the total box and keeps the
                    // text as typed.
                    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("txtTotal"))
                        << dialog << " " << c.total;
                    EXPECT_EQ(support::textOf(w, "txtTotal"), c.total) << "as typed";
                }
                support::click(w, "CmdCancel");
            });
            if (c.message.isEmpty() && !complete) {
                FrmReport* window = FrmReport::loaded();
                ASSERT_NE(window, nullptr) << c.total;
                // Input 2 is the total as a number and input 3 the by-job flag, false for the id
                // cases.
                EXPECT_EQ(window->reportInputs()[2].toDouble(), c.printed) << c.total;
                EXPECT_EQ(window->reportInputs()[3].toBool(), !byId);
                delete window;
            }
            // Nothing stays loaded: refusals open nothing, the complete bill was cancelled, and
            // accepted previews were deleted.
            EXPECT_EQ(FrmReport::loaded(), nullptr) << dialog << " " << c.total;
        }
    }
    // Thousands grouped as the user groups them; a decimal comma makes a
    // fraction.
    support::LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    run("frmmaterial", [&](QWidget& w) {
        support::setText(w, "cmbJob", "J100");
        support::setText(w, "txtTotal", "2,5");
        support::click(w, "Option1");
        dialogs->expectMessage(kTotalRange);
        support::click(w, "CmdPrint");
        support::setText(w, "txtTotal", "1.000");
        support::click(w, "CmdPrint");
    });
    ASSERT_NE(FrmReport::loaded(), nullptr);
    EXPECT_EQ(FrmReport::loaded()->reportInputs()[2].toDouble(), 1000);
}

TEST_F(DocumentDialogsTest, TheLargestTotalOrderKeepsAUnitRowsFiguresInTheirColumns) {
    // One piece of one inch a unit at 1 an inch: total inches, yards and
    // total price all grow as the order itself.
    execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY) "
        "VALUES ('UNIT', 'Tape', '_', 0, 1, 1)");
    // Price 1 per unit of Tape.
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Tape', 1, -1)");
    // Tape's line, left to right: the texts standing where "Tape" stands.
    const auto tapeLine = [](const print::RecordingSurface& s) {
        const print::Recorded* tape = support::findText(s.log(), "Tape");
        std::vector<const print::Recorded*> line;
        for (const print::Recorded& item : s.log())
            if (tape && item.kind == print::Recorded::Kind::Text && item.at.y() == tape->at.y() &&
                item.drawing == tape->drawing && item.page == tape->page)
                line.push_back(&item);
        return line;
    };
    const auto textsOfLine = [](const std::vector<const print::Recorded*>& line) {
        QStringList texts;
        for (const print::Recorded* item : line) texts << item->text;
        return texts;
    };
    // With one inch a unit, the order in inches is 359999, and 359999 / 36 is 9999.97 yards, the
    // widest figures the columns must hold.
    const int largest = supervisor::kMaxTotalOrder;
    struct Surface {
        const char* what;
        std::function<std::unique_ptr<print::RecordingSurface>()> make;
    };
    const auto sheets = [](QPageSize::PageSizeId size) {
        // A portrait page with 18-point margins all round.
        return std::make_unique<print::RecordingSurface>(QPageLayout(
            QPageSize(size), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    };
    const Surface surfaces[] = {
        {"Letter", [&] { return sheets(QPageSize::Letter); }},
        {"A4", [&] { return sheets(QPageSize::A4); }},
        {"preview",
         [] {
             return std::make_unique<print::RecordingSurface>(
                 print::RecordingSurface::kPreviewSize);
         }},
    };
    for (const Surface& surface : surfaces) {
        const auto fits = surface.make();
        ASSERT_TRUE(supervisor::BillOfMaterialsRep(to(*fits), "UNIT", largest, false));
        const std::vector<const print::Recorded*> line = tapeLine(*fits);
        EXPECT_EQ(textsOfLine(line),
                  QStringList({"Tape", " 1 ", " 1 ", " 359999 ", "9,999.97", " 1 ", " 359999 "}))
            << surface.what;
        // No text may reach into the next one's column.
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            EXPECT_LE(support::rightEdge(*line[i]), line[i + 1]->at.x())
                << surface.what << " " << line[i]->text.toStdString();
        if (!line.empty()) {
            EXPECT_LE(support::rightEdge(*line.back()), fits->scaleWidth()) << surface.what;
        }
        delete FrmReport::loaded();

        // One more, and the yards reach into the price's column: the prices
        // go down a line.
        const auto over = surface.make();
        // 360000 inches is 10,000.00 yards, one digit wider; the line then ends at the yards and
        // the prices print on a line below.
        ASSERT_TRUE(supervisor::BillOfMaterialsRep(to(*over), "UNIT", largest + 1, false));
        EXPECT_EQ(textsOfLine(tapeLine(*over)),
                  QStringList({"Tape", " 1 ", " 1 ", " 360000 ", "10,000.00"}))
            << surface.what;
        delete FrmReport::loaded();
    }
}

TEST_F(DocumentDialogsTest, ACountIsDigitsFrom1ToItsLargest) {
    struct Case {
        const char* text;
        int last;
        std::optional<int> count;
    };
    // countIn accepts only digits, blanks around them, leading zeros and the locale's group
    // separator, with a value from 1 to last.
    const Case cases[] = {
        {"1", 10, 1},
        {"10", 10, 10},
        {" 007 ", 10, 7},  // blanks and leading zeros around the digits
        {"32,767", 32767, 32767},
        {"1,000", 32767, 1000},
        {"359999", 359999, 359999},
        {"11", 10, std::nullopt},
        {"0", 10, std::nullopt},
        {"00", 10, std::nullopt},
        {"32768", 32767, std::nullopt},
        {"99999999999999999999", 359999, std::nullopt},
        {"", 10, std::nullopt},
        {"   ", 10, std::nullopt},
        {"abc", 10, std::nullopt},
        {"-5", 10, std::nullopt},
        {"+5", 10, std::nullopt},
        {"5.0", 10, std::nullopt},
        {"1e1", 10, std::nullopt},
        {"$5", 10, std::nullopt},
        {"5$", 10, std::nullopt},
        {",100", 32767, std::nullopt},
        {"1,,000", 32767, std::nullopt},
        {"\u0663", 10, std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases)
        EXPECT_EQ(supervisor::countIn(QString::fromUtf8(c.text), c.last), c.count) << c.text;

    support::LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Under the German locale "." groups thousands and "," is a decimal mark.
    EXPECT_EQ(supervisor::countIn("1.000", 32767), 1000);
    EXPECT_EQ(supervisor::countIn("1,000", 32767), std::nullopt) << "a decimal comma";
}

TEST_F(DocumentDialogsTest, AddTakesUnitsOnlyAsAWholeNumberFrom1To32767) {
    const char* refused[] = {"abc", "-5", "0",     "12.5",  "1e3",
                             "$5",  "+5", "32768", "40000", "99999"};
    const QString question =
        "The color quantity does not match the total quantity.  Do you wish to continue?";
    for (const Design& d : kDocumentDialogs) {
        run(d.name, [&](QWidget& w) {
            chooseJob(w, "J100");
            // Each refused text brings the message, returns focus to the units box and leaves both
            // boxes as typed.
            for (const char* typed : refused) {
                support::setText(w, "txtcolor", "Red");
                support::setText(w, "txtunit", typed);
                dialogs->expectMessage(kUnitsRange);
                support::click(w, "cmdAdd");
                EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("txtunit"))
                    << d.name << " " << typed;
                EXPECT_EQ(support::textOf(w, "txtunit"), typed) << "as typed";
                EXPECT_EQ(support::textOf(w, "txtcolor"), "Red");
            }
            EXPECT_TRUE(support::entries(w, "lstColor").isEmpty()) << d.name;
            EXPECT_TRUE(support::entries(w, "lstUnits").isEmpty()) << d.name;
            // J100's order of 25 is untouched because nothing was added.
            EXPECT_EQ(units(w), "25") << d.name << ": nothing counted";

            // The number of what was typed, as the documents print it, and
            // Delete finds it typed either way.
            add(w, "Red", " 010 ");
            add(w, "Blue", "1,000");
            add(w, "Green", "15");
            add(w, "Teal", "4");
            EXPECT_EQ(support::entries(w, "lstUnits"), QStringList({"10", "1000", "15", "4"}));
            // 25 - (10 + 1000 + 15 + 4) gives -1004.
            EXPECT_EQ(units(w), "-1004") << d.name;
            // "004" parses to 4, so it matches the stored Teal row and removes it.
            remove(w, "Teal", "004");
            EXPECT_EQ(support::entries(w, "lstColor"), QStringList({"Red", "Blue", "Green"}));
            EXPECT_EQ(units(w), "-1000") << d.name;

            if (QLineEdit* total = w.findChild<QLineEdit*>("txtTotal")) total->setText("10");
            // Yes goes on past the colour question, then the print dialog is cancelled.
            dialogs->expectMessage(question, ui::Answer::Yes).expectPrint(false);
            support::click(w, "CmdPrint");
        });
        // The shared colour list is written even though the print was cancelled, and each line
        // shows the stored number.
        EXPECT_EQ(supervisor::colorUnits().lines(),
                  QStringList({"Red:  10", "Blue:  1000", "Green:  15"}))
            << d.name;
    }
}

}  // namespace
