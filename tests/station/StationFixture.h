#pragma once

#include <QString>

#include "StationSeed.h"
#include "StationTestBase.h"
#include "station/cutting/CuttingProgram.h"
#include "station/cutting/Punchin.h"

namespace stationtest {

// A cutting station on a fresh seeded database (station number 1), with
// scripted dialogs that fail the test when something unscripted shows.
class StationTest : public StationTestBase {
protected:
    StationProgram& program() override { return m_program; }
    std::vector<coretest::SeedRow> seed() const override { return stationSeed(); }

    // The main window after start-up, active so that focus moves inside it.
    MainForm& startMain();
    cutting::Punchin& punchin();

    // Punch In of an employee on a job through the window and the confirmation.
    void punchIn(const QString& name, const QString& id, const QString& job);

    cutting::CuttingProgram m_program;
};

}  // namespace stationtest
