/*
 * Runs report print passes one at a time. run either queues the request behind a running pass or
 * builds a ReportPass that draws on an off-screen measuring surface for the preview window, or on
 * the output's own surface otherwise. The body calls pageBreak at each page end and finish or
 * finishOnePage at its end, and those set m_done. Whatever happens, run then kills an unfinished
 * document, hides the progress, shows any message once the running flag is cleared, and starts the
 * next queued pass from the event loop.
 */
#include "supervisor/reporting/ReportPass.h"

#include <deque>
#include <exception>
#include <utility>

#include <QTimer>

#include "core/ProgressSink.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/SheetSurface.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportFailure.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// A request made while another pass ran, kept with its output until the queue reaches it.
struct Waiting {
    ReportOutput output;
    ReportPass::Body body;
};

bool g_running = false;
ReportPass::Outcome g_lastOutcome = ReportPass::Outcome::Done;

std::deque<Waiting>& waiting() {
    static std::deque<Waiting> passes;
    return passes;
}

// Runs the next waiting pass once the events of the one that ended are done.
void startNextWaiting() {
    if (waiting().empty()) return;
    // Deferred to the event loop; the check is repeated because another pass may have started
    // before the timer fired.
    QTimer::singleShot(0, [] {
        if (g_running || waiting().empty()) return;
        Waiting next = std::move(waiting().front());
        waiting().pop_front();
        ReportPass::run(next.output, std::move(next.body));
    });
}

// A printer is given the sheets held for it at EndDoc: meanwhile the bar
// counts them and the window events run.
class HeldSheetsShown {
public:
    explicit HeldSheetsShown(const ReportOutput& output)
        : m_sheets(dynamic_cast<print::SheetSurface*>(output.surface())) {
        if (!m_sheets) return;
        ProgressSink& progress = output.progress();
        // The progress sink is captured by reference, so it must outlive the surface's use of this
        // callback; the destructor removes it for that reason.
        m_sheets->setSheetsTaken([&progress](int taken, int sheets) {
            // The first sheet sets the range: with 5 sheets held the bar runs 0 to 5 and is
            // updated 1, 2, ... 5.
            if (taken == 1) progress.progressSet(0, sheets);
            progress.progressUpdate(taken);
            ui::doEvents(ui::UserInput::Discard);
        });
    }
    ~HeldSheetsShown() {
        if (m_sheets) m_sheets->setSheetsTaken(nullptr);
    }
    HeldSheetsShown(const HeldSheetsShown&) = delete;
    HeldSheetsShown& operator=(const HeldSheetsShown&) = delete;

private:
    print::SheetSurface* m_sheets;
};

std::unique_ptr<print::MeasuringSurface> previewLayoutFor(const ReportOutput& output) {
    if (!output.isPreviewWindow()) return nullptr;
    auto layout = std::make_unique<print::MeasuringSurface>(FrmReport::layoutSize());
    // The window's state (its font, a reduced scale) carries over to the next
    // report, as it does on the window itself.
    if (const FrmReport* window = FrmReport::loaded()) layout->copyStateFrom(window->surface());
    return layout;
}

}  // namespace

ReportPass::ReportPass(const ReportOutput& output)
    : m_output(output),
      m_layout(previewLayoutFor(output)),
      m_report(m_layout ? *m_layout : *output.surface(),
               (m_layout || !output.surface()->isPrinter()) ? &m_pages : nullptr) {
    if (!isPrinter()) m_pages.setCurrentPage(1);
}

bool printPassRunning() { return g_running; }

ReportPass::Outcome ReportPass::lastOutcome() { return g_lastOutcome; }

bool ReportPass::run(const ReportOutput& output, Body body) {
    // A queued request returns false at once; lastOutcome tells the caller it is waiting rather
    // than failed.
    if (g_running) {
        waiting().push_back({output, std::move(body)});
        g_lastOutcome = Outcome::Waiting;
        return false;
    }
    g_running = true;
    bool done = false;
    Outcome outcome = Outcome::Stopped;
    // Told once the pass is over, with its progress hidden.
    std::function<void()> tell;
    {
        // Scoped so the sheet callback is removed and the pass destroyed before the running flag
        // is cleared.
        const HeldSheetsShown held(output);
        ReportPass pass(output);
        try {
            body(pass);
            // A body that returns without finish leaves done false and the outcome Stopped.
            done = pass.m_done;
            if (done) outcome = Outcome::Done;
        } catch (const Stop& stop) {
            // Stop comes from nothingToPrint or the preview's page limit; it is told, not treated
            // as a failure.
            tell = [message = stop.message] { ui::msgBox(message); };
        } catch (...) {
            tell = [failure = std::current_exception()] { reportNotCompleted(failure); };
            outcome = Outcome::Failed;
        }
        // Any pass that did not finish discards its partly drawn document.
        if (!done) pass.outputSurface().killDoc();
        output.progress().ProgressHide();
        // Also what was typed after the pass last let the events run goes
        // unread.
        ui::doEvents(ui::UserInput::Discard);
    }
    g_running = false;
    g_lastOutcome = outcome;
    // Shown after the flag is cleared and before the next queued pass is scheduled, so that pass
    // does not start behind the box.
    if (tell) tell();
    startNextWaiting();
    return done;
}

print::PageSurface& ReportPass::outputSurface() { return m_report.surface(); }

void ReportPass::progressShow(const QString& caption) {
    m_output.progress().ProgressShow(caption);
    doEvents();
}

void ReportPass::progressSet(int min, int max) {
    m_output.progress().progressSet(min, max);
    doEvents();
}

void ReportPass::progressUpdate() {
    m_output.progress().progressUpdate();
    doEvents();
}

void ReportPass::progressUpdate(int value) {
    m_output.progress().progressUpdate(value);
    doEvents();
}

void ReportPass::doEvents() { ui::doEvents(ui::UserInput::Discard); }

void ReportPass::nothingToPrint(const QString& message) { throw Stop{message}; }

bool ReportPass::pageFull(double printerFactor, double previewFactor) const {
    return m_report.pastFraction(isPrinter() ? printerFactor : previewFactor);
}

void ReportPass::pageBreak(qint32 entry) {
    print::PageSurface& s = outputSurface();
    if (isPrinter()) {
        // On paper the footer gets page number 0, and the surface itself moves to a new sheet.
        printFooter(m_report, 0);
        s.newPage();
        doEvents();
        return;
    }
    const int page = m_pages.currentPage();
    // Past the page table's last entry the pass stops with a message instead of recording further
    // pages.
    if (page >= PageTable::kLastEntry)
        throw Stop{
            QStringLiteral("This report is too long to show on the screen (more than 150 "
                           "pages).\rPlease print it instead.")};
    printFooter(m_report, page);
    s.cls();
    // The entry where the finished page ended is stored under its number, so the drawer can start
    // the next page there.
    m_pages.setEntry(page, entry);
    m_pages.setCurrentPage(page + 1);
    doEvents();
}

void ReportPass::finish(qint32 lastEntry, const std::function<void(FrmReport&)>& load) {
    printFooter(m_report, m_pages.currentPage());
    if (isPrinter()) {
        outputSurface().endDoc();
    } else {
        // The last page's end entry is recorded before the window takes the layout, and load
        // stores the inputs only after that.
        m_pages.setEntry(m_pages.currentPage(), lastEntry);
        FrmReport& window = FrmReport::open();
        window.takeLayout(m_pages, outputSurface(), m_output.progress());
        load(window);
    }
    m_done = true;
}

void ReportPass::finishOnePage(const OnePageDrawer& draw, const Reprint& reprint) {
    if (isPrinter()) {
        draw(m_report);
        printFooter(m_report, 1);
        outputSurface().endDoc();
    } else {
        // The preview window, not this pass, adds the footer to the one page.
        FrmReport::open().showOnePage(draw, reprint, outputSurface(), m_output.progress());
    }
    m_done = true;
}

}  // namespace supervisor
