/*
 * Holds what the stations' confirmation windows share. The punch window fills the PunchEntry
 * members through setEntry. The derived window adds its rows to the grid, and all labels are
 * filled at the first show. Ok runs the program's save() and passes the result to finishSave. A
 * saved punch clears the punch window and accepts the dialog. Any other result shows a message and
 * keeps the window open.
 */
#include "station/ConfirmWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/Regional.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"

namespace station {

// CustomizeWindowHint with WindowTitleHint gives a title bar without a close button, so the window
// closes only through Ok or Cancel.
ConfirmWindow::ConfirmWindow(PunchWindow& punchWindow, QWidget* owner, const QString& unitsCaption)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_punchWindow(punchWindow),
      m_unitsCaption(unitsCaption) {
    setObjectName("Confirm");
    setWindowTitle("Confirm");

    m_lblSupervisor = ui::named<QLabel>(this, "LblSupervisor", "Supervisor");
    // The red bold "Supervisor" banner is shown only when the entry's supervisor flag is set.
    m_lblSupervisor->setFont(ui::designFont(ui::DesignFace::SansSerif, 13.5, true));
    m_lblSupervisor->setStyleSheet("color: rgb(255, 0, 0);");
    m_lblSupervisor->setAlignment(Qt::AlignCenter);

    m_lblEmployee = ui::named<QLabel>(this, "LblEmployee");
    m_lblJob = ui::named<QLabel>(this, "LblJob");
    m_lblTime = ui::named<QLabel>(this, "LblTime");
    m_lblPunches = ui::named<QLabel>(this, "LblPunches");
    m_lblUnits = ui::named<QLabel>(this, "LblUnits");
    m_lblDescript = ui::named<QLabel>(this, "LblDescript");
    m_lblDescript->setWordWrap(true);

    m_cmdOk = ui::named<QPushButton>(this, "CmdOk", "Ok");
    // As the default button, Ok is pressed by Enter.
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

    // Goes through the virtual on_CmdOk_clicked, so a program's override runs.
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { on_CmdOk_clicked(); });
    // Cancel closes without saving and leaves the punch window as it was.
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each call adds the next grid row, so the order of calls is the order on screen.
void ConfirmWindow::addRow(Row row) {
    switch (row) {
        case Row::Employee:
            addRow(m_lblEmployee, "Employee:", {}, false);
            break;
        case Row::Job:
            addRow(m_lblJob, "Job Number:", {}, false);
            break;
        case Row::Time:
            addRow(m_lblTime, "Time:", {}, false);
            break;
        case Row::Punches:
            addRow(m_lblPunches, "Punches:", {}, false);
            break;
        case Row::Units:
            // Only Units and Description get caption object names and are shown at a clock-out
            // only.
            addRow(m_lblUnits, m_unitsCaption, "lblUnitsLabel", true);
            break;
        case Row::Description:
            addRow(m_lblDescript, "Description:", "LblDescriptLabel", true);
            break;
    }
}

void ConfirmWindow::addRow(QLabel* value, const QString& caption, const QString& captionName,
                           bool clockOutOnly) {
    // The rows stand in the window's 9.75-point type, their captions bold.
    value->setFont(ui::designFont(ui::DesignFace::SansSerif, 9.75));
    QLabel* label = ui::labelFor(value, caption, captionName);
    label->setFont(value->font());
    ui::bold(label);
    // The captions go in column 0 and the values in column 1, the column that takes the extra
    // width.
    m_grid->addWidget(label, m_rows, 0);
    m_grid->addWidget(value, m_rows, 1);
    // For example, after Employee, Job and Time the next row added goes to grid row 3.
    ++m_rows;
    if (clockOutOnly) {
        m_clockOutLabels.push_back(label);
        // The caption and its value are hidden and shown together.
        m_clockOutLabels.push_back(value);
    }
}

void ConfirmWindow::fillRecord(PunchRecord& record) const {
    // Copies this window's PunchEntry part into the record, then looks up the employee's id from
    // the entry's employee.
    static_cast<PunchEntry&>(record) = *this;
    record.employeeId = employeeIdOf(employee);
}

// The default units text is the number in regional format; a program may override it.
QString ConfirmWindow::unitsText() const { return regional::numberText(units); }

void ConfirmWindow::showEvent(QShowEvent* event) {
    // Labels are filled at the first show only, so every member must be set before showModal.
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
    // At a punch in, the clock-out rows are hidden, captions included.
    for (QLabel* label : m_clockOutLabels) label->setVisible(clockOut());
}

void ConfirmWindow::on_CmdOk_clicked() { finishSave(save()); }

bool ConfirmWindow::finishSave(SaveResult result) {
    switch (result) {
        case SaveResult::Saved:
            // The punch window is cleared before the dialog closes.
            m_punchWindow.clear();
            accept();
            return true;
        case SaveResult::NoOpenPunchIn:
            ui::msgBox("You are trying to punch out without first punching in.");
            break;
        case SaveResult::Failed: {
            QString text =
                QStringLiteral("An error occurred while saving information.\rPlease try again.");
            // A file that cannot take the punch at all says why; other
            // failures pass with another try.
            if (const auto& failure = lastSaveFailure()) {
                const FileTrouble trouble = fileTroubleOf(*failure);
                // Only a file that cannot be written or is full adds its reason; any other failure
                // shows just the plea to try again.
                if (trouble == FileTrouble::CannotWrite || trouble == FileTrouble::Full)
                    text += QLatin1Char('\r') + fileTroubleText(*failure);
            }
            ui::msgBox(text);
            break;
        }
    }
    // Every unsaved result returns false and leaves the window open, so the user can press Ok
    // again or Cancel.
    return false;
}

}  // namespace station
