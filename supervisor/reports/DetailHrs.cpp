/*
 * Asks for a week and for one employee or ALL, and runs the employee hours detail. load puts "ALL"
 * first, with no data, then each employee by name, whose data is the id. reportToPrint maps the
 * ALL entry's missing data to none, meaning all employees.
 */
#include "supervisor/reports/DetailHrs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Widgets.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/WeekDateBox.h"

namespace supervisor {

DetailHrs::DetailHrs(OfficeHost& host)
    : ReportDialog(
          host, {.name = "DetailHrs", .caption = "Detailed Hours Report", .twips = {4125, 2250}}),
      m_week(new WeekDateBox(this)) {
    m_cmbEmp = ui::named<QComboBox>(this, "CmbEmp");
    // The padded entries stay within the dialog; the open list shows them whole.
    m_cmbEmp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cmbEmp->setMinimumContentsLength(20);
    QLabel* label1 = ui::labelFor(m_cmbEmp, "Choose desired Employee or ALL:", "Label1");
    int row = 0;
    // Inserted at the top of the content in this order: the week's label and box, then the list's
    // label and the list.
    for (QWidget* control :
         {static_cast<QWidget*>(m_week->label()), static_cast<QWidget*>(m_week->box()),
          static_cast<QWidget*>(label1), static_cast<QWidget*>(m_cmbEmp)})
        content()->insertWidget(row++, control);
}

void DetailHrs::load() {
    db::Recordset rows =
        mainDb.openRecordset("SELECT FID, FNAME FROM EMPLOY WHERE FID <> ? ORDER BY FNAME",
                             db::RecordsetType::Snapshot, {db::Value(QString())});
    m_cmbEmp->addItem("ALL");
    for (; !rows.eof(); rows.moveNext()) {
        const QString id = rows.field(0).toString();
        const db::Value name = rows.field(1);
        // The shown text is the name padded to kDetailNameWidth and then the id; the item's data
        // is the id alone, which reportToPrint passes on.
        m_cmbEmp->addItem(
            padText(name.isNull() ? QString() : name.toString(), kDetailNameWidth) + id, id);
    }
    rows.close();
    // A count of 1 means only "ALL" is listed.
    if (m_cmbEmp->count() == 1) {
        nothingToShow("No employees exist in the database!\rUnable to Run Report.");
        return;
    }
    m_cmbEmp->setCurrentIndex(0);
}

ReportDialog::Run DetailHrs::reportToPrint() {
    const std::optional<QDate> week = m_week->week();
    // Without a valid week an empty Run is returned.
    if (!week) return {};
    // The "ALL" entry carries no data, so it reads as invalid and becomes none.
    const QVariant chosen = m_cmbEmp->currentData();
    const std::optional<QString> employee =
        chosen.isValid() ? std::optional<QString>(chosen.toString()) : std::nullopt;
    return {[week = *week, employee](const ReportOutput& output) {
                return DetailHoursRep(output, week, employee);
            },
            detailHoursTitle(*week)};
}

}  // namespace supervisor
