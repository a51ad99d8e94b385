#pragma once

#include <QString>

// The print dialog of the program's printer, opened on its settings, for a
// document of the title (its page header's first title line). It offers
// the dialog's own "Print to File (PDF)" beside the printers, proposing
// there the file proposedPdfFile(title), and no page range or selection.
// The printer chosen there, in the orientation chosen there, becomes the
// program's printer; false (and nothing changed) on Cancel.
bool selectPrinter(const QString& title);

// Where a PDF of a document is proposed, by the print dialog and by "Save as
// PDF...": the title, without the characters a file name cannot hold
// ("Report" for none), with ".pdf", in the folder of the PDF the program
// wrote last (print::lastPdfFolder), else in the folder of the file the
// printer prints into, else in the home folder.
QString proposedPdfFile(const QString& title);
