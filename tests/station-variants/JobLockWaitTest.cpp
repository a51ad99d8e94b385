#include <QDialog>
#include <QProcess>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station-variants/packaging/Supererror.h"

namespace {

using varianttest::VariantTest;

// A Punch Out on job J100 while another process (standing in for the
// supervisor's job editor) holds one of the job's rows.
class JobLockWaitTest : public VariantTest {
protected:
    StationProgram& program() override { return m_program; }

    void SetUp() override {
        VariantTest::SetUp();
        packaging::Supererror::setRetryIntervalMs(20);
    }
    void TearDown() override {
        releaseHolder();
        packaging::Supererror::setRetryIntervalMs(250);
        VariantTest::TearDown();
    }

    void holdRow(const QStringList& what) {
        varianttest::startPeer(m_holder, "variants_lock_peer", QStringList{databasePath} + what);
        ASSERT_TRUE(varianttest::waitForWord(m_holder, "ready"))
            << m_holder.readAllStandardError().toStdString();
    }
    void releaseHolder() {
        if (m_holder.state() == QProcess::NotRunning) return;
        m_holder.write("\n");
        EXPECT_TRUE(varianttest::waitForWord(m_holder, "released"));
        EXPECT_TRUE(m_holder.waitForFinished(60'000));
        EXPECT_EQ(m_holder.exitCode(), 0);
    }

    void acceptPunchOut() {
        addOpenPunch("E1", "J100", 1, "Packaging");
        chooseEmployee("Adams, Ann", "E1");
        ASSERT_TRUE(uitest::click(punchin(), "OptOut"));
        ASSERT_TRUE(uitest::choose(punchin(), "CmbDescript", "Packed"));
        ASSERT_TRUE(uitest::setText(punchin(), "TxtUnits", "5"));
        ASSERT_TRUE(uitest::setText(punchin(), "TxtSeconds", "1"));
        ASSERT_TRUE(uitest::click(punchin(), "CmdAccept"));
    }

    QDialog* confirmWindow() { return main->findChild<QDialog*>("Confirm"); }
    long long clockOuts() { return count("PUNCHES WHERE FINOUT = 'Clock Out'"); }
    double rem(const QString& split) {
        return value("SELECT FREM FROM INFO WHERE FNUMBER = 'J100' AND FDUP = ?",
                     {db::Value(split)})
            .toDouble();
    }

    packaging::PackagingProgram m_program;
    QProcess m_holder;
};

TEST_F(JobLockWaitTest, AHeldSplitIsAwaitedThenConfirmedAgainAndSavedOnce) {
    holdRow({"info", "J100", "a"});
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
        EXPECT_TRUE(uitest::find<QWidget>(w, "CmdOk")->isEnabled());
        uitest::click(w, "CmdOk");
    });
    acceptPunchOut();

    EXPECT_EQ(clockOuts(), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    EXPECT_DOUBLE_EQ(rem("a"), 995);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 5);
}

TEST_F(JobLockWaitTest, CancelPunchOutWhileTheItemIsHeldWritesNothing) {
    holdRow({"inventory", "INV1"});
    startMain();
    expectConfirm("CmdOk");
    dialogs->expectModal("Supererror", [](QWidget& w) {
        auto& wait = static_cast<packaging::Supererror&>(w);
        EXPECT_TRUE(varianttest::pumpUntil([&] { return wait.attempts() >= 2; }));
        uitest::click(w, "CmdCancel");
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
    holdRow({"info", "J100", "b"});
    startMain();
    expectConfirm("CmdOk");
    // No wait: the held split b is not the job's first; the save then
    // draws only from split a and never touches b.
    acceptPunchOut();
    EXPECT_EQ(clockOuts(), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 995);
}

}  // namespace
