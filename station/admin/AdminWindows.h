#pragma once

class MainForm;
class QWidget;

// Shows an administration window as a child of the station main window:
// the menu item named menuItem is disabled while the window lives, and the
// window gets a fixed border without minimise or maximise buttons.
void showAdminChild(MainForm& main, const char* menuItem, QWidget* window);

class QEvent;
class QListWidget;
class QObject;

// Whether the event is the user leaving a box (Tab, a click, a shortcut).
// Focus moved by the program, or to another window such as a message box,
// is not leaving: a check that puts the focus back must not set off the check
// of the box it takes the focus from.
// A box that is hidden with its window (closing) is not left either.
bool userLeftBox(const QObject* box, const QEvent* event);

// The fixed-pitch list font, in which padded list lines keep their columns.
void useListFont(QListWidget* list);

// The selected line of a single-selection list, -1 when none. The lists react
// to the selection, not to the current line: Qt makes the first line current
// when the list gets the focus, without the user choosing it.
int selectedRow(const QListWidget* list);
