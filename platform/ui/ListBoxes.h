#pragma once

#include <QStringList>

class QComboBox;
class QListWidget;

namespace ui {

// The selected line of a single-selection list, -1 when none. Lists react to
// the selection, not to the current line: Qt makes the first line current
// when the list gets the focus, without the user choosing it.
int selectedRow(const QListWidget* list);

// The fixed-pitch list font (Courier, 9.75 points), in which padded list
// lines keep their columns.
void useListFont(QListWidget* list);

// A drop-down list's entries replaced by `texts`, in their order, with the
// first entry chosen or none (the box then shows no entry until the user
// chooses one). True when it lists any.
enum class Chosen { First, None };
bool fillList(QComboBox* box, const QStringList& texts, Chosen chosen);

}  // namespace ui
