#pragma once

#include <functional>

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The procedures through which a report hands itself to the preview window
// FrmReport, which draws and prints pages long after the pass that laid them
// out has ended.
//
// A report of several pages registers its kind once (FrmReport::
// registerReport): its page drawer draws page currentPage from the stored
// inputs, and its print pass prints the whole report again for "Print
// Report" and "Save as PDF...". Its pass ends with ReportPass::finish, whose
// load member stores the inputs in the order the struct of its inputs reads
// them back for the drawer and the print pass (FrmReport::registerReport).
// The pass and the drawer draw with the same page header and row functions,
// so that a page shows what the layout put on it.
//
// Draws page currentPage of a report on the window's surface.
using PageDrawer = std::function<void(ReportSurface&, const ReportInputs&)>;
// Runs a report's print pass on an output with the stored inputs; true when
// it printed.
using PrintPass = std::function<bool(const ReportOutput&, const ReportInputs&)>;

// A one-page report has no kind: its pass ends with ReportPass::finishOnePage
// and hands the window these two.
//
// Draws the one page from the figures the pass made, without its footer
// (the pass and the preview window add it).
using OnePageDrawer = std::function<void(ReportSurface&)>;
// The print pass run again with the inputs it had, on another output.
using Reprint = std::function<bool(const ReportOutput&)>;

}  // namespace supervisor
