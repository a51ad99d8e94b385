/*
 * Tests the clocked-in check of the packaging and assembly programs against one file holding open
 * punches of three station types at two station numbers. SetUp writes six open punches and builds
 * the packaging main form. Each test scripts the supervisor password and the listing prompt, calls
 * checkClockedIn, and then counts open punches per type and station through open(). The assembly
 * test builds its own form, because main is built on the packaging program.
 */
#include <QPushButton>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"

namespace {

using varianttest::VariantTest;

// Open punches of every kind at once; each station clocks out only its own.
class VariantsClockedInCheckTest : public VariantTest {
protected:
    station::StationProgram& program() override { return m_packaging; }

    void SetUp() override {
        VariantTest::SetUp();
        // Three packaging punches at station 1. The prompt lists them as E1, E1, E2 even though
        // E2's was written first and is the oldest. The Assembly, Cutting and station-2 punches
        // must survive a packaging check.
        addOpenPunch("E2", "J100", 1, "Packaging", "2026-01-05 07:00:00");
        addOpenPunch("E1", "J100", 1, "Packaging", "2026-01-05 08:00:00");
        addOpenPunch("E1", "J200", 1, "Packaging", "2026-01-05 09:00:00");
        addOpenPunch("E3", "J100", 1, "Assembly");
        addOpenPunch("E3", "J200", 1, "Cutting");
        addOpenPunch("E2", "J200", 2, "Packaging");
        main = std::make_unique<station::StationMainForm>(m_packaging);
    }

    // At start-up: the password without a usable Cancel, the list, Yes.
    void expectPromptAndList(const QString& ids) {
        // At start-up the password's Cancel is disabled, so the script checks that and can only
        // press Ok.
        dialogs->expectModal("FrmPass", [](QWidget& w) {
            EXPECT_FALSE(support::find<QPushButton>(w, "CmbCancel")->isEnabled());
            support::click(w, "CmbOk");
        });
        dialogs->expectMessage("The following employee(s) is already clocked in." + ids +
                                   "\rDo you wish to clock them out?",
                               ui::Answer::Yes);
    }

    // Counts uncleared punches of one type at one station number. The station is bound as a 16-bit
    // integer.
    long long open(const QString& type, int station = 1) {
        return count("PUNCHES WHERE FCLEARED = ? AND FSTATIONTYPE = ? AND FSTATION = ?",
                     {db::Value::fromBool(false), db::Value(type),
                      db::Value::fromInteger(static_cast<std::int16_t>(station))});
    }

    packaging::PackagingProgram m_packaging;
    assembly::AssemblyProgram m_assembly;
};

TEST_F(VariantsClockedInCheckTest, PackagingClocksOutItsOwnWithNoSecondCuts) {
    expectPromptAndList("\rE1\rE1\rE2");
    EXPECT_TRUE(m_packaging.checkClockedIn(*main, false));

    EXPECT_EQ(open("Packaging"), 0);
    // Packaging's automatic clock-outs write 0 to both FAITEMS and FBITEMS. Assembly's, checked in
    // the next test, leave FBITEMS null.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FAUTOLOG = ? AND FJOBBABBLE = "
                    "'Autolog' AND FAITEMS = 0 AND FBITEMS = 0 AND FSTATIONTYPE = 'Packaging' "
                    "AND FSTATION = 1 AND FCLEARED = ?",
                    {db::Value::fromBool(true), db::Value::fromBool(true)}),
              3);
    // Only these three clock-outs exist, so no punch of another type or station was closed.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out'"), 3);
    EXPECT_EQ(open("Assembly"), 1);
    EXPECT_EQ(open("Cutting"), 1);
    // The packaging punch at station 2 belongs to another station and stays open.
    EXPECT_EQ(open("Packaging", 2), 1);
}

TEST_F(VariantsClockedInCheckTest, AssemblyClocksOutItsOwnWithoutSecondCuts) {
    station::StationMainForm assemblyMain(m_assembly);
    expectPromptAndList("\rE3");
    // Only E3's assembly punch is listed. E3's cutting punch is a different type and is left out.
    EXPECT_TRUE(m_assembly.checkClockedIn(assemblyMain, false));

    EXPECT_EQ(open("Assembly"), 0);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FAUTOLOG = ? AND FAITEMS = 0 AND "
                    "FBITEMS IS NULL AND FSTATIONTYPE = 'Assembly' AND FEMPLOYEE = 'E3' AND "
                    "FJOB = 'J100'",
                    {db::Value::fromBool(true)}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out'"), 1);
    EXPECT_EQ(open("Packaging"), 3);
    EXPECT_EQ(open("Cutting"), 1);
}

TEST_F(VariantsClockedInCheckTest, ExitWithCancelledPasswordKeepsThePunchesAndRefuses) {
    // On exit, cancelling the password makes the check return false without touching any punch.
    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbCancel"); });
    EXPECT_FALSE(m_packaging.checkClockedIn(*main, true));
    EXPECT_EQ(open("Packaging"), 3);
}

TEST_F(VariantsClockedInCheckTest, PunchesThatCannotBeReadAreReportedAndTheExitGoesOn) {
    // With PUNCHES gone, the listing query fails for both programs. The message's opening is
    // checked afterwards from the last shown dialog.
    execute("DROP TABLE PUNCHES");
    for (station::StationProgram* station : {static_cast<station::StationProgram*>(&m_packaging),
                                             static_cast<station::StationProgram*>(&m_assembly)}) {
        SCOPED_TRACE(station->stationType().toStdString());
        expectSupervisorPassword();
        dialogs->expectMessage(QString());
        // Behind the password, an exit still returns true even though nobody could be clocked out.
        EXPECT_TRUE(station->checkClockedIn(*main, true));
        ASSERT_TRUE(dialogs->done());
        EXPECT_TRUE(dialogs->shown().back().text.startsWith(
            "The employees clocked in at this station cannot be read; the program ends"));
    }
}

}  // namespace
