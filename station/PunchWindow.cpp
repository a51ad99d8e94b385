/*
 * Builds and runs a station's punch-in and punch-out form: the employee, job and description
 * lists, the units box, the In and Out options, supervisor mode with its date and time boxes, and
 * Accept. Choosing an employee runs loadEmployeePunches. It reads their open punches, checks
 * station type and station number, decides which option may be chosen, and fills the job list from
 * open punches or from unfinished jobs. The option handlers and loadEmployeePunches call each
 * other; m_loadingEmployee, m_punchInChosen and m_punchCheck keep this to a single pass and decide
 * which checks run. readEntries validates the boxes and fills a PunchEntry.
 */
#include "station/PunchWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "station/FrmPass.h"
#include "station/StationHost.h"
#include "station/StationQueries.h"
#include "station/views/HistoryChoosers.h"

namespace station {

namespace {

// A caption in the window's bold face at its size.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, double points) {
    auto* label = ui::named<QLabel>(parent, name, text);
    label->setFont(ui::designFont(ui::DesignFace::SansSerif, points, true));
    return label;
}

// Replaces the items of a list without running its choice handler; no entry
// is chosen afterwards.
void refill(QComboBox* box, const QStringList& items) {
    // blockSignals returns the earlier state, which is restored afterwards so that an outer block
    // is not undone. Without the block, clear and addItems would emit currentIndexChanged and, on
    // the employee list, reload punches.
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->addItems(items);
    // Adding items to an empty combo box makes index 0 current, so the choice is reset to none
    // here.
    box->setCurrentIndex(-1);
    box->blockSignals(blocked);
}

}  // namespace

PunchWindow::PunchWindow(StationHost& host, const QString& stationType, QWidget* parent)
    : QWidget(parent), m_host(host), m_stationType(stationType) {
    setObjectName("Punchin");
    setWindowTitle("Punch In/Out");
    setMinimumSize(ui::designSize(8385, 5805));
    buildControls();
}

void PunchWindow::buildControls() {
    auto* label1 = captionLabel(this, "Label1", "Employees", 12);
    m_cmbEmployee = ui::named<QComboBox>(this, "CmbEmployee");
    m_cmbEmployee->setMinimumContentsLength(25);
    label1->setBuddy(m_cmbEmployee);
    m_cmdEmphis = ui::named<QPushButton>(this, "CmdEmphis", "Employee History");

    auto* label2 = captionLabel(this, "Label2", "Punches", 12);
    m_frmPunch = ui::named<QGroupBox>(this, "frmPunch");
    m_optIn = ui::named<QRadioButton>(m_frmPunch, "OptIn", "Punch In");
    m_optOut = ui::named<QRadioButton>(m_frmPunch, "OptOut", "Punch Out");
    m_cmdSupervisor = ui::named<QPushButton>(m_frmPunch, "cmdSupervisor", "Supervisor");
    auto* punchLayout = new QVBoxLayout(m_frmPunch);
    punchLayout->addWidget(m_optIn);
    punchLayout->addWidget(m_optOut);
    punchLayout->addWidget(m_cmdSupervisor);
    label2->setBuddy(m_optIn);

    auto* label3 = captionLabel(this, "Label3", "Job Number", 12);
    m_cmbJob = ui::named<QComboBox>(this, "CmbJob");
    m_cmbJob->setMinimumContentsLength(10);
    label3->setBuddy(m_cmbJob);
    m_cmdJobhis = ui::named<QPushButton>(this, "CmdJobhis", "Job History");

    m_lblDescript = captionLabel(this, "Lbldescript", "Job Description", 12);
    m_cmbDescript = ui::named<QComboBox>(this, "CmbDescript");
    m_cmbDescript->setMinimumContentsLength(30);
    m_lblDescript->setBuddy(m_cmbDescript);

    m_lblUnits = captionLabel(this, "LblUnits", "Number of Units", 12);
    m_txtUnits = ui::named<QLineEdit>(this, "TxtUnits");
    m_lblUnits->setBuddy(m_txtUnits);

    m_cmdDefault = ui::named<QPushButton>(this, "CmdDefault", "Set Default");

    m_lblDate = captionLabel(this, "LblDate", "Date", 9.75);
    m_txtDate = ui::named<QLineEdit>(this, "TxtDate");
    m_lblDate->setBuddy(m_txtDate);
    m_lblTime = captionLabel(this, "LblTime", "Time", 9.75);
    m_txtTime = ui::named<QLineEdit>(this, "TxtTime");
    m_lblTime->setBuddy(m_txtTime);
    m_lblWarning = ui::named<QLabel>(
        this, "LblWarning",
        "When adjusting an employee's time, enter all punch in's before entering any punch "
        "out's, even if the times are not consecutive.");
    m_lblWarning->setWordWrap(true);
    m_lblWarning->setAlignment(Qt::AlignCenter);
    m_lblWarning->setStyleSheet("color: rgb(255, 0, 0);");
    m_lblStationDif =
        ui::named<QLabel>(this, "lblstationdif", "Clocking out at a different station number.");
    m_lblStationDif->setWordWrap(true);
    m_lblStationDif->setStyleSheet("color: rgb(0, 0, 255);");
    m_cmdAccept = ui::named<QPushButton>(this, "CmdAccept", "Accept");

    // Employees and description at the left, punches in the middle, job and
    // units at the right; the program's own area at the lower left.
    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_cmbEmployee, 1, 0);
    grid->addWidget(m_cmdEmphis, 2, 0);
    grid->addWidget(label2, 0, 1);
    // The punch frame spans rows 1 to 3 of the middle column, next to both lists and their history
    // buttons.
    grid->addWidget(m_frmPunch, 1, 1, 3, 1);
    grid->addWidget(label3, 0, 2);
    grid->addWidget(m_cmbJob, 1, 2);
    grid->addWidget(m_cmdJobhis, 2, 2);
    grid->addWidget(m_lblDescript, 3, 0);
    grid->addWidget(m_cmbDescript, 4, 0);
    grid->addWidget(m_lblUnits, 3, 2);
    grid->addWidget(m_txtUnits, 4, 2);

    m_programArea = new QVBoxLayout;
    grid->addLayout(m_programArea, 5, 0);
    m_programButtons = new QVBoxLayout;
    m_programButtons->addWidget(m_cmdDefault);
    // Set Default goes in first, so a station's own buttons are added below it.
    grid->addLayout(m_programButtons, 5, 1);

    auto* lower = new QGridLayout;
    lower->addWidget(m_lblDate, 0, 0);
    lower->addWidget(m_lblTime, 0, 1);
    lower->addWidget(m_txtDate, 1, 0);
    lower->addWidget(m_txtTime, 1, 1);
    lower->addWidget(m_lblWarning, 2, 0, 1, 2);
    lower->addWidget(m_lblStationDif, 3, 0);
    lower->addWidget(m_cmdAccept, 3, 1);
    grid->addLayout(lower, 5, 2);
    grid->setRowStretch(6, 1);

    setTabOrder(m_cmbEmployee, m_cmdEmphis);
    setTabOrder(m_cmdEmphis, m_optIn);
    setTabOrder(m_optIn, m_optOut);
    setTabOrder(m_optOut, m_cmdSupervisor);
    setTabOrder(m_cmdSupervisor, m_cmbJob);
    setTabOrder(m_cmbJob, m_cmdJobhis);
    setTabOrder(m_cmdJobhis, m_cmbDescript);
    setTabOrder(m_cmbDescript, m_txtUnits);

    // Every change of employee reloads punches, including the change to index -1 made by
    // clearEmployeeChoice.
    connect(m_cmbEmployee, &QComboBox::currentIndexChanged, this,
            [this] { loadEmployeePunches(); });
    // Each option runs its handler when it becomes the chosen one.
    connect(m_optIn, &QRadioButton::toggled, this, [this](bool on) {
        if (on) on_OptIn_toggled();
    });
    connect(m_optOut, &QRadioButton::toggled, this, [this](bool on) {
        if (on) on_OptOut_toggled();
    });
    connect(m_cmdSupervisor, &QPushButton::clicked, this, &PunchWindow::on_cmdSupervisor_clicked);
    connect(m_cmdDefault, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_cmdAccept, &QPushButton::clicked, this, [this] { on_CmdAccept_clicked(); });
    connect(m_cmdEmphis, &QPushButton::clicked, this, [this] {
        QStringList entries;
        for (int i = 0; i < m_cmbEmployee->count(); ++i) entries << m_cmbEmployee->itemText(i);
        openEmployeeHistory(m_host, m_cmdEmphis, entries);
    });
    connect(m_cmdJobhis, &QPushButton::clicked, this,
            [this] { openJobHistory(m_host, m_cmdJobhis, jobHistoryEntries()); });
    ui::numericEntry(m_txtUnits, ui::EmptyText::Beeps);
    ui::selectAllOnFocus(m_txtDate);
    ui::selectAllOnFocus(m_txtTime);
    // The filter lets eventFilter validate each of these boxes when the user leaves it.
    for (QLineEdit* box : {m_txtDate, m_txtTime, m_txtUnits}) box->installEventFilter(this);
}

void PunchWindow::load() {
    const std::vector<EmployeeRow> employees = activeEmployees();
    if (employees.empty()) {
        // Nothing is filled; the flag makes activate send the user to administrative login.
        m_foundNoEmployees = true;
        return;
    }
    QStringList entries;
    for (const EmployeeRow& row : employees) entries << employeeEntry(row.name, row.id);
    refill(m_cmbEmployee, entries);
    refill(m_cmbDescript, workDescriptions());
    resetProgramEntries();
    // selectPunchIn runs the In handler even when In is already checked. With no employee chosen,
    // this loads no punches and fills the job list with unfinished jobs.
    selectPunchIn();
    setSupervisorControlsVisible(false);
    m_lblStationDif->hide();
}

void PunchWindow::activate() {
    // m_activating keeps a call made while the message is showing from showing it a second time.
    if (!m_foundNoEmployees || m_activating) return;
    m_activating = true;
    ui::msgBox(
        "There are no employees in the database. \rTransferring to administrative login. "
        "\rSelect Add from employee menu. ");
    m_activating = false;
    m_host.adminLogin();
}

// The station-difference label also serves as the flag for clocking out at another station number;
// it is shown only after the user agrees.
bool PunchWindow::clockingOutElsewhere() const { return !m_lblStationDif->isHidden(); }

bool PunchWindow::punchOutSelected() const { return m_optOut->isChecked(); }

QString PunchWindow::currentEmployeeEntry() const {
    // With no chosen entry this gives an empty string, so employeeIdOf returns empty and no
    // punches are read.
    return m_cmbEmployee->currentIndex() < 0 ? QString() : m_cmbEmployee->currentText();
}

void PunchWindow::loadEmployeePunches() {
    // While this flag is set, the option handlers do not call back into this method when
    // selectPunchIn or selectPunchOut below change the options.
    m_loadingEmployee = true;
    const QString id = employeeIdOf(currentEmployeeEntry());
    std::vector<OpenPunch> punches;
    // An empty id skips the read and leaves punches empty, so the form falls back to punch-in. A
    // failed read clears the choice, and that runs this method again with no employee.
    if (!id.isEmpty() && !tryEngineWork([&] { punches = openPunchesOf(id); })) {
        // Without the employee's punches nothing can be proposed for them.
        clearEmployeeChoice();
        m_loadingEmployee = false;
        return;
    }

    // PunchCheck::None skips every station check. The option handlers set it during their nested
    // reload, and the Supervisor button sets it when supervisor mode is switched on.
    if (!punches.empty() && m_punchCheck != PunchCheck::None) {
        const OpenPunch& oldest = punches.front();
        // The first open punch is the only one checked against this station's type.
        if (oldest.stationType != m_stationType) {
            ui::msgBox("This employee is clocked in at a different station type.");
            // A supervisor only gets the warning; otherwise the employee is dropped.
            if (!m_supervisorMode) {
                clearEmployeeChoice();
                m_loadingEmployee = false;
                return;
            }
        }
        // StationTypeOnly, set when supervisor mode ends, skips the station-number question.
        // asksStationNumberFor decides per station type whether the question applies at all.
        if (m_punchCheck != PunchCheck::StationTypeOnly &&
            asksStationNumberFor(oldest.stationType)) {
            if (oldest.station == stationNumber) {
                m_lblStationDif->hide();
            } else {
                const ui::Answer answer = ui::msgBox(
                    "This employee is clocked in at another station of the same type.\r"
                    "Do you really wish to clock out at this station?",
                    ui::Buttons::YesNo);
                if (answer != ui::Answer::Yes) {
                    clearEmployeeChoice();
                    m_loadingEmployee = false;
                    return;
                }
                m_lblStationDif->show();
                // Kept so that readEntries writes the punch under the other station's number
                // instead of this one.
                m_otherStationNumber = oldest.station;
            }
        }
    }
    if (punches.empty()) {
        allowPunchOut(false);
        m_lblStationDif->hide();
    } else if (proposesPunchOut()) {
        m_optIn->setEnabled(m_supervisorMode);
        m_optOut->setEnabled(true);
        // m_punchInChosen is set only while the In handler reloads, so the user's choice of In is
        // not switched back to Out.
        if (!m_punchInChosen) selectPunchOut();
    }

    if (m_optOut->isChecked()) {
        QStringList jobs;
        for (const OpenPunch& punch : punches) {
            // Only open jobs of this station type are offered, at this station number or at any
            // number once the user accepted clocking out elsewhere. Example: open at station 3
            // while this is station 2, answered Yes, so station 3's jobs are listed.
            if (punch.stationType == m_stationType &&
                (punch.station == stationNumber || clockingOutElsewhere()))
                jobs << punch.job;
        }
        if (!jobs.isEmpty()) {
            refill(m_cmbJob, jobs);
            // The first job is chosen, since a clock-out needs one.
            m_cmbJob->setCurrentIndex(0);
        } else {
            // With no matching open job, the form falls back to punch-in and its list of
            // unfinished jobs.
            allowPunchOut(false);
            fillPunchInJobs();
        }
    } else {
        fillPunchInJobs();
    }
    m_loadingEmployee = false;
}

QStringList PunchWindow::jobEntries() const {
    QStringList entries;
    for (int i = 0; i < m_cmbJob->count(); ++i) entries << m_cmbJob->itemText(i);
    return entries;
}

void PunchWindow::fillPunchInJobs() {
    m_fillingPunchInJobs = true;
    QStringList jobs;
    // A list that cannot be read stays empty, after the message.
    tryEngineWork([&] { jobs = unfinishedJobNumbers(); });
    refill(m_cmbJob, jobs);
    m_fillingPunchInJobs = false;
    setProgramPunchOutControls(false);
}

void PunchWindow::on_OptIn_toggled() {
    // None during this handler stops the nested reload from repeating station checks and
    // questions; Both is restored at the end.
    m_punchCheck = PunchCheck::None;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_lblUnits, m_txtUnits, m_lblDescript, m_cmbDescript})
        w->setEnabled(false);
    // When loadEmployeePunches itself changed the option, the reload is skipped to avoid
    // re-entering it.
    if (!m_loadingEmployee) {
        m_punchInChosen = true;
        loadEmployeePunches();
        m_punchInChosen = false;
    }
    m_punchCheck = PunchCheck::Both;
    setProgramPunchOutControls(false);
}

void PunchWindow::allowPunchOut(bool allowed) {
    // The options' enabled states change only when the station proposes punch-out. Refusing Out
    // always ends with In selected.
    if (proposesPunchOut()) {
        m_optOut->setEnabled(allowed);
        if (!allowed) m_optIn->setEnabled(true);
    }
    if (!allowed) selectPunchIn();
}

void PunchWindow::on_OptOut_toggled() {
    m_punchCheck = PunchCheck::None;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_lblUnits, m_txtUnits, m_lblDescript, m_cmbDescript})
        w->setEnabled(true);
    if (!m_loadingEmployee) loadEmployeePunches();
    m_punchCheck = PunchCheck::Both;
    // Checked again because the nested reload may have switched back to In through
    // allowPunchOut(false).
    if (m_optOut->isChecked()) setProgramPunchOutControls(true);
}

// Selecting an option runs its handler even when it is selected already.
void PunchWindow::selectPunchIn() {
    if (m_optIn->isChecked())
        on_OptIn_toggled();
    else
        m_optIn->setChecked(true);
}

void PunchWindow::selectPunchOut() {
    if (m_optOut->isChecked())
        on_OptOut_toggled();
    else
        m_optOut->setChecked(true);
}

void PunchWindow::clearEmployeeChoice() {
    // Setting -1 when the index is already -1 emits no change signal, so the reload is called
    // directly to the same effect.
    if (m_cmbEmployee->currentIndex() < 0)
        loadEmployeePunches();
    else
        m_cmbEmployee->setCurrentIndex(-1);
}

void PunchWindow::clearCommonEntries() {
    clearEmployeeChoice();
    m_cmbJob->setCurrentIndex(-1);
    m_cmbDescript->setCurrentIndex(-1);
    m_txtUnits->clear();
    m_txtTime->clear();
    m_txtDate->clear();
    selectPunchIn();
}

void PunchWindow::setSupervisorControlsVisible(bool visible) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_txtTime, m_txtDate, m_lblTime, m_lblDate, m_lblWarning})
        w->setVisible(visible);
}

void PunchWindow::on_cmdSupervisor_clicked() {
    if (!m_supervisorMode) {
        // ask returns the host's cancelAction, which is false after a correct password.
        const bool cancelled = FrmPass::ask(m_host);
        if (!cancelled) {
            m_cmdSupervisor->setStyleSheet("background-color: rgb(255, 0, 0);");
            m_supervisorMode = true;
            setSupervisorControlsVisible(true);
            // None makes the reload below skip station checks for the current employee; Both is
            // set again afterwards.
            m_punchCheck = PunchCheck::None;
        }
    } else {
        setSupervisorControlsVisible(false);
        m_cmdSupervisor->setStyleSheet(QString());
        m_supervisorMode = false;
        // Leaving supervisor mode rechecks the current employee's station type but not the station
        // number.
        m_punchCheck = PunchCheck::StationTypeOnly;
    }
    loadEmployeePunches();
    m_punchCheck = PunchCheck::Both;
}

bool PunchWindow::eventFilter(QObject* watched, QEvent* event) {
    // On leaving one of the three boxes, its text is checked against the type given.
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_txtDate) validateField(m_txtDate, "Date", "");
        if (watched == m_txtTime) validateField(m_txtTime, "Time", "");
        if (watched == m_txtUnits) validateField(m_txtUnits, "Double", unitsLabel());
    }
    // The event is always passed on; validation never consumes it.
    return QWidget::eventFilter(watched, event);
}

bool PunchWindow::checkPunchOutBoxes() { return !isFieldEmpty(m_txtUnits, "Units"); }

bool PunchWindow::readEntries(PunchEntry& entry) {
    // The checks run in order and stop at the first failure, so only one box is reported at a
    // time.
    if (isFieldEmpty(m_cmbEmployee, "Employee")) return false;
    if (isFieldEmpty(m_cmbJob, "Job")) return false;
    const bool punchOut = m_optOut->isChecked();
    if (punchOut) {
        if (m_cmbDescript->currentIndex() < 0) {
            ui::msgBox("Please enter a description");
            m_cmbDescript->setFocus();
            return false;
        }
        if (!checkPunchOutBoxes()) return false;
    }
    if (m_supervisorMode) {
        if (isFieldEmpty(m_txtDate, "Date")) return false;
        if (isFieldEmpty(m_txtTime, "Time")) return false;
    }

    // An ordinary punch takes the current clock time; a supervisor punch uses the typed date and
    // time.
    QDateTime punchtime = ui::now();
    if (m_supervisorMode) {
        try {
            // Both boxes go through the same conversion. The date part comes from the date box and
            // the time part from the time box, and invalid text throws db::DbError, which is
            // caught below.
            const QDate day = regional::toDateTime(regional::toDate(m_txtDate->text())).date();
            const QTime time = regional::toDateTime(regional::toDate(m_txtTime->text())).time();
            punchtime = QDateTime(day, QTime(time.hour(), time.minute(), time.second()));
        } catch (const db::DbError&) {
            ui::msgBox("The date and time of the punch are not valid.");
            m_txtDate->setFocus();
            return false;
        }
    }
    double units = 0;
    if (punchOut) {
        try {
            units = regional::toDouble(m_txtUnits->text());
        } catch (const db::DbError&) {
            validateField(m_txtUnits, "Double", unitsLabel());
            return false;
        }
        // The punch keeps whole units; a count beyond that field would fail
        // every save.
        if (!checkFieldRange(m_txtUnits, "Long", unitsLabel())) return false;
    }

    entry.employee = currentEmployeeEntry();
    entry.job = m_cmbJob->currentText();
    entry.supervisor = m_supervisorMode;
    // Milliseconds are dropped here as well, so an ordinary punch at 10:15:42.731 is stored as
    // 10:15:42.
    entry.punchtime = QDateTime(
        punchtime.date(),
        QTime(punchtime.time().hour(), punchtime.time().minute(), punchtime.time().second()));
    // For a punch-in, units and description keep what entry already held: 0 and empty for a new
    // PunchEntry.
    if (punchOut) {
        entry.units = units;
        entry.description = m_cmbDescript->currentText();
    }
    // Only after the user accepted clocking out elsewhere does the punch carry the other station's
    // number.
    entry.stationnum = clockingOutElsewhere() ? m_otherStationNumber : stationNumber;
    entry.stationtype = m_stationType;
    entry.punch = punchOut ? PunchDirection::Out : PunchDirection::In;
    return true;
}

}  // namespace station
