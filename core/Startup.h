#pragma once

// The start-up work of every program that needs no window; the windows of
// start-up (splash, password prompt, configuration loop) are in
// shared-windows/StartProgram.h.

// Reads the process values from the settings, each with its default; a
// setting that does not convert leaves its default.
void readSettings();

// Opens databasePath into mainWorkspace/mainDb and adds SPECS when missing;
// empties databasePath when the file cannot be opened.
void openDatabase();
