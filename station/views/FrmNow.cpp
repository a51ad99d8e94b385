/*
 * Lists every employee with an open punch in five side-by-side lists, one row per punch. The lists
 * are kept in step, so selecting a row in any of them selects the same row in all. Refresh, the
 * current-station-type filter and Log Out each run inside tryEngineWork. Log Out clocks out the
 * whole group that shares the selected row's station type, job and time. m_times keeps each row's
 * raw FTIME, because the list shows only formatted date text.
 */
#include "station/views/FrmNow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station/ClockedInCheck.h"
#include "station/FrmPass.h"
#include "station/StationHost.h"

namespace station {

namespace {

// One height in twips for all five lists, so their rows line up.
constexpr int kListHeight = 2790;

// One column of the lists, side by side.
QListWidget* columnList(QWidget* parent, const QString& name, int widthTwips) {
    auto* list = ui::named<QListWidget>(parent, name);
    list->setFixedSize(ui::twipsToPixels(widthTwips), ui::twipsToPixels(kListHeight));
    // Single selection keeps at most one selected row per list, which selectRow copies to the
    // others.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

}  // namespace

FrmNow::FrmNow(StationHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName("frmNow");
    setWindowTitle("Employees Clocked in Now");
    ui::setChildDesign(this, {5835, 3675});

    auto* heading = ui::named<QLabel>(
        this, "Label1",
        "Employee               Station Type    Station #       Date/Time               Job #");

    m_lstNow = columnList(this, "LstNow", 1395);
    m_list1 = columnList(this, "List1", 1095);
    m_list2 = columnList(this, "List2", 615);
    m_list3 = columnList(this, "List3", 1695);
    m_list4 = columnList(this, "List4", 855);

    m_cmdRefresh = ui::named<QPushButton>(this, "cmdRefresh", "Refresh");
    m_cmdcurrent = ui::named<QPushButton>(this, "cmdcurrent", "Show Current Station Type");
    m_cmdout = ui::named<QPushButton>(this, "cmdout", "Log Out");
    m_cmdClose = ui::named<QPushButton>(this, "CmdClose", "Close");

    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    // Every list gets the same handler, so a selection made in any column reaches selectRow.
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4}) {
        lists->addWidget(list);
        // The selection, not the current row: a list that gets the focus
        // makes its first row current without anyone choosing it.
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, list] { selectRow(ui::selectedRow(list)); });
    }
    // The stretch keeps the fixed-width lists packed to the left.
    lists->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_cmdRefresh, m_cmdcurrent, m_cmdout, m_cmdClose})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_cmdRefresh, &QPushButton::clicked, this, &FrmNow::on_cmdRefresh_clicked);
    connect(m_cmdcurrent, &QPushButton::clicked, this, &FrmNow::on_cmdcurrent_clicked);
    connect(m_cmdout, &QPushButton::clicked, this, &FrmNow::on_cmdout_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmNow::load() { loadClockedIn(); }

void FrmNow::closeEvent(QCloseEvent* event) {
    // Only a non-admin session gets the punch window maximised again on close. The close itself is
    // always accepted.
    if (!m_host.adminLoggedIn()) m_host.maximisePunchWindow();
    event->accept();
}

bool FrmNow::loadClockedIn() {
    const std::vector<ClockedInRow> rows = clockedInNow();
    // An empty m_lstNow tells a first load, where the message comes when the window is shown, from
    // a later refresh that finds everyone gone and closes the window.
    if (rows.empty()) {
        if (m_lstNow->count() == 0)
            nothingToShow("There are no employees clocked in now.");
        else
            closeShowingNothing("Since the last refresh all employees have clocked out");
        return false;
    }
    fillLists(rows);
    return true;
}

void FrmNow::fillLists(const std::vector<ClockedInRow>& rows) {
    // The flag stays set while lists are cleared and filled, so their selection signals do not
    // reach selectRow halfway through.
    m_selecting = true;
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4}) list->clear();
    m_times.clear();
    for (const ClockedInRow& row : rows) {
        // Each row adds one item to every list and one time to m_times, so index i names the same
        // punch everywhere. logOutGroup depends on this.
        m_list1->addItem(row.stationType);
        // A null station shows as blank, any other as whole-number text.
        m_list2->addItem(row.station.isNull() ? QString() : QString::number(row.station.toLong()));
        m_list3->addItem(regional::generalDateText(row.time));
        m_list4->addItem(row.job);
        m_lstNow->addItem(row.name);
        m_times.push_back(row.time);
    }
    m_selecting = false;
}

void FrmNow::selectRow(int row) {
    // The flag stops recursion, because setCurrentRow on the other lists fires their selection
    // signals back here. A row of -1 (nothing selected) is ignored.
    if (m_selecting || row < 0) return;
    m_selecting = true;
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4})
        list->setCurrentRow(row);
    m_selecting = false;
}

void FrmNow::on_cmdRefresh_clicked() {
    // The result is not needed here; when nothing is found, loadClockedIn has already handled the
    // window.
    tryEngineWork([this] { loadClockedIn(); });
}

void FrmNow::on_cmdcurrent_clicked() {
    tryEngineWork([this] { showCurrentStationType(); });
}

void FrmNow::on_cmdout_clicked() {
    tryEngineWork([this] { logOutGroup(); });
}

void FrmNow::showCurrentStationType() {
    // The same query, limited to the host's station type.
    const std::vector<ClockedInRow> rows = clockedInNow(m_host.stationType());
    if (rows.empty()) {
        // When nothing is open at this type but the lists hold rows, the user gets a message and
        // the full list is reloaded. If that is empty too, the window has closed. With empty lists
        // nothing changes.
        if (m_lstNow->count() > 0) {
            ui::msgBox("There are no employees clocked in at the current station type");
            if (!loadClockedIn()) return;
        } else {
            return;
        }
    } else {
        fillLists(rows);
    }
    // Reached whenever the lists hold rows again, filtered or full.
    m_cmdRefresh->setText("Show All");
}

void FrmNow::logOutGroup() {
    // With no row selected, the keys are empty strings and a null time.
    const int row = ui::selectedRow(m_lstNow);
    const QString stationType = row >= 0 ? m_list1->item(row)->text() : QString("");
    const QString stationText = row >= 0 ? m_list2->item(row)->text() : QString("");
    // m_times has one entry per m_lstNow row, so the selected row indexes it directly.
    const db::Value time = row >= 0 ? m_times[static_cast<size_t>(row)] : db::Value::null();
    const QString job = row >= 0 ? m_list4->item(row)->text() : QString("");

    // Every open punch of that type and job made within the same second.
    db::Recordset group = mainDb.openRecordset(
        "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FCLEARED = ? AND FSTATIONTYPE = ? "
        "AND FTIME = ? AND FJOB = ? ORDER BY FEMPLOYEE",
        db::RecordsetType::Dynaset,
        {db::Value::fromBool(false), db::Value(stationType), time, db::Value(job)});

    // The password check runs only without an admin. When FrmPass::ask returns true, the recordset
    // is closed and nobody is clocked out.
    if (!m_host.adminLoggedIn() && FrmPass::ask(m_host)) {
        group.close();
        return;
    }

    // An empty group skips the question and goes straight to the reload.
    if (!group.eof() && ui::msgBox("Are you sure you wish to clock them out?",
                                   ui::Buttons::YesNo) == ui::Answer::Yes) {
        bool saved = false;
        try {
            // The clock-outs carry the station of the chosen line.
            const std::int16_t station = regional::toInteger(stationText);
            // The callback writes FSTATION on each clock-out record; saved holds the call's
            // result.
            saved = clockOutOpenPunches(group, stationType, [station](db::Recordset& out) {
                out.setField("FSTATION", db::Value::fromInteger(station));
            });
        } catch (const db::DbError&) {
            // A station text that is no number: the clock-out fails as a whole, said below.
        }
        // Either kind of failure shows the message and returns without a reload, so the lists
        // still show the group.
        if (!saved) {
            group.close();
            ui::msgBox(
                "The employee was unable to be clocked out.\rThey will need to be clocked out "
                "manually.");
            return;
        }
    }
    group.close();
    // After a clock-out, or when the user answered No, the lists are reloaded; if nothing is left,
    // loadClockedIn deals with it.
    loadClockedIn();
}

}  // namespace station
