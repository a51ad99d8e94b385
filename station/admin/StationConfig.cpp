#include "station/admin/StationConfig.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AdminPassword.h"
#include "core/Create.h"
#include "core/MainClasses.h"
#include "core/PassChangeAdmin.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Regional.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "station/MainForm.h"
#include "station/StationProgram.h"
#include "station/admin/AdminWindows.h"
#include "station/admin/PassChange.h"
#include "station/admin/SupervisorPassword.h"

namespace {

// The tables a station needs; the others (BRKDWN, STEP, SPECS, the yearly
// archives) neither count nor harm.
const QStringList kStationTables = {"EMPLOY",  "INFO", "INVID", "MATIND",
                                    "PUNCHES", "CUTS", "WORK",  "INVENTORY"};
constexpr int kTabCompany = 0;
constexpr int kTabDatabase = 1;
constexpr int kTabStation = 2;

QLabel* makeLabel(const QString& text, const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

StationConfig::StationConfig(const QString& stationType, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Config");
    setWindowTitle("Program Configuration");

    m_sstab1 = new QTabWidget(this);
    m_sstab1->setObjectName("SSTab1");

    // Tab 0: company.
    auto* company = new QWidget;
    m_txtCompany = new QLineEdit(company);
    m_txtCompany->setObjectName("txtCompany");
    auto* companyLayout = new QVBoxLayout(company);
    companyLayout->addWidget(makeLabel("Company Name:", "Label3", m_txtCompany, company));
    companyLayout->addWidget(m_txtCompany);
    companyLayout->addStretch();
    m_sstab1->addTab(company, "Company Information");

    // Tab 1: database file.
    auto* database = new QWidget;
    auto* label1 = makeLabel(
        "Caution:  Changing database locations may have unexpected effects.    All Tarnwick "
        "modules must use the same database.  It is highly recommended that all modules except "
        "the current be closed before changing locations.",
        "Label1", nullptr, database);
    label1->setWordWrap(true);
    m_txtDir = new QLineEdit(database);
    m_txtDir->setObjectName("txtDir");
    m_txtDir->installEventFilter(this);
    auto* command2 = makeButton("...", "Command2", database);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(m_txtDir, 1);
    dirRow->addWidget(command2);
    auto* databaseLayout = new QVBoxLayout(database);
    databaseLayout->addWidget(label1);
    databaseLayout->addWidget(makeLabel("Enter database directory:", "Label2", m_txtDir, database));
    databaseLayout->addLayout(dirRow);
    databaseLayout->addStretch();
    m_sstab1->addTab(database, "Database Locations");

    // Tab 2: passwords, station number and type.
    auto* station = new QWidget;
    auto* frmSupervisor = new QGroupBox("Supervisor Password", station);
    frmSupervisor->setObjectName("FrmSupervisor");
    auto* superChange = makeButton("Change", "CmdSuperChange", frmSupervisor);
    auto* superClear = makeButton("Clear", "CmdSuperClear", frmSupervisor);
    auto* superLayout = new QHBoxLayout(frmSupervisor);
    superLayout->addWidget(superChange);
    superLayout->addWidget(superClear);

    auto* frmAdministrator = new QGroupBox("Administrator Password", station);
    frmAdministrator->setObjectName("FrmAdministrator");
    auto* adminChange = makeButton("Change", "CmdAdminChange", frmAdministrator);
    auto* adminClear = makeButton("Clear", "CmdAdminClear", frmAdministrator);
    auto* adminLayout = new QHBoxLayout(frmAdministrator);
    adminLayout->addWidget(adminChange);
    adminLayout->addWidget(adminClear);

    auto* frmStation = new QGroupBox("Station Number", station);
    frmStation->setObjectName("FrmStation");
    m_txtStationnum = new QLineEdit(frmStation);
    m_txtStationnum->setObjectName("TxtStationnum");
    ui::numericEntry(m_txtStationnum);
    m_txtStationnum->installEventFilter(this);
    auto* stationLayout = new QHBoxLayout(frmStation);
    stationLayout->addWidget(m_txtStationnum);

    auto* frmStationType = new QGroupBox("Station Type", station);
    frmStationType->setObjectName("FrmStationType");
    auto* lblStationtype = new QLabel(stationType, frmStationType);
    lblStationtype->setObjectName("LblStationtype");
    lblStationtype->setAlignment(Qt::AlignCenter);
    auto* typeLayout = new QHBoxLayout(frmStationType);
    typeLayout->addWidget(lblStationtype);

    auto* stationGrid = new QGridLayout(station);
    stationGrid->addWidget(frmSupervisor, 0, 0);
    stationGrid->addWidget(frmAdministrator, 0, 1);
    stationGrid->addWidget(frmStation, 1, 0);
    stationGrid->addWidget(frmStationType, 1, 1);
    m_sstab1->addTab(station, "Station Configuration");

    auto* command1 = makeButton("OK", "Command1", this);
    auto* command4 = makeButton("Cancel", "Command4", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sstab1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_txtCompany, m_txtDir);
    setTabOrder(m_txtDir, command2);
    setTabOrder(command2, superChange);
    setTabOrder(superChange, superClear);
    setTabOrder(superClear, adminChange);
    setTabOrder(adminChange, adminClear);
    setTabOrder(adminClear, m_txtStationnum);
    setTabOrder(m_txtStationnum, command1);
    setTabOrder(command1, command4);

    connect(command1, &QPushButton::clicked, this, &StationConfig::Command1_Click);
    connect(command4, &QPushButton::clicked, this, &StationConfig::reject);
    connect(command2, &QPushButton::clicked, this, &StationConfig::Command2_Click);
    connect(superChange, &QPushButton::clicked, this, &StationConfig::CmdSuperChange_Click);
    connect(superClear, &QPushButton::clicked, this, &StationConfig::CmdSuperClear_Click);
    connect(adminChange, &QPushButton::clicked, this, &StationConfig::CmdAdminChange_Click);
    connect(adminClear, &QPushButton::clicked, this, &StationConfig::CmdAdminClear_Click);

    Form_Load();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void StationConfig::Form_Load() {
    m_txtDir->setText(databasePath);
    m_txtCompany->setText(companyName);
    m_txtStationnum->setText(QString::number(stationNumber));
}

void StationConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Also run when a password dialog opened from here closes, as the window is
// then active again.
void StationConfig::Form_Activate() {
    m_sstab1->setCurrentIndex(kTabCompany);
    m_txtCompany->setFocus();
}

bool StationConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtDir) {
        if (event->type() == QEvent::FocusIn)
            selectAllText(m_txtDir);
        else if (event->type() == QEvent::FocusOut)
            m_txtDir->setText(m_txtDir->text().trimmed());
    } else if (watched == m_txtStationnum && userLeftBox(watched, event)) {
        TxtStationnum_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

bool StationConfig::TxtStationnum_LostFocus() {
    if (m_checkingNumber) return true;
    m_checkingNumber = true;
    const bool ok = validateField(m_txtStationnum, "Integer", "Station Number");
    if (!ok) {
        m_sstab1->setCurrentIndex(kTabStation);
        m_txtStationnum->setFocus();
    }
    m_checkingNumber = false;
    return ok;
}

bool StationConfig::refuseStationNumber() {
    m_sstab1->setCurrentIndex(kTabStation);
    m_txtStationnum->setFocus();
    return false;
}

bool StationConfig::checkStationDatabase() {
    const auto fail = [this](const QString& message) {
        if (!message.isEmpty()) ui::msgBox(message);
        m_sstab1->setCurrentIndex(kTabDatabase);
        m_txtDir->setFocus();
        return false;
    };
    const auto succeed = [this] {
        m_txtDir->setText(m_fileName);
        return true;
    };
    if (m_fileName.isEmpty()) return fail("Please enter database location.");

    // A workspace of its own, so that the program's database is not touched.
    db::Workspace workspace("Config");
    db::Database database;
    try {
        database = workspace.openDatabase(m_fileName);
    } catch (const db::DbError& error) {
        workspace.close();
        if (error.number() != db::kErrFileNotFound) return fail("Invalid Database");
        const ui::Answer answer =
            ui::msgBox(m_fileName + "\rDatabase does not exist.\r\rDo you want to create it?",
                       ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
        if (answer != ui::Answer::Yes) return fail({});
        try {
            if (!createDatabase(m_fileName)) return fail({});
        } catch (const db::DbError&) {
            return fail({});
        }
        return succeed();
    }

    int found = 0;
    try {
        for (const QString& table : database.tableNames())
            if (kStationTables.contains(table, Qt::CaseSensitive)) ++found;
    } catch (const db::DbError&) {
        found = -1;
    }
    database.close();
    workspace.close();
    if (found != kStationTables.size()) return fail("Invalid Database");
    return succeed();
}

void StationConfig::Command1_Click() {
    // Start-up converts the stored number, so the setting must always hold a
    // whole number: an empty or out-of-range box stops here, before anything
    // is saved.
    if (isFieldEmpty(m_txtStationnum, "Station Number")) {
        refuseStationNumber();
        return;
    }
    if (!TxtStationnum_LostFocus()) return;
    std::int16_t newStationNumber = 0;
    try {
        newStationNumber = regional::toInteger(m_txtStationnum->text());
    } catch (const db::DbError&) {
        refuseStationNumber();
        return;
    }

    m_fileName = m_txtDir->text();
    if (!checkStationDatabase()) return;

    saveRegSetting("Config", "data", m_txtDir->text());
    databasePath = m_txtDir->text();
    openDatabase();

    saveRegSetting("Company", "Name", m_txtCompany->text());
    companyName = m_txtCompany->text();

    saveRegSetting("Config", "StationNumber", m_txtStationnum->text());
    stationNumber = newStationNumber;

    accept();
}

void StationConfig::Command2_Click() {
    ui::FileOpenSpec spec;
    spec.filter = "Tarnwick|*.twk|";
    spec.fileName = "default.twk";
    spec.hideReadOnly = true;
    if (const auto chosen = ui::dialogs().openFile(spec)) {
        m_fileName = *chosen;
        checkStationDatabase();
    }
    m_txtDir->setFocus();
}

void StationConfig::CmdSuperChange_Click() {
    {
        PassChange dialog(this);
        ui::runModal(dialog);
    }
    Form_Activate();
}

void StationConfig::CmdSuperClear_Click() {
    if (ui::msgBox("Clear Supervisor Password?", ui::Buttons::YesNo, ui::Icon::None,
                   ui::Answer::Yes) == ui::Answer::Yes)
        clearSupervisorPassword();
}

void StationConfig::CmdAdminChange_Click() {
    {
        PassChangeAdmin dialog(this);
        ui::runModal(dialog);
    }
    Form_Activate();
}

void StationConfig::CmdAdminClear_Click() {
    if (ui::msgBox("Clear Administrator Password?", ui::Buttons::YesNo, ui::Icon::None,
                   ui::Answer::Yes) == ui::Answer::Yes)
        clearAdminPassword();
}

void showStationConfig(MainForm& main) {
    StationConfig dialog(main.program().stationType(), &main);
    ui::runModal(dialog);
}
