/*
 * Lists the cleared punches of the shared punch selection in a grid and lets one be corrected.
 * load and listAgain read the list through punchList, and showPunches fills the grid while storing
 * each row's punch row id in m_punches. A click reads that punch again by row id into the detail
 * area and records the row in m_shownRow. Save Changes checks the entries, reopens the punch by
 * row id, holds it with editAgain and writes the time, counts and flags in a transaction. Each new
 * listing clears the detail area and forgets the shown row, so a save needs a fresh click after
 * any re-sort.
 */
#include "supervisor/punches/PunchEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/RowLocks.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/punches/PunchSelection.h"

namespace supervisor {

namespace {

const QString kNoPunches = QStringLiteral("The database does not contain any punches.");
const QString kPunchGone = QStringLiteral("This punch no longer exists.");
const QString kPunchLocked =
    QStringLiteral("This punch is being edited by another user.\rPlease try again later.");
const QString kSaveFailed = QStringLiteral("Unable to update the punch.  Please try again later.");

// Thirteen '|'-separated headings; they must stay in step with the thirteen widths below and the
// thirteen cells built by rowText.
const QString kGridFormat = QStringLiteral(
    "<Employee|<Job Number|<Station #|<Station Type|<Punch|<Description|<Date / Time|"
    "Firsts / Completed|Seconds|<Bad Cuts|<Missing Cuts|<Machine Trouble|<Bad Fabric");
// One width per grid column; setGridDesign reads one entry for each column of the grid, so the
// grid must never have more columns than this array has entries.
const int kColumnWidths[] = {1200, 1000, 900,  1000, 1000, 2500, 2000,
                             1500, 1800, 1000, 1000, 1500, 1000};

// The sort key of a heading; none for the headings that do not sort.
std::optional<PunchOrder> orderOf(const QString& caption) {
    // Headings are matched by their exact caption, so renaming a heading in kGridFormat stops it
    // from sorting.
    if (caption == QLatin1String("Employee")) return PunchOrder::Employee;
    if (caption == QLatin1String("Job Number")) return PunchOrder::Job;
    if (caption == QLatin1String("Station #")) return PunchOrder::Station;
    if (caption == QLatin1String("Date / Time")) return PunchOrder::Time;
    if (caption == QLatin1String("Firsts / Completed")) return PunchOrder::Firsts;
    return std::nullopt;
}

// A cell shows nothing for a field without a value; a tab would split the row.
QString cellText(const db::Value& value, QString (*text)(const db::Value&)) {
    // Null and empty values both give an empty cell before the formatter runs, so no formatter
    // ever receives them.
    if (value.isNull() || value.isEmpty()) return {};
    return text(value).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString gridDateText(const db::Value& value) {
    return regional::formatDate(value.toDate(), "mm/dd/yyyy hh:nn:ss am/pm");
}

// One grid row of a punch of the list.
QString rowText(const db::Recordset& rows) {
    using namespace regional;
    // The cells follow the order of the kGridFormat headings; FNAME comes from the EMPLOY join in
    // punchList.
    const QStringList cells = {
        cellText(rows["FNAME"], plainText),          cellText(rows["FJOB"], plainText),
        cellText(rows["FSTATION"], plainText),       cellText(rows["FSTATIONTYPE"], plainText),
        cellText(rows["FINOUT"], plainText),         cellText(rows["FJOBBABBLE"], plainText),
        cellText(rows["FTIME"], gridDateText),       cellText(rows["FAITEMS"], groupedCountText),
        cellText(rows["FBITEMS"], groupedCountText), cellText(rows["FTROUBLE1"], flagText),
        cellText(rows["FTROUBLE2"], flagText),       cellText(rows["FTROUBLE3"], flagText),
        cellText(rows["FTROUBLE4"], flagText),
    };
    return cells.join(QLatin1Char('\t'));
}

// A null flag counts as off.
bool flagOn(const db::Value& value) { return !value.isNull() && value.toBool(); }

// A shown value the user may select and copy.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* label = ui::named<QLabel>(parent, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

PunchEdit::PunchEdit(PunchSelection& selection, QWidget* parent)
    : QWidget(parent), m_selection(selection) {
    setObjectName("PunchEdit");
    setWindowTitle("Edit Punches");
    ui::setChildDesign(this, {12240, 8010, ui::Border::Fixed});

    m_grid = ui::named<ui::Grid>(this, "Grid");
    // The headings must be clickable for sectionClicked to fire, and that signal drives sorting.
    m_grid->horizontalHeader()->setSectionsClickable(true);

    m_lblEmploy = valueLabel(this, "lblEmploy");
    m_lblJob = valueLabel(this, "lblJob");
    m_lblInOut = valueLabel(this, "lblInOut");
    m_lblStation = valueLabel(this, "lblStation");
    m_lblType = valueLabel(this, "lblType");
    m_txtDate = ui::named<QLineEdit>(this, "txtDate");
    m_txtFirsts = ui::named<QLineEdit>(this, "txtFirsts");
    m_txtSeconds = ui::named<QLineEdit>(this, "txtSeconds");
    m_chkBadCuts = ui::named<QCheckBox>(this, "chkBadCuts", "Bad Cuts");
    m_chkMissingCuts = ui::named<QCheckBox>(this, "chkMissingCuts", "Missing Cuts");
    m_chkMachineTrouble = ui::named<QCheckBox>(this, "chkMachineTrouble", "Machine Trouble");
    m_chkBadFabric = ui::named<QCheckBox>(this, "chkBadFabric", "Bad Fabric");
    auto* cmdEdit = ui::named<QPushButton>(this, "cmdEdit", "Save Changes");
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Close");

    auto* detail = new QGridLayout;
    // Puts a caption in column col and its value in col + 1, with the caption as the value's
    // buddy; for example, "Date/Time:" goes in column 2 and its box in column 3. The check boxes
    // sit in column 4.
    auto place = [this, detail](const char* caption, QWidget* shown, int row, int col) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(shown);
        detail->addWidget(label, row, col);
        detail->addWidget(shown, row, col + 1);
    };
    place("Employee:", m_lblEmploy, 0, 0);
    place("Job Number:", m_lblJob, 1, 0);
    place("Punch:", m_lblInOut, 2, 0);
    place("Station #:", m_lblStation, 3, 0);
    place("Station Type:", m_lblType, 4, 0);
    place("Date/Time:", m_txtDate, 0, 2);
    place("Firsts / Completed:", m_txtFirsts, 1, 2);
    place("Seconds:", m_txtSeconds, 2, 2);
    detail->addWidget(m_chkBadCuts, 0, 4);
    detail->addWidget(m_chkMissingCuts, 1, 4);
    detail->addWidget(m_chkMachineTrouble, 2, 4);
    detail->addWidget(m_chkBadFabric, 3, 4);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addWidget(command2);
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addLayout(detail, 1);
    lower->addSpacing(24);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(lower);
    // Tab order runs from the grid through the editable entries, the check boxes and the buttons;
    // the read-only value labels are not part of it.
    setTabOrder(m_grid, m_txtDate);
    setTabOrder(m_txtDate, m_txtFirsts);
    setTabOrder(m_txtFirsts, m_txtSeconds);
    setTabOrder(m_txtSeconds, m_chkBadCuts);
    setTabOrder(m_chkBadCuts, m_chkMissingCuts);
    setTabOrder(m_chkMissingCuts, m_chkMachineTrouble);
    setTabOrder(m_chkMachineTrouble, m_chkBadFabric);
    setTabOrder(m_chkBadFabric, cmdEdit);
    setTabOrder(cmdEdit, command2);

    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PunchEdit::on_Grid_sectionClicked);
    connect(m_grid, &QTableWidget::cellClicked, this, &PunchEdit::on_Grid_cellClicked);
    connect(cmdEdit, &QPushButton::clicked, this, &PunchEdit::on_cmdEdit_clicked);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

// Unlike listAgain, this read is not wrapped in tryEngineWork, so an engine error reaches the
// caller.
void PunchEdit::load() {
    setGridDesign();
    db::Recordset rows = punchList(m_selection, PunchOrder::None);
    // With no punch to list, the window closes before it is ever shown.
    if (rows.eof()) {
        closeUnshown(kNoPunches);
        return;
    }
    showPunches(rows);
}

// A reload always uses the default order, not the last heading clicked.
void PunchEdit::reload() { listAgain(PunchOrder::None); }

void PunchEdit::setGridDesign() {
    m_grid->setFormatString(kGridFormat);
    for (int col = 0; col < m_grid->cols(); ++col) m_grid->setColWidth(col, kColumnWidths[col]);
}

// Row 0 of the text matrix holds the headings, so the clicked caption selects the sort key.
void PunchEdit::on_Grid_sectionClicked(int col) { fillPunchGrid(m_grid->textMatrix(0, col)); }

void PunchEdit::fillPunchGrid(const QString& caption) {
    const std::optional<PunchOrder> order = orderOf(caption);
    // A heading that does not sort still gets a message and then re-lists in the default order,
    // which also clears the shown punch.
    if (!order) ui::msgBox("Cannot sort by that criteria.  Please try again.");
    listAgain(order.value_or(PunchOrder::None));
}

void PunchEdit::listAgain(PunchOrder order) {
    // Read first: after an engine error the grid stays as it was.
    db::Recordset rows;
    if (!tryEngineWork([&] { rows = punchList(m_selection, order); })) return;
    if (rows.eof()) {
        // The window is already open at this point, so it reports the empty list and closes
        // instead of staying open with an empty grid.
        closeShowingNothing(kNoPunches);
        return;
    }
    showPunches(rows);
}

void PunchEdit::showPunches(db::Recordset& rows) {
    // Repainting is switched off while the rows are rebuilt and switched back on once the list is
    // complete.
    m_grid->setUpdatesEnabled(false);
    // The grid is cut back to the headings plus one blank data row; punches are appended after
    // that row, and the blank row is removed once all have been added.
    m_grid->setRows(2);
    for (int col = 0; col < m_grid->cols(); ++col) m_grid->setTextMatrix(1, col, QString());
    setGridDesign();
    m_punches.clear();
    for (; !rows.eof(); rows.moveNext()) {
        m_grid->addItem(rowText(rows));
        // m_punches is refilled in the same order the rows are added, one row id per row; this is
        // what ties a clicked row to its punch.
        m_punches.push_back(rowIdOf(rows["punch"]));
    }
    m_grid->removeItem(1);
    m_grid->setUpdatesEnabled(true);
    rows.close();
    // The old row index would now point at a different punch, so the detail area and m_shownRow
    // are reset after every listing.
    clearPunchDetail();
}

void PunchEdit::clearPunchDetail() {
    // The punch is forgotten too: values typed into the empty area change no punch.
    m_shownRow.reset();
    highlightShownPunch();
    for (QLabel* label : {m_lblEmploy, m_lblJob, m_lblInOut, m_lblStation, m_lblType})
        label->clear();
    for (QLineEdit* box : {m_txtDate, m_txtFirsts, m_txtSeconds}) box->clear();
    for (QCheckBox* box : {m_chkBadCuts, m_chkMissingCuts, m_chkMachineTrouble, m_chkBadFabric})
        box->setChecked(false);
}

void PunchEdit::highlightShownPunch() {
    if (m_shownRow) {
        // This is also called after a failed read, so the highlight moves back to the punch still
        // shown rather than the one clicked.
        m_grid->selectRow(*m_shownRow);
    } else {
        m_grid->clearSelection();
        m_grid->setCurrentItem(nullptr);
    }
}

void PunchEdit::on_Grid_cellClicked(int row, int /*col*/) {
    // Clicks outside the data rows, such as on a position past the last punch, are ignored.
    if (row < 0 || row >= static_cast<int>(m_punches.size())) return;
    showPunch(row);
}

void PunchEdit::showPunch(int row) {
    db::Recordset punch;
    // On an engine error, the detail area and m_shownRow keep the previously shown punch.
    if (!tryEngineWork([&] { punch = punchByRowId(m_punches[row]); })) {
        highlightShownPunch();
        return;
    }
    // The punch may have been deleted since the list was read.
    if (punch.eof()) {
        ui::msgBox(kPunchGone);
        highlightShownPunch();
        return;
    }
    using regional::plainText;
    m_lblEmploy->setText(plainText(punch["FNAME"]));
    m_lblJob->setText(plainText(punch["FJOB"]));
    m_lblInOut->setText(plainText(punch["FINOUT"]));
    // A null count is shown as 0, so the numeric checks in on_cmdEdit_clicked accept it unchanged.
    m_txtFirsts->setText(nullToDefault(punch["FAITEMS"], db::Value::fromLong(0)).toString());
    m_txtSeconds->setText(nullToDefault(punch["FBITEMS"], db::Value::fromLong(0)).toString());
    m_txtDate->setText(regional::generalDateText(punch["FTIME"]));
    m_chkBadCuts->setChecked(flagOn(punch["FTROUBLE1"]));
    m_chkMissingCuts->setChecked(flagOn(punch["FTROUBLE2"]));
    m_chkMachineTrouble->setChecked(flagOn(punch["FTROUBLE3"]));
    m_chkBadFabric->setChecked(flagOn(punch["FTROUBLE4"]));
    m_lblType->setText(plainText(punch["FSTATIONTYPE"]));
    m_lblStation->setText(plainText(punch["FSTATION"]));
    // m_shownRow is set only after every field has been filled, so a read that stops early leaves
    // the earlier punch as the one shown.
    m_shownRow = row;
}

std::optional<std::int32_t> PunchEdit::wholeNumber(QLineEdit* box, const QString& field) {
    const std::optional<std::int32_t> number = regional::tryToLong(box->text());
    // The message names the field in lower case, for example "firsts", and focus returns to the
    // box so it can be retyped.
    if (!number) {
        ui::msgBox("Only a valid number can be entered in the " + field + " field.");
        box->setFocus();
    }
    return number;
}

void PunchEdit::on_cmdEdit_clicked() {
    // Entries are checked in screen order (date, firsts, seconds), stopping at the first failure;
    // only after that is the shown-punch check made, so a bad entry is reported even when no punch
    // is shown.
    if (isFieldEmpty(m_txtDate, "Date/Time")) return;
    const std::optional<db::Date> time = regional::tryToDate(m_txtDate->text());
    if (!time) {
        ui::msgBox("Only a valid date can be entered in the date field.");
        m_txtDate->setFocus();
        return;
    }
    if (isFieldEmpty(m_txtFirsts, "Firsts")) return;
    const std::optional<std::int32_t> firsts = wholeNumber(m_txtFirsts, "firsts");
    if (!firsts) return;
    if (isFieldEmpty(m_txtSeconds, "Seconds")) return;
    const std::optional<std::int32_t> seconds = wholeNumber(m_txtSeconds, "seconds");
    if (!seconds) return;
    // After any re-listing the detail area is empty and m_shownRow is unset, so typed values
    // cannot reach a punch nobody clicked.
    if (!m_shownRow) {
        ui::msgBox("Please click the punch to change in the list.");
        return;
    }
    // The shown row is turned back into the punch's row id, so the save targets the clicked punch.
    savePunch(m_punches[*m_shownRow], *time, *firsts, *seconds);
}

void PunchEdit::savePunch(qint64 punch, db::Date time, std::int32_t firsts, std::int32_t seconds) {
    db::Recordset row;
    if (!tryEngineWork(
            [&] {
                // The punch is opened again as a Dynaset so the row can be edited; only the typed
                // and checked values are written, not what the detail labels show.
                row = mainDb.openRecordset("SELECT * FROM PUNCHES WHERE rowid = ?",
                                           db::RecordsetType::Dynaset, {rowIdValue(punch)});
            },
            kSaveFailed))
        return;
    if (row.eof()) {
        ui::msgBox(kPunchGone);
        return;
    }
    // Held before the write, so that a punch another program holds is said so.
    if (!editAgain(row, kPunchLocked, kSaveFailed)) return;
    try {
        db::Transaction transaction(mainWorkspace);
        // Only the time, counts and trouble flags change; employee, job, punch type and station
        // stay as stored.
        row.setField("FTIME", db::Value::fromDate(time));
        row.setField("FAITEMS", db::Value::fromLong(firsts));
        row.setField("FBITEMS", db::Value::fromLong(seconds));
        row.setField("FTROUBLE1", db::Value::fromBool(m_chkBadCuts->isChecked()));
        row.setField("FTROUBLE2", db::Value::fromBool(m_chkMissingCuts->isChecked()));
        row.setField("FTROUBLE3", db::Value::fromBool(m_chkMachineTrouble->isChecked()));
        row.setField("FTROUBLE4", db::Value::fromBool(m_chkBadFabric->isChecked()));
        row.update();
        transaction.commit();
    } catch (const db::DbError& error) {
        // Rolled back, the row let go: nothing was changed, the entries stay as typed.
        if (row.editing()) row.cancelUpdate();
        reportEngineError(error, kSaveFailed);
    }
}

}  // namespace supervisor
