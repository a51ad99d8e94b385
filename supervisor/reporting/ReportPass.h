#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QtGlobal>

#include "platform/print/MeasuringSurface.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/ReportDrawing.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportSurface.h"

namespace supervisor {

class FrmReport;

// One print pass of a report: its output and progress, its page breaks and
// page table, its stops and failures.
//
// ReportPass::run calls the report's body with the pass; the body draws on
// surface(): the printer or PDF surface itself, or, for the preview window, a
// measuring surface of the preview page's size with a page table of its
// own, so that a report shown meanwhile stays as it is until the layout is
// complete. The body ends with finish (or finishOnePage), or stops with
// nothingToPrint.
//
// While the pass runs, pending window events run after each step of its
// progress and each page (so windows repaint), also while a printer is given
// the sheets held for it at the end; the user's input that comes meanwhile is
// dropped unread, so nothing typed or clicked during a pass acts, then or
// after it. A pass started meanwhile by the program runs after it. Any
// failure inside the body (a database or printer error, a figure too large,
// ...) ends the pass with one message (reportNotCompleted, ReportFailure.h);
// the progress is hidden and the document cancelled (no PDF file is left,
// nothing printed), and no preview opens, so an open preview keeps the
// report it shows.
class ReportPass {
public:
    using Body = std::function<void(ReportPass&)>;

    // Runs a pass; true when the report was printed or shown. A pass started
    // while another runs waits for it (false): its body then runs later, so
    // it must hold its inputs by value.
    // Whether a pass is running: printPassRunning (ReportOutput.h).
    static bool run(const ReportOutput& output, Body body);
    // How the pass run last ended: printed or shown; stopped with the
    // report's own message (nothing to print); failed (a database or printer
    // error, told with the failure message); or waiting for the pass that
    // was running. A run of several documents goes on after a stop and ends
    // at a failure.
    enum class Outcome { Done, Stopped, Failed, Waiting };
    static Outcome lastOutcome();

    ReportSurface& surface() { return m_report; }
    bool isPrinter() const { return m_report.isPrinter(); }
    // The preview page being laid out (0 on the printer).
    int currentPage() const { return m_report.currentPage(); }

    // The progress toolbar: shown with its caption, its range set, one step
    // or the bar set to a value of its range, each followed by the pending
    // window events; hidden by run.
    void progressShow(const QString& caption);
    void progressSet(int min, int max);
    void progressUpdate();
    void progressUpdate(int value);
    // Lets pending window events run; the user's input among them is
    // dropped.
    void doEvents();

    // Stops the report: the progress is hidden, the document cancelled, and
    // the message shown; nothing is printed or shown.
    [[noreturn]] void nothingToPrint(const QString& message);

    // The page-break test by fractions of the page: the printer's factor on
    // paper, the preview's on the preview.
    bool pageFull(double printerFactor, double previewFactor) const;
    // Ends the page: its footer, then a new page on paper; on the preview the
    // page is cleared, `entry` becomes the entry of the finished page and
    // the next page is laid out. A break past page 150 stops the report with
    // "This report is too long to show on the screen (more than 150 pages)."
    // The pending window events run. The report draws its page header after
    // it.
    void pageBreak(qint32 entry);

    // Ends the report: the last footer; on paper the document goes to the
    // printer; on the preview `lastEntry` ends the page table, and the window
    // takes the pages and is shown, and `load` calls the report's load
    // member, which stores the inputs and shows page 1.
    void finish(qint32 lastEntry, const std::function<void(FrmReport&)>& load);
    // Ends a one-page report: on paper its page is drawn with its footer and
    // printed; on the preview the window shows it with its page buttons
    // disabled, draws it again from the figures when resized, and prints or
    // saves it by running `reprint`.
    void finishOnePage(const OnePageDrawer& draw, const Reprint& reprint);

private:
    struct Stop {
        QString message;
    };

    explicit ReportPass(const ReportOutput& output);
    print::PageSurface& outputSurface();

    ReportOutput m_output;
    std::unique_ptr<print::MeasuringSurface> m_layout;
    PageTable m_pages;
    ReportSurface m_report;
    bool m_done = false;
};

}  // namespace supervisor
