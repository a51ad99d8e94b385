#pragma once

// The print dialog of the program's printer, opened on its settings. It
// offers the dialog's own "Print to File (PDF)" beside the printers, and no
// page range or selection. The printer chosen there, in the orientation
// chosen there, becomes the program's printer; false (and nothing changed)
// on Cancel.
bool selectPrinter();
