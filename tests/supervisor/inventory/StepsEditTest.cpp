/*
 * Tests the window that groups an item's INVID material rows into named, ordered steps and keeps
 * the stored step fields in line with its lists. The fixture seeds three items and opens the
 * window on one of them. rows() flattens every field the window may write, and stored() reads the
 * rows back as ItemRow values. expectKept() checks, after each action, that the lists match
 * stepLists and stepMaterials applied to the stored rows and that the stored step order and
 * placeholders keep their rules. The tests drive each button, each refusal and each failure caused
 * by a second process holding a row or by a trigger aborting a write, and check that a failed
 * action leaves INVID as it was.
 */
#include <QAction>
#include <QListWidget>

#include <gtest/gtest.h>

#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/inventory/ItemRows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// This is the single message for any failed write in the hold and trigger tests.
const QString kFailed = "Unable to update the steps of this Inventory ID.  Please try again later.";

// S1: Denim and Felt unassigned, Wool on step Cut, a placeholder of step
// Sew. S2: no rows. S3: one row of 2.5 minutes.
class StepsEditTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVENTORY (FINVID) VALUES ('S1'), ('S2'), ('S3')", {}},
            {"INSERT INTO INVID (FINDEX, FINVID, FMATERIAL, FSTEP, FSTEPORDER, FMONEY, FMINPER, "
             "FPri) VALUES (1, 'S1', 'Denim', '_', 0, 12.5, 3.5, 4), "
             "(2, 'S1', 'Felt', NULL, NULL, 12.5, 3.5, 4), "
             "(3, 'S1', 'Wool', 'Cut', 1, 12.5, 3.5, 4), (4, 'S1', NULL, 'Sew', 2, 9, 1, 1), "
             "(5, 'S3', 'Denim', '_', 0, 7, 2.5, 2)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    // It throws rather than using ASSERT so it can return a reference. Choosing an item in lstID
    // loads that item's rows into the lists.
    QWidget& openOn(const char* id) {
        QWidget* w = host->open("StepsEdit");
        if (!w) throw std::runtime_error("StepsEdit did not open");
        support::choose(*w, "lstID", id);
        return *w;
    }
    // Every field of the item's rows that the window may write.
    QString rows(const char* id) {
        // Without ifnull, one NULL field would make a row's whole concatenation NULL and
        // group_concat would skip that row, hiding changes to it.
        return value(
                   "SELECT group_concat(r, ' | ') FROM (SELECT FINDEX || ',' || "
                   "ifnull(FMATERIAL, '') || ',' || ifnull(FSTEP, '') || ',' || "
                   "ifnull(FSTEPORDER, '') || ',' || ifnull(FMONEY, '') || ',' || "
                   "ifnull(FMINPER, '') || ',' || ifnull(FPri, '') AS r FROM INVID "
                   "WHERE FINVID = ? ORDER BY FINDEX)",
                   {db::Value(id)})
            .toString();
    }
    // Fields are split on tabs and rows on newlines. SkipEmptyParts lets an item without rows give
    // an empty vector. SQLite sorts NULL FSTEPORDER first.
    std::vector<supervisor::ItemRow> stored(const char* id) {
        std::vector<supervisor::ItemRow> rows;
        const QString list =
            value(
                "SELECT group_concat(FINDEX || char(9) || ifnull(FMATERIAL, '') || char(9) || "
                "ifnull(FSTEP, ''), char(10)) FROM (SELECT * FROM INVID WHERE FINVID = ? "
                "ORDER BY FSTEPORDER, FINDEX)",
                {db::Value(id)})
                .toString();
        for (const QString& line : list.split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split('\t');
            rows.push_back({f[0].toInt(), f[1], f[2]});
        }
        return rows;
    }
    // The rules every completed action keeps, and lists that show the file.
    void expectKept(QWidget& w, const char* id) {
        const QStringList steps = support::entries(w, "lstStep");
        const supervisor::StepLists lists = supervisor::stepLists(stored(id));
        // The step list must equal the steps derived from storage, in the same order.
        EXPECT_EQ(lists.steps, steps);
        QStringList unassigned;
        for (const auto& row : lists.unassigned) unassigned << row.material;
        // Unassigned rows keep the order they were read in, whatever their position.
        QStringList shown = support::entries(w, "lstMat");
        shown.sort();
        unassigned.sort();
        // Both sides are sorted, so only membership is compared.
        EXPECT_EQ(shown, unassigned);
        // An unassigned material row never has an order other than 0.
        EXPECT_EQ(count("INVID WHERE FINVID = ? AND FMATERIAL IS NOT NULL AND FSTEP = '_' AND "
                        "FSTEPORDER <> 0",
                        {db::Value(id)}),
                  0);
        // The chosen step's materials, as stored (listed in the order they came).
        QStringList materials;
        for (const auto& row : supervisor::stepMaterials(stored(id), support::chosen(w, "lstStep")))
            materials << row.material;
        QStringList assigned = support::entries(w, "lstStepMat");
        assigned.sort();
        materials.sort();
        // The chosen step's materials shown must be the ones stored for it.
        EXPECT_EQ(assigned, materials);
        for (const QString& step : steps) {
            SCOPED_TRACE(step.toStdString());
            // Steps are numbered from 1, so every row of the second step, for example, must have
            // FSTEPORDER 2.
            const long long position = steps.indexOf(step) + 1;
            EXPECT_EQ(count("INVID WHERE FINVID = ? AND FSTEP = ? AND FSTEPORDER <> ?",
                            {db::Value(id), db::Value(step), db::Value::fromLong(position)}),
                      0);
            const long long materials =
                count("INVID WHERE FINVID = ? AND FSTEP = ? AND FMATERIAL IS NOT NULL",
                      {db::Value(id), db::Value(step)});
            // A step with no materials has exactly one NULL-material placeholder row, and a step
            // with materials has none.
            EXPECT_EQ(count("INVID WHERE FINVID = ? AND FSTEP = ? AND FMATERIAL IS NULL",
                            {db::Value(id), db::Value(step)}),
                      materials == 0 ? 1 : 0);
        }
    }
};

TEST_F(StepsEditTest, OpensOnTheFirstItemWithItsSteps) {
    QWidget& w = openOn("S1");
    EXPECT_FALSE(host->item("StepsEdit")->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Step Modification");
    // Felt, whose step fields were NULL, lists before Denim.
    EXPECT_EQ(support::entries(w, "lstMat"), QStringList({"Felt", "Denim"}));
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut", "Sew"}));
    EXPECT_EQ(support::chosen(w, "lstStep"), "Cut");
    EXPECT_EQ(support::entries(w, "lstStepMat"), QStringList({"Wool"}));
    // The row written without step fields is unassigned in the file now too.
    EXPECT_EQ(value("SELECT FSTEP || FSTEPORDER FROM INVID WHERE FINDEX = 2").toString(), "_0");
    support::choose(w, "lstID", "S2");
    EXPECT_TRUE(support::entries(w, "lstMat").isEmpty());
    EXPECT_TRUE(support::entries(w, "lstStep").isEmpty());
    EXPECT_TRUE(support::entries(w, "lstStepMat").isEmpty());
}

TEST_F(StepsEditTest, EveryActionKeepsTheStepsInOrder) {
    QWidget& w = openOn("S1");
    expectKept(w, "S1");
    // Unlike material names, a step name may carry an apostrophe and letters outside ASCII.
    const QString added = QString::fromUtf8("Pack'n Näh");
    dialogs->expectInput("Please enter the new step.", added);
    support::click(w, "cmdAdd");
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut", "Sew", added}));
    expectKept(w, "S1");

    support::choose(w, "lstMat", "Denim");  // to the new, empty step
    // Command1 moves the chosen unassigned material to the chosen step. Command2 moves the chosen
    // assigned material back.
    support::click(w, "Command1");
    EXPECT_EQ(support::entries(w, "lstStepMat"), QStringList({"Denim"}));
    expectKept(w, "S1");

    support::choose(w, "lstStep", "Cut");  // its last material leaves
    support::choose(w, "lstStepMat", "Wool");
    support::click(w, "Command2");
    EXPECT_EQ(support::entries(w, "lstMat"), QStringList({"Felt", "Wool"}));
    expectKept(w, "S1");
    // The placeholder Cut gets when Wool leaves holds 12.5, 4.0 and 4. The 3.5 minutes of the
    // material rows are stored as 4.0, which matches the rounding traced in the next test.
    EXPECT_EQ(value("SELECT FMONEY || ' ' || FMINPER || ' ' || FPri FROM INVID WHERE FINVID = "
                    "'S1' AND FSTEP = 'Cut'")
                  .toString(),
              "12.5 4.0 4");

    support::choose(w, "lstStep", added);
    // The chosen step moves one place and stays chosen.
    support::click(w, "cmdUp");
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut", added, "Sew"}));
    EXPECT_EQ(support::chosen(w, "lstStep"), added);
    expectKept(w, "S1");
    // Trace from Cut, added, Sew. Up gives added, Cut, Sew. Up again changes nothing. The first
    // Down gives Cut, added, Sew, and the second gives Cut, Sew, added. The last Down changes
    // nothing.
    support::click(w, "cmdUp");
    support::click(w, "cmdUp");  // the first: nothing moves
    support::click(w, "cmdDown");
    support::click(w, "cmdDown");
    support::click(w, "cmdDown");  // the last
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut", "Sew", added}));
    expectKept(w, "S1");

    support::click(w, "cmdRemove");  // with its material
    // The removed step's material, Denim, goes back to the unassigned list after the materials
    // already there.
    EXPECT_EQ(support::entries(w, "lstMat"), QStringList({"Felt", "Wool", "Denim"}));
    expectKept(w, "S1");
    support::choose(w, "lstStep", "Sew");  // without
    support::click(w, "cmdRemove");
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut"}));
    expectKept(w, "S1");

    // Read again, the item shows what was written.
    support::choose(w, "lstID", "S2");
    support::choose(w, "lstID", "S1");
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut"}));
    // Read back from storage, the unassigned materials list as Denim, Felt, Wool.
    EXPECT_EQ(support::entries(w, "lstMat"), QStringList({"Denim", "Felt", "Wool"}));
}

TEST_F(StepsEditTest, ANewStepsPlaceholderTakesTheItemWideValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "7 2.0 2"}, {"3.5", "7 4.0 2"}, {"2.6", "7 3.0 2"}};
    for (const auto& [minutes, stored] : cases) {
        SCOPED_TRACE(minutes);
        execute("UPDATE INVID SET FMINPER = ? WHERE FINDEX = 5", {db::Value(minutes)});
        // This removes the Glue placeholder left by the previous pass, so each pass starts with
        // S3's one material row.
        execute("DELETE FROM INVID WHERE FINVID = 'S3' AND FMATERIAL IS NULL");
        QWidget& w = openOn("S3");
        dialogs->expectInput("Please enter the new step.", QString("Glue"));
        support::click(w, "cmdAdd");
        EXPECT_EQ(value("SELECT FMONEY || ' ' || FMINPER || ' ' || FPri || ' ' || FSTEPORDER "
                        "FROM INVID WHERE FINVID = 'S3' AND FSTEP = 'Glue'")
                      .toString(),
                  QString(stored) + " 1");
        // The window is closed so the next pass opens it fresh on S3.
        support::click(w, "cmdClose");
        settle();
    }
    // An item without rows: zeros.
    QWidget& w = openOn("S2");
    dialogs->expectInput("Please enter the new step.", QString("Glue"));
    support::click(w, "cmdAdd");
    EXPECT_EQ(value("SELECT FMONEY || ' ' || FMINPER || ' ' || FPri FROM INVID WHERE FINVID = "
                    "'S2'")
                  .toString(),
              "0 0.0 0");
}

TEST_F(StepsEditTest, RefusedActionsChangeNothing) {
    QWidget& w = openOn("S1");
    const auto before = stored("S1");
    // Nothing is chosen in the material lists yet, so both moves are refused.
    dialogs->expectMessage("You must select one of the unassigned materials.");
    support::click(w, "Command1");
    dialogs->expectMessage("You must select one of the assigned materials.");
    support::click(w, "Command2");
    // Three Add clicks use these answers: a blank name and a cancelled box are dropped without a
    // message, and a 71-character name is refused because 70 is the limit.
    dialogs->expectInput("Please enter the new step.", QString("   "))
        .expectInput("Please enter the new step.", std::nullopt)
        .expectInput("Please enter the new step.", QString(71, 'x'))
        .expectMessage("The step name cannot be longer than 70 characters.");
    for (int i = 0; i < 3; ++i) support::click(w, "cmdAdd");
    // After Remove Step no step is selected.
    support::click(w, "cmdRemove");  // Cut, with Wool
    dialogs->expectMessage("You must select a step to be moved.")
        .expectMessage("You must select a step to be moved.")
        .expectMessage("You must select a step to delete.")
        .expectMessage("You must select a step.");
    support::click(w, "cmdUp");
    support::click(w, "cmdDown");
    support::click(w, "cmdRemove");
    support::choose(w, "lstMat", "Denim");
    // A material is chosen, but no step is.
    support::click(w, "Command1");
    EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Sew"}));
    expectKept(w, "S1");
    // No row was added or removed overall. Cut had no placeholder, and Wool's row stays as an
    // unassigned row.
    EXPECT_EQ(before.size(), stored("S1").size());
}

TEST_F(StepsEditTest, AnActionMeetingAHeldRowIsUndoneWhole) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("S1");
    // This covers every item, so a write that spreads to another item also shows up.
    const QString before =
        value("SELECT group_concat(FINDEX || FSTEP || FSTEPORDER) FROM INVID").toString();
    ASSERT_EQ(peer.send("edit INVID 2"), "ok");  // Felt, written by every action's passes
    support::choose(w, "lstMat", "Denim");
    dialogs->expectMessage(kFailed);
    support::click(w, "Command1");
    // The held row makes the action fail, and the whole action is rolled back, not only the
    // blocked write.
    EXPECT_EQ(value("SELECT group_concat(FINDEX || FSTEP || FSTEPORDER) FROM INVID").toString(),
              before);
    EXPECT_EQ(support::entries(w, "lstStepMat"), QStringList({"Wool"}));
    expectKept(w, "S1");
    // Once the row is let go, the same assignment goes through.
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::choose(w, "lstMat", "Denim");
    support::click(w, "Command1");
    EXPECT_EQ(support::entries(w, "lstStepMat"), QStringList({"Wool", "Denim"}));
    expectKept(w, "S1");
}

TEST_F(StepsEditTest, AFailedPlaceholderWriteUndoesTheWholeAction) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const char* refuseInsert =
        "CREATE TRIGGER refused BEFORE INSERT ON INVID BEGIN SELECT RAISE(ABORT, 'no'); END";
    const char* refuseDelete =
        "CREATE TRIGGER refused BEFORE DELETE ON INVID BEGIN SELECT RAISE(ABORT, 'no'); END";
    struct Case {
        const char* name;
        const char* trigger;  // or
        int held;             // the FINDEX a second program holds
        const char* step;     // chosen first
        const char* material;
        const char* list;  // where the material is chosen
        const char* button;
    };
    const Case cases[] = {
        {"a new step's placeholder refused", refuseInsert, 0, "Sew", nullptr, nullptr, "cmdAdd"},
        {"the last material unassigned, the placeholder refused", refuseInsert, 0, "Cut", "Wool",
         "lstStepMat", "Command2"},
        {"a first material assigned, the placeholder held", nullptr, 4, "Sew", "Denim", "lstMat",
         "Command1"},
        {"a first material assigned, the placeholder's delete refused", refuseDelete, 0, "Sew",
         "Denim", "lstMat", "Command1"},
        {"a step without materials removed, the placeholder held", nullptr, 4, "Sew", nullptr,
         nullptr, "cmdRemove"},
        {"a step without materials removed, the delete refused", refuseDelete, 0, "Sew", nullptr,
         nullptr, "cmdRemove"},
        {"a step moved up, its placeholder held", nullptr, 4, "Sew", nullptr, nullptr, "cmdUp"},
        {"a step with materials removed, its material held", nullptr, 3, "Cut", nullptr, nullptr,
         "cmdRemove"},
    };
    QWidget& w = openOn("S1");
    const QString before = rows("S1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Choosing a step can itself save, so the trigger and the hold are set up only after the
        // choices.
        support::choose(w, "lstStep", c.step);
        if (c.material) support::choose(w, c.list, c.material);
        if (c.trigger) execute(c.trigger);
        if (c.held) {
            ASSERT_EQ(peer.send(QString("edit INVID %1").arg(c.held)), "ok");
        }
        if (c.button == QString("cmdAdd"))
            dialogs->expectInput("Please enter the new step.", QString("Glue"));
        dialogs->expectMessage(kFailed);
        support::click(w, c.button);
        // Confirms that every queued dialog was shown: no extra message, and none missing.
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(rows("S1"), before);
        EXPECT_EQ(support::entries(w, "lstStep"), QStringList({"Cut", "Sew"}));
        expectKept(w, "S1");
        // Each case clears its trigger and hold so the next case starts from the same state.
        execute("DROP TRIGGER IF EXISTS refused");
        if (c.held) {
            ASSERT_EQ(peer.send("cancel"), "ok");
        }
    }
    // Let go, the same actions go through.
    support::choose(w, "lstStep", "Sew");
    support::choose(w, "lstMat", "Denim");
    support::click(w, "Command1");
    // Assigning Denim removes Sew's placeholder, and Cut still has Wool, so S1 has no
    // NULL-material row left.
    EXPECT_EQ(count("INVID WHERE FINVID = 'S1' AND FMATERIAL IS NULL"), 0);
    expectKept(w, "S1");
}

TEST_F(StepsEditTest, AFailedSaveOnChoosingAStepOrAnItemKeepsWhatIsStored) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("S1");
    const QString before = rows("S1");
    // Felt's row is written by every save of S1.
    ASSERT_EQ(peer.send("edit INVID 2"), "ok");

    dialogs->expectMessage(kFailed);
    support::choose(w, "lstStep", "Sew");
    EXPECT_TRUE(dialogs->done());
    // The failed save keeps Cut chosen and its list unchanged.
    EXPECT_EQ(support::chosen(w, "lstStep"), "Cut");
    EXPECT_EQ(support::entries(w, "lstStepMat"), QStringList({"Wool"}));
    expectKept(w, "S1");

    // The item shown until now could not be written; the chosen one shows.
    dialogs->expectMessage(kFailed);
    // Switching items still goes ahead and shows S3, although S1 could not be written.
    support::choose(w, "lstID", "S3");
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(support::entries(w, "lstMat"), QStringList({"Denim"}));
    EXPECT_TRUE(support::entries(w, "lstStep").isEmpty());
    EXPECT_EQ(rows("S1"), before);

    ASSERT_EQ(peer.send("cancel"), "ok");
    support::choose(w, "lstID", "S1");
    support::choose(w, "lstStep", "Sew");
    EXPECT_EQ(support::chosen(w, "lstStep"), "Sew");
    // Sew has only its placeholder, so it shows no materials.
    EXPECT_TRUE(support::entries(w, "lstStepMat").isEmpty());
    expectKept(w, "S1");
}

}  // namespace
