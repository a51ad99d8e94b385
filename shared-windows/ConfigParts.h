#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QDialog;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTabWidget;
class QWidget;

// What the supervisor's and the stations' configuration dialogs ("Config")
// share: the company and database tabs, the check of the database file, the
// saving of both, and the password Clear buttons.

struct ConfigBoxes {
    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtDir = nullptr;
    QPushButton* command2 = nullptr;  // "...": browse for the file
};

// Adds tab 0, "Company Information", and tab 1, "Database Locations";
// dirFilter watches txtDir (see configDirEvent).
ConfigBoxes addCompanyAndDatabaseTabs(QTabWidget* sstab1, QObject* dirFilter);

// A password frame: a titled box with its Change and Clear buttons.
struct PasswordFrame {
    QGroupBox* frame = nullptr;
    QPushButton* change = nullptr;
    QPushButton* clear = nullptr;
};
PasswordFrame passwordFrame(const QString& title, const char* frameName, const char* changeName,
                            const char* clearName, QWidget* parent);

// Lays the dialog out: the tabs above OK (Command1) and Cancel (Command4) on
// the right. Cancel rejects the dialog; OK is the caller's to connect.
struct ConfigButtons {
    QPushButton* command1 = nullptr;
    QPushButton* command4 = nullptr;
};
ConfigButtons layOutConfigDialog(QDialog* dialog, QTabWidget* sstab1);

// txtDir selects its text on entry and drops surrounding blanks on leaving.
void configDirEvent(QLineEdit* txtDir, const QEvent* event);

// What a failed creation of a missing file shows: "Invalid Database", or
// "Unable to create the database" with the system's reason and the path.
enum class CreateFailure { Invalid, Reason };

// Checks a database file in a workspace of its own: it must open and hold
// every required table (names compared letter case counting); a missing file
// is created when the user agrees. On success fileName becomes txtDir's text;
// on failure, after its message, the database tab shows with the focus in
// txtDir.
bool checkConfigDatabase(const QString& fileName, const QStringList& requiredTables,
                         CreateFailure createFailure, QTabWidget* sstab1, QLineEdit* txtDir);

// The open-file dialog of the "..." button; nothing when the user cancels.
std::optional<QString> chooseConfigDatabase();

// Stores and uses the database file (reopening the process's database) and
// the company name.
void saveDatabaseAndCompany(const QString& fileName, const QString& company);

// The Clear buttons of the password frames: clear runs only when the user
// answers Yes to the question.
void clearPasswordIfConfirmed(const QString& question, void (*clear)());
