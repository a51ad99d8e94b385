#include "station-variants/assembly/AssemblyProgram.h"

#include "station-variants/assembly/AssemblyPunch.h"
#include "station-variants/assembly/Punchin.h"
#include "station/ClockedInCheck.h"

namespace assembly {

bool checkClockedIn(MainForm& main, bool closing) {
    return checkClockedInAt(main, closing, kStationType);
}

QString AssemblyProgram::stationType() const { return kStationType; }

bool AssemblyProgram::checkClockedIn(MainForm& main, bool closing) {
    return assembly::checkClockedIn(main, closing);
}

PunchWindow* AssemblyProgram::createPunchWindow(MainForm& main) { return new Punchin(main); }

}  // namespace assembly
