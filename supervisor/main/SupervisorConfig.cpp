/*
 * Builds the supervisor's configuration dialog from the shared company and database tabs and a
 * further tab. That tab holds the day length, the week start, the labor cost per minute and the
 * administrator password buttons. load copies the current settings into the boxes and opens the
 * dialog on that tab. OK validates the database file and both numbers before anything is saved,
 * then stores each setting and updates the values the program runs with. Browsing and clearing the
 * password go through shared config helpers, and changing the password runs PassChangeAdmin.
 */
#include "supervisor/main/SupervisorConfig.h"

#include <QComboBox>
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
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/ConfigParts.h"
#include "shared-windows/PassChangeAdmin.h"

namespace supervisor {

namespace {

const QStringList kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
// These are the tables the chosen database file is checked for; validateDatabase passes them to
// checkConfigDatabase.
const QStringList kRequiredTables = {"BRKDWN", "INVENTORY", "WORK", "EMPLOY", "INFO", "INVID",
                                     "MATIND", "PUNCHES",   "STEP", "SPECS",  "CUTS"};
// This is the index of the tab built below for other settings, the third tab of SSTab1.
constexpr int kTabOther = 2;

}  // namespace

SupervisorConfig::SupervisorConfig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Config");
    setWindowTitle("Program Configuration");
    setMinimumSize(ui::designSize(5190, 3255));
    setSizeGripEnabled(true);

    m_sstab1 = ui::named<QTabWidget>(this, "SSTab1");

    const ConfigBoxes boxes = addCompanyAndDatabaseTabs(m_sstab1, this);
    m_txtCompany = boxes.txtCompany;
    m_txtDir = boxes.txtDir;

    // Tab 2: other settings and the administrator password.
    auto* other = new QWidget;
    m_txtDayLength = ui::named<QLineEdit>(other, "txtDayLength");
    m_cmbWeekStart = ui::named<QComboBox>(other, "cmbWeekStart");
    m_cmbWeekStart->addItems(kDayNames);
    m_txtPay = ui::named<QLineEdit>(other, "txtPay");
    const PasswordFrame admin = passwordFrame("Administrator Password", "FrmAdministrator",
                                              "CmdAdminChange", "CmdAdminClear", other);
    auto* otherLayout = new QGridLayout(other);
    otherLayout->addWidget(ui::labelFor(m_txtDayLength, "Normal Hours / Working Day:", "Label4"), 0,
                           0);
    otherLayout->addWidget(m_txtDayLength, 0, 1);
    otherLayout->addWidget(ui::labelFor(m_cmbWeekStart, "First Day of the Week:", "Label5"), 1, 0);
    otherLayout->addWidget(m_cmbWeekStart, 1, 1);
    otherLayout->addWidget(ui::labelFor(m_txtPay, "Labor Costs / Minute:", "Label6"), 2, 0);
    otherLayout->addWidget(m_txtPay, 2, 1);
    otherLayout->addWidget(admin.frame, 3, 0, 1, 2);
    m_sstab1->addTab(other, "Other Configuration");

    const ConfigButtons buttons = layOutConfigDialog(this, m_sstab1);

    connect(buttons.command1, &QPushButton::clicked, this, &SupervisorConfig::on_Command1_clicked);
    connect(boxes.command2, &QPushButton::clicked, this, &SupervisorConfig::on_Command2_clicked);
    connect(admin.change, &QPushButton::clicked, this,
            &SupervisorConfig::on_CmdAdminChange_clicked);
    connect(admin.clear, &QPushButton::clicked, this, &SupervisorConfig::on_CmdAdminClear_clicked);

    ui::centre(this);

    // load runs last because it writes into every box created above.
    load();
}

void SupervisorConfig::load() {
    m_txtDir->setText(databasePath);
    m_txtCompany->setText(companyName);
    m_txtDayLength->setText(regional::numberText(dayLength));
    m_txtPay->setText(regional::numberText(laborPerMinute));
    // A stored day outside 1 to 7 leaves the combo box on its first item, Sunday.
    if (firstWeekDay >= 1 && firstWeekDay <= 7) m_cmbWeekStart->setCurrentIndex(firstWeekDay - 1);
    m_sstab1->setCurrentIndex(kTabOther);
}

bool SupervisorConfig::eventFilter(QObject* watched, QEvent* event) {
    // Only events of the database path box go to configDirEvent, and every event is still passed
    // on to QDialog.
    if (watched == m_txtDir) configDirEvent(m_txtDir, event);
    return QDialog::eventFilter(watched, event);
}

bool SupervisorConfig::validateDatabase(const QString& fileName) {
    return checkConfigDatabase(fileName, kRequiredTables, CreateFailure::Invalid, m_sstab1,
                               m_txtDir);
}

// It shows the message, switches to the tab with the box and focuses the box, so the user can
// correct the entry in place.
bool SupervisorConfig::refuseNumber(QLineEdit* box, const QString& label) {
    ui::msgBox(label + " must be a number.");
    m_sstab1->setCurrentIndex(kTabOther);
    box->setFocus();
    return false;
}

void SupervisorConfig::on_Command1_clicked() {
    // A database file that fails the check stops OK before any setting is written.
    if (!validateDatabase(m_txtDir->text())) return;

    // Refused here, before anything is saved, so that a stored setting always
    // reads back as the number the running program uses.
    float newDayLength = 0;
    db::Currency newPay;
    try {
        newDayLength = regional::toSingle(m_txtDayLength->text());
    } catch (const db::DbError&) {
        refuseNumber(m_txtDayLength, "Normal Hours / Working Day");
        return;
    }
    try {
        newPay = regional::toCurrency(m_txtPay->text());
    } catch (const db::DbError&) {
        refuseNumber(m_txtPay, "Labor Costs / Minute");
        return;
    }

    saveDatabaseAndCompany(m_txtDir->text(), m_txtCompany->text());

    saveRegSetting(kDayLengthSetting, m_txtDayLength->text());
    // The text is stored as typed, but an entry of 0 runs as 7.5 hours; typing 8 gives a dayLength
    // of 8.
    dayLength = newDayLength == 0 ? 7.5f : newDayLength;

    const QString day = m_cmbWeekStart->currentText();
    saveRegSetting(kWeekStartSetting, day);
    // indexOf gives 0 for Sunday, so Sunday is kept as 1 and Saturday as 7, the range that load
    // accepts.
    firstWeekDay = static_cast<std::uint8_t>(kDayNames.indexOf(day) + 1);

    saveRegSetting(kPaySetting, m_txtPay->text());
    // The typed text is stored, while the running value is the Currency parsed above, before
    // anything was saved.
    laborPerMinute = newPay;

    accept();
}

void SupervisorConfig::on_Command2_clicked() {
    // A cancelled choice checks nothing. The chosen path is saved only when OK is pressed, and
    // focus returns to the path box either way.
    if (const auto chosen = chooseConfigDatabase()) validateDatabase(*chosen);
    m_txtDir->setFocus();
}

void SupervisorConfig::on_CmdAdminChange_clicked() {
    // The dialog lives on the stack and is destroyed when its modal run returns.
    PassChangeAdmin dialog(this);
    ui::runModal(dialog);
}

void SupervisorConfig::on_CmdAdminClear_clicked() {
    clearPasswordIfConfirmed("Clear Administrator Password?", clearAdminPassword);
}

}  // namespace supervisor
