/*
 * Builds and runs the parts the configuration dialogs share. The caller creates the two tabs and
 * their boxes, gets a password frame and the OK and Cancel buttons, and watches txtDir with
 * configDirEvent. When OK is pressed, checkConfigDatabase tests the chosen file, offering to
 * create a missing one, and saveDatabaseAndCompany stores the result. The check and the tab
 * builder share one assumption: the database tab is at index 1.
 */
#include "shared-windows/ConfigParts.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Startup.h"
#include "platform/db/DbError.h"
#include "platform/db/FileTables.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"

namespace {

// The index of "Database Locations". It holds only if sstab1 starts empty, so the company tab is 0
// and this one 1.
constexpr int kTabDatabase = 1;

}  // namespace

// The returned pointers refer to widgets parented to the new tab pages; they live as long as the
// tab widget does.
ConfigBoxes addCompanyAndDatabaseTabs(QTabWidget* sstab1, QObject* dirFilter) {
    ConfigBoxes boxes;
    // Every tab stays in sight: the dialog widens to its tabs rather than
    // hiding one behind scroll arrows.
    sstab1->setUsesScrollButtons(false);

    auto* company = new QWidget;
    boxes.txtCompany = ui::named<QLineEdit>(company, "txtCompany");
    auto* companyLayout = new QVBoxLayout(company);
    companyLayout->addWidget(ui::labelFor(boxes.txtCompany, "Company Name:", "Label3"));
    companyLayout->addWidget(boxes.txtCompany);
    companyLayout->addStretch();
    sstab1->addTab(company, "Company Information");

    auto* database = new QWidget;
    auto* label1 = ui::named<QLabel>(
        database, "Label1",
        "Caution:  Changing database locations may have unexpected effects.    All Tarnwick "
        "modules must use the same database.  It is highly recommended that all modules except "
        "the current be closed before changing locations.");
    label1->setWordWrap(true);
    boxes.txtDir = ui::named<QLineEdit>(database, "txtDir");
    // Only the filter is installed here; the filter's owner is expected to pass txtDir's events on
    // to configDirEvent.
    boxes.txtDir->installEventFilter(dirFilter);
    // The browse button is not a default button, so Enter in the dialog does not open the file
    // dialog.
    boxes.command2 = ui::noDefaultButton(database, "Command2", "...");
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(boxes.txtDir, 1);
    dirRow->addWidget(boxes.command2);
    auto* databaseLayout = new QVBoxLayout(database);
    databaseLayout->addWidget(label1);
    databaseLayout->addWidget(ui::labelFor(boxes.txtDir, "Enter database directory:", "Label2"));
    databaseLayout->addLayout(dirRow);
    databaseLayout->addStretch();
    sstab1->addTab(database, "Database Locations");

    return boxes;
}

PasswordFrame passwordFrame(const QString& title, const char* frameName, const char* changeName,
                            const char* clearName, QWidget* parent) {
    PasswordFrame result;
    result.frame = ui::named<QGroupBox>(parent, frameName, title);
    result.change = ui::noDefaultButton(result.frame, changeName, "Change");
    result.clear = ui::noDefaultButton(result.frame, clearName, "Clear");
    auto* layout = new QHBoxLayout(result.frame);
    layout->addWidget(result.change);
    layout->addWidget(result.clear);
    return result;
}

// Only Cancel is wired here. OK is returned unconnected so each dialog can run its own checks
// before accepting.
ConfigButtons layOutConfigDialog(QDialog* dialog, QTabWidget* sstab1) {
    ConfigButtons result;
    result.command1 = ui::noDefaultButton(dialog, "Command1", "OK");
    result.command4 = ui::noDefaultButton(dialog, "Command4", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(result.command1);
    buttons->addWidget(result.command4);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(sstab1);
    layout->addLayout(buttons);
    QObject::connect(result.command4, &QPushButton::clicked, dialog, &QDialog::reject);
    return result;
}

void configDirEvent(QLineEdit* txtDir, const QEvent* event) {
    // Selecting everything on focus-in lets typing replace the whole path; trimming on focus-out
    // removes blanks before the check reads the text.
    if (event->type() == QEvent::FocusIn)
        selectAllText(txtDir);
    else if (event->type() == QEvent::FocusOut)
        txtDir->setText(txtDir->text().trimmed());
}

bool checkConfigDatabase(const QString& fileName, const QStringList& requiredTables,
                         CreateFailure createFailure, QTabWidget* sstab1, QLineEdit* txtDir) {
    // Every failure shows its message (none when the message is empty), brings the database tab
    // forward, puts the focus in txtDir and gives false.
    const auto fail = [&](const QString& message) {
        if (!message.isEmpty()) ui::msgBox(message);
        sstab1->setCurrentIndex(kTabDatabase);
        txtDir->setFocus();
        return false;
    };
    const auto succeed = [&] {
        txtDir->setText(fileName);
        return true;
    };
    // An empty location fails before any file access.
    if (fileName.isEmpty()) return fail("Please enter database location.");

    // Read apart from any workspace: the program's database is not touched
    // and no lock file is left beside a file that is only checked.
    QStringList tables;
    try {
        tables = db::fileTableNames(fileName);
    } catch (const db::DbError& error) {
        // Any read error other than file-not-found means the file exists but is not readable as a
        // database.
        if (error.number() != db::kErrFileNotFound) return fail("Invalid Database");
        const ui::Answer answer =
            ui::msgBox(fileName + "\rDatabase does not exist.\r\rDo you want to create it?",
                       ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
        // Declining to create the file fails with no further message; the prompt already explained
        // the problem.
        if (answer != ui::Answer::Yes) return fail({});
        try {
            if (!createDatabase(fileName)) return fail({});
        } catch (const db::DbError& creation) {
            // The caller's CreateFailure decides whether the user sees the bare message or the
            // system's reason.
            if (createFailure == CreateFailure::Invalid) return fail("Invalid Database");
            QString reason = creation.description();
            // The path is added only when the reason does not already name it, so it never appears
            // twice.
            if (!reason.contains(fileName)) reason += "\r" + fileName;
            return fail("Unable to create the database\r" + reason);
        }
        // A newly created file is accepted without checking its tables.
        return succeed();
    }

    // This counts the file's tables that appear in the required list. With required {A, B}, a file
    // with {A, B, C} gives 2 and passes; a file with {a, B} gives 1 and fails.
    int found = 0;
    for (const QString& table : tables)
        if (requiredTables.contains(table, Qt::CaseSensitive)) ++found;
    if (found != requiredTables.size()) return fail("Invalid Database");
    return succeed();
}

std::optional<QString> chooseConfigDatabase() {
    ui::FileOpenSpec spec;
    spec.filter = "Tarnwick|*.twk|";
    spec.fileName = "default.twk";
    spec.hideReadOnly = true;
    // The result is empty when the user cancels.
    return ui::dialogs().openFile(spec);
}

// The file is saved to settings and made the process's database path before openDatabase runs, so
// the reopen uses the new file. The company name is stored after that.
void saveDatabaseAndCompany(const QString& fileName, const QString& company) {
    saveRegSetting(kDatabaseSetting, fileName);
    databasePath = fileName;
    openDatabase();

    saveRegSetting(kCompanySetting, company);
    companyName = company;
}

void clearPasswordIfConfirmed(const QString& question, void (*clear)()) {
    // The prompt's default answer is Yes; any other answer leaves the password alone.
    if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::None, ui::Answer::Yes) ==
        ui::Answer::Yes)
        clear();
}
