/*
 * A modal dialog for the supervisor's settings, with three tabs: company name, database file, and
 * day length, week start, labor pay and the administrator password. The constructor builds the
 * tabs and ends with Form_Load, which fills the boxes from the process values. On OK, the database
 * is checked first, in a workspace of its own, and then both numbers. Only after all checks pass
 * are the settings saved and the process values set, and openDatabase then reopens the program's
 * database from the new path.
 */
#include "core/SupervisorConfig.h"

#include <QComboBox>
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

namespace {

// The order matters: a day's index plus one is the firstWeekDay number (Sunday is 1), and the
// combo box index is firstWeekDay minus one.
const QStringList kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
// A file is accepted only when all eleven of these names appear among its tables, compared with
// letter case; extra tables do not matter.
const QStringList kRequiredTables = {"BRKDWN", "INVENTORY", "WORK", "EMPLOY", "INFO", "INVID",
                                     "MATIND", "PUNCHES",   "STEP", "SPECS",  "CUTS"};
// Tab indexes follow the order of addTab in the constructor (0 company, 1 database, 2 other); they
// turn the dialog to the tab of a refused entry.
constexpr int kTabDatabase = 1;
constexpr int kTabOther = 2;

// With a buddy, the label's shortcut moves focus to that box; a null buddy leaves the label
// without one.
QLabel* makeLabel(const QString& text, const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (buddy) label->setBuddy(buddy);
    return label;
}

}  // namespace

// With CustomizeWindowHint and only WindowTitleHint, the window has a title bar without the usual
// title-bar buttons.
SupervisorConfig::SupervisorConfig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Config");
    setWindowTitle("Program Configuration");
    setMinimumSize(346, 217);
    setSizeGripEnabled(true);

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
    // The dialog's eventFilter selects the whole path when the box gains focus and trims blanks
    // from it when focus leaves.
    m_txtDir->installEventFilter(this);
    auto* command2 = new QPushButton("...", database);
    command2->setObjectName("Command2");
    // Every button turns auto-default off, so that focus does not make any of them the dialog's
    // default button.
    command2->setAutoDefault(false);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(m_txtDir, 1);
    dirRow->addWidget(command2);
    auto* databaseLayout = new QVBoxLayout(database);
    databaseLayout->addWidget(label1);
    databaseLayout->addWidget(makeLabel("Enter database directory:", "Label2", m_txtDir, database));
    databaseLayout->addLayout(dirRow);
    databaseLayout->addStretch();
    m_sstab1->addTab(database, "Database Locations");

    // Tab 2: other settings and the administrator password.
    auto* other = new QWidget;
    m_txtDayLength = new QLineEdit(other);
    m_txtDayLength->setObjectName("txtDayLength");
    m_cmbWeekStart = new QComboBox(other);
    m_cmbWeekStart->setObjectName("cmbWeekStart");
    m_cmbWeekStart->addItems(kDayNames);
    m_txtPay = new QLineEdit(other);
    m_txtPay->setObjectName("txtPay");
    auto* frame = new QGroupBox("Administrator Password", other);
    frame->setObjectName("FrmAdministrator");
    auto* change = new QPushButton("Change", frame);
    change->setObjectName("CmdAdminChange");
    change->setAutoDefault(false);
    auto* clear = new QPushButton("Clear", frame);
    clear->setObjectName("CmdAdminClear");
    clear->setAutoDefault(false);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(change);
    frameLayout->addWidget(clear);
    auto* otherLayout = new QGridLayout(other);
    otherLayout->addWidget(
        makeLabel("Normal Hours / Working Day:", "Label4", m_txtDayLength, other), 0, 0);
    otherLayout->addWidget(m_txtDayLength, 0, 1);
    otherLayout->addWidget(makeLabel("First Day of the Week:", "Label5", m_cmbWeekStart, other), 1,
                           0);
    otherLayout->addWidget(m_cmbWeekStart, 1, 1);
    otherLayout->addWidget(makeLabel("Labor Costs / Minute:", "Label6", m_txtPay, other), 2, 0);
    otherLayout->addWidget(m_txtPay, 2, 1);
    otherLayout->addWidget(frame, 3, 0, 1, 2);
    m_sstab1->addTab(other, "Other Configuration");

    auto* command1 = new QPushButton("OK", this);
    command1->setObjectName("Command1");
    command1->setAutoDefault(false);
    auto* command4 = new QPushButton("Cancel", this);
    command4->setObjectName("Command4");
    command4->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sstab1);
    layout->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &SupervisorConfig::Command1_Click);
    connect(command4, &QPushButton::clicked, this, &SupervisorConfig::reject);
    connect(command2, &QPushButton::clicked, this, &SupervisorConfig::Command2_Click);
    connect(change, &QPushButton::clicked, this, &SupervisorConfig::CmdAdminChange_Click);
    connect(clear, &QPushButton::clicked, this, &SupervisorConfig::CmdAdminClear_Click);

    // The dialog is centred on the primary screen; when there is none, the window system places
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Form_Load();
}

void SupervisorConfig::Form_Load() {
    m_txtDir->setText(databasePath);
    m_txtCompany->setText(companyName);
    // numberText writes the regional decimal form that toSingle and toCurrency read back in
    // Command1_Click.
    m_txtDayLength->setText(regional::numberText(dayLength));
    m_txtPay->setText(regional::numberText(laborPerMinute));
    // A firstWeekDay outside 1 to 7 leaves the combo box at its first item, Sunday.
    if (firstWeekDay >= 1 && firstWeekDay <= 7) m_cmbWeekStart->setCurrentIndex(firstWeekDay - 1);
    m_sstab1->setCurrentIndex(kTabOther);
}

bool SupervisorConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtDir) {
        if (event->type() == QEvent::FocusIn)
            selectAllText(m_txtDir);
        else if (event->type() == QEvent::FocusOut)
            m_txtDir->setText(m_txtDir->text().trimmed());
    }
    // The base result is returned, so the focus events still reach the box.
    return QDialog::eventFilter(watched, event);
}

bool SupervisorConfig::validateDatabase(const QString& fileName) {
    // The shared way out: shows the message unless it is empty, turns to the database tab, puts
    // focus in the path box and returns false.
    const auto fail = [this](const QString& message) {
        if (!message.isEmpty()) ui::msgBox(message);
        m_sstab1->setCurrentIndex(kTabDatabase);
        m_txtDir->setFocus();
        return false;
    };
    if (fileName.isEmpty()) return fail("Please enter database location.");

    // A workspace of its own, so that the program's database is not touched.
    db::Workspace workspace("Config");
    db::Database database;
    try {
        database = workspace.openDatabase(fileName);
    } catch (const db::DbError& error) {
        // The workspace is closed before anything is asked or created, so it holds nothing open
        // while the dialog waits.
        workspace.close();
        // Only a missing file offers to create one; any other open error reads as "Invalid
        // Database".
        if (error.number() != db::kErrFileNotFound) return fail("Invalid Database");
        const ui::Answer answer =
            ui::msgBox(fileName + "\rDatabase does not exist.\r\rDo you want to create it?",
                       ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
        // Declining, which is the default answer, refuses the path without a further message.
        if (answer != ui::Answer::Yes) return fail({});
        try {
            if (!createDatabase(fileName)) return fail({});
        } catch (const db::DbError&) {
            return fail("Invalid Database");
        }
        // The box takes the accepted name, so a file chosen through Command2_Click also shows in
        // it.
        m_txtDir->setText(fileName);
        return true;
    }

    // found counts the required names among the file's tables, and is -1 when the listing fails,
    // so the check below cannot pass; a file with 10 of the 11 tables gives 10 and is refused.
    int found = 0;
    try {
        for (const QString& table : database.tableNames())
            if (kRequiredTables.contains(table, Qt::CaseSensitive)) ++found;
    } catch (const db::DbError&) {
        found = -1;
    }
    database.close();
    workspace.close();
    if (found != kRequiredTables.size()) return fail("Invalid Database");
    m_txtDir->setText(fileName);
    return true;
}

// Says which entry is no number, turns to the tab that holds it and puts focus in its box.
bool SupervisorConfig::refuseNumber(QLineEdit* box, const QString& label) {
    ui::msgBox(label + " must be a number.");
    m_sstab1->setCurrentIndex(kTabOther);
    box->setFocus();
    return false;
}

// The database is checked first, then the two numbers; a refusal at any step returns before
// anything is saved, so settings and process values stay as they were.
void SupervisorConfig::Command1_Click() {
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

    // The path is saved and the database reopened; openDatabase empties databasePath when the new
    // file cannot be opened, while the saved setting keeps the text as typed.
    saveRegSetting("Config", "data", m_txtDir->text());
    databasePath = m_txtDir->text();
    openDatabase();

    saveRegSetting("Company", "Name", m_txtCompany->text());
    companyName = m_txtCompany->text();

    saveRegSetting("Config", "day", m_txtDayLength->text());
    // A day length that reads as zero runs as 7.5 hours, while the stored text stays as typed.
    dayLength = newDayLength == 0 ? 7.5f : newDayLength;

    const QString day = m_cmbWeekStart->currentText();
    saveRegSetting("Config", "weekStart", day);
    // The combo box holds only kDayNames, so indexOf gives 0 to 6 and firstWeekDay is 1 to 7;
    // Friday, for example, gives 6.
    firstWeekDay = static_cast<std::uint8_t>(kDayNames.indexOf(day) + 1);

    saveRegSetting("Config", "Pay", m_txtPay->text());
    laborPerMinute = newPay;

    // The dialog closes as accepted only after every setting is saved.
    accept();
}

void SupervisorConfig::Command2_Click() {
    ui::FileOpenSpec spec;
    spec.filter = "Tarnwick|*.twk|";
    spec.fileName = "default.twk";
    spec.hideReadOnly = true;
    // The result of validateDatabase is not used: a refused file has already said why and leaves
    // the box as it was, and a cancelled browse changes nothing.
    if (const auto chosen = ui::dialogs().openFile(spec)) validateDatabase(*chosen);
    m_txtDir->setFocus();
}

// The change dialog runs modally; its result is not used here.
void SupervisorConfig::CmdAdminChange_Click() {
    PassChangeAdmin dialog(this);
    ui::runModal(dialog);
}

void SupervisorConfig::CmdAdminClear_Click() {
    // The password is cleared only on Yes, which is also the prompt's default answer.
    if (ui::msgBox("Clear Administrator Password?", ui::Buttons::YesNo, ui::Icon::None,
                   ui::Answer::Yes) == ui::Answer::Yes)
        clearAdminPassword();
}
