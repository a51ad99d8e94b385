/*
 * Helpers for list windows: the selection read from the selected items, the fixed-pitch list font,
 * and drop-down lists refilled with or without a first choice.
 */
#include "platform/ui/ListBoxes.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

#include "platform/ui/DesignFont.h"

namespace ui {

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void useListFont(QListWidget* list) { list->setFont(designFont(DesignFace::Courier, 9.75)); }

bool fillList(QComboBox* box, const QStringList& texts, Chosen chosen) {
    box->clear();
    box->addItems(texts);
    // Index -1 shows no entry; an empty list gets -1 even when First is asked.
    box->setCurrentIndex(chosen == Chosen::First && !texts.isEmpty() ? 0 : -1);
    return !texts.isEmpty();
}

}  // namespace ui
