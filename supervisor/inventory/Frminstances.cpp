/*
 * One "Material Instances" window that edits the material instance lines of one job's inventory
 * item. The list shows the lines from materialInstanceLines, and the boxes below take a new line
 * for Accept. Selecting a line loads it into the boxes and turns Accept into Delete and Close into
 * Cancel. Each write and each failure ends in reload, which rebuilds the list and the material
 * choices and puts the window back in add mode. theEditor keeps the window made last, and loaded()
 * hands it out.
 */
#include "supervisor/inventory/Frminstances.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

namespace {

const char* const kQuantityRefused = "The Quantity must be a valid number greater than 1.";
const char* const kLengthRefused = "The Length must be a valid number greater than 1.";
const char* const kUpdateFailed =
    "Unable to update the material instances.  Please try again later.";

// The widths of the BRKDWN fields the entries go to.
constexpr int kMaterialSize = 30;
constexpr int kColorSize = 30;
constexpr int kQuantitySize = 10;
constexpr int kLengthSize = 10;

// A function-local static, made on first use. QPointer turns null once the window it holds is
// deleted.
QPointer<Frminstances>& theEditor() {
    static QPointer<Frminstances> editor;
    return editor;
}

// A whole number above zero once rounded (halves to the even neighbour), in
// the 16-bit range of the whole-number test: no number, or beyond the
// range, is refused alike.
bool quantityPasses(const QString& text) { return regional::tryToInteger(text).value_or(0) > 0; }

// Any number above zero passes, fractions too: "0.5" passes, while "0", "-2" and text that is no
// number fail through value_or(0.0).
bool lengthPasses(const QString& text) { return regional::tryToDouble(text).value_or(0.0) > 0; }

// Characters as the file counts them: code points.
bool fits(const QString& text, int size, const QString& what) {
    // Counting code points means a character outside the Basic Multilingual Plane counts once,
    // though QString holds it as two units. Text over the size shows the message and is refused.
    if (text.toUcs4().size() <= size) return true;
    ui::msgBox("The " + what + " is too long.");
    return false;
}

// The text as the file keeps it: without trailing blanks.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

}  // namespace

// Each new window takes theEditor's place, so loaded() only ever sees the window made last.
Frminstances::Frminstances(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frminstances");
    setWindowTitle("Material Instances");
    theEditor() = this;

    m_lstMaterial = ui::named<QListWidget>(this, "LstMaterial");
    ui::useListFont(m_lstMaterial);
    // The order number stands past the visible width.
    m_lstMaterial->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstMaterial->setTextElideMode(Qt::ElideNone);
    QLabel* title = ui::labelFor(m_lstMaterial, "Current Material Instances for this Job:");

    // The column heads over the list's padded columns.
    const QFontMetrics list(m_lstMaterial->font());
    // The pixel offset of a column, measured as that many spaces in the list's font.
    const auto columnStart = [&list](int column) {
        return list.horizontalAdvance(QString(column, QLatin1Char(' ')));
    };
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    // Where the list's text starts: inside the frame, past the item's margin.
    const int textMargin = m_lstMaterial->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    heads->setContentsMargins(m_lstMaterial->frameWidth() + textMargin, 0, 0, 0);
    auto* materialHead = new QLabel("Material", this);
    // The Material head spans up to the quantity column and the Quantity head spans up to the
    // length column. Length takes the remaining width with stretch 1.
    materialHead->setFixedWidth(columnStart(kInstanceQuantityColumn));
    auto* quantityHead = new QLabel("Quantity", this);
    quantityHead->setFixedWidth(columnStart(kInstanceLengthColumn) -
                                columnStart(kInstanceQuantityColumn));
    heads->addWidget(materialHead);
    heads->addWidget(quantityHead);
    heads->addWidget(new QLabel("Length", this), 1);

    m_lbljob = ui::named<QLabel>(this, "lbljob");
    m_lblInvNo = ui::named<QLabel>(this, "lblInvNo");
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel("Job Number:", this));
    item->addWidget(m_lbljob, 1);
    item->addWidget(new QLabel("Inventory ID:", this));
    item->addWidget(m_lblInvNo, 1);

    // A typed material is stored as typed, and never joins the choices.
    m_cmbMaterial = ui::typedCombo(this, "CmbMaterial", ui::Completion::FromList);
    m_txtQuantity = ui::named<QLineEdit>(this, "txtQuantity");
    m_txtLength = ui::named<QLineEdit>(this, "txtLength");
    m_txtColor = ui::named<QLineEdit>(this, "txtColor");
    auto* entries = new QGridLayout;
    entries->addWidget(ui::labelFor(m_cmbMaterial, "Material:"), 0, 0);
    entries->addWidget(m_cmbMaterial, 1, 0);
    entries->addWidget(ui::labelFor(m_txtQuantity, "Quantity:"), 0, 1);
    entries->addWidget(m_txtQuantity, 1, 1);
    entries->addWidget(ui::labelFor(m_txtLength, "Length:"), 0, 2);
    entries->addWidget(m_txtLength, 1, 2);
    entries->addWidget(ui::labelFor(m_txtColor, "Color:"), 0, 3);
    entries->addWidget(m_txtColor, 1, 3);
    entries->setColumnStretch(0, 3);
    entries->setColumnStretch(1, 1);
    entries->setColumnStretch(2, 1);
    entries->setColumnStretch(3, 2);

    auto* hint = new QLabel(
        "To enter new material instances enter the information into the space provided and "
        "click accept.",
        this);
    hint->setWordWrap(true);
    m_cmdAccept = ui::named<QPushButton>(this, "CmdAccept", "Accept");
    m_cmdClose = ui::named<QPushButton>(this, "cmdClose", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(m_cmdAccept);
    buttons->addWidget(m_cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(heads);
    layout->addWidget(m_lstMaterial, 1);
    layout->addLayout(item);
    layout->addLayout(entries);
    layout->addLayout(buttons);
    // The design size in twips, grown to the size hint so the laid-out contents are never cut off.
    setFixedSize(ui::designSize(10500, 6300).expandedTo(sizeHint()));

    connect(m_lstMaterial, &QListWidget::itemSelectionChanged, this,
            &Frminstances::on_LstMaterial_itemSelectionChanged);
    connect(m_cmdAccept, &QPushButton::clicked, this, &Frminstances::on_CmdAccept_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &Frminstances::on_cmdClose_clicked);
}

Frminstances* Frminstances::loaded() {
    // Closing unloads it at once, though Qt deletes it later.
    Frminstances* editor = theEditor();
    return editor && editor->testAttribute(Qt::WA_DeleteOnClose) ? editor : nullptr;
}

// Adds to the list and the choices without clearing them, so it expects them empty, as after
// construction; reload clears them first.
void Frminstances::load() {
    showItem();
    fillLists();
}

// The entries are cleared before reload, so the material text that reload keeps is empty.
void Frminstances::choose(const QString& newInvId, const QString& newJob) {
    invId = newInvId;
    job = newJob;
    showItem();
    clearEntries();
    reload();
}

// The ids are trimmed and stored back, so the labels and every later query use the trimmed values.
void Frminstances::showItem() {
    invId = invId.trimmed();
    job = job.trimmed();
    m_lblInvNo->setText(invId);
    m_lbljob->setText(job);
}

// m_lines and the list rows are filled together in the same order, so a list row indexes m_lines
// in the selection handler. The no-materials message shows whenever fillList returns false.
void Frminstances::fillLists() {
    m_lines = materialInstanceLines(mainDb, invId);
    for (const InstanceLine& line : m_lines) m_lstMaterial->addItem(materialInstanceText(line));
    if (m_lines.empty()) ui::msgBox(" There are no entered material instances. ");

    // The item's named materials: step placeholders have none.
    if (!ui::fillList(m_cmbMaterial,
                      firstColumnTexts(mainDb,
                                       "SELECT FMATERIAL FROM INVID WHERE FINVID = ? AND "
                                       "IFNULL(FMATERIAL, '') <> '' GROUP BY FMATERIAL ORDER BY "
                                       "FMATERIAL",
                                       {db::Value(invId)}),
                      ui::Chosen::None))
        ui::msgBox("There are no materials avalible.");
}

// Clearing the combo wipes its edit text, so the text is saved first and set again after the
// refill. fillLists runs through tryEngineWork.
void Frminstances::reload() {
    setDeleting(false);
    const QString material = m_cmbMaterial->currentText();
    m_cmbMaterial->clear();
    m_lstMaterial->clear();
    m_lines.clear();
    tryEngineWork([this] { fillLists(); });
    m_cmbMaterial->setEditText(material);
}

void Frminstances::clearEntries() {
    m_cmbMaterial->setEditText(QString());
    m_txtQuantity->clear();
    m_txtLength->clear();
    m_txtColor->clear();
}

// The captions follow the mode: Accept and Close add, while Delete and Cancel act on the selected
// line.
void Frminstances::setDeleting(bool deleting) {
    m_deleting = deleting;
    m_cmdAccept->setText(deleting ? "Delete" : "Accept");
    m_cmdClose->setText(deleting ? "Cancel" : "Close");
}

// Both overloads show their message and then reload, so the list shows what the database holds and
// the window is back in add mode.
void Frminstances::failedUpdate() {
    ui::msgBox(kUpdateFailed);
    reload();
}

void Frminstances::failedUpdate(const db::DbError& error) {
    reportEngineError(error, kUpdateFailed);
    reload();
}

// The checks run in order, and the first failure shows its message and gives nullopt. Material and
// Quantity must be filled, the quantity must pass quantityPasses and hold no quote, and Length
// goes the same way. Color may be empty but holds no quote. Quantity, length and colour are
// trimmed at both ends; the material loses only trailing spaces.
std::optional<InstanceLine> Frminstances::testedEntries() const {
    if (isFieldEmpty(m_cmbMaterial, "Material")) return std::nullopt;
    if (isFieldEmpty(m_txtQuantity, "Quantity")) return std::nullopt;
    const QString quantity = m_txtQuantity->text().trimmed();
    if (!quantityPasses(quantity)) {
        ui::msgBox(kQuantityRefused);
        return std::nullopt;
    }
    if (!checkNoQuote(quantity, "Quantity")) return std::nullopt;
    if (isFieldEmpty(m_txtLength, "Length")) return std::nullopt;
    const QString length = m_txtLength->text().trimmed();
    if (!lengthPasses(length)) {
        ui::msgBox(kLengthRefused);
        return std::nullopt;
    }
    if (!checkNoQuote(length, "Length")) return std::nullopt;
    const QString color = m_txtColor->text().trimmed();
    if (!checkNoQuote(color, "Color")) return std::nullopt;

    // The material as typed or chosen; the file keeps no trailing blanks.
    const QString material = withoutTrailingBlanks(m_cmbMaterial->currentText());
    // The sizes are checked only after every value test, and the || stops at the first entry that
    // is too long, with its message.
    if (!fits(material, kMaterialSize, "Material") || !fits(quantity, kQuantitySize, "Quantity") ||
        !fits(length, kLengthSize, "Length") || !fits(color, kColorSize, "Color"))
        return std::nullopt;

    InstanceLine line;
    line.material = material;
    line.quantity = quantity;
    line.length = length;
    // An empty colour is stored as "None", and the selection handler shows "None" again as an
    // empty box.
    line.color = color.isEmpty() ? QStringLiteral("None") : color;
    return line;
}

// On a database error the entries stay in the boxes for another try; only a written line clears
// them before the reload.
void Frminstances::addLine() {
    const std::optional<InstanceLine> line = testedEntries();
    if (!line) return;
    try {
        addMaterialInstance(mainDb, invId, *line);
    } catch (const db::DbError& error) {
        failedUpdate(error);  // nothing was written; the entries stay for another try
        return;
    }
    clearEntries();
    reload();
}

// Deletes m_clicked, the line as it was read when selected. A false result, with no error thrown,
// gets the plain failure message and a reload.
void Frminstances::deleteLine() {
    bool deleted = false;
    try {
        deleted = deleteMaterialInstance(mainDb, invId, m_clicked);
    } catch (const db::DbError& error) {
        // Held by another program, or the file refused: nothing was deleted.
        clearEntries();
        failedUpdate(error);
        return;
    }
    clearEntries();
    if (deleted)
        reload();
    else
        failedUpdate();
}

// A row below zero or past m_lines is ignored. The line is read again from the database, and a
// line that is missing or fails to read clears the boxes and reloads.
void Frminstances::on_LstMaterial_itemSelectionChanged() {
    const int row = ui::selectedRow(m_lstMaterial);
    if (row < 0 || row >= static_cast<int>(m_lines.size())) return;
    std::optional<InstanceLine> line;
    try {
        line = currentMaterialInstance(mainDb, invId, m_lines[static_cast<std::size_t>(row)]);
    } catch (const db::DbError&) {
        // Unreadable counts as gone: said below.
    }
    if (!line) {
        clearEntries();
        failedUpdate();
        return;
    }
    // m_clicked is the line that Delete will remove.
    m_clicked = *line;
    m_cmbMaterial->setEditText(line->material);
    m_txtColor->setText(line->color == "None" ? QString() : line->color);
    m_txtLength->setText(line->length);
    m_txtQuantity->setText(line->quantity);
    setDeleting(true);
}

// The button's action follows the mode set by setDeleting.
void Frminstances::on_CmdAccept_clicked() {
    if (m_deleting)
        deleteLine();
    else
        addLine();
}

// In delete mode Close acts as Cancel: it drops the selection's entries and reloads into add mode,
// and the window stays open.
void Frminstances::on_cmdClose_clicked() {
    if (!m_deleting) {
        close();
        return;
    }
    clearEntries();
    reload();
}

}  // namespace supervisor
