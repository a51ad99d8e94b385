#include "supervisor/reports/WeeklyCompleted.h"

#include <iterator>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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
    content()->insertLayout(0, row);

    auto* frame = new QGroupBox("Group by:", this);
    frame->setObjectName("Frame1");
    auto* none = new QRadioButton("None", frame);
    none->setObjectName("Option3");
    m_optGroup = new QRadioButton("Inventory ID", frame);
    m_optGroup->setObjectName("optGroup");
    m_optGroup2 = new QRadioButton("Job Number", frame);
    m_optGroup2->setObjectName("optGroup2");
    m_optGroup2->setChecked(true);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(none);
    options->addWidget(m_optGroup);
    options->addWidget(m_optGroup2);
    content()->insertWidget(1, frame);

    // The reading order: the date, the grouping, the output, the buttons.
    QWidget* order[] = {m_week->box(),
                        none,
                        m_optGroup,
                        m_optGroup2,
                        findChild<QRadioButton*>("OptPrinter"),
                        findChild<QRadioButton*>("Option1"),
                        findChild<QPushButton*>("Command1"),
                        findChild<QPushButton*>("Command2")};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

ReportDialog::Run WeeklyCompleted::reportToPrint() {
    const std::optional<QDate> week = m_week->week();
    if (!week) return {};
    return [week = *week, group = m_optGroup->isChecked(), group2 = m_optGroup2->isChecked()](
               const ReportOutput& output) { return CompletedRep(output, week, group, group2); };
}

}  // namespace supervisor
