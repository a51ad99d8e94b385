/*
 * A fixed-border child window that lists the descriptions in the WORK table, adds new ones and
 * deletes the chosen ones. The constructor builds the list, the edit box and three buttons,
 * connects them and fills the list once. Choosing a line copies its text into the edit box, which
 * is the text Add writes. Each add or delete ends by reloading the list from the table through
 * fillList. Database errors are reported through reportEngineError, and the window stays open.
 */
#include "station/admin/WorkMod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"

namespace station {

namespace {

// The most characters the edit box accepts, passed to ui::lengthLimit.
constexpr int kDescriptionLength = 80;

}  // namespace

WorkMod::WorkMod(QWidget* parent) : QWidget(parent) {
    setObjectName("WorkMod");
    setWindowTitle("Modify Work Descriptions ");
    ui::setChildDesign(this, {.border = ui::Border::Fixed});

    m_lstdescript = ui::named<QListWidget>(this, "lstdescript");
    // Extended selection lets several lines be chosen at once, and Delete walks every selected
    // line.
    m_lstdescript->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui::useListFont(m_lstdescript);
    QLabel* label4 = ui::labelFor(m_lstdescript, "Work Descriptions", "Label4");

    m_txtwork = ui::named<QLineEdit>(this, "Txtwork");
    ui::lengthLimit(m_txtwork, kDescriptionLength);
    ui::selectAllOnFocus(m_txtwork);
    QLabel* label2 = ui::labelFor(m_txtwork, "Work Description", "Label2");

    auto* cmddel = ui::named<QPushButton>(this, "Cmddel", "Delete");
    auto* cmdAdd = ui::named<QPushButton>(this, "CmdAdd", "Add");
    m_cmdCancel = ui::named<QPushButton>(this, "CmdCancel", "Close");
    // keyPressEvent also sends Enter to this button, so Enter closes the window from any control.
    m_cmdCancel->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmddel);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label4);
    layout->addWidget(m_lstdescript);
    layout->addWidget(label2);
    layout->addWidget(m_txtwork);
    layout->addLayout(buttons);

    connect(m_lstdescript, &QListWidget::itemSelectionChanged, this,
            &WorkMod::on_lstdescript_itemSelectionChanged);
    connect(cmddel, &QPushButton::clicked, this, &WorkMod::on_Cmddel_clicked);
    connect(cmdAdd, &QPushButton::clicked, this, &WorkMod::on_CmdAdd_clicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &WorkMod::close);

    // The list is loaded once here; afterwards only Add and Delete reload it.
    fillList();
}

// "Close" is the default button: Enter closes the window.
void WorkMod::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WorkMod::fillList() {
    // The list is cleared first, so a reload after an add or delete shows no line twice.
    m_lstdescript->clear();
    try {
        db::Recordset rs = mainDb.openRecordset("SELECT FDESCRIPT FROM WORK ORDER BY FDESCRIPT",
                                                db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            m_lstdescript->addItem(nullToDefault(rs.field("FDESCRIPT"), db::Value("")).toString());
        rs.close();
    } catch (const db::DbError& error) {
        // The lines added before the failure stay in the list.
        reportEngineError(error, "The work descriptions cannot be read.");
    }
}

void WorkMod::on_lstdescript_itemSelectionChanged() {
    // The line the user just chose; Qt also makes a line current when the
    // list gets the focus, which chooses nothing.
    QListWidgetItem* item = m_lstdescript->currentItem();
    if (item && item->isSelected()) m_txtwork->setText(item->text());
}

void WorkMod::on_CmdAdd_clicked() {
    // The database keeps no trailing blanks, so the check compares that form.
    QString text = m_txtwork->text();
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    try {
        db::Recordset rows =
            mainDb.openRecordset("SELECT FDESCRIPT FROM WORK", db::RecordsetType::Snapshot);
        // Every row is read and compared here rather than in a WHERE clause; for example, "sewing"
        // is accepted when only "Sewing" exists.
        for (; !rows.eof(); rows.moveNext()) {
            const db::Value value = rows.field("FDESCRIPT");
            // Exact, letter case counting: the database's own comparison
            // would ignore it.
            if (!value.isNull() && value.toString() == text) {
                ui::msgBox("This Work Description is already in the database.");
                m_txtwork->setFocus();
                // The rejected text stays in the focused box so that the user can change it.
                return;
            }
        }
        rows.close();

        // An append-only recordset on the WORK table; addNew, setField and update write a single
        // new row.
        db::Recordset rs = mainDb.openRecordset("WORK", db::RecordsetType::AppendOnly);
        rs.addNew();
        rs.setField("FDESCRIPT", toFieldValue(db::Value(m_txtwork->text()), "String"));
        rs.update();
        rs.close();
    } catch (const db::DbError& error) {
        reportEngineError(error, "The work description could not be added.");
        // After a failed write the text stays in the box and the list is not reloaded.
        m_txtwork->setFocus();
        return;
    }
    // The box is cleared and the list reloaded only after a successful write, so the new
    // description appears in its sorted place.
    m_txtwork->clear();
    fillList();
}

void WorkMod::on_Cmddel_clicked() {
    try {
        // Each selected line is deleted by its text, so one line removes every row that matches
        // that text.
        for (int i = 0; i < m_lstdescript->count(); ++i) {
            const QListWidgetItem* item = m_lstdescript->item(i);
            if (!item->isSelected()) continue;
            // An empty line can stand for a NULL row or a '' row, so both kinds are removed.
            if (item->text().isEmpty())
                mainDb.execute("DELETE FROM WORK WHERE FDESCRIPT IS NULL OR FDESCRIPT = ''");
            else
                mainDb.execute("DELETE FROM WORK WHERE FDESCRIPT = ?", {db::Value(item->text())});
            m_txtwork->clear();
        }
    } catch (const db::DbError& error) {
        // The first failure stops the loop, so selected lines after it are not deleted.
        reportEngineError(error, "The work descriptions could not be deleted.");
    }
    // The list is reloaded even after a failure, so it shows what the table now holds.
    fillList();
}

}  // namespace station
