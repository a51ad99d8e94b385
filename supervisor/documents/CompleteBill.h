#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;

// The inputs of the complete bill of materials, as its dialog reads them.
struct CompleteBill {
    QString job;
    QString customer;
    QString po;
    QString descript;
    QString special;
    double total = 0;
    bool byjob = true;
};

// Prints the complete bill of materials on a printer, each document a print
// document of its own, in order: the project order, the cut sheet, the strip
// cut sheet, the bill of materials for the total and, by job, the
// specification sheet. A document that stops with its own message (nothing
// to print) lets the next ones print; a database or printer failure ends the
// run after its message, the documents before it staying printed. Printed
// into a file, each document after the first goes to a file of its own
// beside it, the name followed by "-2", "-3", ... before the extension.
// Returns how many documents printed.
int printCompleteBill(const ReportOutput& printer, const CompleteBill& bill);

}  // namespace supervisor
