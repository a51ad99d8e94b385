/*
 * Tests a removal list window through a small subclass that lists the WORK descriptions, refuses
 * any choice holding a line that starts with "Keep", and deletes the chosen descriptions one by
 * one. Each test opens the window through the host under the name given in registerWindows. It
 * selects lines in the "ArchList" widget, queues a Yes to the caution prompt and clicks "CmdArch".
 * The seed gives three rows. So a refusal must leave three, removing two leaves one, and an empty
 * table makes the window show its configured message and not stay loaded.
 */
#include <QListWidget>

#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/common/RemovalList.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// A removal window over the work descriptions, as a later subsystem derives
// one: a description that starts with "Keep" is refused before anything is
// removed.
class WorkRemoval : public supervisor::RemovalList {
public:
    WorkRemoval()
        : RemovalList({
              .objectName = "WorkRemoval",
              .caption = "Remove Work",
              .widthTwips = 6000,
              .heightTwips = 3000,
              .workspace = "Removal",
              .action = "Remove",
              .headings = {{"Work", 0}},
              .nothingListed = "Nothing listed",
              .emptied = "Everything was removed",
          }) {}
    // Lines refused by mayRemove, in order. A call adds at most one, since it returns at the first
    // match.
    QStringList refused;

protected:
    // Ordered by FDESCRIPT, so the list reads Cut, Keep sewing, Sew.
    QStringList readLines(db::Database& database) override {
        db::Recordset rows = database.openRecordset("SELECT FDESCRIPT FROM WORK ORDER BY FDESCRIPT",
                                                    db::RecordsetType::Snapshot);
        QStringList lines;
        for (; !rows.eof(); rows.moveNext()) lines << rows.field(0).toString();
        return lines;
    }
    // Stops at the first line starting with "Keep". For {"Cut", "Keep sewing"} it records "Keep
    // sewing" and returns false even though Cut alone would pass.
    bool mayRemove(const QStringList& chosen) override {
        for (const QString& line : chosen)
            if (line.startsWith("Keep")) {
                refused << line;
                return false;
            }
        return true;
    }
    // Matches by description text, so every WORK row with a chosen description goes, one DELETE
    // per line.
    void removeLines(db::Database& database, const QStringList& chosen) override {
        for (const QString& line : chosen)
            database.execute("DELETE FROM WORK WHERE FDESCRIPT = ?", {db::Value(line)});
    }
};

// Must equal the confirmation text exactly for dialogs->expectMessage to match it; "\r" separates
// its two lines.
const QString kCaution =
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?";

class RemovalListTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {{"INSERT INTO WORK (FDESCRIPT) VALUES ('Cut'), ('Keep sewing'), ('Sew')", {}}};
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        // The factory loads the window before handing it to the host.
        windows.add("WorkRemoval", [](supervisor::OfficeHost&) {
            auto* window = new WorkRemoval;
            window->load();
            return window;
        });
    }
    // Clears first so only the given lines end up selected. Each line must be present, since the
    // first exact match is taken by index.
    static void choose(QWidget& w, const QStringList& lines) {
        auto* list = support::find<QListWidget>(w, "ArchList");
        list->clearSelection();
        for (const QString& line : lines)
            list->findItems(line, Qt::MatchExactly)[0]->setSelected(true);
    }
};

TEST_F(RemovalListTest, ARefusalBeforeTheTransactionRemovesNothing) {
    QWidget* w = host->open("WorkRemoval", supervisor::ActionKind::ChildWindow);
    ASSERT_NE(w, nullptr);
    choose(*w, {"Cut", "Keep sewing"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(*w, "CmdArch");
    EXPECT_EQ(static_cast<WorkRemoval*>(w)->refused, QStringList({"Keep sewing"}));
    // Still three rows: Cut was allowed but was not removed either, because one refused line stops
    // the whole removal.
    EXPECT_EQ(count("WORK"), 3);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(RemovalListTest, AFillThatFindsNothingAfterLinesSaysSoAtOnceWhenTheWindowAsks) {
    QWidget* w = host->open("WorkRemoval", supervisor::ActionKind::ChildWindow);
    ASSERT_NE(w, nullptr);
    choose(*w, {"Cut", "Sew"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(*w, "CmdArch");
    EXPECT_EQ(count("WORK"), 1);

    // Empties the table behind the open window, so the refresh refills it with nothing; settle()
    // lets the window close before the host is asked.
    execute("DELETE FROM WORK");
    dialogs->expectMessage("Everything was removed");
    support::click(*w, "cmdRefresh");
    settle();
    EXPECT_EQ(host->loaded("WorkRemoval"), nullptr);
}

TEST_F(RemovalListTest, OpenedOnNothingItSaysSoAtItsActivation) {
    execute("DELETE FROM WORK");
    dialogs->expectMessage("Nothing listed");
    // With no rows at all, the window shows its nothingListed text and the host returns no window.
    EXPECT_EQ(host->open("WorkRemoval", supervisor::ActionKind::ChildWindow), nullptr);
}

}  // namespace
