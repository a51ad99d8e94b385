#include "station/cutting/CuttingProgram.h"

#include "station/ClockedInCheck.h"
#include "station/cutting/Punchin.h"

namespace cutting {

bool checkClockedIn(MainForm& main, bool closing) {
    return checkClockedInAt(main, closing, kStationType);
}

bool CuttingProgram::checkClockedIn(MainForm& main, bool closing) {
    return cutting::checkClockedIn(main, closing);
}

PunchWindow* CuttingProgram::createPunchWindow(MainForm& main) { return new Punchin(main); }

}  // namespace cutting
