#pragma once

class QListWidget;

namespace ui {

// The selected line of a single-selection list, -1 when none. Lists react to
// the selection, not to the current line: Qt makes the first line current
// when the list gets the focus, without the user choosing it.
int selectedRow(const QListWidget* list);

// The fixed-pitch list font (Courier, 9.75 points), in which padded list
// lines keep their columns.
void useListFont(QListWidget* list);

}  // namespace ui
