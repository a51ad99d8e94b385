/*
 * One dialog class serves three single-job reports, chosen by the OneJobReport value. designOf
 * maps that value to a static design holding the dialog layout, the prompt, the query that lists
 * the jobs, the message for an empty list, the print pass and the title function. The constructor
 * adds the prompt and the job box, load fills the box from the design's query, and reportToPrint
 * binds the chosen text to the design's print pass.
 */
#include "supervisor/documents/OneJobDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobSpecRep.h"

namespace supervisor {

namespace {

// What tells the three dialogs apart.
struct OneJobDesign {
    ReportDialog::Design dialog;
    const char* prompt;
    const char* listQuery;
    const char* emptyMessage;
    // Plain function pointers, so the designs can be static constants.
    bool (*printPass)(const ReportOutput& output, QString job);
    QString (*title)(const QString& job);
};

const OneJobDesign& designOf(OneJobReport report) {
    static const OneJobDesign kCutHistory{
        {.name = "CutHistory", .caption = "Job Cutting History Report", .twips = {5055, 1260}},
        "Enter Desired Job:",
        "SELECT FJOB FROM CUTS GROUP BY FJOB ORDER BY FJOB",
        "No punches exist",
        &CutHistoryRep,
        &cutHistoryTitle};
    static const OneJobDesign kJobPrint{
        {.name = "JobPrint", .caption = "Job Information Report", .twips = {5055, 1560}},
        "Enter Desired Job:",
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER",
        "No punches exist",
        &JobInfoRep,
        &jobInfoTitle};
    // The only design that sets modal false; its title ignores the job, and the captureless lambda
    // converts to the function pointer.
    static const OneJobDesign kJobSpecs{
        {.name = "JobSpecs",
         .caption = "Job Specification Report",
         .twips = {5055, 1560},
         .modal = false},
        "Enter Desired ID:",
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER",
        "No Jobs exist",
        &JobSpecRep,
        [](const QString&) { return QString::fromLatin1(kJobSpecTitle); }};
    switch (report) {
        case OneJobReport::CutHistory:
            return kCutHistory;
        case OneJobReport::JobPrint:
            return kJobPrint;
        case OneJobReport::JobSpecs:
            // JobSpecs, and any value outside the three cases, falls through to the specification
            // design.
            break;
    }
    return kJobSpecs;
}

}  // namespace

OneJobDialog::OneJobDialog(OfficeHost& host, OneJobReport report)
    : ReportDialog(host, designOf(report).dialog),
      m_report(report),
      m_cmbJob(ui::named<QComboBox>(this, "cmbJob")) {
    // The same static design the base was built from; designOf hands back a reference.
    const OneJobDesign& design = designOf(report);
    m_cmbJob->setMinimumWidth(ui::twipsToPixels(1935));
    auto* row = new QHBoxLayout;
    row->addWidget(ui::labelFor(m_cmbJob, design.prompt, "Label2"));
    row->addWidget(m_cmbJob, 1);
    content()->insertLayout(0, row);
}

void OneJobDialog::load() {
    const OneJobDesign& design = designOf(m_report);
    // A missing job number lists as an empty entry.
    if (!ui::fillList(m_cmbJob, firstColumnTexts(mainDb, design.listQuery), ui::Chosen::First))
        nothingToShow(design.emptyMessage);
}

ReportDialog::Run OneJobDialog::reportToPrint() {
    const OneJobDesign& design = designOf(m_report);
    const QString job = m_cmbJob->currentText();
    // The pass and the text are taken when Print is pressed; the title is computed now from the
    // same text.
    return {[printPass = design.printPass, job](const ReportOutput& output) {
                return printPass(output, job);
            },
            design.title(job)};
}

}  // namespace supervisor
