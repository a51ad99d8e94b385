#pragma once

#include <memory>

#include <QString>

#include "StationSeed.h"
#include "station/MainForm.h"
#include "station/cutting/CuttingProgram.h"
#include "station/cutting/Punchin.h"
#include "tests/support/core/CoreFixtures.h"
#include "tests/support/ui/UiTest.h"

namespace stationtest {

// A cutting station on a fresh seeded database (station number 1), with
// scripted dialogs that fail the test when something unscripted shows.
class StationTest : public coretest::CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window after start-up (the clocked-in check, the punch window).
    MainForm& startMain();
    cutting::Punchin& punchin();

    // Scripts the supervisor password prompt: types `typed`, presses OK.
    void expectSupervisorPassword(const QString& typed = QString());
    // Scripts the confirmation: presses Ok (it must close).
    void expectConfirmOk();

    void chooseEmployee(const QString& name, const QString& id);
    // Punch In of an employee on a job through the window and the confirmation.
    void punchIn(const QString& name, const QString& id, const QString& job);

    // Rows on the file.
    long long count(const QString& sqlWhere, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});
    void addOpenPunch(const QString& id, const QString& job, int station,
                      const QString& type = "Cutting", const QString& time = "2026-01-05 08:00:00");

    std::unique_ptr<coretest::TestDatabase> database;
    std::unique_ptr<uitest::TestDialogs> dialogs;
    cutting::CuttingProgram program;
    std::unique_ptr<MainForm> main;
};

}  // namespace stationtest
