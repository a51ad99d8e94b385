/*
 * Asks for a job and prints its job cost report. load fills the box with each INFO job number
 * once, in order. reportToPrint returns a runner for JobCostRep on the chosen job, paired with its
 * title.
 */
#include "supervisor/reports/CostsRep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Widgets.h"
#include "supervisor/reports/JobCostRep.h"

namespace supervisor {

CostsRep::CostsRep(OfficeHost& host)
    : ReportDialog(host,
                   {.name = "CostsRep", .caption = "Job Costs Report", .twips = {4800, 1500}}) {
    m_cmbJob = ui::named<QComboBox>(this, "cmbJob");
    m_cmbJob->setMinimumContentsLength(12);
    QLabel* label2 = ui::labelFor(m_cmbJob, "Enter Desired Job:", "Label2");
    auto* row = new QHBoxLayout;
    row->addWidget(label2);
    row->addWidget(m_cmbJob);
    content()->insertLayout(0, row);
}

void CostsRep::load() {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER", db::RecordsetType::Snapshot);
    // With no INFO rows the dialog says so and the box is left empty.
    if (rows.eof()) {
        nothingToShow("No punches exist");
        return;
    }
    QStringList jobs;
    for (; !rows.eof(); rows.moveNext()) {
        const db::Value job = rows.field(0);
        // A Null job number becomes an empty entry.
        jobs << (job.isNull() ? QString() : job.toString());
    }
    rows.close();
    m_cmbJob->addItems(jobs);
    m_cmbJob->setCurrentIndex(0);
}

ReportDialog::Run CostsRep::reportToPrint() {
    // The job is read here and captured by value, so the run uses the choice made when printing
    // began.
    const QString job = m_cmbJob->currentText();
    return {[job](const ReportOutput& output) { return JobCostRep(output, job); },
            jobCostTitle(job)};
}

}  // namespace supervisor
