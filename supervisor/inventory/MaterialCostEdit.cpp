/*
 * Runs a modal dialog that corrects a job's material figures. load lists each job that has CUTS
 * rows and an INFO record. Choosing a job shows its material cost and lists its materials;
 * choosing a material sums that job's CUTS figures for it and reads its pricing unit and catalogue
 * price. Leaving a box checks it and marks the dialog changed, which turns OK into Update, and
 * before another job or material is shown settleChange offers to store the pending change. The
 * save writes the price into MATIND and appends one CUTS row holding the difference between the
 * typed totals and the stored sums, all in one transaction of the main workspace; m_quiet counts
 * changes the code makes itself, during which choice and leave events are ignored.
 */
#include "supervisor/inventory/MaterialCostEdit.h"

#include <cmath>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/EngineError.h"
#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

namespace {

const QString kQuestion =
    QStringLiteral("The material information has been changed.\rDo you want to update it?");
const QString kCostSaveFailed =
    QStringLiteral("Unable to update the material information.  Please try again later.");

// Ties a box's object name to the label its messages use and to the request shown when it is
// blank.
struct Box {
    const char* name;
    const char* label;
    const char* request;
};
const Box kUnits{"txtUnits", "Total Units", "Please enter the Total Units"};
const Box kInches{"TxtInches", "Inches/Ply", "Please enter an inches/ply"};
const Box kTotPly{"txtTotPly", "Total Ply", "Please enter the Total Ply"};
const Box kPrice{"txtPrice", "Material price", "Please enter a material price"};

// Matches by object name; a box with any other name is treated as the price box.
const Box& boxOf(const QObject* box) {
    for (const Box* b : {&kUnits, &kInches, &kTotPly, &kPrice})
        if (box->objectName() == b->name) return *b;
    return kPrice;
}

float singleOf(const QString& text) { return regional::toSingle(text); }

// Whether the box holds what the save can store; otherwise says why, with
// the focus back in the box.
bool entryAccepted(QLineEdit* box) {
    // A blank box is refused first. The price must then pass the Currency check, and any other box
    // must read as a single in the regional format.
    const Box& b = boxOf(box);
    if (box->text().trimmed().isEmpty()) {
        ui::msgBox(b.request);
        return false;
    }
    if (&b == &kPrice) return validateField(box, "Currency", b.label);
    if (regional::tryToSingle(box->text())) return true;
    ui::msgBox(QStringLiteral("The %1 must be a number.").arg(b.label));
    box->setFocus();
    return false;
}

QString wholeText(double value) { return regional::groupedCountText(db::Value::fromDouble(value)); }

}  // namespace

MaterialCostEdit::MaterialCostEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("MaterialCostEdit");
    setWindowTitle("Material Cost Edit");
    setModal(true);

    m_cmbJob = ui::named<QComboBox>(this, "cmbJob");
    m_lstMaterial = ui::named<QListWidget>(this, "LstMaterial");
    m_lstMaterial->setMinimumHeight(ui::twipsToPixels(1500));
    m_txtUnits = ui::named<QLineEdit>(this, kUnits.name);
    m_txtInches = ui::named<QLineEdit>(this, kInches.name);
    m_txtTotPly = ui::named<QLineEdit>(this, kTotPly.name);
    m_txtPrice = ui::named<QLineEdit>(this, kPrice.name);
    // The filter lets eventFilter see each box being left.
    for (QLineEdit* box : {m_txtUnits, m_txtInches, m_txtTotPly, m_txtPrice})
        box->installEventFilter(this);
    m_lblTotInch = ui::named<QLabel>(this, "LblTotInch");
    m_lblCost = ui::named<QLabel>(this, "LblCost");
    m_cmdUpdate = ui::named<QPushButton>(this, "cmdUpdate", "OK");
    m_cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::labelFor(m_cmbJob, "Job Number"), 0, 0);
    grid->addWidget(m_cmbJob, 1, 0);
    grid->addWidget(ui::labelFor(m_lstMaterial, "Materials Used"), 2, 0);
    grid->addWidget(m_lstMaterial, 3, 0, 4, 1);
    grid->addWidget(ui::labelFor(m_txtUnits, "Total Units"), 0, 1);
    grid->addWidget(m_txtUnits, 1, 1);
    grid->addWidget(ui::labelFor(m_txtInches, "Inches/Ply"), 2, 1);
    grid->addWidget(ui::labelFor(m_txtTotPly, "Total Ply"), 2, 2);
    grid->addWidget(new QLabel("Total Inches", this), 2, 3);
    grid->addWidget(m_txtInches, 3, 1);
    grid->addWidget(m_txtTotPly, 3, 2);
    grid->addWidget(m_lblTotInch, 3, 3);
    grid->addWidget(ui::labelFor(m_txtPrice, "Price per"), 4, 1);
    grid->addWidget(m_txtPrice, 4, 2);
    grid->addWidget(new QLabel("Total Material Cost:", this), 5, 1);
    grid->addWidget(m_lblCost, 5, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdUpdate);
    buttons->addWidget(m_cmdCancel);
    grid->addLayout(buttons, 6, 0, 1, 4);

    connect(m_cmbJob, &QComboBox::currentIndexChanged, this,
            &MaterialCostEdit::on_cmbJob_currentIndexChanged);
    connect(m_lstMaterial, &QListWidget::currentRowChanged, this,
            &MaterialCostEdit::on_LstMaterial_currentRowChanged);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &MaterialCostEdit::on_cmdUpdate_clicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Jobs with a null number are skipped. The signal blocker keeps the first choice from reaching the
// change handler, so loadJob is called directly instead.
void MaterialCostEdit::load() {
    db::Recordset jobs = mainDb.openRecordset(
        "SELECT CUTS.FJOB FROM CUTS INNER JOIN INFO ON CUTS.FJOB = INFO.FNUMBER "
        "GROUP BY CUTS.FJOB ORDER BY CUTS.FJOB",
        db::RecordsetType::Snapshot);
    QStringList numbers;
    for (; !jobs.eof(); jobs.moveNext())
        if (!jobs.field(0).isNull()) numbers << jobs.field(0).toString();
    jobs.close();
    if (numbers.isEmpty()) {
        nothingToShow(kNoJobRecords);
        return;
    }
    {
        const QSignalBlocker quiet(m_cmbJob);
        m_cmbJob->addItems(numbers);
        m_cmbJob->setCurrentIndex(0);
    }
    loadJob(numbers.first());
}

// --- Choosing ---------------------------------------------------------------------

bool MaterialCostEdit::settleChange() {
    // With nothing pending the new choice goes ahead. Yes stores the change and refreshes the
    // cost, and a failed save returns false so that the caller puts the old choice back; No drops
    // the change flag.
    if (!m_changed) return true;
    if (ui::msgBox(kQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        if (!saveMaterialCost()) return false;
        tryEngineWork([this] { showCost(); });
        return true;
    }
    setChanged(false);
    return true;
}

void MaterialCostEdit::on_cmbJob_currentIndexChanged(int index) {
    // Negative indexes are ignored, and so are choices made while m_quiet is raised.
    if (index < 0 || m_quiet > 0) return;
    if (!settleChange()) {
        // The shown pair stays: its correction could not be stored.
        ++m_quiet;
        // m_job still names the shown job, since loadJob has not run.
        m_cmbJob->setCurrentIndex(m_cmbJob->findText(m_job));
        --m_quiet;
        return;
    }
    const QString job = m_cmbJob->itemText(index);
    tryEngineWork([&] { loadJob(job); });
}

// m_job is set before showCost, which reads that job's cost.
void MaterialCostEdit::loadJob(const QString& job) {
    m_job = job;
    showCost();
    db::Recordset rows =
        mainDb.openRecordset("SELECT FMATERIAL FROM CUTS WHERE FJOB = ? GROUP BY FMATERIAL",
                             db::RecordsetType::Snapshot, {db::Value(job)});
    QStringList materials;
    for (; !rows.eof(); rows.moveNext()) materials << rows.field(0).toString();
    rows.close();
    if (materials.isEmpty()) {
        ui::msgBox("There are no materials for that job");
        return;
    }
    // The list is refilled under m_quiet, so clearing it and adding rows does not show a material
    // by itself.
    ++m_quiet;
    m_lstMaterial->clear();
    m_lstMaterial->addItems(materials);
    --m_quiet;
}

void MaterialCostEdit::showCost() {
    double cost = 0;
    try {
        // jobMaterialCost may throw FigureOverflow; the label is then cleared instead of showing a
        // figure.
        cost = jobMaterialCost(m_job).toDouble();
    } catch (const FigureOverflow&) {
        m_lblCost->clear();
        reportFigureOverflow(QStringLiteral("The material cost of this job cannot be shown."));
        return;
    }
    // "$##,###,##0.00": the sign goes before the dollar sign.
    m_lblCost->setText((cost < 0 ? "-$" : "$") +
                       regional::formatNumber(std::fabs(cost), regional::NumberFormat::Standard));
}

void MaterialCostEdit::on_LstMaterial_currentRowChanged(int row) {
    if (row < 0 || m_quiet > 0) return;
    const QString material = m_lstMaterial->item(row)->text();
    if (!settleChange()) {
        ++m_quiet;
        // The shown material is put back by its exact text; if it is no longer listed, no row is
        // chosen.
        const auto shown = m_lstMaterial->findItems(m_shownMaterial, Qt::MatchExactly);
        m_lstMaterial->setCurrentItem(shown.isEmpty() ? nullptr : shown.first());
        --m_quiet;
        return;
    }
    tryEngineWork([&] { showMaterial(material); });
}

// Several CUTS rows of the pair are added up, with nulls counted as zero. Example: rows with 10
// and 5 inches/ply and 2 and 3 plies give 15 and 5, and 75 total inches, the product of the two
// sums.
void MaterialCostEdit::showMaterial(const QString& material) {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FIN_PLY, FTOT_PLY, FTOT_UNITS FROM CUTS WHERE FMATERIAL = ? AND FJOB = ?",
        db::RecordsetType::Snapshot, {db::Value(material), db::Value(m_job)});
    if (rows.eof()) {
        rows.close();
        ui::msgBox("There is no information for that material.");
        return;
    }
    float inches = 0, ply = 0, units = 0;
    const auto single = [](const db::Value& v) { return v.isNull() ? 0.0f : v.toSingle(); };
    for (; !rows.eof(); rows.moveNext()) {
        inches += single(rows.field(0));
        ply += single(rows.field(1));
        units += single(rows.field(2));
    }
    rows.close();
    // The price shown is the sum of FPRICE over every MATIND row with that name.
    m_unit = pricingUnit(mainDb, material);
    db::Recordset price = mainDb.openRecordset("SELECT SUM(FPRICE) FROM MATIND WHERE FMATERIAL = ?",
                                               db::RecordsetType::Snapshot, {db::Value(material)});
    const db::Value total = price.field(0);
    price.close();
    // The shown pair changes only after both reads, so a pair without CUTS rows keeps the last one
    // shown.
    m_shownJob = m_job;
    m_shownMaterial = material;
    // A box disabled with the focus passes it on: that is no user leaving it.
    ++m_quiet;
    const bool perInch = m_unit == PricingUnit::PerInch;
    // Only the boxes of the material's unit are filled; the others keep their text but are
    // disabled.
    if (perInch) {
        m_txtInches->setText(regional::numberText(inches));
        m_txtTotPly->setText(regional::numberText(ply));
        m_lblTotInch->setText(wholeText(static_cast<double>(inches * ply)));
    } else {
        m_txtUnits->setText(regional::numberText(units));
    }
    m_txtInches->setEnabled(perInch);
    m_txtTotPly->setEnabled(perInch);
    m_txtUnits->setEnabled(!perInch);
    // A material without a catalogue row has no price to show or to write.
    const bool listed = m_unit != PricingUnit::NotInCatalogue;
    m_txtPrice->setText(listed ? regional::entryText(total, "0") : QString());
    m_txtPrice->setEnabled(listed);
    --m_quiet;
}

// --- Entries and the save -----------------------------------------------------------

bool MaterialCostEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only a user leaving one of the four boxes while m_quiet is zero goes on to leftBox.
    if (auto* box = qobject_cast<QLineEdit*>(watched);
        box && m_quiet == 0 && ui::userLeftBox(watched, event))
        leftBox(box);
    return QDialog::eventFilter(watched, event);
}

// A valid entry marks the dialog changed even when its value is the same as before; only the inch
// and ply boxes change the total shown.
void MaterialCostEdit::leftBox(QLineEdit* box) {
    if (!entryAccepted(box)) return;
    setChanged(true);
    if (box == m_txtInches || box == m_txtTotPly) showTotalInches();
}

// An empty box shows 0, and so does a box that does not read as a number.
void MaterialCostEdit::showTotalInches() {
    if (m_txtInches->text().isEmpty() || m_txtTotPly->text().isEmpty()) {
        m_lblTotInch->setText("0");
        return;
    }
    const std::optional<float> inches = regional::tryToSingle(m_txtInches->text());
    const std::optional<float> ply = regional::tryToSingle(m_txtTotPly->text());
    // A box that is no number is refused when it is left.
    m_lblTotInch->setText(inches && ply ? wholeText(static_cast<double>(*inches * *ply))
                                        : QStringLiteral("0"));
}

// The button's caption shows whether OK closes the dialog or Update saves.
void MaterialCostEdit::setChanged(bool changed) {
    m_changed = changed;
    m_cmdUpdate->setText(changed ? "Update" : "OK");
}

// With nothing pending OK accepts the dialog; Update saves, refreshes the cost and leaves the
// dialog open.
void MaterialCostEdit::on_cmdUpdate_clicked() {
    if (!m_changed) {
        accept();
        return;
    }
    if (saveMaterialCost()) tryEngineWork([this] { showCost(); });
}

// The boxes of the unit are checked again here, since only a box that was left has been checked so
// far.
bool MaterialCostEdit::saveMaterialCost() {
    if (m_shownMaterial.isEmpty()) {
        ui::msgBox("Please choose a material first.");
        return false;
    }
    if (m_unit == PricingUnit::NotInCatalogue) {
        ui::msgBox("This material is not in the material list.");
        return false;
    }
    const bool perItem = m_unit == PricingUnit::PerItem;
    const std::vector<QLineEdit*> needed =
        perItem ? std::vector<QLineEdit*>{m_txtUnits, m_txtPrice}
                : std::vector<QLineEdit*>{m_txtInches, m_txtTotPly, m_txtPrice};
    for (QLineEdit* box : needed)
        if (!entryAccepted(box)) return false;
    try {
        // The sums are read again inside the transaction, so the appended row brings the stored
        // totals exactly to the typed ones. Example: 15 inches stored and 20 typed append a row
        // with 5.
        db::Transaction transaction(mainWorkspace);
        db::Recordset sums = mainDb.openRecordset(
            "SELECT SUM(FIN_PLY), SUM(FTOT_PLY), SUM(FTOT_UNITS) FROM CUTS WHERE FMATERIAL = ? "
            "AND FJOB = ?",
            db::RecordsetType::Snapshot, {db::Value(m_shownMaterial), db::Value(m_shownJob)});
        const auto single = [](const db::Value& v) { return v.isNull() ? 0.0f : v.toSingle(); };
        const float inches = single(sums.field(0));
        const float ply = single(sums.field(1));
        const float units = single(sums.field(2));
        sums.close();
        db::Recordset catalogue =
            mainDb.openRecordset("SELECT * FROM MATIND WHERE FMATERIAL = ?",
                                 db::RecordsetType::Dynaset, {db::Value(m_shownMaterial)});
        // Only the first MATIND row with that name takes the new price.
        catalogue.moveFirst();
        catalogue.edit();
        catalogue.setField("FPRICE",
                           db::Value::fromCurrency(regional::toCurrency(m_txtPrice->text())));
        catalogue.update();
        catalogue.close();
        db::Recordset cuts = mainDb.openRecordset("CUTS", db::RecordsetType::AppendOnly);
        cuts.addNew();
        // The appended row is marked with the employee CUTMOD, the time of the save and this
        // station's number.
        cuts.setField("FEMPLOYEE", db::Value("CUTMOD"));
        cuts.setField("FJOB", db::Value(m_shownJob));
        cuts.setField("FTIME", db::Value::fromDateTime(ui::now()));
        cuts.setField("FSTATION", db::Value::fromLong(stationNumber));
        cuts.setField("FMATERIAL", db::Value(m_shownMaterial));
        // FUN_PLY is always zero. For a per-item material the inch and ply differences are zero;
        // for a per-inch material the units difference is zero.
        cuts.setField("FUN_PLY", db::Value::fromSingle(0));
        const float zero = 0;
        cuts.setField("FIN_PLY", db::Value::fromSingle(
                                     perItem ? zero : singleOf(m_txtInches->text()) - inches));
        cuts.setField("FTOT_PLY",
                      db::Value::fromSingle(perItem ? zero : singleOf(m_txtTotPly->text()) - ply));
        cuts.setField("FTOT_UNITS",
                      db::Value::fromSingle(perItem ? singleOf(m_txtUnits->text()) - units : zero));
        cuts.update();
        cuts.close();
        transaction.commit();
    } catch (const db::DbError& error) {
        // Rolled back whole: neither the price nor the row is stored.
        reportEngineError(error, kCostSaveFailed);
        return false;
    }
    // The change flag clears only after a commit, so a failed save keeps the change pending.
    setChanged(false);
    return true;
}

}  // namespace supervisor
