#pragma once

#include <QString>

namespace station {

class PunchWindow;
class StationHost;

// What each station program supplies to the station body: its station type
// text, its clocked-in check and its punch window (which brings its own
// clear, loadEmployeePunches and confirmation).
class StationProgram {
public:
    virtual ~StationProgram() = default;

    // "Cutting", "Packaging" or "Assembly": written into every punch.
    virtual QString stationType() const = 0;

    // Lists the open punches of this station and offers to clock them out.
    // closing is true when the main window is about to close; false refuses
    // the exit.
    virtual bool checkClockedIn(StationHost& host, bool closing) = 0;

    // A new punch window, not yet loaded; the main window loads and shows it
    // and owns it from then on.
    virtual PunchWindow* createPunchWindow(StationHost& host) = 0;
};

}  // namespace station
