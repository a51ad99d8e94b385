#include <memory>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station-variants/packaging/Supererror.h"
#include "tests/support/PeerProcess.h"

namespace {

using varianttest::VariantTest;

// A Punch Out on job J100 while another process (standing in for the
// supervisor's job editor) holds one of the job's rows.
class JobLockWaitTest : public VariantTest {
protected:
    station::StationProgram& program() override { return m_program; }

    void SetUp() override {
        VariantTest::SetUp();
        packaging::Supererror::setRetryIntervalMs(20);
    }
    void TearDown() override {
        releaseHolder();
        packaging::Supererror::setRetryIntervalMs(250);
        VariantTest::TearDown();
    }

    // The lock peer holds the row, as the supervisor's job editor would.
    void holdRow(const QString& table, const QString& where) {
        const qint64 rowid = value("SELECT rowid FROM " + table + " WHERE " + where).toLong();
        m_holder = std::make_unique<support::PeerProcess>(databasePath);
        ASSERT_TRUE(m_holder->started());
        ASSERT_EQ(m_holder->send(QString("edit %1 %2").arg(table).arg(rowid)), "ok");
    }
    void releaseHolder() {
        if (!m_holder) return;
        EXPECT_EQ(m_holder->send("cancel"), "ok");
        m_holder.reset();
    }

    void acceptPunchOut() {
        addOpenPunch("E1", "J100", 1, "Packaging");
        chooseEmployee("Adams, Ann", "E1");
        ASSERT_TRUE(support::click(punchin(), "OptOut"));
        ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Packed"));
        ASSERT_TRUE(support::setText(punchin(), "TxtUnits", "5"));
        ASSERT_TRUE(support::setText(punchin(), "TxtSeconds", "1"));
        ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
    }

    QDialog* confirmWindow() { return main->findChild<QDialog*>("Confirm"); }
    long long clockOuts() { return count("PUNCHES WHERE FINOUT = 'Clock Out'"); }
    double rem(const QString& split) {
        return value("SELECT FREM FROM INFO WHERE FNUMBER = 'J100' AND FDUP = ?",
                     {db::Value(split)})
            .toDouble();
    }

    packaging::PackagingProgram m_program;
    std::unique_ptr<support::PeerProcess> m_holder;
};

TEST_F(JobLockWaitTest, AHeldSplitIsAwaitedThenConfirmedAgainAndSavedOnce) {
    holdRow("INFO", "FNUMBER = 'J100' AND FDUP = 'a'");
    startMain();
    expectConfirm("CmdOk");
    dialogs->expectModal("Supererror", [this](QWidget& w) {
        auto& wait = static_cast<packaging::Supererror&>(w);
        ASSERT_NE(confirmWindow(), nullptr);
        EXPECT_FALSE(confirmWindow()->isVisible());
        // It keeps testing while the row is held, and stays responsive.
        EXPECT_TRUE(varianttest::pumpUntil([&] { return wait.attempts() >= 3; }));
        EXPECT_TRUE(wait.isVisible());
        EXPECT_EQ(clockOuts(), 0);
        releaseHolder();
        EXPECT_TRUE(varianttest::pumpUntil([&] { return !wait.isVisible(); }));
        EXPECT_FALSE(wait.Cancel);
    });
    dialogs->expectModal("Confirm", [this](QWidget& w) {
        // Back after the wait, with nothing stored until Ok is pressed again.
        EXPECT_EQ(clockOuts(), 0);
        EXPECT_TRUE(support::find<QWidget>(w, "CmdOk")->isEnabled());
        support::click(w, "CmdOk");
    });
    acceptPunchOut();

    EXPECT_EQ(clockOuts(), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    EXPECT_DOUBLE_EQ(rem("a"), 995);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 5);
}

TEST_F(JobLockWaitTest, CancelPunchOutWhileTheItemIsHeldWritesNothing) {
    holdRow("INVENTORY", "FINVID = 'INV1'");
    startMain();
    expectConfirm("CmdOk");
    dialogs->expectModal("Supererror", [](QWidget& w) {
        auto& wait = static_cast<packaging::Supererror&>(w);
        EXPECT_TRUE(varianttest::pumpUntil([&] { return wait.attempts() >= 2; }));
        support::click(w, "CmdCancel");
    });
    dialogs->expectMessage("The current punch out was canceled.");
    expectConfirm("CmdCancel");
    acceptPunchOut();

    EXPECT_EQ(clockOuts(), 0);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 1000);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 0);
}

TEST_F(JobLockWaitTest, OnlyTheFirstSplitIsTested) {
    holdRow("INFO", "FNUMBER = 'J100' AND FDUP = 'b'");
    startMain();
    expectConfirm("CmdOk");
    // No wait: the held split b is not the job's first; the save then
    // draws only from split a and never touches b.
    acceptPunchOut();
    EXPECT_EQ(clockOuts(), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 995);
}

// The file's folder is replaced by a plain file, so that nothing can be
// read or written there, whoever runs the test; then put back.
TEST_F(JobLockWaitTest, AFileThatCannotBeUsedIsNoReasonToWait) {
    startMain();
    const QString folder = database->folder();
    dialogs->expectModal("Confirm", [this, folder](QWidget& w) {
        ASSERT_TRUE(QDir().rename(folder, folder + ".away"));
        QFile standIn(folder);
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
        dialogs->expectMessage("An error occurred while saving information.\rPlease try again.");
        support::click(w, "CmdOk");
        EXPECT_TRUE(w.isVisible());

        ASSERT_TRUE(standIn.remove());
        ASSERT_TRUE(QDir().rename(folder + ".away", folder));
        support::click(w, "CmdOk");
    });
    acceptPunchOut();

    EXPECT_EQ(clockOuts(), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    EXPECT_DOUBLE_EQ(rem("a"), 995);
}

}  // namespace
