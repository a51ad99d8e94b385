#include "platform/ui/ListBoxes.h"

#include <QListWidget>

#include "platform/ui/DesignFont.h"

namespace ui {

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void useListFont(QListWidget* list) { list->setFont(designFont(DesignFace::Courier, 9.75)); }

}  // namespace ui
