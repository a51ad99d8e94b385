/*
 * Base of the grid views. It builds the grid and the Close button at their design places and keeps
 * them tied to the frame's right and bottom edges on resize. On close it sets the punch window
 * maximised. Subclasses fill it in load() in this order: setKey, then setFormat, the rows and
 * finishFill, or markNothingFound instead.
 */
#include "station/views/GridWindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>

#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station/StationHost.h"
#include "station/views/ViewWindows.h"

namespace station {

using ui::twipsToPixels;

namespace {

// Close button size in twips. The grid is kGridNarrower narrower and kGridLower shorter than the
// window.
constexpr int kCloseWidth = 1215;
constexpr int kCloseHeight = 375;
constexpr int kGridNarrower = 350;
constexpr int kGridLower = 1000;

}  // namespace

GridWindow::GridWindow(StationHost& host, const Design& design, QWidget* parent)
    : QWidget(parent), m_host(host), m_design(design) {
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    ui::setChildDesign(this, {design.widthTwips, design.heightTwips});

    m_grid = ui::named<ui::Grid>(this, "MSFlexGrid1");
    m_close = ui::named<QPushButton>(this, design.closeName, "Close");

    // Design places, as the resize rule puts them for the design size.
    m_grid->setGeometry(0, 0, twipsToPixels(design.widthTwips - kGridNarrower),
                        twipsToPixels(design.heightTwips - kGridLower));
    // Example for CutHis (5010 by 3615): the grid is 4660 by 2615 twips, and Close sits at
    // 5010-1350=3660 across and 3615-850=2765 down.
    m_close->setGeometry(twipsToPixels(design.widthTwips - design.closeFromRight),
                         twipsToPixels(design.heightTwips - design.closeFromBottom),
                         twipsToPixels(kCloseWidth), twipsToPixels(kCloseHeight));

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Each call starts from the design caption, so a second key replaces the first instead of adding
// to it.
void GridWindow::setKey(const QString& key) { setWindowTitle(m_design.caption + key); }

void GridWindow::setFormat(const QString& format, const QList<int>& widths) {
    m_grid->setFormatString(format);
    for (int col = 0; col < widths.size(); ++col) m_grid->setColWidth(col, widths[col]);
}

void GridWindow::finishFill() { m_grid->removeItem(1); }

void GridWindow::closeEvent(QCloseEvent* event) {
    // Every close sets the punch window maximised, unlike FrmNow, which does so only without an
    // admin.
    m_host.maximisePunchWindow();
    event->accept();
}

void GridWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget* frame = ui::outerFrame(this);
    // While the main window is under 8385 by 6300 twips, or the frame is minimised, nothing moves
    // and the controls keep their last places.
    if (!resizeAllowed(m_host, *frame)) return;
    const int minWidth = twipsToPixels(2000);
    const int minHeight = twipsToPixels(1500);
    // A frame under 2000 by 1500 twips is grown to at least that size, and the controls are placed
    // only once the frame meets the minimum.
    if (frame->width() < minWidth || frame->height() < minHeight) {
        frame->resize(std::max(frame->width(), minWidth), std::max(frame->height(), minHeight));
        return;
    }
    // Places in the window are reckoned from its outer size, frame and caption
    // included, as the design measures them.
    m_grid->resize(frame->width() - twipsToPixels(kGridNarrower),
                   frame->height() - twipsToPixels(kGridLower));
    // Close stays a fixed distance from the frame's right and bottom edges, so it follows them as
    // the window grows.
    m_close->move(frame->width() - twipsToPixels(m_design.closeFromRight),
                  frame->height() - twipsToPixels(m_design.closeFromBottom));
}

}  // namespace station
