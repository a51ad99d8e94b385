/*
 * Connects the job choice of the task history dialog to the report. load fills the combo from
 * taskHistoryJobs. reportToPrint turns the selected entry into a job, or none for all jobs, for
 * TaskHistoryRep and its title.
 */
#include "supervisor/reports/Tasksform.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Widgets.h"
#include "supervisor/reports/TaskHistoryRep.h"

namespace supervisor {

Tasksform::Tasksform(OfficeHost& host)
    : ReportDialog(host, {.name = "Tasksform",
                          .caption = "Tasks Report",
                          .twips = {5055, 960},
                          .outputs = Outputs::PrinterOnly}) {
    m_cmbJob = ui::named<QComboBox>(this, "cmbJob");
    content()->insertWidget(0, ui::labelFor(m_cmbJob, "Enter Desired Job or ALL:", "Label2"));
    content()->insertWidget(1, m_cmbJob);
}

void Tasksform::load() {
    const std::vector<db::Value> jobs = taskHistoryJobs(std::nullopt);
    // With no job at all there is nothing to choose, so the dialog says so and returns before
    // adding any entry.
    if (jobs.empty()) {
        nothingToShow("No punches exist");
        return;
    }
    // "ALL JOBS" must stay at index 0: reportToPrint treats index 0 as no job.
    m_cmbJob->addItem("ALL JOBS");
    // A job number that is Null lists as an empty entry.
    for (const db::Value& job : jobs) m_cmbJob->addItem(job.toString());
    m_cmbJob->setCurrentIndex(0);
}

ReportDialog::Run Tasksform::reportToPrint() {
    // The first entry is all jobs, whatever a job number may read.
    const std::optional<QString> job = m_cmbJob->currentIndex() > 0
                                           ? std::optional<QString>(m_cmbJob->currentText())
                                           : std::nullopt;
    // The job is captured by value, so the run prints the choice made when Print was pressed, and
    // the title is built from that same choice.
    return {[job](const ReportOutput& output) { return TaskHistoryRep(output, job); },
            taskHistoryTitle(job)};
}

}  // namespace supervisor
