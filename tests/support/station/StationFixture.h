#pragma once

#include <QString>

#include "station/cutting/CuttingProgram.h"
#include "station/cutting/CuttingPunchin.h"
#include "tests/support/station/StationSeed.h"
#include "tests/support/station/StationTestBase.h"

namespace support {

// A cutting station on a fresh seeded database (station number 1), with
// scripted dialogs that fail the test when something unscripted shows.
class StationTest : public StationTestBase {
protected:
    station::StationProgram& program() override { return m_program; }
    std::vector<SeedRow> seed() const override { return stationSeed(); }

    // The main window after start-up, active so that focus moves inside it.
    station::StationMainForm& startMain();
    cutting::CuttingPunchin& punchin();

    // Punch In of an employee on a job through the window and the confirmation.
    void punchIn(const QString& name, const QString& id, const QString& job);

    cutting::CuttingProgram m_program;
};

}  // namespace support
