#pragma once

#include <QString>
#include <QWidget>

class MainForm;
class PunchWindow;
namespace ui {
class ScriptedDialogs;
}

// What the station peer executables share: driving windows by control name
// without a test framework, and opening the database they are given. Every
// failure is written to stderr and remembered.
namespace peer {

void fail(const QString& what);
bool failed();

template <class T>
T* control(QWidget& root, const char* name) {
    T* found = root.findChild<T*>(name);
    if (!found) fail(QString("no control ") + name);
    return found;
}

void choose(QWidget& root, const char* name, const QString& text);
void click(QWidget& root, const char* name);
void setText(QWidget& root, const char* name, const QString& text);

// Starts the station and returns its punch window; nullptr after a failure.
PunchWindow* startPunchWindow(MainForm& mainForm);
// Presses Ok on the next confirmation.
void expectConfirmOk(ui::ScriptedDialogs& dialogs);
// Punches the employee (a list entry) in on the job through the punch window
// and the confirmation.
void punchIn(QWidget& punch, ui::ScriptedDialogs& dialogs, const QString& employee,
             const QString& job);

// Opens the database file `path` as the main database and takes the station
// number; false (after a message) when the file cannot be opened.
bool openStation(const char* path, const char* station);

}  // namespace peer
