#include "station/ConfirmWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"

namespace station {

ConfirmWindow::ConfirmWindow(PunchWindow& punchWindow, QWidget* owner, const QString& unitsCaption)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_punchWindow(punchWindow),
      m_unitsCaption(unitsCaption) {
    setObjectName("Confirm");
    setWindowTitle("Confirm");

    m_lblSupervisor = ui::named<QLabel>(this, "LblSupervisor", "Supervisor");
    m_lblSupervisor->setFont(ui::designFont(ui::DesignFace::SansSerif, 13.5, true));
    m_lblSupervisor->setStyleSheet("color: rgb(255, 0, 0);");
    m_lblSupervisor->setAlignment(Qt::AlignCenter);

    m_lblEmployee = makeLabel("LblEmployee", "", false);
    m_lblJob = makeLabel("LblJob", "", false);
    m_lblTime = makeLabel("LblTime", "", false);
    m_lblPunches = makeLabel("LblPunches", "", false);
    m_lblUnits = makeLabel("LblUnits", "", false);
    m_lblDescript = makeLabel("LblDescript", "", false);
    m_lblDescript->setWordWrap(true);

    m_cmdOk = ui::named<QPushButton>(this, "CmdOk", "Ok");
    m_cmdOk->setDefault(true);
    m_cmdCancel = ui::named<QPushButton>(this, "CmdCancel", "Cancel");
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(m_cmdOk);
    m_buttons->addWidget(m_cmdCancel);

    // The program adds its rows to the grid in its own constructor.
    m_grid = new QGridLayout;
    // Values stand right after their captions however wide the window is.
    m_grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSupervisor);
    layout->addLayout(m_grid);
    layout->addStretch();
    layout->addLayout(m_buttons);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] { on_CmdOk_clicked(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel* ConfirmWindow::makeLabel(const QString& name, const QString& text, bool bold) {
    auto* label = new QLabel(text, this);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setFont(ui::designFont(ui::DesignFace::SansSerif, 9.75, bold));
    return label;
}

void ConfirmWindow::addRow(Row row) {
    switch (row) {
        case Row::Employee:
            addRow(makeLabel("", "Employee:", true), m_lblEmployee, false);
            break;
        case Row::Job:
            addRow(makeLabel("", "Job Number:", true), m_lblJob, false);
            break;
        case Row::Time:
            addRow(makeLabel("", "Time:", true), m_lblTime, false);
            break;
        case Row::Punches:
            addRow(makeLabel("", "Punches:", true), m_lblPunches, false);
            break;
        case Row::Units:
            addRow(makeLabel("lblUnitsLabel", m_unitsCaption, true), m_lblUnits, true);
            break;
        case Row::Description:
            addRow(makeLabel("LblDescriptLabel", "Description:", true), m_lblDescript, true);
            break;
    }
}

void ConfirmWindow::addRow(QLabel* caption, QLabel* value, bool clockOutOnly) {
    m_grid->addWidget(caption, m_rows, 0);
    m_grid->addWidget(value, m_rows, 1);
    ++m_rows;
    if (clockOutOnly) {
        m_clockOutLabels.push_back(caption);
        m_clockOutLabels.push_back(value);
    }
}

void ConfirmWindow::fillRecord(PunchRecord& record) const {
    static_cast<PunchEntry&>(record) = *this;
    record.employeeId = employeeIdOf(employee);
}

QString ConfirmWindow::unitsText() const { return regional::numberText(units); }

void ConfirmWindow::showEvent(QShowEvent* event) {
    if (!m_filled) fillLabels();
    QDialog::showEvent(event);
}

void ConfirmWindow::fillLabels() {
    m_filled = true;
    m_lblEmployee->setText(employeeNameOf(employee));
    m_lblJob->setText(job);
    m_lblTime->setText(regional::generalDateText(db::Value::fromDateTime(punchtime)));
    m_lblPunches->setText(punchText(punch));
    m_lblUnits->setText(unitsText());
    m_lblDescript->setText(description);
    fillProgramLabels();
    m_lblSupervisor->setVisible(supervisor);
    for (QLabel* label : m_clockOutLabels) label->setVisible(clockOut());
}

void ConfirmWindow::on_CmdOk_clicked() { finishSave(save()); }

bool ConfirmWindow::finishSave(SaveResult result) {
    switch (result) {
        case SaveResult::Saved:
            m_punchWindow.clear();
            accept();
            return true;
        case SaveResult::NoOpenPunchIn:
            ui::msgBox("You are trying to punch out without first punching in.");
            break;
        case SaveResult::Failed:
            ui::msgBox("An error occurred while saving information.\rPlease try again.");
            break;
    }
    return false;
}

}  // namespace station
