/*
 * Implements the one report preview window of the program. Report kinds register a page drawer and
 * a print pass under a kind number. load() stores a kind and its inputs, and drawPage runs that
 * kind's drawer for the current page into m_surface. PageView then paints the snapshot m_page at
 * the chosen zoom. showOnePage swaps in a one-page drawer and reprint callback, with a layout and
 * page table taken from the caller, in place of a registered kind. Print and Save as PDF send the
 * shown report to the printer or to a PDF surface. placeControls keeps the page area above and the
 * button row below at every window width.
 */
#include "supervisor/reporting/FrmReport.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>

#include "core/ProgressSink.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/reporting/ReportFailure.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// A kind's entry: the drawer paints the preview page, and the print pass writes the whole output.
// Either one may be empty, and drawPage and printShown check both before calling them.
struct Registered {
    PageDrawer drawer;
    PrintPass printPass;
};

// Kind numbers map to their entries. The map is built on first use, so a registration made from
// another file's startup code still finds it.
std::map<int, Registered>& registry() {
    static std::map<int, Registered> kinds;
    return kinds;
}

const Registered* registeredFor(int kind) {
    const auto found = registry().find(kind);
    return found == registry().end() ? nullptr : &found->second;
}

// The QPointer turns null when the window is deleted, which happens on close through
// WA_DeleteOnClose. After that, loaded() returns null and open() builds a new window.
QPointer<FrmReport>& theWindow() {
    static QPointer<FrmReport> loaded;
    return loaded;
}

// The zoom steps of CmbZoom, in per cent.
constexpr std::array<int, 6> kZoomSteps = {50, 75, 100, 125, 150, 200};
// Index 2 of kZoomSteps, which is 100.
constexpr int kFullSize = 2;  // 100 %

// Room around the page, so that what a report prints at the page's edge
// does not run into the window's.
constexpr int kPageMargin = 8;  // pixels

// Height of the button row, and the gap between it and the page area.
constexpr int kButtonTwips = 495;
// 495 twips is about a third of an inch, at 1440 twips to the inch.
constexpr int kStripGapTwips = 60;
// In a window narrower than the design the row closes up: each control keeps
// room for its caption, with this much beside it, and this gap to the next.
constexpr int kCaptionPadding = 8;
// In the closed-up row, this gap also separates the first and last controls from the window's
// edges.
constexpr int kClosedGap = 4;

// The button row as designed, in twips.
struct Slot {
    int left;
    int width;
};
constexpr int kRowLength = 8;
// The order matches rowControls(): the four page buttons, the zoom list, PDF, Print and Close.
constexpr std::array<Slot, kRowLength> kDesignRow = {{{360, 855},
                                                      {1560, 855},
                                                      {2700, 855},
                                                      {3840, 855},
                                                      {4935, 900},
                                                      {5955, 1185},
                                                      {7260, 1575},
                                                      {9960, 1575}}};

// A button needs its caption's width plus padding on both sides; for example, a 40-pixel caption
// needs 56. The zoom list uses its minimum size hint.
int captionRoom(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->fontMetrics().horizontalAdvance(button->text()) + 2 * kCaptionPadding;
    return control.minimumSizeHint().width();
}

// Left edges and widths, in pixels, of the row's controls in a window
// `width` wide: the design's where it fits; else the design's places scaled
// to the width, moved apart where captions need more room, and moved back
// from the right edge so that the last control stays in the window.
std::array<Slot, kRowLength> rowPlaces(int width, const std::array<int, kRowLength>& rooms) {
    std::array<Slot, kRowLength> places{};
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = {ui::twipsToPixels(kDesignRow[i].left), ui::twipsToPixels(kDesignRow[i].width)};
    const int designWidth = ui::twipsToPixels(static_cast<int>(FrmReport::kDesignClient.width()));
    if (width >= designWidth) return places;
    // For example, if the design is 800 pixels wide and the window 600, the scale is 0.75. A slot
    // at 100 that is 60 wide becomes left 75 and width 45, or its caption room if that is larger.
    // The slot is moved right if it would overlap the previous control plus the gap.
    const double scale = static_cast<double>(width) / designWidth;
    int nextFree = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i].width = std::max(rooms[i], static_cast<int>(places[i].width * scale));
        places[i].left = std::max(static_cast<int>(places[i].left * scale), nextFree);
        nextFree = places[i].left + places[i].width + kClosedGap;
    }
    // In the fallback each control takes its caption room, with a gap before each one. The
    // constructor's minimum width reserves exactly that length, so the fallback fits at the
    // narrowest width.
    if (nextFree > width) {
        // Near the narrowest the window gets, scaled widths no longer fit:
        // each control takes its caption's room, side by side.
        nextFree = kClosedGap;
        for (std::size_t i = 0; i < places.size(); ++i) {
            places[i] = {nextFree, rooms[i]};
            nextFree += rooms[i] + kClosedGap;
        }
    }
    // This walks from the right: each control ends one gap before the next control's left edge, or
    // before the window's edge for the last one. That keeps every control inside the window.
    int limit = width - kClosedGap;
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        place->left = std::min(place->left, limit - place->width);
        limit = place->left - kClosedGap;
    }
    return places;
}

// The page area: it paints the page the window drew last.
class PageView : public QWidget {
public:
    // The view is a child of the scroll area inside the window, so the window it refers to
    // outlives it.
    explicit PageView(const FrmReport& window, QWidget* parent)
        : QWidget(parent), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The offset matches the two margins that sizeHint and placeControls add around the page.
        painter.translate(kPageMargin, kPageMargin);
        m_window.shownPage().paint(painter, m_window.zoom());
    }

private:
    const FrmReport& m_window;
};

}  // namespace

void FrmReport::registerReport(int kind, PageDrawer drawer, PrintPass printPass) {
    if (kind < 1) throw std::logic_error("a report kind is 1 or more");
    // A kind registered twice throws rather than replacing its first drawer, because try_emplace
    // leaves an existing entry in place.
    if (!registry().try_emplace(kind, Registered{std::move(drawer), std::move(printPass)}).second)
        throw std::logic_error("report kind " + std::to_string(kind) + " is registered twice");
}

// After this, every kind loads as unregistered: load() warns and the page stays blank.
void FrmReport::unregisterReports() { registry().clear(); }

FrmReport* FrmReport::loaded() { return theWindow().data(); }

// Only the first call, or a call after the window has closed, builds and places a window. Later
// calls keep the position the user gave it.
FrmReport& FrmReport::open() {
    if (!theWindow()) {
        theWindow() = new FrmReport;
        // In the middle of the screen, at its own size (ui::centre would fit
        // a window without a layout to its contents).
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            QRect frame(QPoint(), theWindow()->size());
            frame.moveCenter(room.center());
            // If the window is larger than the screen, its top-left corner is kept inside the
            // available area.
            theWindow()->move(std::max(frame.left(), room.left()),
                              std::max(frame.top(), room.top()));
        }
    }
    FrmReport& shown = *theWindow();
    // An open preview comes to the front with the report it now shows.
    if (shown.isVisible()) shown.raise();
    shown.show();
    shown.activateWindow();
    return shown;
}

QSizeF FrmReport::layoutSize() { return kDesignClient; }

FrmReport::FrmReport()
    : QWidget(nullptr), m_surface(kDesignClient), m_page(m_surface.previewPage()) {
    setObjectName("FrmReport");
    setWindowTitle("Show Report");
    // Because closing deletes the window, the next open() starts again at 100 % zoom with no
    // report.
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether a preview is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::designFont(ui::DesignFace::SansSerif, 8.25));

    m_scroll = ui::named<QScrollArea>(this, "Page");
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab reaches the page, whose arrow keys scroll it where it does not fit.
    m_scroll->setFocusPolicy(Qt::TabFocus);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(*this, m_scroll);
    m_scroll->setWidget(m_view);

    const QFont pageFont = ui::designFont(ui::DesignFace::SansSerif, 12, true);
    m_cmdFst = ui::named<QPushButton>(this, "CmdFst", "<<");
    m_cmdPrev = ui::named<QPushButton>(this, "CmdPrev", "<");
    m_cmdNext = ui::named<QPushButton>(this, "CmdNext", ">");
    m_cmdLast = ui::named<QPushButton>(this, "CmdLast", ">>");
    for (QPushButton* button : {m_cmdFst, m_cmdPrev, m_cmdNext, m_cmdLast})
        button->setFont(pageFont);
    m_cmdPrint = ui::named<QPushButton>(this, "CmdPrint", "Print Report");
    m_cmdClose = ui::named<QPushButton>(this, "CmdClose", "Close");
    m_cmdPdf = ui::named<QPushButton>(this, "CmdPdf", "Save as PDF...");
    m_cmbZoom = ui::named<QComboBox>(this, "CmbZoom");
    for (const int percent : kZoomSteps) m_cmbZoom->addItem(QStringLiteral("%1%").arg(percent));
    // The zoom starts at 100 %.
    m_cmbZoom->setCurrentIndex(kFullSize);

    setTabOrder(m_cmdClose, m_cmdPrint);
    setTabOrder(m_cmdPrint, m_cmdLast);
    setTabOrder(m_cmdLast, m_cmdNext);
    setTabOrder(m_cmdNext, m_cmdPrev);
    setTabOrder(m_cmdPrev, m_cmdFst);
    setTabOrder(m_cmdFst, m_cmdPdf);
    setTabOrder(m_cmdPdf, m_cmbZoom);
    setTabOrder(m_cmbZoom, m_scroll);
    // Close takes the initial focus and also starts the tab order.
    m_cmdClose->setFocus();

    connect(m_cmdFst, &QPushButton::clicked, this, &FrmReport::CmdFst_Click);
    connect(m_cmdPrev, &QPushButton::clicked, this, &FrmReport::on_CmdPrev_clicked);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmReport::on_CmdNext_clicked);
    connect(m_cmdLast, &QPushButton::clicked, this, &FrmReport::on_CmdLast_clicked);
    connect(m_cmdPrint, &QPushButton::clicked, this, &FrmReport::on_CmdPrint_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmReport::on_CmdClose_clicked);
    connect(m_cmdPdf, &QPushButton::clicked, this, &FrmReport::on_CmdPdf_clicked);
    // A zoom change only re-places and repaints the view. The page is not drawn again, because
    // PageView scales the stored page.
    connect(m_cmbZoom, &QComboBox::currentIndexChanged, this,
            &FrmReport::on_CmbZoom_currentIndexChanged);

    // The page keys act as the page buttons while these are enabled.
    const std::pair<QKeySequence, QPushButton*> pageKeys[] = {{Qt::Key_PageUp, m_cmdPrev},
                                                              {Qt::Key_PageDown, m_cmdNext},
                                                              {Qt::Key_Home, m_cmdFst},
                                                              {Qt::Key_End, m_cmdLast}};
    for (const auto& [keys, button] : pageKeys)
        connect(new QShortcut(keys, this), &QShortcut::activated, button, &QPushButton::click);
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this,
            [this] { stepZoom(1); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this,
            [this] { stepZoom(-1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            [this] { m_cmbZoom->setCurrentIndex(kFullSize); });

    // The window as it loads: no report, inputs 1 to 5 Null.
    for (int input = 1; input <= 5; ++input) m_inputs[input] = QVariant();
    m_kind = kNoReport;
    // This is the width of the closed-up fallback row, with each control at its caption room. The
    // minimum height allows for the strip plus three button heights.
    int rowWidth = kClosedGap;
    for (QWidget* control : rowControls()) rowWidth += captionRoom(*control) + kClosedGap;
    setMinimumSize(rowWidth, stripHeight() + ui::twipsToPixels(kButtonTwips) * 3);
    // At this point m_page is the blank page of the new surface, so the hint gives the design
    // page's size.
    resize(sizeHint());  // the whole page at 100 %, the button row under it
    // Button() disables all four page buttons until a page table with more than one page is shown.
    Button();
}

FrmReport::~FrmReport() {
    // Only this window's entry is cleared, in case a newer window already holds it.
    if (theWindow() == this) theWindow() = nullptr;
}

double FrmReport::zoom() const {
    const int index = m_cmbZoom->currentIndex();
    // The combo box reports index -1 when it has no current item, and 1.0 is used then.
    return index < 0 ? 1.0 : kZoomSteps[static_cast<std::size_t>(index)] / 100.0;
}

// m_progress is set only by takeLayout; any other report reports progress to noProgress().
ProgressSink& FrmReport::progress() const { return m_progress ? *m_progress : noProgress(); }

void FrmReport::load(int kind, const QVariantList& inputs) {
    // An unknown kind is still stored after the warning; drawPage then draws nothing and leaves a
    // blank page.
    if (const Registered* report = registeredFor(kind); !report || !report->drawer)
        qWarning("FrmReport: no report is registered for kind %d", kind);
    m_inputs.store(inputs);
    m_kind = kind;
    // Clearing the one-page drawer makes drawPage and printShown use the registered kind. Page 1
    // is then drawn.
    m_onePage.reset();
    CmdFst_Click();
}

void FrmReport::completed_load(QDate weekcomp, bool groupcomp, bool group2comp) {
    load(kCompletedRep, {weekcomp, groupcomp, group2comp});
}

void FrmReport::pri_load(bool detailpri, bool grouppri, const QString& order) {
    load(kPriorityRep, {detailpri, grouppri, order});
}

void FrmReport::jobinv_load(const QString& sort) { load(kPrioritySortedRep, {sort}); }

void FrmReport::req_load(int priorityreq, const QString& conditionreq, const QStringList& pass) {
    load(kRequiredMatsRep, {priorityreq, conditionreq, pass});
}

void FrmReport::req2_load(const QString& conditionreq) { load(kJobMatsRep, {conditionreq}); }

void FrmReport::week_load(QDate weekhr) { load(kWeeklyHoursRep, {weekhr}); }

void FrmReport::detail_load(QDate weekdetail, const std::optional<QString>& employeename) {
    // A missing employee name is passed on as a null input.
    load(kDetailHoursRep, {weekdetail, employeename ? QVariant(*employeename) : QVariant()});
}

void FrmReport::info_load(const QString& job) { load(kJobInfoRep, {job}); }

void FrmReport::cuts_load(const QString& job) { load(kCutHistoryRep, {job}); }

void FrmReport::job_load(const QString& job, const QString& Customer, const QString& Po,
                         const QString& descript, const QString& Special, bool byjob) {
    load(kJobOrderRep, {job, Customer, Po, descript, Special, byjob});
}

void FrmReport::cut_load(const QString& job, const QString& Customer, const QString& Po,
                         const QString& descript, const QString& Special, bool byjob) {
    load(kCutSheetRep, {job, Customer, Po, descript, Special, byjob});
}

void FrmReport::strip_load(const QString& job, const QString& Customer, const QString& descript,
                           bool byjob) {
    load(kStripCutRep, {job, Customer, descript, byjob});
}

void FrmReport::instant_load(const QString& job, double total, bool byjob) {
    load(kBillOfMaterialsRep, {job, total, byjob});
}

void FrmReport::steps_load(bool detail, const QVariantList& List, int length, const QString& job,
                           bool isjob) {
    // The explicit QVariant keeps List as a single input.
    load(kJobStepsRep, {detail, QVariant(List), length, job, isjob});
}

void FrmReport::spec_load(const QString& job) { load(kJobSpecRep, {job}); }

// The caller's ProgressSink is kept by address, so it must stay alive for as long as this window
// may print. Clearing the kind means no registered drawer competes with the caller's layout.
void FrmReport::takeLayout(const PageTable& pages, const print::PageSurface& layout,
                           ProgressSink& progress) {
    m_pages = pages;
    m_kind = kNoReport;
    m_onePage.reset();
    m_surface.copyStateFrom(layout);
    m_progress = &progress;
}

void FrmReport::showOnePage(const OnePageDrawer& draw, const Reprint& reprint,
                            const print::PageSurface& layout, ProgressSink& progress) {
    takeLayout(PageTable(), layout, progress);
    // m_onePage is set after takeLayout, because takeLayout resets it.
    m_onePage = OnePage{draw, reprint};
    showPage(1);
}

void FrmReport::CmdFst_Click() { showPage(1); }

void FrmReport::on_CmdPrev_clicked() { showPage(m_pages.currentPage() - 1); }

void FrmReport::on_CmdNext_clicked() { showPage(m_pages.currentPage() + 1); }

void FrmReport::on_CmdLast_clicked() { showPage(m_pages.pageCount()); }

void FrmReport::Button() {
    const int n = m_pages.pageCount();
    const int page = m_pages.currentPage();
    // With 3 pages: on page 1 only Next and Last are enabled, on page 2 all four are, and on page
    // 3 only First and Prev. With one page or fewer, all four are disabled.
    const bool back = n > 1 && page != 1;
    const bool on = n > 1 && (page == 1 || page < n);
    m_cmdFst->setEnabled(back);
    m_cmdPrev->setEnabled(back);
    m_cmdNext->setEnabled(on);
    m_cmdLast->setEnabled(on);
}

void FrmReport::showPage(int page) {
    // The page buttons are set before drawing, so they are right even if the drawer throws.
    m_pages.setCurrentPage(page);
    Button();
    drawPage();
}

void FrmReport::drawPage() {
    // The surface is cleared before each draw so that the previous page does not show through. It
    // is cleared again on failure, so no half-drawn page is shown.
    m_surface.cls();
    ReportSurface report(m_surface, &m_pages);
    try {
        if (m_onePage) {
            m_onePage->draw(report);
            printFooter(report, 1);
        } else if (const Registered* kind = registeredFor(m_kind); kind && kind->drawer) {
            kind->drawer(report, m_inputs);
        }
    } catch (const ReportSurface::NothingToDraw& stop) {
        m_surface.cls();
        ui::msgBox(stop.message);
    } catch (...) {
        m_surface.cls();
        reportNotCompleted(std::current_exception());
    }
    // The snapshot is taken after every draw, including a failed one, so PageView paints the same
    // state the surface holds.
    m_page = m_surface.previewPage();
    // Controls are placed again because the new page may have a different size.
    placeControls();
    m_view->update();
}

bool FrmReport::printShown(const ReportOutput& output) {
    if (m_onePage) return m_onePage->reprint(output);
    const Registered* kind = registeredFor(m_kind);
    // A kind with no print pass, or no registered kind, counts as printed, so Print closes the
    // window.
    if (!kind || !kind->printPass) return true;
    return kind->printPass(output, m_inputs);
}

void FrmReport::on_CmdPrint_clicked() {
    // The preview is hidden while the printer is chosen and comes back if the choice is cancelled.
    hide();
    if (!selectPrinter(reportTitle())) {
        show();
        return;
    }
    ui::doEvents();
    // The window stays with its report when the report could not be printed.
    if (printShown(ReportOutput::printer(progress())))
        close();
    else
        show();
}

void FrmReport::on_CmdPdf_clicked() {
    // The PDF surface lives in this call: it cannot wait for a running pass.
    if (printPassRunning()) return;
    const QString title = reportTitle();
    ui::FileSaveSpec spec;
    spec.title = QStringLiteral("Save as PDF");
    spec.filter = QStringLiteral("PDF|*.pdf|");
    spec.fileName = proposedPdfFile(title);
    spec.folder = QFileInfo(spec.fileName).path();
    const std::optional<QString> file = ui::dialogs().saveFile(spec);
    // No file name means the save was cancelled, so nothing is written.
    if (!file) return;
    // The file is printed as the printer would print it: on its sheets, in
    // its orientation and font.
    print::PdfSurface pdf(*file, print::programPrinter().pageLayout());
    pdf.copyStateFrom(print::printerSurface());
    pdf.setTitle(title);
    // The PDF result is not checked, and the window stays open either way.
    printShown(ReportOutput(pdf, progress()));
}

void FrmReport::on_CmdClose_clicked() {
    // closeEvent clears the pages again, because closing from the title bar does not pass through
    // here.
    m_pages.clear();
    close();
}

void FrmReport::closeEvent(QCloseEvent* event) {
    m_pages.clear();
    // This makes loaded() null straight away, so an open() called right after builds a new window
    // instead of reusing this one.
    if (theWindow() == this) theWindow() = nullptr;
    event->accept();
}

void FrmReport::on_CmbZoom_currentIndexChanged(int) {
    placeControls();
    m_view->update();
}

void FrmReport::stepZoom(int step) {
    // The index is kept within the steps; for example, Zoom In at 200 % (index 5) stays at index
    // 5.
    const int index =
        std::clamp(m_cmbZoom->currentIndex() + step, 0, static_cast<int>(kZoomSteps.size()) - 1);
    m_cmbZoom->setCurrentIndex(index);
}

QSize FrmReport::sizeHint() const {
    const QSize page = m_page.pixelSize();
    // The hint is the page plus a margin on each side, with the button strip beneath.
    return {page.width() + 2 * kPageMargin, page.height() + 2 * kPageMargin + stripHeight()};
}

void FrmReport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page keeps its size: the page area scrolls it.
    placeControls();
}

int FrmReport::stripHeight() const {
    return ui::twipsToPixels(kStripGapTwips) + ui::twipsToPixels(kButtonTwips);
}

std::array<QWidget*, 8> FrmReport::rowControls() const {
    return {m_cmdFst, m_cmdPrev, m_cmdNext, m_cmdLast, m_cmbZoom, m_cmdPdf, m_cmdPrint, m_cmdClose};
}

void FrmReport::placeControls() {
    // The page area above, the button row at the foot of the client area.
    m_scroll->setGeometry(0, 0, width(), std::max(0, height() - stripHeight()));
    // The view takes the zoomed page plus its margins. When that is larger than the page area, the
    // scroll area scrolls it.
    m_view->resize(m_page.pixelSize(zoom()) + QSize(2 * kPageMargin, 2 * kPageMargin));
    const std::array<QWidget*, kRowLength> row = rowControls();
    std::array<int, kRowLength> rooms{};
    for (std::size_t i = 0; i < row.size(); ++i) rooms[i] = captionRoom(*row[i]);
    const std::array<Slot, kRowLength> places = rowPlaces(width(), rooms);
    const int buttonHeight = ui::twipsToPixels(kButtonTwips);
    // Each control sits at the bottom edge at button height, leaving the strip's gap above the
    // row.
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i]->setGeometry(places[i].left, height() - buttonHeight, places[i].width, buttonHeight);
}

}  // namespace supervisor
