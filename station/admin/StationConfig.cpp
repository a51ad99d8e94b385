/*
 * Runs the station's configuration dialog: two shared tabs for company and database, and a station
 * tab for passwords and the station number. load fills the boxes from the current globals. OK
 * checks the station number and the database before it saves anything, then saves the database,
 * company and number and accepts. The password buttons open the change dialogs or clear a password
 * after confirmation.
 */
#include "station/admin/StationConfig.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AdminPassword.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/ConfigParts.h"
#include "shared-windows/FieldChecks.h"
#include "shared-windows/PassChangeAdmin.h"
#include "station/admin/PassChange.h"
#include "station/admin/SupervisorPassword.h"

namespace station {

namespace {

// The tables a station needs; the others (BRKDWN, STEP, SPECS, the yearly
// archives) neither count nor harm.
const QStringList kStationTables = {"EMPLOY",  "INFO", "INVID", "MATIND",
                                    "PUNCHES", "CUTS", "WORK",  "INVENTORY"};
// Tab indexes: company is the first tab, and the station tab is the third, added after the shared
// tabs.
constexpr int kTabCompany = 0;
constexpr int kTabStation = 2;

}  // namespace

StationConfig::StationConfig(const QString& stationType, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Config");
    setWindowTitle("Program Configuration");

    m_sstab1 = ui::named<QTabWidget>(this, "SSTab1");

    const ConfigBoxes boxes = addCompanyAndDatabaseTabs(m_sstab1, this);
    m_txtCompany = boxes.txtCompany;
    m_txtDir = boxes.txtDir;
    QPushButton* command2 = boxes.command2;

    // Tab 2: passwords, station number and type.
    auto* station = new QWidget;
    const PasswordFrame super = passwordFrame("Supervisor Password", "FrmSupervisor",
                                              "CmdSuperChange", "CmdSuperClear", station);
    const PasswordFrame admin = passwordFrame("Administrator Password", "FrmAdministrator",
                                              "CmdAdminChange", "CmdAdminClear", station);

    auto* frmStation = ui::named<QGroupBox>(station, "FrmStation", "Station Number");
    m_txtStationnum = ui::named<QLineEdit>(frmStation, "TxtStationnum");
    // numericEntry filters keys; the event filter checks the value when the user leaves the box.
    ui::numericEntry(m_txtStationnum);
    m_txtStationnum->installEventFilter(this);
    auto* stationLayout = new QHBoxLayout(frmStation);
    stationLayout->addWidget(m_txtStationnum);

    auto* frmStationType = ui::named<QGroupBox>(station, "FrmStationType", "Station Type");
    auto* lblStationtype = ui::named<QLabel>(frmStationType, "LblStationtype", stationType);
    lblStationtype->setAlignment(Qt::AlignCenter);
    auto* typeLayout = new QHBoxLayout(frmStationType);
    typeLayout->addWidget(lblStationtype);

    auto* stationGrid = new QGridLayout(station);
    stationGrid->addWidget(super.frame, 0, 0);
    stationGrid->addWidget(admin.frame, 0, 1);
    stationGrid->addWidget(frmStation, 1, 0);
    stationGrid->addWidget(frmStationType, 1, 1);
    m_sstab1->addTab(station, "Station Configuration");

    const ConfigButtons buttons = layOutConfigDialog(this, m_sstab1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // One tab order runs through all three tabs to the dialog buttons.
    setTabOrder(m_txtCompany, m_txtDir);
    setTabOrder(m_txtDir, command2);
    setTabOrder(command2, super.change);
    setTabOrder(super.change, super.clear);
    setTabOrder(super.clear, admin.change);
    setTabOrder(admin.change, admin.clear);
    setTabOrder(admin.clear, m_txtStationnum);
    setTabOrder(m_txtStationnum, buttons.command1);
    setTabOrder(buttons.command1, buttons.command4);

    connect(buttons.command1, &QPushButton::clicked, this, &StationConfig::on_Command1_clicked);
    connect(command2, &QPushButton::clicked, this, &StationConfig::on_Command2_clicked);
    connect(super.change, &QPushButton::clicked, this, &StationConfig::on_CmdSuperChange_clicked);
    connect(super.clear, &QPushButton::clicked, this, &StationConfig::on_CmdSuperClear_clicked);
    connect(admin.change, &QPushButton::clicked, this, &StationConfig::on_CmdAdminChange_clicked);
    connect(admin.clear, &QPushButton::clicked, this, &StationConfig::on_CmdAdminClear_clicked);

    load();

    ui::centre(this);
}

void StationConfig::load() {
    m_txtDir->setText(databasePath);
    m_txtCompany->setText(companyName);
    m_txtStationnum->setText(QString::number(stationNumber));
}

void StationConfig::activate() {
    m_sstab1->setCurrentIndex(kTabCompany);
    m_txtCompany->setFocus();
}

bool StationConfig::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the database box goes to configDirEvent, but the station number box is
    // handled only when the user leaves it.
    if (watched == m_txtDir)
        configDirEvent(m_txtDir, event);
    else if (watched == m_txtStationnum && ui::userLeftBox(watched, event))
        on_TxtStationnum_left();
    return QDialog::eventFilter(watched, event);
}

bool StationConfig::on_TxtStationnum_left() {
    // A nested call while a check runs reports success without checking again.
    if (m_checkingNumber) return true;
    m_checkingNumber = true;
    const bool ok = validateField(m_txtStationnum, "Integer", "Station Number");
    // On failure the station tab is shown and the box gets focus.
    if (!ok) refuseStationNumber();
    m_checkingNumber = false;
    return ok;
}

bool StationConfig::refuseStationNumber() {
    m_sstab1->setCurrentIndex(kTabStation);
    m_txtStationnum->setFocus();
    return false;
}

bool StationConfig::checkStationDatabase(const QString& fileName) {
    return checkConfigDatabase(fileName, kStationTables, CreateFailure::Reason, m_sstab1, m_txtDir);
}

void StationConfig::on_Command1_clicked() {
    // Start-up converts the stored number, so the setting must always hold a
    // whole number: an empty or out-of-range box stops here, before anything
    // is saved.
    if (isFieldEmpty(m_txtStationnum, "Station Number")) {
        refuseStationNumber();
        return;
    }
    if (!on_TxtStationnum_left()) return;
    // Example: if "40000" passed the check it would still not fit std::int16_t, so no value
    // results and nothing is saved.
    const std::optional<std::int16_t> newStationNumber =
        regional::tryToInteger(m_txtStationnum->text());
    if (!newStationNumber) {
        refuseStationNumber();
        return;
    }

    // The database is checked before any save, so a refused file leaves every setting as it was.
    if (!checkStationDatabase(m_txtDir->text())) return;

    saveDatabaseAndCompany(m_txtDir->text(), m_txtCompany->text());

    // The setting stores the box text, and the global takes the converted number.
    saveRegSetting(kStationNumberSetting, m_txtStationnum->text());
    stationNumber = *newStationNumber;

    accept();
}

void StationConfig::on_Command2_clicked() {
    // A chosen file is only checked here; focus returns to the database box whether or not a file
    // was chosen.
    if (const auto chosen = chooseConfigDatabase()) checkStationDatabase(*chosen);
    m_txtDir->setFocus();
}

// activate only once the dialog is gone.
template <typename Dialog>
void StationConfig::changePassword() {
    {
        Dialog dialog(this);
        ui::runModal(dialog);
    }
    // Returns to the company tab and focuses its box after either password dialog.
    activate();
}

void StationConfig::on_CmdSuperChange_clicked() { changePassword<PassChange>(); }

void StationConfig::on_CmdSuperClear_clicked() {
    clearPasswordIfConfirmed("Clear Supervisor Password?", clearSupervisorPassword);
}

void StationConfig::on_CmdAdminChange_clicked() { changePassword<PassChangeAdmin>(); }

void StationConfig::on_CmdAdminClear_clicked() {
    clearPasswordIfConfirmed("Clear Administrator Password?", clearAdminPassword);
}

}  // namespace station
