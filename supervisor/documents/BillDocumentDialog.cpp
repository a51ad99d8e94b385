/*
 * Builds the shared bill-of-materials dialog: a job chooser, the head texts, and a colour list
 * whose Add and Delete keep LblUnits as the order quantity less the units entered. The event
 * filter catches the user leaving cmbJob, and that reads the job's quantity into LblUnits. Add
 * subtracts an entry's units and Delete adds them back. Print checks mayPrint, asks when LblUnits
 * is not zero, replaces the process-wide colorUnits with the lists, checks the job, and hands off
 * to the subclass's documents. Every add and delete touches both lists at the same row, so the two
 * lists stay aligned.
 */
#include "supervisor/documents/BillDocumentDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/DocumentDialogParts.h"

namespace supervisor {

namespace {

// Each list selects one row at a time, so a click stands for a single row that is read back into
// the entry boxes.
QListWidget* entryList(QWidget* parent, const char* name) {
    auto* list = ui::named<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// An entry's units as the list holds them and the documents print them,
// whatever blanks, zeros or separators were typed around the digits.
QString unitsText(int units) { return regional::numberText(std::int64_t{units}); }

}  // namespace

// Both texts are combined as int so that the range check below can catch an overflow. For example,
// LblUnits " 100" less units "30" gives 70, written " 70", and "5" less "15" gives "-10".
std::optional<QString> unitsLeft(const QString& lblUnits, const QString& units, int sign) {
    // Empty, not a number, or beyond 16 bits: nothing.
    const std::optional<std::int16_t> left = regional::tryToInteger(lblUnits);
    const std::optional<std::int16_t> entry = regional::tryToInteger(units);
    if (!left || !entry) return std::nullopt;
    const int result = *left + sign * *entry;
    if (result < -32768 || result > 32767) return std::nullopt;
    return (result >= 0 ? QStringLiteral(" ") : QString()) + QString::number(result);
}

BillDocumentDialog::BillDocumentDialog(OfficeHost& host, const Design& design)
    : ReportDialog(
          host, {.name = design.objectName,
                 .caption = design.caption,
                 .twips = {0, 0},
                 .outputs = design.printToScreen ? Outputs::PrinterOrScreen : Outputs::PrinterOnly,
                 .printButton = "CmdPrint",
                 .cancelButton = "CmdCancel",
                 .modal = design.modal}),
      m_design(design),
      m_listsEnabled(design.listsEnabled) {
    // makeJobChoice supplies the option button, the combo box and the options widget. The combo
    // box gets this dialog as its event filter, so eventFilter can catch the user leaving it.
    const JobChoice choice = makeJobChoice(this);
    m_optJob = choice.optJob;
    m_cmbJob = choice.cmbJob;
    m_cmbJob->installEventFilter(this);

    auto* texts = new QGridLayout;
    int row = 0;
    // Adds a labelled box on the next grid row and advances row, so a box the design omits leaves
    // no empty row.
    const auto addText = [&](const char* name, const QString& label) {
        QLineEdit* box = ui::entryBox(this, name);
        texts->addWidget(ui::labelFor(box, label), row, 0);
        texts->addWidget(box, row++, 1);
        return box;
    };
    texts->addWidget(choice.options, row, 0, 1, 2);
    ++row;
    texts->addWidget(m_cmbJob, row++, 0, 1, 2);
    m_txtCustomer = addText("txtCustomer", "Customer");
    if (design.poAndSpecial) m_txtPO = addText("txtPO", "Customer PO #");
    m_txtDescript = addText("txtDescript", "User Description");
    if (design.poAndSpecial) m_txtSpecial = addText("txtSpecial", "Special Instructions");
    if (design.totalOrder) m_txtTotal = addText("txtTotal", "Total Order");

    texts->setRowStretch(row, 1);

    auto* colors = new QGridLayout;
    m_txtcolor = ui::entryBox(this, "txtcolor");
    m_txtunit = ui::entryBox(this, "txtunit");
    colors->addWidget(ui::labelFor(m_txtcolor, "Colors"), 0, 0);
    colors->addWidget(ui::labelFor(m_txtunit, "# of Units"), 0, 1);
    colors->addWidget(m_txtcolor, 1, 0);
    colors->addWidget(m_txtunit, 1, 1);
    m_cmdAdd = ui::noDefaultButton(this, "cmdAdd", "Add");
    m_cmdDel = ui::noDefaultButton(this, "cmdDel", "Delete");
    colors->addWidget(m_cmdAdd, 2, 0);
    colors->addWidget(m_cmdDel, 2, 1);
    m_lstColor = entryList(this, "lstColor");
    m_lstUnits = entryList(this, "lstUnits");
    colors->addWidget(m_lstColor, 3, 0);
    colors->addWidget(m_lstUnits, 3, 1);
    m_lblUnits = ui::named<QLabel>(this, "LblUnits");
    colors->addWidget(new QLabel("Total Order:", this), 4, 0, Qt::AlignRight);
    colors->addWidget(m_lblUnits, 4, 1);
    colors->setRowStretch(3, 1);

    auto* fields = new QHBoxLayout;
    fields->addLayout(texts, 3);
    fields->addLayout(colors, 2);
    content()->insertLayout(0, fields);
    setListsEnabled(m_listsEnabled);

    connect(m_cmdAdd, &QPushButton::clicked, this, &BillDocumentDialog::on_cmdAdd_clicked);
    connect(m_cmdDel, &QPushButton::clicked, this, &BillDocumentDialog::on_cmdDel_clicked);
    // A click in either list fills both entry boxes from the same row, which is what Delete then
    // matches against.
    for (QListWidget* list : {m_lstColor, m_lstUnits})
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem* item) { on_list_rowClicked(list->row(item)); });
}

void BillDocumentDialog::load() {
    // Finding jobs disables the lists until the first Add, even when the design opened them
    // enabled.
    if (fillJobChoices(m_cmbJob, false)) setListsEnabled(false);
}

void BillDocumentDialog::setListsEnabled(bool enabled) {
    m_listsEnabled = enabled;
    m_lstColor->setEnabled(enabled);
    m_lstUnits->setEnabled(enabled);
}

QString BillDocumentDialog::job() const { return m_cmbJob->currentText(); }
bool BillDocumentDialog::byJob() const { return m_optJob->isChecked(); }
QString BillDocumentDialog::customer() const { return m_txtCustomer->text(); }
QString BillDocumentDialog::po() const { return m_txtPO ? m_txtPO->text() : QString(); }
QString BillDocumentDialog::descript() const { return m_txtDescript->text(); }
QString BillDocumentDialog::special() const {
    return m_txtSpecial ? m_txtSpecial->text() : QString();
}

bool BillDocumentDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only leaving the job box triggers the quantity lookup; every event still passes on to the
    // base filter.
    if (watched == m_cmbJob && ui::userLeftBox(watched, event)) on_cmbJob_left();
    return ReportDialog::eventFilter(watched, event);
}

void BillDocumentDialog::on_cmbJob_left() {
    tryEngineWork([&] {
        // The job's first INFO row by rowid gives the order quantity. With no row, LblUnits keeps
        // its text; a null quantity blanks it.
        db::Recordset job =
            mainDb.openRecordset("SELECT FQTY FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
                                 db::RecordsetType::Snapshot, {db::Value(m_cmbJob->currentText())});
        if (job.eof()) return;
        const db::Value quantity = job.field(0);
        m_lblUnits->setText(quantity.isNull() ? QString()
                                              : regional::numberText(quantity.toDouble()));
    });
}

void BillDocumentDialog::countUnits(int sign, const QString& units) {
    // When either text is not a 16-bit number, or the result leaves that range, LblUnits is left
    // unchanged.
    if (const std::optional<QString> left = unitsLeft(m_lblUnits->text(), units, sign))
        m_lblUnits->setText(*left);
}

void BillDocumentDialog::on_cmdAdd_clicked() {
    // Both boxes must be filled, and colorUnitsIn must accept the units, before anything is added.
    if (isFieldEmpty(m_txtcolor, "Color") || isFieldEmpty(m_txtunit, "Units")) return;
    const std::optional<int> units = colorUnitsIn(m_txtunit);
    if (!units) return;
    // The first entry enables the lists when load or the design left them disabled.
    if (!m_listsEnabled) setListsEnabled(true);
    m_lstColor->addItem(m_txtcolor->text());
    // The units are stored as unitsText writes them, so Delete must rebuild that same text to find
    // the entry.
    m_lstUnits->addItem(unitsText(*units));
    countUnits(-1, unitsText(*units));
    m_txtcolor->clear();
    m_txtunit->clear();
    if (m_design.focusColorAfterAdd) m_txtcolor->setFocus();
}

void BillDocumentDialog::on_cmdDel_clicked() {
    if (!m_listsEnabled) {
        ui::msgBox("There are no entries to delete.");
        return;
    }
    if (isFieldEmpty(m_txtcolor, "Color") || isFieldEmpty(m_txtunit, "Units")) return;
    // The units as Add takes them; units Add refuses are in no entry.
    const std::optional<int> typed = countIn(m_txtunit->text(), kMaxColorUnits);
    const QString units = typed ? unitsText(*typed) : m_txtunit->text();
    // Only the first row that matches both colour and units is removed, taken from both lists at
    // the same index.
    for (int row = 0; row < m_lstColor->count(); ++row) {
        if (m_lstColor->item(row)->text() != m_txtcolor->text() ||
            m_lstUnits->item(row)->text() != units)
            continue;
        delete m_lstColor->takeItem(row);
        delete m_lstUnits->takeItem(row);
        // Deleting gives the entry's units back to LblUnits.
        countUnits(1, units);
        m_txtcolor->clear();
        m_txtunit->clear();
        return;
    }
    // The boxes are cleared on a miss as well, so the next try starts from empty boxes.
    ui::msgBox("That entry is not found in the list.");
    m_txtcolor->clear();
    m_txtunit->clear();
}

void BillDocumentDialog::on_list_rowClicked(int row) {
    // Guards against a row outside either list, such as -1.
    if (row < 0 || row >= m_lstColor->count() || row >= m_lstUnits->count()) return;
    m_txtcolor->setText(m_lstColor->item(row)->text());
    m_txtunit->setText(m_lstUnits->item(row)->text());
}

QStringList BillDocumentDialog::column(const QListWidget* list) const {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}

// The question is due only when there are entries and LblUnits is neither blank nor zero. For
// example, " 0" skips it, while " 5" or a text that is not a number asks.
bool BillDocumentDialog::colorQuestionDue() const {
    const QString left = m_lblUnits->text();
    if (left.trimmed().isEmpty() || m_lstColor->count() == 0) return false;
    const std::optional<double> number = regional::tryToDouble(left);
    return !number || *number != 0;  // no number cannot match either
}

ReportDialog::Run BillDocumentDialog::reportToPrint() {
    if (!mayPrint()) return {};
    if (colorQuestionDue() &&
        ui::msgBox("The color quantity does not match the total quantity.  Do you wish to "
                   "continue?",
                   ui::Buttons::YesNo) == ui::Answer::No)
        return {};
    // colorUnits is replaced before the job check. A Print refused for an empty job therefore
    // still leaves this dialog's list in colorUnits.
    colorUnits() = ColorUnits::fromEntries(column(m_lstColor), column(m_lstUnits));
    // An empty Run ends the Print, so documents is reached only when there is a job text.
    if (isFieldEmpty(m_cmbJob, "Job")) return {};
    return documents();
}

}  // namespace supervisor
