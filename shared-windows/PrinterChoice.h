#pragma once

// The print dialog of the program's printer: the printer chosen there
// becomes the program's printer; false (and nothing changed) on Cancel.
bool selectPrinter();
