/*
 * Shows the open punches in five side-by-side lists, one per column, and keeps them aligned row
 * for row. open loads the view, shows it and calls activate, which closes the window if the first
 * load found nothing. Refresh reloads every open punch, the current-type button narrows the lists
 * to the program's station type, and Log Out clocks out the selected line's group and then
 * reloads.
 */
#include "station/views/frmNow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "station/ClockedInCheck.h"
#include "station/FrmPass.h"
#include "station/MainForm.h"
#include "station/StationProgram.h"
#include "station/views/ChildWindows.h"
#include "station/views/ViewText.h"

namespace {

constexpr int kListHeight = 2790;

// The lists share one fixed height and use single selection, so lines with the same index sit
// level across the columns.
QListWidget* makeList(QWidget* parent, const QString& name, int widthTwips) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFixedSize(ui::twipsToPixels(widthTwips), ui::twipsToPixels(kListHeight));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

frmNow::frmNow(MainForm& main, QWidget* parent) : QWidget(parent), m_main(main) {
    setObjectName("frmNow");
    setWindowTitle("Employees Clocked in Now");

    auto* heading = new QLabel(
        "Employee               Station Type    Station #       Date/Time               Job #",
        this);
    heading->setObjectName("Label1");

    m_lstNow = makeList(this, "LstNow", 1395);
    m_list1 = makeList(this, "List1", 1095);
    m_list2 = makeList(this, "List2", 615);
    m_list3 = makeList(this, "List3", 1695);
    m_list4 = makeList(this, "List4", 855);

    m_cmdRefresh = makeButton(this, "cmdRefresh", "Refresh");
    m_cmdcurrent = makeButton(this, "cmdcurrent", "Show Current Station Type");
    m_cmdout = makeButton(this, "cmdout", "Log Out");
    m_cmdClose = makeButton(this, "CmdClose", "Close");

    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4}) {
        lists->addWidget(list);
        // Each list reports its row change to selectRow, which copies that row to the other four.
        connect(list, &QListWidget::currentRowChanged, this, &frmNow::selectRow);
    }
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

    connect(m_cmdRefresh, &QPushButton::clicked, this,
            [this] { views::guarded([this] { onRefresh(); }); });
    connect(m_cmdcurrent, &QPushButton::clicked, this,
            [this] { views::guarded([this] { onCurrent(); }); });
    connect(m_cmdout, &QPushButton::clicked, this,
            [this] { views::guarded([this] { onLogOut(); }); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmNow::open(MainForm& main, QAction* menProgNow) {
    auto* view = new frmNow(main);
    // A failed load deletes the view before it is shown, so the menu action is never passed on.
    if (!views::guarded([view] { view->load(); })) {
        delete view;
        return;
    }
    views::showChildWindow(main, menProgNow, view, 5835, 3675);
    view->activate();
}

void frmNow::load() { loadClockedIn(); }

void frmNow::activate() {
    if (!m_unload) return;
    ui::msgBox("There are no employees clocked in now.");
    close();
}

void frmNow::closeEvent(QCloseEvent* event) {
    if (!m_main.adminLoggedIn()) views::maximisePunchWindow(m_main);
    event->accept();
}

bool frmNow::loadClockedIn() {
    const std::vector<views::ClockedInRow> rows = views::clockedInNow();
    if (rows.empty()) {
        // An empty LstNow means this is the first load: the flag defers the message to activate,
        // after the window is shown. On a refresh the message comes at once and the window closes.
        if (m_lstNow->count() == 0) {
            m_unload = true;
        } else {
            ui::msgBox("Since the last refresh all employees have clocked out");
            close();
        }
        return false;
    }
    fillLists(rows);
    return true;
}

void frmNow::fillLists(const std::vector<views::ClockedInRow>& rows) {
    // The flag keeps selectRow from reacting to the row changes that clearing and filling emit.
    m_selecting = true;
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4}) list->clear();
    // m_times holds the raw FTIME of each row in list order, because the list shows only formatted
    // text and the Log Out query needs the stored value.
    m_times.clear();
    for (const views::ClockedInRow& row : rows) {
        m_list1->addItem(row.stationType);
        m_list2->addItem(row.station.isNull() ? QString() : QString::number(row.station.toLong()));
        m_list3->addItem(views::generalDateText(row.time));
        m_list4->addItem(row.job);
        m_lstNow->addItem(row.name);
        m_times.push_back(row.time);
    }
    m_selecting = false;
}

void frmNow::selectRow(int row) {
    // Re-entry comes from setCurrentRow on the other lists, which emits currentRowChanged again; a
    // row of -1 comes from an emptied list.
    if (m_selecting || row < 0) return;
    m_selecting = true;
    for (QListWidget* list : {m_lstNow, m_list1, m_list2, m_list3, m_list4})
        list->setCurrentRow(row);
    m_selecting = false;
}

int frmNow::selectedRow() const {
    const int row = m_lstNow->currentRow();
    // A current row can exist with nothing selected, so the item's selected state decides; -1
    // means no selection.
    return row >= 0 && m_lstNow->item(row)->isSelected() ? row : -1;
}

void frmNow::onRefresh() { loadClockedIn(); }

void frmNow::onCurrent() {
    const std::vector<views::ClockedInRow> rows =
        views::clockedInNow(m_main.program().stationType());
    if (rows.empty()) {
        // With lines shown, the message is followed by a full reload. If that reload finds
        // nothing, the window has closed and the button label is left unchanged.
        if (m_lstNow->count() > 0) {
            ui::msgBox("There are no employees clocked in at the current station type");
            if (!loadClockedIn()) return;
        } else {
            return;
        }
    } else {
        fillLists(rows);
    }
    // Refresh is relabelled because its reload widens the lists back to every open punch.
    m_cmdRefresh->setText("Show All");
}

void frmNow::onLogOut() {
    const int row = selectedRow();
    // With no selection, the group is looked up with empty texts and a null time.
    const QString stationType = row >= 0 ? m_list1->item(row)->text() : QString("");
    const QString stationText = row >= 0 ? m_list2->item(row)->text() : QString("");
    const db::Value time = row >= 0 ? m_times[static_cast<size_t>(row)] : db::Value::null();
    const QString job = row >= 0 ? m_list4->item(row)->text() : QString("");

    // Every open punch of that type and job made within the same second.
    db::Recordset group = mainDb.openRecordset(
        "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FCLEARED = ? AND FSTATIONTYPE = ? "
        "AND FTIME = ? AND FJOB = ? ORDER BY FEMPLOYEE",
        db::RecordsetType::Dynaset,
        {db::Value::fromBool(false), db::Value(stationType), time, db::Value(job)});

    // When no admin is logged in and FrmPass::ask returns true, nothing is clocked out and the
    // lists are not reloaded.
    if (!m_main.adminLoggedIn() && FrmPass::ask(m_main)) {
        group.close();
        return;
    }

    if (!group.eof() && ui::msgBox("Are you sure you wish to clock them out?",
                                   ui::Buttons::YesNo) == ui::Answer::Yes) {
        bool saved = false;
        try {
            // The clock-outs carry the station of the chosen line.
            const std::int16_t station = regional::toInteger(stationText);
            saved = clockOutOpenPunches(group, stationType, [station](db::Recordset& out) {
                out.setField("FSTATION", db::Value::fromInteger(station));
            });
        } catch (const db::DbError&) {
        }
        if (!saved) {
            group.close();
            ui::msgBox(
                "The employee was unable to be clocked out.\rThey will need to be clocked out "
                "manually.");
            return;
        }
    }
    group.close();
    // The reload drops the clocked-out group, and it closes the window when no open punch is left.
    loadClockedIn();
}
