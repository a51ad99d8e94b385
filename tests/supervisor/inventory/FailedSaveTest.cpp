#include <functional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "tests/support/UnprivilegedFiles.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using supervisor::ActionKind;

// The trouble the file is in when the save writes.
enum class Trouble { ReadOnly, Gone };

// The office windows that save what the user entered, on one plant: job J100
// of item IT1 (two splits), the materials Felt and Denim, J100's cut of Felt
// and an instance line of IT1.
class FailedSaveTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FQTY, FMONEY, FMINPER, FPri) VALUES "
             "('IT1', 'Felt', '_', 2, 12.5, 45, 1), ('IT1', 'Denim', '_', 1, 12.5, 45, 1)",
             {}},
            {"INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES "
             "('IT1', 'Seat covers', 10, 2)",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FQTY, "
             "FREM, FPERSONS, FGROUP, FDATE) VALUES "
             "('J100', 'a', 'IT1', 'Seat covers', 12.5, 45, 1, 100, 40, 2, 1, "
             "'2026-03-02 00:00:00'), "
             "('J100', 'b', 'IT1', 'Seat covers', 12.5, 45, 1, 50, 10, 1, 1, "
             "'2026-03-02 00:00:00')",
             {}},
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Felt', 2, -1), "
             "('Denim', 3, -1)",
             {}},
            {"INSERT INTO CUTS (FEMPLOYEE, FJOB, FMATERIAL, FIN_PLY, FTOT_PLY, FTOT_UNITS) "
             "VALUES ('E1', 'J100', 'Felt', 30, 4, 0)",
             {}},
            {"INSERT INTO BRKDWN (FINVID, FMATERIAL, FQTY, FLENGTH, FCOLOR, FORDER) VALUES "
             "('IT1', 'Felt', '2', '12.5', 'Red', '1')",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
        supervisor::registerInventoryWindows(windows);
    }

    // What the reporter says of the file after the window's own message.
    QString why(Trouble trouble) const {
        const QString file = "The database file " + QDir::toNativeSeparators(databasePath);
        return trouble == Trouble::ReadOnly
                   ? file + " cannot be written."
                   : file + " is gone: it was moved or deleted, or its folder cannot be reached.";
    }

    // Runs `save` with the file in trouble, and puts the file back.
    void inTrouble(Trouble trouble, const std::function<void()>& save) {
        const QString folder = database->folder();
        if (trouble == Trouble::ReadOnly) {
            const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
            const auto folderMode = QFile::permissions(folder);
            const auto fileMode = QFile::permissions(database->path());
            ASSERT_TRUE(QFile::setPermissions(database->path(), readOnly));
            ASSERT_TRUE(QFile::setPermissions(
                folder, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
            {
                const support::UnprivilegedFiles otherUser;
                save();
            }
            QFile::setPermissions(folder, folderMode);
            QFile::setPermissions(database->path(), fileMode);
            return;
        }
        // Its folder replaced by a plain file, as by a share that went away.
        ASSERT_TRUE(QDir().rename(folder, folder + ".away"));
        QFile standIn(folder);
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
        save();
        ASSERT_TRUE(standIn.remove());
        ASSERT_TRUE(QDir().rename(folder + ".away", folder));
    }

    // Every value of every table, to see that a failed save wrote nothing.
    QString snapshot() {
        QStringList tables;
        for (const db::TableDef& table : productionTables()) {
            QStringList columns;
            for (const db::FieldDef& field : table.fields) columns << "quote(" + field.name + ")";
            tables << value(QString("SELECT '%1:' || ifnull(group_concat(%2, '|'), '') FROM %1")
                                .arg(table.name, columns.join(" || ',' || ")))
                          .toString();
        }
        return tables.join('\n');
    }
};

// A window of the table: how it opens, what the user enters, the press that
// saves (inside the trouble), and how it is left afterwards.
struct SavingWindow {
    const char* name;
    QString failed;  // the window's own message
    std::function<QWidget*(support::TestOfficeHost&)> open;
    std::vector<std::pair<const char*, QString>> entries;  // box, text
    const char* save;                                      // the button that saves
    std::function<void(QWidget&, support::TestDialogs&)> leave;
};

}  // namespace

// Every failed save says the window's own message and, on a line of its
// own, why the file refused: nothing is written, and the window goes on.
TEST_F(FailedSaveTest, AFailedSaveNamesItsReason) {
    const auto child = [](const char* name, supervisor::WindowInputs inputs = {}) {
        return [name, inputs](support::TestOfficeHost& host) {
            return host.open(name, ActionKind::ChildWindow, inputs);
        };
    };
    const auto closeAsking = [](const QString& question) {
        return [question](QWidget& w, support::TestDialogs& dialogs) {
            dialogs.expectMessage(question, ui::Answer::Yes);
            w.close();
        };
    };
    // An editor keeps its edit open, its row held again.
    const auto cancelThenClose = [](const char* cancel) {
        return [cancel](QWidget& w, support::TestDialogs&) {
            ASSERT_EQ(support::textOf(w, cancel), "Cancel");
            support::click(w, cancel);
            w.close();
        };
    };
    const SavingWindow windows[] = {
        {"infoEdit",
         "Unable to update record.  Please try again later.",
         child("infoEdit"),
         {{"txtQty", "90"}},
         "cmdUpdate",
         cancelThenClose("CmdCancelExit")},
        {"specs",
         "Unable to update record.  Please try again later.",
         child("specs"),
         {{"txtCompany", "Big Co"}},
         "cmdUpdate",
         cancelThenClose("CmdCancelExit")},
        {"Split",
         "Unable to Split Job.  Please try again later",
         child("Split", {{"record", "J100      "}, {"recordDup", "a"}}),
         {{"txtNQty", "20"}, {"txtNRem", "15"}},
         "Command1",
         closeAsking("Cancel Job Split?")},
        {"ChangeJob",
         "Cannot Change Job Number.\r-Another user may be editing the selected record(s).\r"
         "Please try again later.",
         child("ChangeJob", {{"job", "J100      "}, {"jobSplit", "a"}}),
         {{"Text1", "J900"}},
         "Command1",
         closeAsking("Cancel the job number change?")},
        {"NewJob",
         "Unable to add new job to database.  Please try again later.",
         child("NewJob"),
         {{"txtNumber", "J500"},
          {"cmbInvNo", "IT1"},
          {"txtDescript", "Bench pads"},
          {"txtMoney", "14.5"},
          {"txtMinPer", "20"},
          {"txtQty", "40"},
          {"txtPri", "2"},
          {"txtDate", "06/01/2026"},
          {"txtPersons", "3"},
          {"txtGroup", "1"}},
         "Add",
         closeAsking("Cancel job addition?")},
        {"inventoryEdit",
         "Unable to save Inventory ID.  Please try again later.",
         child("inventoryEdit"),
         {{"txtDescript", "Bench covers"}},
         "cmdUpdate",
         cancelThenClose("cmdClose")},
        {"frminstances",
         "Unable to update the material instances.  Please try again later.",
         [](support::TestOfficeHost& host) -> QWidget* {
             host.showWindow("frminstances", {{"invId", "IT1"}, {"job", "J100"}});
             return host.loaded("frminstances");
         },
         {{"CmbMaterial", "Denim"}, {"txtQuantity", "3"}, {"txtLength", "20"}},
         "CmdAccept",
         [](QWidget& w, support::TestDialogs&) { w.close(); }},
    };
    for (const Trouble trouble : {Trouble::ReadOnly, Trouble::Gone}) {
        for (const SavingWindow& window : windows) {
            SCOPED_TRACE(std::string(window.name) +
                         (trouble == Trouble::ReadOnly ? ", read-only" : ", gone"));
            QWidget* w = window.open(*host);
            ASSERT_NE(w, nullptr);
            for (const auto& [box, text] : window.entries) support::setText(*w, box, text);
            const QString before = snapshot();
            dialogs->expectMessage(window.failed + "\r" + why(trouble));
            inTrouble(trouble, [&] { support::click(*w, window.save); });
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(snapshot(), before);
            // What the user entered stays for another try.
            for (const auto& [box, text] : window.entries)
                EXPECT_EQ(support::textOf(*w, box), text) << box;
            window.leave(*w, *dialogs);
            settle();
            EXPECT_EQ(host->loaded(window.name), nullptr);
        }
    }
}

// The modal windows and the steps editor say the same, from inside their run.
TEST_F(FailedSaveTest, AFailedSaveInsideAModalRunOrAStepChangeNamesItsReason) {
    for (const Trouble trouble : {Trouble::ReadOnly, Trouble::Gone}) {
        SCOPED_TRACE(trouble == Trouble::ReadOnly ? "read-only" : "gone");
        const QString before = snapshot();
        dialogs->expectModal("MaterialCostEdit", [&](QWidget& w) {
            support::choose(w, "LstMaterial", "Felt");
            support::setText(w, "txtTotPly", "6");
            support::leave(w, "txtTotPly");
            dialogs->expectMessage(
                "Unable to update the material information.  Please try again later.\r" +
                why(trouble));
            inTrouble(trouble, [&] { support::click(w, "cmdUpdate"); });
            support::click(w, "cmdCancel");
        });
        host->open("MaterialCostEdit", ActionKind::ModalDialog);
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(snapshot(), before);

        QWidget* steps = host->open("StepsEdit");
        ASSERT_NE(steps, nullptr);
        dialogs->expectInput("Please enter the new step.", QString("Cut"));
        dialogs->expectMessage(
            "Unable to update the steps of this Inventory ID.  Please try again later.\r" +
            why(trouble));
        inTrouble(trouble, [&] { support::click(*steps, "cmdAdd"); });
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(snapshot(), before);
        steps->close();
        settle();
    }
}
