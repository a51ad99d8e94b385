/*
 * A panel editing a bill of materials: a list of lines on the left and a frame showing the
 * selected line's material, quantity, inches, color and cut-sheet flags. m_lines holds the lines,
 * m_current the row shown (-1 when none), and m_loading counts nested updates made by the code so
 * that box changes then emit no changed(). The combo box and check boxes write into the current
 * line at once, the text boxes when the focus leaves them; storeBoxes does the same on demand.
 * Callers load the material names before the lines, and run checkLines before saving.
 */
#include "supervisor/inventory/CurrentMaterial.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/inventory/ItemRows.h"

namespace supervisor {

// Thirty dashes: entry 0 of the material box and the list text of a line with no material chosen
// yet.
const QString kNoMaterialChosen = QString(30, QLatin1Char('-'));

namespace {

const QString kLastMaterial = QStringLiteral("Cannot Remove Last Material!");
const QString kRemoveHint =
    QStringLiteral("\r\rTo remove Inventory ID, select Remove Inventory from the Inventory menu.");
const QString kQuantityRefused = QStringLiteral("Please enter a quantity greater than zero.");

constexpr int kColorLength = 15;

}  // namespace

// The frame stays disabled until lines are loaded or added.
CurrentMaterial::CurrentMaterial(Options options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    auto* bill = new QGroupBox("Bill of Materials", this);
    m_lstMaterial = ui::named<QListWidget>(bill, "lstMaterial");
    m_lstMaterial->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstMaterial->setMinimumWidth(ui::twipsToPixels(2600));
    m_cmdAdd = ui::named<QPushButton>(bill, "cmdAdd", "Add Material");
    m_cmdRemove = ui::named<QPushButton>(bill, "cmdRemove", "Remove Material");
    auto* billLayout = new QVBoxLayout(bill);
    billLayout->addWidget(m_lstMaterial);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdAdd);
    buttons->addWidget(m_cmdRemove);
    billLayout->addLayout(buttons);

    m_frame = new QGroupBox("Current Material", this);
    m_cmbMaterial = ui::named<QComboBox>(m_frame, "cmbMaterial");
    m_cmbMaterial->addItem(kNoMaterialChosen);
    m_txtQty = ui::named<QLineEdit>(m_frame, "txtQty");
    m_txtInches = ui::named<QLineEdit>(m_frame, "txtInches");
    m_txtColor = ui::named<QLineEdit>(m_frame, "txtColor");
    m_chkCS = ui::named<QCheckBox>(m_frame, "chkCS", "Cut Sheet");
    m_chkSCS = ui::named<QCheckBox>(m_frame, "chkSCS", "Strip Cut Sheet");
    m_lblInch = ui::labelFor(m_txtInches, "Inches:", "lblInch");
    QLabel* quantityLabel = ui::labelFor(m_txtQty, "Quantity (per item):");
    QLabel* colorLabel = ui::labelFor(m_txtColor, "Color (optional):");
    auto* grid = new QGridLayout(m_frame);
    grid->addWidget(m_cmbMaterial, 0, 0, 1, 2);
    grid->addWidget(quantityLabel, 1, 0);
    grid->addWidget(m_txtQty, 1, 1);
    grid->addWidget(m_lblInch, 2, 0);
    grid->addWidget(m_txtInches, 2, 1);
    grid->addWidget(colorLabel, 3, 0);
    grid->addWidget(m_txtColor, 3, 1);
    grid->addWidget(m_chkCS, 4, 0);
    grid->addWidget(m_chkSCS, 4, 1);
    grid->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bill);
    layout->addWidget(m_frame);

    // Each text box reports edits through emitChanged and its leaving through eventFilter.
    ui::numericEntry(m_txtQty);
    ui::numericEntry(m_txtInches);
    ui::lengthLimit(m_txtColor, kColorLength);
    for (QLineEdit* box : {m_txtQty, m_txtInches, m_txtColor}) {
        connect(box, &QLineEdit::textChanged, this, &CurrentMaterial::emitChanged);
        box->installEventFilter(this);
    }
    connect(m_lstMaterial, &QListWidget::currentRowChanged, this,
            &CurrentMaterial::on_lstMaterial_currentRowChanged);
    connect(m_cmbMaterial, &QComboBox::currentIndexChanged, this,
            &CurrentMaterial::on_cmbMaterial_currentIndexChanged);
    connect(m_cmdAdd, &QPushButton::clicked, this, &CurrentMaterial::on_cmdAdd_clicked);
    connect(m_cmdRemove, &QPushButton::clicked, this, &CurrentMaterial::on_cmdRemove_clicked);
    connect(m_chkCS, &QCheckBox::clicked, this, &CurrentMaterial::on_chkCS_clicked);
    connect(m_chkSCS, &QCheckBox::clicked, this, &CurrentMaterial::on_chkSCS_clicked);
    m_frame->setEnabled(false);
}

// Signals are blocked so that clearing and refilling the box does not run
// on_cmbMaterial_currentIndexChanged; entry 0 is always the dashes, so the names start at index 1.
void CurrentMaterial::setMaterials(const QStringList& names) {
    const QSignalBlocker quiet(m_cmbMaterial);
    m_cmbMaterial->clear();
    m_cmbMaterial->addItem(kNoMaterialChosen);
    m_cmbMaterial->addItems(names);
}

// Material names come from MATIND in name order; the recordset is closed before the box is
// refilled.
void CurrentMaterial::readCatalogue() {
    db::Recordset materials = m_database.openRecordset(
        "SELECT FMATERIAL FROM MATIND ORDER BY FMATERIAL", db::RecordsetType::Snapshot);
    QStringList names;
    for (; !materials.eof(); materials.moveNext()) names << materials.field(0).toString();
    materials.close();
    setMaterials(names);
}

// With lines, the row is clamped into range: for 5 lines, 9 selects row 4 and -1 selects row 0.
// Without lines the frame is disabled, emptied under m_loading so no changed() is emitted, and
// m_current becomes -1.
void CurrentMaterial::setLines(std::vector<BillLine> lines, int row) {
    m_lines = std::move(lines);
    {
        const QSignalBlocker quiet(m_lstMaterial);
        m_lstMaterial->clear();
        for (const BillLine& line : m_lines) m_lstMaterial->addItem(line.material);
    }
    m_frame->setEnabled(!m_lines.empty());
    if (m_lines.empty()) {
        m_current = -1;
        ++m_loading;
        m_txtQty->clear();
        m_txtInches->clear();
        m_txtColor->clear();
        m_chkCS->setChecked(false);
        m_chkSCS->setChecked(false);
        m_cmbMaterial->setCurrentIndex(0);
        --m_loading;
        return;
    }
    selectLine(std::clamp(row, 0, static_cast<int>(m_lines.size()) - 1));
}

// The list's signal is blocked so that on_lstMaterial_currentRowChanged does not run and showLine
// runs once.
void CurrentMaterial::selectLine(int row) {
    {
        const QSignalBlocker quiet(m_lstMaterial);
        m_lstMaterial->setCurrentRow(row);
    }
    showLine(row);
}

// A row of -1 comes when the list has no current row.
void CurrentMaterial::on_lstMaterial_currentRowChanged(int row) {
    if (row >= 0 && row < static_cast<int>(m_lines.size())) showLine(row);
}

// m_loading keeps the combo box's handler from writing the line back while its values are loaded.
// m_current is set before showPricing, which does nothing while it is negative; the inches text is
// set after it so a per-item material shows 1.
void CurrentMaterial::showLine(int row) {
    ++m_loading;
    const BillLine& line = m_lines[row];
    // A name the list does not offer shows the empty choice; the line keeps it.
    const int offered =
        m_cmbMaterial->findText(line.material, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_cmbMaterial->setCurrentIndex(offered < 0 ? 0 : offered);
    m_current = row;
    showPricing();
    m_txtInches->setText(regional::numberText(m_lines[row].inches));
    m_txtQty->setText(regional::numberText(static_cast<std::int64_t>(line.quantity)));
    m_chkCS->setChecked(line.cutSheet);
    m_chkSCS->setChecked(line.stripCutSheet);
    m_txtColor->setText(line.color);
    --m_loading;
}

// A material priced per item forces the line's inches to 1 and hides the inches box; the text is
// rewritten under m_loading, so no changed() follows.
void CurrentMaterial::showPricing() {
    if (m_current < 0) return;
    PricingUnit unit = PricingUnit::NotInCatalogue;
    if (!tryEngineWork([&] { unit = pricingUnit(m_database, m_cmbMaterial->currentText()); }))
        unit = PricingUnit::NotInCatalogue;  // said so; the box stays open to the user
    const bool perItem = unit == PricingUnit::PerItem;
    if (perItem) m_lines[m_current].inches = 1.0;
    m_lblInch->setVisible(!perItem);
    m_txtInches->setVisible(!perItem);
    ++m_loading;
    m_txtInches->setText(regional::numberText(m_lines[m_current].inches));
    --m_loading;
}

void CurrentMaterial::emitChanged() {
    if (m_loading == 0) emit changed();
}

// Entry 0 (the dashes) leaves the line's material as it was but still reprices the line and emits
// changed().
void CurrentMaterial::on_cmbMaterial_currentIndexChanged(int index) {
    if (m_current < 0 || m_loading > 0) return;  // the panel shows a line
    showPricing();
    if (index > 0) {
        const QString name = m_cmbMaterial->itemText(index);
        m_lines[m_current].material = name;
        m_lstMaterial->item(m_current)->setText(name);
    }
    emitChanged();
}

// The new line goes to the end, shows the dashes in the list and is selected at once.
void CurrentMaterial::on_cmdAdd_clicked() {
    m_lines.push_back(BillLine{});
    {
        const QSignalBlocker quiet(m_lstMaterial);
        m_lstMaterial->addItem(kNoMaterialChosen);
    }
    m_frame->setEnabled(true);
    selectLine(static_cast<int>(m_lines.size()) - 1);
    emitChanged();
    m_lstMaterial->setFocus();
}

// The last line cannot be removed; with no current row, row 0 goes. After removing row 2 of 3, row
// 1 is selected.
void CurrentMaterial::on_cmdRemove_clicked() {
    if (m_lines.empty()) return;
    if (m_lines.size() == 1) {
        ui::msgBox(kLastMaterial + (m_options.removeHint ? kRemoveHint : QString()));
        return;
    }
    const int row = m_current < 0 ? 0 : m_current;
    m_lines.erase(m_lines.begin() + row);
    {
        const QSignalBlocker quiet(m_lstMaterial);
        delete m_lstMaterial->takeItem(row);
    }
    selectLine(std::min(row, static_cast<int>(m_lines.size()) - 1));
    emitChanged();
    m_lstMaterial->setFocus();
}

void CurrentMaterial::on_chkCS_clicked(bool ticked) {
    if (m_current < 0) return;
    m_lines[m_current].cutSheet = ticked;
    emitChanged();
}

void CurrentMaterial::on_chkSCS_clicked(bool ticked) {
    if (m_current < 0) return;
    m_lines[m_current].stripCutSheet = ticked;
    emitChanged();
}

// Returns the base result, so every event still reaches the box.
bool CurrentMaterial::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_txtQty) on_txtQty_left();
        if (watched == m_txtInches) on_txtInches_left();
        if (watched == m_txtColor) on_txtColor_left();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the three leave handlers, so values still being typed reach the current line even though
// the focus has not left the box.
void CurrentMaterial::storeBoxes() {
    on_txtInches_left();
    on_txtQty_left();
    on_txtColor_left();
}

// True with no line shown; otherwise the quantity and inches boxes are range-checked, the color
// box not at all.
bool CurrentMaterial::boxesAcceptable() const {
    if (m_current < 0) return true;
    // Left empty, a box counts 0.
    const auto acceptable = [](QLineEdit* box, const char* type, const char* label) {
        return box->text().isEmpty() || checkFieldRange(box, type, label);
    };
    return acceptable(m_txtQty, "Long", "quantity") &&
           acceptable(m_txtInches, "Double", "number of inches");
}

// An empty box is stored as 0; a value the check refuses leaves the line's quantity as it was.
void CurrentMaterial::on_txtQty_left() {
    if (m_current < 0) return;
    if (m_txtQty->text().isEmpty()) m_txtQty->setText(QStringLiteral("0"));
    if (!validateField(m_txtQty, "Long", "quantity")) return;
    m_lines[m_current].quantity = regional::toLong(m_txtQty->text());
}

// As for the quantity: empty becomes 0, and a refused value keeps the line's inches.
void CurrentMaterial::on_txtInches_left() {
    if (m_current < 0) return;
    if (m_txtInches->text().isEmpty()) m_txtInches->setText(QStringLiteral("0"));
    if (!validateField(m_txtInches, "Double", "number of inches")) return;
    m_lines[m_current].inches = regional::toDouble(m_txtInches->text());
}

// The color is taken as typed; quotes in it are refused only later, by checkLines.
void CurrentMaterial::on_txtColor_left() {
    if (m_current < 0) return;
    m_lines[m_current].color = m_txtColor->text();
}

// Lines are checked in order, each with the checks in `order`; the first failure selects its line,
// tells the user, puts the focus on the matching box where there is one, and returns false. A
// quantity of 0 is refused.
bool CurrentMaterial::checkLines(const std::vector<LineCheck>& order) {
    for (int row = 0; row < static_cast<int>(m_lines.size()); ++row) {
        for (LineCheck check : order) {
            const BillLine& line = m_lines[row];
            switch (check) {
                case LineCheck::Material:
                    if (line.material != kNoMaterialChosen) break;
                    selectLine(row);
                    ui::msgBox("Please Choose Material other than '" + kNoMaterialChosen + "'");
                    m_cmbMaterial->setFocus();
                    return false;
                case LineCheck::Quantity:
                    if (line.quantity > 0) break;
                    ui::msgBox(kQuantityRefused);
                    selectLine(row);
                    m_txtQty->setFocus();
                    return false;
                case LineCheck::Color:
                    if (checkNoQuote(line.color, "Color")) break;
                    selectLine(row);
                    return false;
            }
        }
    }
    return true;
}

}  // namespace supervisor
