/*
 * A modal confirmation dialog for a cutting punch. The caller sets the public fields, including
 * the five parallel material vectors, before the dialog is first shown; the first show copies them
 * into the labels. Ok builds a CuttingPunch from the same fields and passes it to
 * saveCuttingPunch. Only a saved punch clears the punch window and accepts the dialog; on either
 * refusal the dialog stays open. Cancel rejects the dialog without writing anything.
 */
#include "station/cutting/Confirm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/ui/Dialogs.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"
#include "station/cutting/CuttingPunch.h"

namespace cutting {

namespace {

// All labels share the 9.75-point design font, with bold used for captions; an empty name leaves
// the object name unset.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button, so the
// dialog ends through Ok, Cancel or Escape, which QDialog maps to reject.
Confirm::Confirm(PunchWindow& punchWindow, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_punchWindow(punchWindow) {
    setObjectName("Confirm");
    setWindowTitle("Confirm");

    m_lblSupervisor = new QLabel("Supervisor", this);
    m_lblSupervisor->setObjectName("LblSupervisor");
    QFont big("MS Sans Serif");
    big.setPointSizeF(13.5);
    big.setBold(true);
    m_lblSupervisor->setFont(big);
    // The red banner is shown only for a supervisor punch; fillLabels sets its visibility.
    m_lblSupervisor->setStyleSheet("color: rgb(255, 0, 0);");
    m_lblSupervisor->setAlignment(Qt::AlignCenter);

    m_lblEmployee = makeLabel(this, "LblEmployee", "", false);
    m_lblJob = makeLabel(this, "LblJob", "", false);
    m_lblPunches = makeLabel(this, "LblPunches", "", false);
    m_lblUnitsLabel = makeLabel(this, "lblUnitsLabel", "Units:", true);
    m_lblUnits = makeLabel(this, "LblUnits", "", false);
    m_lblDescriptLabel = makeLabel(this, "LblDescriptLabel", "Description:", true);
    m_lblDescript = makeLabel(this, "LblDescript", "", false);
    // Word wrap keeps a long description inside its grid column.
    m_lblDescript->setWordWrap(true);
    m_lblTime = makeLabel(this, "LblTime", "", false);

    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(this, "", "Employee:", true), 0, 0);
    grid->addWidget(m_lblEmployee, 0, 1);
    grid->addWidget(makeLabel(this, "", "Job Number:", true), 1, 0);
    grid->addWidget(m_lblJob, 1, 1);
    grid->addWidget(makeLabel(this, "", "Punches:", true), 2, 0);
    grid->addWidget(m_lblPunches, 2, 1);
    grid->addWidget(m_lblUnitsLabel, 3, 0);
    grid->addWidget(m_lblUnits, 3, 1);
    grid->addWidget(m_lblDescriptLabel, 4, 0);
    grid->addWidget(m_lblDescript, 4, 1);
    grid->addWidget(makeLabel(this, "", "Time:", true), 5, 0);
    grid->addWidget(m_lblTime, 5, 1);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("CmdOk");
    // As the default button, Ok is triggered by Enter.
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSupervisor);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &Confirm::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Confirm::showEvent(QShowEvent* event) {
    // The labels are filled on the first show only. The fields must therefore be set before exec,
    // and changes made after the first show are not displayed.
    if (!m_filled) fillLabels();
    QDialog::showEvent(event);
}

void Confirm::fillLabels() {
    m_filled = true;
    // employeeNameOf takes the name part of the padded name-and-id string.
    m_lblEmployee->setText(employeeNameOf(employee));
    m_lblJob->setText(job);
    m_lblPunches->setText(punch);
    // A value that is not negative gets a leading blank where a minus sign would stand, so 3 shows
    // as " " followed by numberText(3).
    m_lblUnits->setText((units >= 0 ? " " : "") + regional::numberText(units));
    m_lblDescript->setText(description);
    m_lblTime->setText(
        regional::formatDate(regional::fromDateTime(punchtime), "mm/dd/yyyy hh:nn:ss AMPM"));
    m_lblSupervisor->setVisible(supervisor);
    // Only the exact text "Clock Out" shows the units and description rows; "Clock In", or any
    // other text, hides all four labels.
    const bool clockOut = punch == QLatin1String("Clock Out");
    for (QLabel* label : {m_lblUnits, m_lblUnitsLabel, m_lblDescript, m_lblDescriptLabel})
        label->setVisible(clockOut);
}

void Confirm::onOk() {
    CuttingPunch record;
    // The record stores only the id part of the employee string.
    record.employeeId = employeeIdOf(employee);
    record.job = job;
    record.punch = punch;
    record.units = units;
    record.description = description;
    record.supervisor = supervisor;
    record.punchtime = punchtime;
    record.stationnum = stationnum;
    record.stationtype = stationtype;
    // Material lines are built only for a clock-out.
    if (punch == QLatin1String("Clock Out")) {
        // The loop runs over material's length, and the other four vectors are read by the same
        // index. Each of them must be at least as long as material; otherwise at() throws
        // std::out_of_range.
        for (size_t i = 0; i < material.size(); ++i) {
            MaterialLine line;
            line.material = material[i];
            line.unitsPerPly = unitply.at(i);
            line.inchesPerPly = inchply.at(i);
            line.totalPly = totalsply.at(i);
            line.totalUnits = totalunit.at(i);
            record.lines.push_back(line);
        }
    }

    switch (saveCuttingPunch(record)) {
        case SaveResult::Saved:
            // The punch window is cleared before the dialog closes, so it is empty when focus
            // returns.
            m_punchWindow.clear();
            accept();
            break;
        // On both refusals the dialog stays open, so the user can press Ok again or cancel.
        case SaveResult::NoOpenPunchIn:
            ui::msgBox("You are trying to punch out without first punching in.");
            break;
        case SaveResult::Failed:
            ui::msgBox("An error occurred while saving information.\rPlease try again.");
            break;
    }
}

}  // namespace cutting
