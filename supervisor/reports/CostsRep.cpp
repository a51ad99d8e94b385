#include "supervisor/reports/CostsRep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "supervisor/reports/JobCostRep.h"

namespace supervisor {

CostsRep::CostsRep(OfficeHost& host)
    : ReportDialog(host,
                   {.name = "CostsRep", .caption = "Job Costs Report", .twips = {4800, 1500}}) {
    m_cmbJob = new QComboBox(this);
    m_cmbJob->setObjectName("cmbJob");
    m_cmbJob->setMinimumContentsLength(12);
    auto* label2 = new QLabel("Enter Desired Job:", this);
    label2->setObjectName("Label2");
    label2->setBuddy(m_cmbJob);
    auto* row = new QHBoxLayout;
    row->addWidget(label2);
    row->addWidget(m_cmbJob);
    content()->insertLayout(0, row);
    readingOrder({m_cmbJob});
}

void CostsRep::load() {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER", db::RecordsetType::Snapshot);
    if (rows.eof()) {
        nothingToShow("No punches exist");
        return;
    }
    QStringList jobs;
    for (; !rows.eof(); rows.moveNext()) {
        const db::Value job = rows.field(0);
        jobs << (job.isNull() ? QString() : job.toString());
    }
    rows.close();
    m_cmbJob->addItems(jobs);
    m_cmbJob->setCurrentIndex(0);
}

ReportDialog::Run CostsRep::reportToPrint() {
    return [job = m_cmbJob->currentText()](const ReportOutput& output) {
        return JobCostRep(output, job);
    };
}

}  // namespace supervisor
