#pragma once

class ProgressSink;

namespace print {
class PageSurface;
}

namespace supervisor {

// Where a print pass draws, and the progress toolbar it reports to: the
// printer (print::printerSurface()), a PDF file (print::PdfSurface), the
// preview window FrmReport, or in tests a recording surface acting as
// either. Both must outlive the pass.
class ReportOutput {
public:
    ReportOutput(print::PageSurface& surface, ProgressSink& progress)
        : m_surface(&surface), m_progress(&progress) {}

    static ReportOutput printer(ProgressSink& progress);
    static ReportOutput previewWindow(ProgressSink& progress) { return ReportOutput(progress); }

    // Null for the preview window: the pass lays the report out off screen
    // on a page of the preview's size and hands the pages to the window.
    print::PageSurface* surface() const { return m_surface; }
    bool isPreviewWindow() const { return m_surface == nullptr; }
    ProgressSink& progress() const { return *m_progress; }

private:
    explicit ReportOutput(ProgressSink& progress) : m_progress(&progress) {}

    print::PageSurface* m_surface = nullptr;
    ProgressSink* m_progress;
};

// Whether a print pass is running (ReportPass::run). A pass given an output
// meanwhile waits for it, so an output that lives only in its caller's call
// (a PDF file being saved) is not given to one then.
bool printPassRunning();

// A progress toolbar that shows nothing: for a preview no pass opened, and
// for passes timed or run without a main window.
ProgressSink& noProgress();

}  // namespace supervisor
