/*
 * A child window listing the employees that clockedInOn returns for today, with Refresh and Close
 * buttons. Refresh reruns load under tryEngineWork, and closing maximises the punch window unless
 * an admin is logged in. The controls start at design places in twips, and resizeEvent moves them
 * from the outer frame's size once the main window is large enough.
 */
#include "station/views/Today.h"

#include <algorithm>

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "core/EngineError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station/StationHost.h"
#include "station/views/ViewQueries.h"
#include "station/views/ViewWindows.h"

namespace station {

using ui::twipsToPixels;

namespace {

constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

}  // namespace

Today::Today(StationHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName("Today");
    setWindowTitle("Employees Clocked in Today");
    ui::setChildDesign(this, {3630, 3570});

    m_lstToday = ui::named<QListWidget>(this, "LstToday");
    m_cmdRefresh = ui::named<QPushButton>(this, "cmdRefresh", "Refresh");
    m_cmdClose = ui::named<QPushButton>(this, "CmdClose", "Close");

    // Design places; a resize moves them with the window's edges.
    m_lstToday->setGeometry(twipsToPixels(120), twipsToPixels(120), twipsToPixels(3255),
                            twipsToPixels(2580));
    m_cmdRefresh->setGeometry(twipsToPixels(120), twipsToPixels(2715), twipsToPixels(kButtonWidth),
                              twipsToPixels(kButtonHeight));
    m_cmdClose->setGeometry(twipsToPixels(1920), twipsToPixels(2715), twipsToPixels(kButtonWidth),
                            twipsToPixels(kButtonHeight));

    connect(m_cmdRefresh, &QPushButton::clicked, this, &Today::on_cmdRefresh_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void Today::on_cmdRefresh_clicked() {
    tryEngineWork([this] { load(); });
}

void Today::closeEvent(QCloseEvent* event) {
    if (!m_host.adminLoggedIn()) m_host.maximisePunchWindow();
    event->accept();
}

void Today::load() {
    // The day is taken at every run, so a refresh after midnight shows the new day.
    const QStringList names = clockedInOn(ui::today());
    if (names.isEmpty()) {
        // An empty list means this is the first load and nothing was ever shown; a filled one
        // means a refresh found the set emptied.
        if (m_lstToday->count() == 0)
            nothingToShow("There are no employees clocked in for today.");
        else
            closeShowingNothing(
                "Since the last refresh the date has changed\r or the database has been altered "
                "and there are no employees clocked in for today.");
        return;
    }
    // The list is cleared only once names are found, so a refresh that finds none leaves the old
    // lines in place here.
    m_lstToday->clear();
    m_lstToday->addItems(names);
}

void Today::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget* frame = ui::outerFrame(this);
    // When resizeAllowed refuses, the controls stay where they are.
    if (!resizeAllowed(m_host, *frame)) return;
    const int minWidth = twipsToPixels(3000);
    const int minHeight = twipsToPixels(1500);
    // Below 3000 by 1500 twips the frame is enlarged only on the short side, and the controls are
    // not moved for this event.
    if (frame->width() < minWidth || frame->height() < minHeight) {
        frame->resize(std::max(frame->width(), minWidth), std::max(frame->height(), minHeight));
        return;
    }
    // Places in the window are reckoned from its outer size, frame and caption
    // included, as the design measures them.
    const int buttonsTop = frame->height() - twipsToPixels(855);
    m_cmdRefresh->move(m_cmdRefresh->x(), buttonsTop);
    m_cmdClose->move(frame->width() - twipsToPixels(1710), buttonsTop);
    m_lstToday->resize(frame->width() - twipsToPixels(375), frame->height() - twipsToPixels(990));
}

}  // namespace station
