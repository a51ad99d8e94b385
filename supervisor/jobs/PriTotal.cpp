/*
 * Shows the remaining hours and the expected income of INFO rows, by priority and by pay group.
 * listLoad fills the priority list from the distinct FPRI of rows with FREM > 0 and chooses the
 * first entry. Choosing a priority reads its totals and its pay groups, fills the group list and
 * shows the first group's totals. Choosing a group reads the totals of that priority and group.
 * Each choice runs a fresh snapshot query, and an income too large to format leaves its box empty
 * with one message.
 */
#include "supervisor/jobs/PriTotal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/EngineError.h"
#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HorizontalRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

namespace supervisor {

namespace {

// `IS ?` matches a bound Null as well, for the entries of rows without a
// priority or pay group.
const QString kRemaining = QStringLiteral("FROM INFO WHERE FREM > 0 AND FPRI IS ?");
// Hours are FREM × FMINPER / 60, so 30 items at 12 minutes give 30 × 12 / 60 = 6 hours; income is
// FREM × FMONEY.
const QString kSums =
    QStringLiteral("SELECT COUNT(*), SUM(FREM * FMINPER / 60), SUM(FREM * FMONEY) ");
// Both row handlers use this message, after their work, at most once per choice.
const QString kIncomeNotShown = QStringLiteral("The expected income cannot be shown.");

// A figure the window shows in a box of its own.
QLineEdit* figureBox(QWidget* parent, const char* name) {
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(ui::twipsToPixels(1575));
    return box;
}

QString entryText(const db::Value& value) {
    // A Null priority or group becomes the empty entry; any other value is shown as the integer
    // toLong gives.
    return value.isNull() ? QString() : QString::number(value.toLong());
}

// SQL's SUM is Null over no rows, so a priority or group without rows shows 0.
double sumOrZero(const db::Value& value) { return value.isNull() ? 0.0 : value.toDouble(); }

}  // namespace

PriTotal::PriTotal(QWidget* parent) : QWidget(parent) {
    setObjectName("PriTotal");
    setWindowTitle("Job Priority Totals");
    ui::setChildDesign(this, {6350, 3300, ui::Border::Fixed});
    checkAgainWhenActive();

    m_lstPri = ui::named<QListWidget>(this, "lstPri");
    m_lstPri->setFixedWidth(ui::twipsToPixels(735));
    m_lstPri->setMinimumHeight(ui::twipsToPixels(2010));
    m_lstGroup = ui::named<QListWidget>(this, "lstGroup");
    m_lstGroup->setFixedSize(ui::designSize(915, 840));
    for (QListWidget* list : {m_lstPri, m_lstGroup})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    QLabel* label4 = ui::labelFor(m_lstGroup, "Group", "Label4");
    m_txtGroupHours = figureBox(this, "txtGroupHours");
    m_txtGroupIncome = figureBox(this, "txtGroupIncome");
    m_txtHours = figureBox(this, "txtHours");
    m_txtIncome = figureBox(this, "txtIncome");
    QLabel* label3 = ui::labelFor(m_txtGroupHours, "Items Remaining:", "Label3");
    QLabel* label2 =
        ui::labelFor(m_txtGroupIncome, "Expected Income from\nItems Remaining:", "Label2");
    auto* label1 = ui::named<QLabel>(this, "Label1", "All Groups");

    auto* cmdRefresh = ui::named<QPushButton>(this, "CmdRefresh", "Refresh");
    auto* cmdClose = ui::named<QPushButton>(this, "cmdClose", "Close");

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lstPri, 0, 0, 4, 1);
    grid->addWidget(label4, 0, 1, Qt::AlignBottom);
    grid->addWidget(label3, 0, 2, Qt::AlignBottom);
    grid->addWidget(label2, 0, 3, Qt::AlignBottom);
    grid->addWidget(m_lstGroup, 1, 1);
    grid->addWidget(m_txtGroupHours, 1, 2, Qt::AlignTop);
    grid->addWidget(m_txtGroupIncome, 1, 3, Qt::AlignTop);
    grid->addWidget(ui::horizontalRule(this, "Frame1"), 2, 1, 1, 3);
    grid->addWidget(label1, 3, 1);
    grid->addWidget(m_txtHours, 3, 2);
    grid->addWidget(m_txtIncome, 3, 3);
    grid->addWidget(ui::horizontalRule(this, "Frame2"), 4, 0, 1, 4);
    grid->addWidget(cmdRefresh, 5, 0);
    grid->addWidget(cmdClose, 5, 3, Qt::AlignRight);
    grid->setRowStretch(3, 1);

    connect(m_lstPri, &QListWidget::currentRowChanged, this,
            &PriTotal::on_lstPri_currentRowChanged);
    connect(m_lstGroup, &QListWidget::currentRowChanged, this,
            &PriTotal::on_lstGroup_currentRowChanged);
    connect(cmdRefresh, &QPushButton::clicked, this, &PriTotal::on_CmdRefresh_clicked);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void PriTotal::listLoad() {
    db::Recordset rows =
        mainDb.openRecordset("SELECT FPRI FROM INFO WHERE FREM > 0 GROUP BY FPRI ORDER BY FPRI",
                             db::RecordsetType::Snapshot);
    // Returning before the clear keeps m_priorities matched to the entries still shown.
    if (rows.eof()) {
        nothingToShow("All Job Information records have been deleted!");
        return;
    }
    // Every priority is read before the list is touched, so a read that fails leaves the list as
    // it was.
    std::vector<db::Value> priorities;
    for (; !rows.eof(); rows.moveNext()) priorities.push_back(rows.field(0));
    rows.close();

    m_lstPri->clear();
    m_priorities = std::move(priorities);
    for (const db::Value& priority : m_priorities) m_lstPri->addItem(entryText(priority));
    // clear() left no current row, so choosing row 0 fires currentRowChanged, which fills the
    // groups and the totals.
    m_lstPri->setCurrentRow(0);
}

PriTotal::Totals PriTotal::readTotals(const db::Value& priority, const db::Value* group) {
    // The priority is always bound first; a group, when given, is bound second to match the added
    // IS ?.
    db::Params params{priority};
    QString sql = kSums + kRemaining;
    if (group) {
        sql += QStringLiteral(" AND FGROUP IS ?");
        params.push_back(*group);
    }
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // COUNT(*) is never Null, but both sums are Null when no row matches, hence sumOrZero.
    const Totals totals{rows.field(0).toLong(), sumOrZero(rows.field(1)), sumOrZero(rows.field(2))};
    rows.close();
    return totals;
}

bool PriTotal::showTotals(QLineEdit* hours, QLineEdit* income, const Totals& totals) {
    // The hours are always written; only the income formatting is guarded against FigureOverflow.
    hours->setText(regional::formatNumber(totals.hours, regional::NumberFormat::Standard));
    try {
        income->setText(regional::formatNumber(totals.income, regional::NumberFormat::Currency));
    } catch (const FigureOverflow&) {
        income->clear();
        return false;
    }
    return true;
}

void PriTotal::on_lstPri_currentRowChanged(int row) {
    // This also ignores row -1, which clear() emits.
    if (row < 0 || row >= static_cast<int>(m_priorities.size())) return;
    const db::Value priority = m_priorities[row];
    bool fits = true;
    tryEngineWork([&] {
        const Totals totals = readTotals(priority, nullptr);
        std::vector<db::Value> groups;
        // Groups are read only while the priority still has rows left.
        if (totals.rows > 0) {
            db::Recordset rows = mainDb.openRecordset(
                "SELECT FGROUP " + kRemaining + " GROUP BY FGROUP ORDER BY FGROUP",
                db::RecordsetType::Snapshot, {priority});
            for (; !rows.eof(); rows.moveNext()) groups.push_back(rows.field(0));
            rows.close();
        }
        m_lstGroup->clear();
        m_groups = std::move(groups);
        // This happens when a listed priority has lost its rows since listLoad: its totals show as
        // zero and the group boxes are emptied.
        if (m_groups.empty()) {
            showTotals(m_txtHours, m_txtIncome, {});
            m_txtGroupHours->clear();
            m_txtGroupIncome->clear();
            return;
        }
        for (const db::Value& group : m_groups) m_lstGroup->addItem(entryText(group));
        {
            // The group's totals are shown here, so that one message says
            // what of the priority cannot be shown.
            const QSignalBlocker quiet(m_lstGroup);
            m_lstGroup->setCurrentRow(0);
        }
        // The group comes first, then the priority; calling showTotals before && fits still writes
        // the priority's boxes when the group's income did not fit.
        fits = showGroupTotals(0);
        fits = showTotals(m_txtHours, m_txtIncome, totals) && fits;
    });
    if (!fits) reportFigureOverflow(kIncomeNotShown);
}

void PriTotal::on_lstGroup_currentRowChanged(int row) {
    bool fits = true;
    tryEngineWork([&] { fits = showGroupTotals(row); });
    if (!fits) reportFigureOverflow(kIncomeNotShown);
}

bool PriTotal::showGroupTotals(int row) {
    const int priorityRow = m_lstPri->currentRow();
    // When either list has no valid choice, such as row -1 after clear(), nothing is read and true
    // means no overflow message follows.
    if (row < 0 || row >= static_cast<int>(m_groups.size()) || priorityRow < 0) return true;
    const db::Value priority = m_priorities[priorityRow];
    const db::Value group = m_groups[row];
    const Totals totals = readTotals(priority, &group);
    // A listed group with no rows means INFO changed since the groups were read; its boxes then
    // show zero.
    if (totals.rows > 0) return showTotals(m_txtGroupHours, m_txtGroupIncome, totals);
    ui::msgBox("No jobs currently exist for this group / priority");
    return showTotals(m_txtGroupHours, m_txtGroupIncome, {});
}

void PriTotal::on_CmdRefresh_clicked() {
    // Refresh reloads only the priority list; choosing its first row then rereads the groups and
    // totals through the row change.
    tryEngineWork([this] { listLoad(); });
}

}  // namespace supervisor
