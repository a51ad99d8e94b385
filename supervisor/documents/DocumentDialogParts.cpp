/*
 * Shared pieces of the document dialogs. They fill the job or inventory-id combo box from the
 * database, build the Job/Inv. ID option pair that refills it on each click, and read the counts
 * typed into the total order and colour unit boxes. countIn parses strictly. totalOrder and
 * colorUnitsIn wrap it, and on rejection show a message and return the focus through refused.
 */
#include "supervisor/documents/DocumentDialogParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace supervisor {

namespace {

// Always returns nothing, so callers can return its result as their rejection.
std::optional<int> refused(QLineEdit* box, const QString& message) {
    ui::msgBox(message);
    box->setFocus();
    return std::nullopt;
}

// The last number written with thousands separators, as the record
// breakers' range is: "1 and 32,767 !".
QString rangeMessage(const QString& label, int last) {
    // Label "Units" with last 32767 gives "Units must be a whole number between\r1 and 32,767 !".
    // The English locale keeps the comma whatever the regional setting.
    return QStringLiteral("%1 must be a whole number between\r1 and %2 !")
        .arg(label, QLocale(QLocale::English).toString(last));
}

}  // namespace

bool fillJobChoices(QComboBox* cmbJob, bool inventoryIds) {
    db::Recordset rows = mainDb.openRecordset(
        inventoryIds ? "SELECT FINVID FROM INVID GROUP BY FINVID ORDER BY FINVID"
                     : "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER",
        db::RecordsetType::Snapshot);
    QStringList choices;
    // GROUP BY lists each value once, sorted by the ORDER BY.
    for (; !rows.eof(); rows.moveNext()) choices << regional::plainText(rows.field(0));
    rows.close();
    // With no rows the combo box is left untouched, so the previous list stays.
    if (choices.isEmpty()) {
        ui::msgBox(inventoryIds ? "There are no active IDs." : "There are no active jobs.");
        return false;
    }
    cmbJob->clear();
    cmbJob->addItems(choices);
    // Nothing is preselected and the edit text is empty, so a choice must be picked or typed.
    cmbJob->setCurrentIndex(-1);
    cmbJob->clearEditText();
    return true;
}

JobChoice makeJobChoice(QWidget* parent) {
    JobChoice choice;
    choice.options = new QWidget(parent);
    choice.optJob = ui::named<QRadioButton>(choice.options, "OptJob", "Job");
    choice.optJob->setChecked(true);
    choice.optInv = ui::named<QRadioButton>(choice.options, "OptInv", "Inv. ID");
    auto* layout = new QHBoxLayout(choice.options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choice.optJob);
    layout->addWidget(choice.optInv);
    layout->addStretch();
    choice.cmbJob = ui::typedCombo(parent, "cmbJob");
    QComboBox* cmbJob = choice.cmbJob;
    // Each option click refills the same combo box inside tryEngineWork.
    QObject::connect(choice.optJob, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, false); }); });
    QObject::connect(choice.optInv, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, true); }); });
    return choice;
}

std::optional<int> countIn(const QString& text, int last) {
    const QString typed = text.trimmed();
    QString digits = typed;
    // Separators are removed only for the digit check; the reader still gets the text with them.
    // In an English locale "1,234" passes as 1234, and "12.5" fails on its '.'.
    digits.remove(QLocale().groupSeparator());
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // The regional reader decides where the separators may stand.
    const std::optional<double> value = regional::tryToDouble(typed);
    // The range is 1 to last inclusive. The value is then whole, so the cast loses nothing.
    if (!value || *value < 1 || *value > last) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> totalOrder(QLineEdit* txtTotal) {
    // Checked as it is read, so that what passes is what prints.
    const QString text = txtTotal->text();
    if (const std::optional<int> total = countIn(text, kMaxTotalOrder)) return total;
    // Text that does not read as a number gets the number message. A readable but rejected text,
    // such as "-5" or "2.5", gets the range message.
    if (!regional::tryToDouble(text)) return refused(txtTotal, "The Total Order must be a number.");
    return refused(txtTotal, rangeMessage("The Total Order", kMaxTotalOrder));
}

std::optional<int> colorUnitsIn(QLineEdit* txtunit) {
    // Any rejected text gets the range message here, whether it reads as a number or not.
    if (const std::optional<int> units = countIn(txtunit->text(), kMaxColorUnits)) return units;
    return refused(txtunit, rangeMessage("Units", kMaxColorUnits));
}

}  // namespace supervisor
