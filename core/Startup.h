#pragma once

#include <QString>

// The start-up work of every program that needs no window; the windows of
// start-up (splash, password prompt, configuration loop) are in
// shared-windows/StartProgram.h.

// Reads the process values from the settings, each with its default; a
// setting that does not convert leaves its default.
void readSettings();

// Opens databasePath into mainWorkspace/mainDb and adds SPECS when missing;
// empties databasePath when the file cannot be opened.
void openDatabase();

// Why the last openDatabase could not open its file, when the file is a
// damaged database or has a second name: the engine-error reporter's line, naming
// the file. Empty after an open that worked or failed otherwise.
const QString& databaseOpenTrouble();
