/*
 * Chooses between two reports. The Job # and Inventory ID sorts run PrioritySortedRep with the
 * sort word, and the Priority sort runs PriorityRep with detail, pay group grouping and order. The
 * sort radios enable the "With Priority" choices only for the Priority sort. "Group then Pri"
 * checks "Group by Pay Group" and locks it, and "Pri then Group" unlocks it again. The dialog
 * starts on Priority with "Pri then Group", detail and grouping checked.
 */
#include "supervisor/reports/FrmPriorityRep.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Widgets.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"

namespace supervisor {

FrmPriorityRep::FrmPriorityRep(OfficeHost& host)
    : ReportDialog(host, {.name = "frmPriorityRep",
                          .caption = "Priority Report",
                          .twips = {5460, 1530},
                          .frame = {},
                          .printerOption = "OptPrinter"}) {
    auto* frame1 = ui::named<QGroupBox>(this, "Frame1", "Sort by");
    m_optPri = ui::named<QRadioButton>(frame1, "OptPri", "Priority");
    m_optJob = ui::named<QRadioButton>(frame1, "OptJob", "Job #");
    m_optInv = ui::named<QRadioButton>(frame1, "OptInv", "Inventory ID");
    // The defaults match the enabled state: with Priority checked the priority choices start live.
    m_optPri->setChecked(true);
    auto* sorts = new QHBoxLayout(frame1);
    sorts->addWidget(m_optPri);
    sorts->addWidget(m_optJob);
    sorts->addWidget(m_optInv);

    m_frame2 = ui::named<QGroupBox>(this, "Frame2", "With Priority");
    m_optPTG = ui::named<QRadioButton>(m_frame2, "OptPTG", "Order:  Pri then Group");
    m_optGTP = ui::named<QRadioButton>(m_frame2, "OptGTP", "Order:  Group then Pri");
    m_chkDetail = ui::named<QCheckBox>(m_frame2, "chkDetail", "Print Detail");
    m_chkGroup = ui::named<QCheckBox>(m_frame2, "chkGroup", "Group by Pay Group");
    m_optPTG->setChecked(true);
    m_chkDetail->setChecked(true);
    m_chkGroup->setChecked(true);
    auto* choices = new QGridLayout(m_frame2);
    choices->addWidget(m_optPTG, 0, 0);
    choices->addWidget(m_optGTP, 1, 0);
    choices->addWidget(m_chkDetail, 0, 1);
    choices->addWidget(m_chkGroup, 1, 1);

    content()->insertWidget(0, frame1);
    content()->insertWidget(1, m_frame2);

    connect(m_optPri, &QRadioButton::clicked, this, &FrmPriorityRep::on_OptPri_clicked);
    connect(m_optJob, &QRadioButton::clicked, this, &FrmPriorityRep::on_OptJob_clicked);
    connect(m_optInv, &QRadioButton::clicked, this, &FrmPriorityRep::on_OptInv_clicked);
    connect(m_optPTG, &QRadioButton::clicked, this, &FrmPriorityRep::on_OptPTG_clicked);
    connect(m_optGTP, &QRadioButton::clicked, this, &FrmPriorityRep::on_OptGTP_clicked);
}

// The frame and each of its four controls are switched together.
void FrmPriorityRep::enablePriorityChoices(bool enabled) {
    for (QWidget* choice : {static_cast<QWidget*>(m_chkDetail), static_cast<QWidget*>(m_chkGroup),
                            static_cast<QWidget*>(m_optGTP), static_cast<QWidget*>(m_optPTG),
                            static_cast<QWidget*>(m_frame2)})
        choice->setEnabled(enabled);
}

// Whatever the order chosen: after "Order:  Group then Pri", "Group by Pay
// Group" may then be unchecked.
void FrmPriorityRep::on_OptPri_clicked() { enablePriorityChoices(true); }

// The job sort ignores every priority choice.
void FrmPriorityRep::on_OptJob_clicked() { enablePriorityChoices(false); }

// The inventory sort ignores every priority choice.
void FrmPriorityRep::on_OptInv_clicked() { enablePriorityChoices(false); }

// Unlocks grouping and keeps whatever it was checked as.
void FrmPriorityRep::on_OptPTG_clicked() { m_chkGroup->setEnabled(true); }

void FrmPriorityRep::on_OptGTP_clicked() {
    // Checked before locking, so the report always runs grouped for this order.
    m_chkGroup->setChecked(true);
    m_chkGroup->setEnabled(false);
}

ReportDialog::Run FrmPriorityRep::reportToPrint() {
    // Only Job # or Inventory ID can be checked here; anything but Job # reads as "Inventory".
    if (!m_optPri->isChecked()) {
        const QString sort =
            m_optJob->isChecked() ? QStringLiteral("Job") : QStringLiteral("Inventory");
        return {[sort](const ReportOutput& output) { return PrioritySortedRep(output, sort); },
                prioritySortedTitle(sort)};
    }
    // Read when printing starts and captured by value for the run.
    const bool detail = m_chkDetail->isChecked();
    const bool grouped = m_chkGroup->isChecked();
    // "PTG" unless "Order:  Group then Pri" is checked.
    const QString order = m_optGTP->isChecked() ? QStringLiteral("GTP") : QStringLiteral("PTG");
    return {[detail, grouped, order](const ReportOutput& output) {
                return PriorityRep(output, detail, grouped, order);
            },
            priorityTitle(grouped)};
}

}  // namespace supervisor
