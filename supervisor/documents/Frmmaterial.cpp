/*
 * Builds the plain bill of materials dialog: the job-or-inventory options and job list from
 * makeJobChoice, then a labelled total order box, all inserted at the top of the content layout.
 * load fills the job list. reportToPrint checks both fields, reads the total and returns a run
 * that draws BillOfMaterialsRep for the chosen text, the total and whether the job option is
 * checked.
 */
#include "supervisor/documents/Frmmaterial.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/DesignFont.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/DocumentDialogParts.h"

namespace supervisor {

Frmmaterial::Frmmaterial(OfficeHost& host)
    : ReportDialog(host, {.name = "frmmaterial",
                          .caption = "Bill of Materials Report",
                          .twips = {4680, 2565},
                          .printButton = "CmdPrint",
                          .cancelButton = "CmdCancel"}) {
    // makeJobChoice creates the options and the list together; only the job option and the list
    // are kept, and the options widget is placed once below.
    const JobChoice choice = makeJobChoice(this);
    m_optJob = choice.optJob;
    m_cmbJob = choice.cmbJob;
    m_txtTotal = ui::entryBox(this, "txtTotal");
    QLabel* label2 = ui::labelFor(m_txtTotal, "Total Order", "Label2");
    label2->setFont(ui::designFont(ui::DesignFace::SansSerif, 12));
    // Inserting at rows 0 to 3 puts the options, the list, the label and the entry ahead of
    // whatever content already holds.
    int row = 0;
    for (QWidget* control : {choice.options, static_cast<QWidget*>(m_cmbJob),
                             static_cast<QWidget*>(label2), static_cast<QWidget*>(m_txtTotal)})
        content()->insertWidget(row++, control);
    const QFont buttonFont = ui::designFont(ui::DesignFace::SansSerif, 9.75);
    // The buttons are found by the object names passed to ReportDialog in the constructor.
    for (const char* button : {"CmdPrint", "CmdCancel"})
        findChild<QPushButton*>(button)->setFont(buttonFont);
}

void Frmmaterial::load() { fillJobChoices(m_cmbJob, false); }

ReportDialog::Run Frmmaterial::reportToPrint() {
    // The job is checked first, so with both fields empty only the job is reported; either one
    // empty returns no run.
    if (isFieldEmpty(m_cmbJob, "Job") || isFieldEmpty(m_txtTotal, "Total Order")) return {};
    const std::optional<int> total = totalOrder(m_txtTotal);
    if (!total) return {};
    // The job text, the total as a double and the option state are captured when reportToPrint
    // runs.
    return {[job = m_cmbJob->currentText(), total = static_cast<double>(*total),
             byjob = m_optJob->isChecked()](const ReportOutput& output) {
                return BillOfMaterialsRep(output, job, total, byjob);
            },
            QString::fromLatin1(kBillOfMaterialsTitle)};
}

}  // namespace supervisor
