/*
 * Builds the job steps dialog: a job number box and an inventory id box, each behind its own radio
 * option, and the breakdown check box, above the base dialog's output choice and buttons. load
 * fills both boxes and falls back to the inventory choice when there are no jobs. activate focuses
 * the enabled box, and reportToPrint captures the current choice for JobStepsRep.
 */
#include "supervisor/documents/JobSteps.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "supervisor/documents/JobStepsRep.h"

namespace supervisor {

// Modeless, with printer or preview output and a close button captioned Close.
JobSteps::JobSteps(OfficeHost& host)
    : ReportDialog(host, {.name = "JobSteps",
                          .caption = "Job Steps Report",
                          .twips = {4455, 3210},
                          .outputs = Outputs::PrinterOrForm,
                          .printerOption = "OptPrinter",
                          .screenOption = "OptForm",
                          .printButton = "CmdPrint",
                          .cancelButton = "CmdClose",
                          .cancelCaption = "Close",
                          .modal = false}) {
    m_optJob = ui::named<QRadioButton>(this, "OptJob");
    m_optJob->setAccessibleName("Job Number");
    m_cmbJob = ui::typedCombo(this, "CmbJob");
    m_optInv = ui::named<QRadioButton>(this, "OptInv");
    m_optInv->setAccessibleName("Inventory ID");
    m_cmbInv = ui::typedCombo(this, "CmbInv");
    for (QComboBox* box : {m_cmbJob, m_cmbInv}) box->setMinimumContentsLength(12);
    m_chkDetail = ui::named<QCheckBox>(this, "ChkDetail", "Break Down by Employee");

    auto* choice = new QGridLayout;
    choice->addWidget(ui::labelFor(m_cmbJob, "Job Number"), 0, 1);
    choice->addWidget(m_optJob, 1, 0);
    choice->addWidget(m_cmbJob, 1, 1);
    choice->addWidget(ui::labelFor(m_cmbInv, "Inventory ID"), 2, 1);
    choice->addWidget(m_optInv, 3, 0);
    choice->addWidget(m_cmbInv, 3, 1);
    choice->setColumnStretch(1, 1);
    content()->insertLayout(0, choice);
    content()->insertWidget(1, m_chkDetail);

    // A choice of its own, apart from the output's.
    auto* choices = new QButtonGroup(this);
    choices->addButton(m_optJob);
    choices->addButton(m_optInv);
    // Checked before toggled is connected, so the handler does not run here; the inventory box is
    // disabled by hand instead.
    m_optJob->setChecked(true);
    m_cmbInv->setEnabled(false);
    // Only the job option is connected: in the exclusive group, checking the inventory option
    // unchecks it and fires toggled(false) too.
    connect(m_optJob, &QRadioButton::toggled, this, &JobSteps::on_OptJob_toggled);
}

void JobSteps::load() {
    if (!ui::fillList(m_cmbJob,
                      firstColumnTexts(mainDb,
                                       "SELECT FNUMBER FROM INFO WHERE FNUMBER IS NOT NULL "
                                       "GROUP BY FNUMBER ORDER BY FNUMBER"),
                      ui::Chosen::None)) {
        ui::msgBox("There are no jobs in the database.");
        m_optJob->setEnabled(false);
        // Checking the inventory option unchecks the job option, whose handler then enables the
        // inventory box and disables the job box.
        m_optInv->setChecked(true);
    }
    if (!ui::fillList(m_cmbInv,
                      firstColumnTexts(mainDb,
                                       "SELECT FINVID FROM INVID WHERE FINVID IS NOT NULL "
                                       "GROUP BY FINVID ORDER BY FINVID"),
                      ui::Chosen::None)) {
        // Runs after the job check, so with neither list the jobs message shows first.
        closeUnshown("There are no inventory ID's in the database.\rTerminating Report.");
    }
}

void JobSteps::activate() { (m_optJob->isChecked() ? m_cmbJob : m_cmbInv)->setFocus(); }

void JobSteps::on_OptJob_toggled(bool chosen) {
    m_cmbJob->setEnabled(chosen);
    m_cmbInv->setEnabled(!chosen);
}

ReportDialog::Run JobSteps::reportToPrint() {
    // Read when Print is pressed and captured by value, so later edits in the dialog do not change
    // this run.
    const bool isjob = m_optJob->isChecked();
    const QString job = isjob ? m_cmbJob->currentText() : m_cmbInv->currentText();
    const bool detail = m_chkDetail->isChecked();
    // The run's title names the typed text, an inventory id when that option is chosen, while the
    // report itself resolves the id to its first job.
    return {[job, isjob, detail](const ReportOutput& output) {
                return JobStepsRep(output, job, isjob, detail);
            },
            jobStepsTitle(job)};
}

}  // namespace supervisor
