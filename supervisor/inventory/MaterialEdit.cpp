/*
 * Lists MATIND rows, one entry per row, and shows one row at a time through m_current. Each entry
 * stores the row's rowid under kRowRole. Typing or clicking an option reports a change to m_edit,
 * which holds the row on the first change through beginMaterialEdit and writes it at Update
 * through updateMaterial. After a save, placeEntry moves the entry to its sorted place.
 * showMaterial re-reads the stored values whenever an edit ends without a save or a read fails.
 * m_shown follows the shown entry and is put back when the save question keeps the user on it.
 * Printing hides the window's frame and always shows it again.
 */
#include "supervisor/inventory/MaterialEdit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/RowLocks.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/inventory/MaterialBoxes.h"
#include "supervisor/inventory/MaterialCatalogue.h"
#include "supervisor/inventory/MaterialListRep.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/reporting/ReportOutput.h"

namespace supervisor {

namespace {

const QString kQuestion = QStringLiteral("Current Material has been edited. Save Changes?");
const QString kNoMaterials = QStringLiteral("No materials exist in the database.");
const QString kLocked =
    QStringLiteral("This material is being edited by another user.\rPlease try again later.");
const QString kGone = QStringLiteral("This material no longer exists in the database.");
const QString kUpdateFailed = QStringLiteral("Unable to update material.  Please try again later.");

constexpr int kNameLength = 30;
constexpr int kRowRole = Qt::UserRole;  // an entry's MATIND rowid

qint64 rowOf(const QListWidgetItem* entry) { return entry->data(kRowRole).toLongLong(); }

}  // namespace

MaterialEdit::MaterialEdit(OfficeHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_edit(EditState::Question{kQuestion, QStringLiteral("Material Database")}) {
    setObjectName("materialEdit");
    setWindowTitle("Material Database");
    ui::setChildDesign(this, {6540, 3600, ui::Border::Fixed});

    m_lstMaterial = ui::named<QListWidget>(this, "lstMaterial");
    m_lstMaterial->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstMaterial->setUniformItemSizes(true);
    m_lstMaterial->setMinimumWidth(ui::twipsToPixels(2900));

    const MaterialBoxes boxes(this);
    m_txtMaterial = boxes.txtMaterial;
    m_txtPrice = boxes.txtPrice;
    m_optInch = boxes.optInch;
    m_optItem = boxes.optItem;

    m_cmdUpdate = ui::named<QPushButton>(this, "cmdUpdate", "Update");
    m_cmdClose = ui::named<QPushButton>(this, "CmdClose", EditState::closeCaption(false));
    auto* cmdPrint = ui::named<QPushButton>(this, "CmdPrint", "Print Material List");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdUpdate);
    buttons->addWidget(m_cmdClose);
    auto* right = new QVBoxLayout;
    right->addWidget(boxes.material);
    right->addWidget(boxes.price);
    right->addLayout(buttons);
    right->addWidget(cmdPrint);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_lstMaterial, 1);
    layout->addLayout(right);

    ui::lengthLimit(m_txtMaterial, kNameLength);
    ui::numericEntry(m_txtPrice);
    for (QLineEdit* box : {m_txtMaterial, m_txtPrice}) {
        ui::selectAllOnFocus(box);
        // Every keystroke reaches m_edit, including the text set by showMaterial, which runs
        // inside an EditState::Loading scope.
        connect(box, &QLineEdit::textChanged, this, [this] { m_edit.changed(); });
    }
    for (QRadioButton* option : {m_optInch, m_optItem})
        connect(option, &QRadioButton::clicked, this, [this] { m_edit.changed(); });
    connect(m_lstMaterial, &QListWidget::currentRowChanged, this,
            &MaterialEdit::on_lstMaterial_currentRowChanged);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &MaterialEdit::on_cmdUpdate_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &MaterialEdit::on_CmdClose_clicked);
    connect(cmdPrint, &QPushButton::clicked, this, &MaterialEdit::on_CmdPrint_clicked);

    // m_edit drives the edit through these actions. begin holds the row, save writes it, and
    // cancel drops the recordset's pending update. showStored re-reads the row through
    // tryEngineWork.
    m_edit.setActions({
        .begin = [this] { return beginMaterialEdit(); },
        .save = [this] { return updateMaterial(); },
        .cancel = [this] { m_current.cancelUpdate(); },
        .show = [this](bool editing) { showEditState(editing); },
        .stored = [this] { return EditState::valuesOf(m_current); },
        .showStored = [this] { tryEngineWork([this] { showMaterial(m_shown); }); },
    });
}

MaterialEdit::~MaterialEdit() {
    // Closing the set lets go of the lock of an open edit, writing nothing.
    if (m_current.isOpen()) m_current.close();
}

void MaterialEdit::load() {
    // A Snapshot is enough here: only names and rowids are read, and each row is opened again by
    // openCurrent.
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FMATERIAL, rowid FROM MATIND ORDER BY FMATERIAL", db::RecordsetType::Snapshot);
    {
        // The blocker keeps currentRowChanged from firing while entries are added, so the save
        // question is never asked during filling.
        const QSignalBlocker quiet(m_lstMaterial);
        for (; !rows.eof(); rows.moveNext()) {
            auto* entry = new QListWidgetItem(rows.field(0).toString(), m_lstMaterial);
            entry->setData(kRowRole, static_cast<qint64>(rows.field(1).toLong()));
        }
    }
    rows.close();
    // With no entries, m_shown stays -1 and no row is opened.
    if (m_lstMaterial->count() == 0) {
        nothingToShow(kNoMaterials);
        return;
    }
    m_shown = 0;
    {
        // Selecting under the blocker skips the leave question; the first material is then shown
        // directly.
        const QSignalBlocker quiet(m_lstMaterial);
        m_lstMaterial->setCurrentRow(0);
    }
    showMaterial(0);
}

// --- Showing a material ---------------------------------------------------------

void MaterialEdit::on_lstMaterial_currentRowChanged(int row) {
    // The row is -1 when the list empties. Reselecting covers moves the window makes itself, in
    // materialGone and placeEntry.
    if (row < 0 || m_edit.reselecting()) return;
    // A save at the question may move entries: the clicked one is followed.
    QListWidgetItem* clicked = m_lstMaterial->item(row);
    // When the user stays on the edit, the selection goes back to the shown entry.
    if (!m_edit.mayLeave([this] { m_lstMaterial->setCurrentRow(m_shown); })) return;
    // Example: "Oak" at 1 is saved as "Zinc" and moves to the end. A clicked entry at 3 is now at
    // 2, so its row is read again.
    m_shown = m_lstMaterial->row(clicked);
    tryEngineWork([this] { showMaterial(m_shown); });
}

bool MaterialEdit::openCurrent(QListWidgetItem* entry) {
    // The old recordset is closed first, which releases any lock it held.
    if (m_current.isOpen()) m_current.close();
    // By its row and its name: a row renamed or removed elsewhere is gone.
    m_current = mainDb.openRecordset(
        "SELECT * FROM MATIND WHERE rowid = ? AND FMATERIAL = ?", db::RecordsetType::Dynaset,
        {db::Value::fromLong(static_cast<std::int32_t>(rowOf(entry))), db::Value(entry->text())});
    // No match on both values means the row is gone, and the caller treats it as removed.
    return !m_current.eof();
}

void MaterialEdit::showMaterial(int row) {
    EditState::Loading loading(m_edit);
    if (!openCurrent(m_lstMaterial->item(row))) {
        materialGone();
        return;
    }
    m_txtMaterial->setText(m_current.field("FMATERIAL").toString());
    m_txtPrice->setText(regional::entryText(m_current.field("FPRICE"), "0"));
    const db::Value perInch = m_current.field("FINCHES");
    (!perInch.isNull() && perInch.toBool() ? m_optInch : m_optItem)->setChecked(true);
    // The values just shown become the baseline that later edits are compared with.
    m_edit.shown(EditState::valuesOf(m_current));
}

void MaterialEdit::materialGone() {
    ui::msgBox(kGone);
    m_edit.reselect([this] {
        delete m_lstMaterial->takeItem(m_shown);
        // Example: removing index 3 of 4 entries leaves min(3, 2) = 2. Removing the only entry
        // gives -1, which closes the window below.
        m_shown = std::min(m_shown, m_lstMaterial->count() - 1);
        m_lstMaterial->setCurrentRow(m_shown);
    });
    if (m_shown < 0) {
        closeShowingNothing(kNoMaterials);
        return;
    }
    showMaterial(m_shown);
}

// --- Editing --------------------------------------------------------------------------

bool MaterialEdit::beginMaterialEdit() {
    try {
        // The row is re-read just before locking, so a rename or removal made elsewhere since it
        // was shown is caught.
        if (!openCurrent(m_lstMaterial->item(m_shown))) {
            materialGone();
            return false;
        }
        // The bookmark locates the row for the lock test. True means the row is now held, and the
        // edit goes on.
        if (lockTestAndHold(m_current, m_current.bookmark())) return true;
        ui::msgBox(kLocked);
    } catch (const db::DbError& error) {
        if (error.number() == db::kErrNoCurrentRecord) {
            // Removed by another program since it was shown.
            tryEngineWork([this] { materialGone(); });
            return false;
        }
        reportEngineError(error);
    }
    // The change just made is taken back.
    tryEngineWork([this] { showMaterial(m_shown); });
    return false;
}

void MaterialEdit::showEditState(bool editing) {
    m_cmdClose->setText(EditState::closeCaption(editing));
    m_cmdUpdate->setEnabled(editing);
}

bool MaterialEdit::continueAction() { return m_edit.askSaveChanges(); }

void MaterialEdit::on_cmdUpdate_clicked() { updateMaterial(); }

bool MaterialEdit::updateMaterial() {
    // With nothing pending there is nothing to save, so leaving or closing proceeds.
    if (!m_edit.editing()) return true;
    // The checks run in order and stop at the first failure.
    if (isFieldEmpty(m_txtMaterial, "material name")) return false;
    if (!checkNoQuote(m_txtMaterial->text(), "Material")) return false;
    if (isFieldEmpty(m_txtPrice, "price")) return false;
    if (!checkFieldRange(m_txtPrice, "Currency", "price")) return false;

    const QString name = m_txtMaterial->text();
    // Only a new name is tested, so that a name two rows of an older file
    // share can still get a new price.
    const bool renamed = name != m_lstMaterial->item(m_shown)->text();
    bool taken = false;
    try {
        // The name test and the write share one transaction, so no other program can take the name
        // between them.
        db::Transaction transaction(mainWorkspace);
        // The shown row's own rowid is excluded, so it does not count as a clash with itself.
        taken = renamed && materialNameTaken(mainDb, name, rowOf(m_lstMaterial->item(m_shown)));
        if (!taken) {
            m_current.setField("FMATERIAL", toFieldValue(db::Value(name), "String"));
            m_current.setField("FPRICE", toFieldValue(db::Value(m_txtPrice->text()), "Currency"));
            m_current.setField("FINCHES", db::Value::fromBool(m_optInch->isChecked()));
            m_current.update();
            // Commit runs only when the name was free.
            transaction.commit();
        }
    } catch (const db::DbError& error) {
        // Rolled back: the edit stays open with the entries as typed, or ends
        // as Cancel ends it.
        if (!keepEditAfterFailedSave(error, kUpdateFailed, m_current, kLocked)) {
            m_edit.ended();
            tryEngineWork([this] { showMaterial(m_shown); });
        }
        return false;
    }
    if (taken) {
        // Nothing written; the row stays held and the edit open.
        ui::msgBox(kMaterialExists);
        m_txtMaterial->setFocus();
        m_txtMaterial->selectAll();
        return false;
    }
    m_edit.ended();
    // The stored name, read back from the row, decides where the entry now sorts.
    placeEntry(m_current.field("FMATERIAL").toString());
    return true;
}

void MaterialEdit::placeEntry(const QString& name) {
    // If the user clicked another entry, whose question led to this save, that entry stays current
    // after the move.
    QListWidgetItem* selected = m_lstMaterial->currentItem();
    QStringList entries;
    for (int i = 0; i < m_lstMaterial->count(); ++i) entries << m_lstMaterial->item(i)->text();
    const int place = renamedEntryPlace(entries, m_shown, name);
    m_edit.reselect([&] {
        QListWidgetItem* entry = m_lstMaterial->takeItem(m_shown);
        entry->setText(name);
        m_lstMaterial->insertItem(place, entry);
        m_lstMaterial->setCurrentItem(selected ? selected : entry);
    });
    // m_shown follows the moved entry; a click being handled looks up its own entry's row again.
    m_shown = place;
}

void MaterialEdit::on_CmdClose_clicked() {
    // With no edit open, m_closing lets closeEvent close without asking.
    if (!m_edit.editing()) {
        m_closing = true;
        close();
        return;
    }
    // While editing, the button acts as Cancel and shows the stored values again.
    m_edit.cancel();
    tryEngineWork([this] { showMaterial(m_shown); });
}

// --- The printed listing ----------------------------------------------------------------

void MaterialEdit::on_CmdPrint_clicked() {
    // The frame is hidden while the printer is chosen and the listing prints.
    ui::outerFrame(this)->hide();
    if (selectPrinter(QString::fromLatin1(kMaterialListTitle))) {
        // Pending events run first, so the hidden frame is gone before the report starts.
        ui::doEvents();
        MaterialListRep(ReportOutput::printer(m_host));
    }
    // Its menu item stays disabled while it lives: the window must come back.
    showAgain();
}

void MaterialEdit::showAgain() {
    QWidget* frame = ui::outerFrame(this);
    frame->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        frame->raise();
        frame->activateWindow();
    }
}

void MaterialEdit::closeEvent(QCloseEvent* event) {
    // The question is skipped on a close from the Close button and when the window has nothing to
    // show.
    if (!m_closing && !foundNothing() && !continueAction()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
