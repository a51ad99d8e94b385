#pragma once

class HostWindow;

// Sets the settings key, shows the splash window, reads the settings and
// opens the database, asking for a configuration while none is usable.
// Returns false when the user chose to end the program.
bool startProgram(HostWindow& host);

// Closes the splash window that startProgram left up (the main window decides
// when); does nothing when none is shown.
void closeSplash();
