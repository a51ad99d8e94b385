#pragma once

// What every program sets up before its main window loads: its name (the
// title of message boxes, never added to a window's caption), the font
// substitutions and the window font that the window designs are measured in.
void setUpProgram();
