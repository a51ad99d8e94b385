/*
 * Builds the "Items Completed Report" dialog: a week row and a three-way "Group by" choice above
 * the base dialog's "Print To" frame. reportToPrint reads the week and the two grouping buttons
 * when it is called and returns a Run. That Run holds a closure that prints CompletedRep with
 * those values, and the report's title.
 */
#include "supervisor/reports/WeeklyCompleted.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Widgets.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/WeekDateBox.h"

namespace supervisor {

WeeklyCompleted::WeeklyCompleted(OfficeHost& host)
    : ReportDialog(host, {.name = "WeeklyCompleted",
                          .caption = "Items Completed Report",
                          .twips = {5370, 2340},
                          .frame = "Frame2",
                          .frameCaption = "Print To",
                          .printerOption = "OptPrinter"}),
      m_week(new WeekDateBox(this)) {
    auto* row = new QHBoxLayout;
    row->addWidget(m_week->label());
    row->addWidget(m_week->box());
    // Index 0 puts the week row above the base dialog's content, and index 1 below puts the
    // grouping frame right under it.
    content()->insertLayout(0, row);

    auto* frame = ui::named<QGroupBox>(this, "Frame1", "Group by:");
    auto* none = ui::named<QRadioButton>(frame, "Option3", "None");
    m_optGroup = ui::named<QRadioButton>(frame, "optGroup", "Inventory ID");
    m_optGroup2 = ui::named<QRadioButton>(frame, "optGroup2", "Job Number");
    // Job Number starts checked. "None" is never read: checking it just leaves both flags false.
    m_optGroup2->setChecked(true);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(none);
    options->addWidget(m_optGroup);
    options->addWidget(m_optGroup2);
    content()->insertWidget(1, frame);
}

ReportDialog::Run WeeklyCompleted::reportToPrint() {
    const std::optional<QDate> week = m_week->week();
    // Without a valid week an empty Run is returned and nothing is printed.
    if (!week) return {};
    // The week and both flags are captured by value, so later changes to the dialog don't alter a
    // run already handed out.
    return {[week = *week, group = m_optGroup->isChecked(), group2 = m_optGroup2->isChecked()](
                const ReportOutput& output) { return CompletedRep(output, week, group, group2); },
            completedTitle(*week)};
}

}  // namespace supervisor
