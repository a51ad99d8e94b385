#include "station-variants/assembly/Confirm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/ui/Dialogs.h"
#include "station-variants/assembly/AssemblyPunch.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"

namespace assembly {

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QString boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Confirm::Confirm(PunchWindow& punchWindow, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_punchWindow(punchWindow) {
    setObjectName("Confirm");
    setWindowTitle("Confirm");
    setMinimumSize(8160 / 15, 5580 / 15);

    m_lblSupervisor = new QLabel("Supervisor", this);
    m_lblSupervisor->setObjectName("LblSupervisor");
    QFont big("MS Sans Serif");
    big.setPointSizeF(13.5);
    big.setBold(true);
    m_lblSupervisor->setFont(big);
    m_lblSupervisor->setStyleSheet("color: rgb(255, 0, 0);");
    m_lblSupervisor->setAlignment(Qt::AlignCenter);

    m_lblEmployee = makeLabel(this, "LblEmployee", "", false);
    m_lblJob = makeLabel(this, "LblJob", "", false);
    m_lblTime = makeLabel(this, "LblTime", "", false);
    m_lblPunches = makeLabel(this, "LblPunches", "", false);
    m_lblUnits = makeLabel(this, "LblUnits", "", false);
    m_lblDescript = makeLabel(this, "LblDescript", "", false);
    m_lblDescript->setWordWrap(true);
    m_lblBadcuts = makeLabel(this, "LblBadcuts", "", false);
    m_lblMissing = makeLabel(this, "LblMissing", "", false);
    m_lblMachine = makeLabel(this, "LblMachine", "", false);
    m_lblBadfabric = makeLabel(this, "LblBadfabric", "", false);

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& captionName, const QString& caption, QLabel* value,
                      bool clockOutOnly) {
        QLabel* label = makeLabel(this, captionName, caption, true);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
        if (clockOutOnly) {
            m_clockOutLabels.push_back(label);
            m_clockOutLabels.push_back(value);
        }
    };
    addRow("", "Employee:", m_lblEmployee, false);
    addRow("", "Job Number:", m_lblJob, false);
    addRow("", "Time:", m_lblTime, false);
    addRow("", "Punches:", m_lblPunches, false);
    addRow("lblUnitsLabel", "Units:", m_lblUnits, true);
    addRow("LblDescriptLabel", "Description:", m_lblDescript, true);
    addRow("LblBadcutsLabel", "Bad Cuts:", m_lblBadcuts, true);
    addRow("LblMissingLabel", "Missing Cuts:", m_lblMissing, true);
    addRow("LblMachineLabel", "Machine Trouble:", m_lblMachine, true);
    addRow("LblBadfabricLabel", "Bad Fabric:", m_lblBadfabric, true);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("CmdOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSupervisor);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &Confirm::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Confirm::showEvent(QShowEvent* event) {
    if (!m_filled) fillLabels();
    QDialog::showEvent(event);
}

void Confirm::fillLabels() {
    m_filled = true;
    m_lblEmployee->setText(employeeNameOf(employee));
    m_lblJob->setText(job);
    m_lblTime->setText(
        regional::formatDate(regional::fromDateTime(punchtime), "mm/dd/yyyy hh:nn:ss AMPM"));
    m_lblPunches->setText(punch);
    m_lblUnits->setText(regional::numberText(units));
    m_lblDescript->setText(description);
    m_lblBadcuts->setText(boolText(prob1));
    m_lblMissing->setText(boolText(prob2));
    m_lblMachine->setText(boolText(prob3));
    m_lblBadfabric->setText(boolText(prob4));
    m_lblSupervisor->setVisible(supervisor);
    const bool clockOut = punch == QLatin1String("Clock Out");
    for (QLabel* label : m_clockOutLabels) label->setVisible(clockOut);
}

void Confirm::onOk() {
    AssemblyPunch record;
    record.employeeId = employeeIdOf(employee);
    record.job = job;
    record.punch = punch;
    record.units = units;
    record.description = description;
    record.prob1 = prob1;
    record.prob2 = prob2;
    record.prob3 = prob3;
    record.prob4 = prob4;
    record.supervisor = supervisor;
    record.punchtime = punchtime;
    record.stationnum = stationnum;
    record.stationtype = stationtype;

    switch (saveAssemblyPunch(record)) {
        case SaveResult::Saved:
            m_punchWindow.clear();
            accept();
            break;
        case SaveResult::NoOpenPunchIn:
            ui::msgBox("You are trying to punch out without first punching in.");
            break;
        case SaveResult::Failed:
            ui::msgBox("An error occurred while saving information.\rPlease try again.");
            break;
    }
}

}  // namespace assembly
