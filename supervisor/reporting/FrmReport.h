#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "platform/print/PreviewPage.h"
#include "platform/print/PreviewSurface.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/ReportDrawing.h"
#include "supervisor/reporting/ReportInputs.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportSurface.h"

class ProgressSink;
class QComboBox;
class QPushButton;
class QScrollArea;

namespace supervisor {

// "Show Report": the one preview window of the reports, a modeless window of
// its own. A print pass on the preview opens it with the pages it laid out
// and calls the report's load member, which stores the inputs, sets the
// report's kind and shows page 1. The page buttons draw a page through the
// page drawer registered for the kind; "Print Report" and "Save as PDF..."
// run the kind's print pass with the stored inputs.
//
// Every page is laid out and drawn at the design's page size, whatever the
// window's size, so the page table holds at any size and zoom: the window
// scrolls the page where it does not fit, and the button row is a strip of
// its own under it. The window keeps the page it drew and repaints, resizes
// and zooms it without drawing it again; the drawer runs on a page change
// only. It is loaded only while open: closing it, in any way, clears its page
// table and deletes it.
class FrmReport : public QWidget {
    Q_OBJECT

public:
    // The preview page, in twips: the design's client area, whose foot the
    // button row took (the footer stands above it).
    static constexpr QSizeF kDesignClient{11880, 8595};

    // Each report of several pages registers its page drawer and print pass
    // under its kind (ReportKind.h), once, at start-up
    // (registerReportWindows); a kind registered twice, or below 1, is a
    // programming error (std::logic_error). A kind nobody registered draws
    // and prints nothing.
    static void registerReport(int kind, PageDrawer drawer, PrintPass printPass);
    // The same for a kind whose drawer and print pass take its inputs by
    // name: `Inputs` is the struct beside its pass that reads them from the
    // stored inputs (Inputs::fromInputs).
    template <typename Inputs>
    static void registerReport(int kind, std::function<void(ReportSurface&, const Inputs&)> drawer,
                               std::function<bool(const ReportOutput&, const Inputs&)> printPass) {
        registerReport(
            kind,
            [drawer = std::move(drawer)](ReportSurface& s, const ReportInputs& in) {
                drawer(s, Inputs::fromInputs(in));
            },
            [printPass = std::move(printPass)](const ReportOutput& out, const ReportInputs& in) {
                return printPass(out, Inputs::fromInputs(in));
            });
    }
    // Forgets every registered kind, as the program's end does: for tests
    // and benchmarks, which register their kinds anew.
    static void unregisterReports();

    // The window while it is open, else nullptr.
    static FrmReport* loaded();
    // The open window, loaded first when it is not; shown.
    static FrmReport& open();
    // The size a pass lays the preview out at: the preview page's.
    static QSizeF layoutSize();

    ~FrmReport() override;

    // Public members of the window. The load members store their inputs
    // (kind table), set the kind and show page 1; they all go through load.
    // The record breakers have none: their pass hands the generic load its
    // ranking too, which this window cannot name.
    void CmdFst_Click();
    void completed_load(QDate weekcomp, bool groupcomp, bool group2comp);
    void pri_load(bool detailpri, bool grouppri, const QString& order);
    void jobinv_load(const QString& sort);
    void req_load(int priorityreq, const QString& conditionreq, const QStringList& pass);
    void req2_load(const QString& conditionreq);
    void week_load(QDate weekhr);
    void detail_load(QDate weekdetail, const std::optional<QString>& employeename = std::nullopt);
    void info_load(const QString& job);
    void cuts_load(const QString& job);
    void job_load(const QString& job, const QString& Customer, const QString& Po,
                  const QString& descript, const QString& Special, bool byjob);
    void cut_load(const QString& job, const QString& Customer, const QString& Po,
                  const QString& descript, const QString& Special, bool byjob);
    void strip_load(const QString& job, const QString& Customer, const QString& descript,
                    bool byjob);
    void instant_load(const QString& job, double total, bool byjob);
    void steps_load(bool detail, const QVariantList& List, int length, const QString& job,
                    bool isjob);
    void spec_load(const QString& job);
    void Button();

    // The generic load: inputs 1, 2, ... from the values (the others keep
    // theirs; a kind's inputs struct gives them, toInputs), the kind, page 1.
    void load(int kind, const QVariantList& inputs);

    int reportKind() const { return m_kind; }
    const ReportInputs& reportInputs() const { return m_inputs; }
    // pageStarts and currentPage of the report shown.
    const PageTable& pages() const { return m_pages; }
    // The surface the page drawers draw on, and the page drawn last.
    const print::PreviewSurface& surface() const { return m_surface; }
    const print::PreviewPage& shownPage() const { return m_page; }
    // The title of the report shown, as its page header names it; empty when
    // the page names none.
    QString reportTitle() const { return m_page.title(); }
    // 1 is 100 %.
    double zoom() const;

    // Called by the print pass at its end: the pages it laid out, with the
    // surface state (scale, font) they were laid out in, and the progress
    // toolbar that printing from the window reports to.
    void takeLayout(const PageTable& pages, const print::PageSurface& layout,
                    ProgressSink& progress);
    // A one-page report: drawn from its pass's figures, its page buttons
    // disabled, kind 0 and an empty page table; printed by running its pass
    // again.
    void showOnePage(const OnePageDrawer& draw, const Reprint& reprint,
                     const print::PageSurface& layout, ProgressSink& progress);

    // The whole page at 100 % with room around it, the button row under it.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct OnePage {
        OnePageDrawer draw;
        Reprint reprint;
    };

    FrmReport();

    void on_CmdPrev_clicked();
    void on_CmdNext_clicked();
    void on_CmdLast_clicked();
    void on_CmdPrint_clicked();
    void on_CmdClose_clicked();
    void on_CmdPdf_clicked();
    void on_CmbZoom_currentIndexChanged(int index);

    // Sets the page and the buttons, and draws it.
    void showPage(int page);
    // Draws the current page again on a cleared surface.
    void drawPage();
    // Runs the shown report's print pass; true when it printed or there was
    // nothing to print.
    bool printShown(const ReportOutput& output);
    ProgressSink& progress() const;
    void stepZoom(int step);
    void placeControls();
    // The button row's height under the page area, and its controls in the
    // design's order from the left.
    int stripHeight() const;
    std::array<QWidget*, 8> rowControls() const;

    int m_kind = 0;
    ReportInputs m_inputs;
    PageTable m_pages;
    std::optional<OnePage> m_onePage;
    ProgressSink* m_progress = nullptr;
    print::PreviewSurface m_surface;
    print::PreviewPage m_page;

    QScrollArea* m_scroll;
    QWidget* m_view;
    QPushButton* m_cmdFst;
    QPushButton* m_cmdPrev;
    QPushButton* m_cmdNext;
    QPushButton* m_cmdLast;
    QPushButton* m_cmdPrint;
    QPushButton* m_cmdClose;
    QPushButton* m_cmdPdf;
    QComboBox* m_cmbZoom;
};

}  // namespace supervisor
