#include "station-variants/packaging/Confirm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station-variants/packaging/Supererror.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"

namespace packaging {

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
    m_lblUnitsLabel = makeLabel(this, "lblUnitsLabel", "First Cuts:", true);
    m_lblUnits = makeLabel(this, "LblUnits", "", false);
    m_lblSecondsLabel = makeLabel(this, "LblSecondslabel", "Second Cuts:", true);
    m_lblSeconds = makeLabel(this, "LblSeconds", "", false);
    m_lblDescriptLabel = makeLabel(this, "LblDescriptLabel", "Description:", true);
    m_lblDescript = makeLabel(this, "LblDescript", "", false);
    m_lblDescript->setWordWrap(true);

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](QLabel* caption, QLabel* value) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };
    addRow(makeLabel(this, "", "Employee:", true), m_lblEmployee);
    addRow(makeLabel(this, "", "Job Number:", true), m_lblJob);
    addRow(makeLabel(this, "", "Time:", true), m_lblTime);
    addRow(makeLabel(this, "", "Punches:", true), m_lblPunches);
    addRow(m_lblUnitsLabel, m_lblUnits);
    addRow(m_lblSecondsLabel, m_lblSeconds);
    addRow(m_lblDescriptLabel, m_lblDescript);

    m_cmdOk = new QPushButton("Ok", this);
    m_cmdOk->setObjectName("CmdOk");
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton("Cancel", this);
    m_cmdCancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSupervisor);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_cmdOk, &QPushButton::clicked, this, &Confirm::onOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Confirm::showModal() {
    for (;;) {
        m_waitForJob = false;
        const int result = ui::runModal(*this);
        if (!m_waitForJob) return result;
        waitForJob();
    }
}

void Confirm::showEvent(QShowEvent* event) {
    if (!m_filled) fillLabels();
    // Each showing, also after a wait, starts with usable buttons.
    setButtonsEnabled(true);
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
    m_lblSeconds->setText(regional::numberText(seconds));
    m_lblDescript->setText(description);
    m_lblSupervisor->setVisible(supervisor);
    const bool clockOut = punch == QLatin1String("Clock Out");
    for (QLabel* label : {m_lblUnitsLabel, m_lblUnits, m_lblSecondsLabel, m_lblSeconds,
                          m_lblDescriptLabel, m_lblDescript})
        label->setVisible(clockOut);
}

void Confirm::setButtonsEnabled(bool enabled) {
    m_cmdOk->setEnabled(enabled);
    m_cmdCancel->setEnabled(enabled);
}

void Confirm::onOk() {
    setButtonsEnabled(false);
    ui::doEvents();

    const bool clockOut = punch == QLatin1String("Clock Out");
    if (clockOut && !m_lockTest.rowsFree(job)) {
        // Nothing is saved on this press: the window comes back after the
        // wait and the user confirms again.
        m_waitForJob = true;
        hide();
        return;
    }

    PackagingPunch record;
    record.employeeId = employeeIdOf(employee);
    record.job = job;
    record.punch = punch;
    record.units = units;
    record.seconds = seconds;
    record.description = description;
    record.supervisor = supervisor;
    record.punchtime = punchtime;
    record.stationnum = stationnum;
    record.stationtype = stationtype;

    switch (savePackagingPunch(record)) {
        case SaveResult::Saved:
            m_punchWindow.clear();
            accept();
            return;
        case SaveResult::NoOpenPunchIn:
            ui::msgBox("You are trying to punch out without first punching in.");
            break;
        case SaveResult::Failed:
            ui::msgBox("An error occurred while saving information.\rPlease try again.");
            break;
    }
    setButtonsEnabled(true);
}

void Confirm::waitForJob() {
    Supererror wait(m_lockTest, parentWidget());
    wait.job = job;
    for (;;) {
        ui::runModal(wait);
        ui::doEvents();
        if (wait.Cancel) {
            ui::msgBox("The current punch out was canceled.");
            return;
        }
        if (m_lockTest.rowsFree(job)) return;
    }
}

}  // namespace packaging
