/*
 * A modal chooser that lists every job split and hands the chosen job number and split code to the
 * host. load fills the list from INFO, one line per split, and leaves nothing selected. Picking a
 * line copies its text into the edit box above the list. OK, or a double click, cuts that text at
 * fixed places into the host's currentJob and currentJobSplit. The Cancel button and Escape both
 * go through reject, which sets the host's cancelAction.
 */
#include "supervisor/jobs/JobEnter.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/jobs/JobTexts.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

constexpr int kJobWidth = 10;
constexpr int kLineJobWidth = 12;

}  // namespace

JobEnter::JobEnter(OfficeHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName("JobEnter");
    setWindowTitle("Select the desired Job");
    setMinimumSize(ui::designSize(2670, 1125));

    // The box and the list are stacked with no spacing so they read as one combo box; the list
    // takes the extra height.
    m_combo1 = ui::named<QLineEdit>(this, "Combo1");
    m_list = ui::named<QListWidget>(this, "Combo1List");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFocusPolicy(Qt::NoFocus);  // the box keeps the focus, as in one control
    // The box's key presses pass through eventFilter first, so Up and Down can move the list's
    // selection while the box keeps the focus.
    m_combo1->installEventFilter(this);

    auto* command1 = ui::named<QPushButton>(this, "Command1", "OK");
    command1->setDefault(true);
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Cancel");

    auto* combo = new QVBoxLayout;
    combo->setSpacing(0);
    combo->addWidget(m_combo1);
    combo->addWidget(m_list, 1);
    auto* combo1Frame = new QWidget(this);
    combo1Frame->setLayout(combo);
    combo->setContentsMargins(0, 0, 0, 0);
    combo1Frame->setMinimumSize(ui::designSize(1455, 960));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(combo1Frame, 1);
    layout->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &JobEnter::on_Command1_clicked);
    // Cancel calls the overridden reject, so the host's cancel flag is set as it is for Escape.
    connect(command2, &QPushButton::clicked, this, &JobEnter::reject);
    connect(m_list, &QListWidget::currentRowChanged, this,
            &JobEnter::on_Combo1List_currentRowChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            &JobEnter::on_Combo1List_itemDoubleClicked);
}

void JobEnter::load() {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FNUMBER, FDUP FROM INFO ORDER BY FNUMBER, rowid", db::RecordsetType::Snapshot);
    // With no rows the loop below adds nothing, and the list stays empty.
    if (rows.eof()) nothingToShow(kNoJobRecords);
    for (; !rows.eof(); rows.moveNext())
        m_list->addItem(padText(rows.field(0).toString(), kLineJobWidth) +
                        rows.field(1).toString());
    rows.close();
    // Clearing the selection emits row -1, which the row handler ignores, so the box is emptied
    // separately.
    m_list->setCurrentRow(-1);
    m_combo1->clear();
}

void JobEnter::on_Command1_clicked() {
    const QString text = m_combo1->text();
    // left(10) takes the job number; for text shorter than ten characters it returns the whole
    // text.
    m_host.currentJob = text.left(kJobWidth);
    // The split code starts at the 13th character, after the 12 padded characters of the job; a
    // text of 12 characters or fewer gives an empty split.
    m_host.currentJobSplit = text.mid(kLineJobWidth);
    m_host.cancelAction = false;
    accept();
}

void JobEnter::reject() {
    m_host.cancelAction = true;
    QDialog::reject();
}

void JobEnter::on_Combo1List_currentRowChanged(int row) {
    // Row -1 comes from clearing the selection and must not touch the box.
    if (row >= 0) m_combo1->setText(m_list->item(row)->text());
}

void JobEnter::on_Combo1List_itemDoubleClicked(QListWidgetItem* item) {
    m_combo1->setText(item->text());
    // The box is filled first because the OK path reads the job from the box, not from the item.
    on_Command1_clicked();
}

bool JobEnter::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the box move through the list, as in a simple combo box.
    if (watched == m_combo1 && event->type() == QEvent::KeyPress && m_list->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // With nothing selected (row -1), Down gives 0 and Up gives -2, which is clamped to 0;
            // at the last row, Down stays on it.
            const int row = m_list->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            m_list->setCurrentRow(std::clamp(row, 0, m_list->count() - 1));
            // The key is consumed, so the box's cursor does not also move.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace supervisor
