#include "platform/ui/DriveList.h"

#include "platform/ui/Volumes.h"

namespace ui {

// Lists each volume's root as both the item's text and its data, with the volume's name as the
// tooltip. driveChanged is raised only for index changes that setDrive did not make.
DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setObjectName("Drive1");
    for (const Volume& volume : volumes().list()) {
        addItem(volume.root, volume.root);
        setItemData(count() - 1, volume.name, Qt::ToolTipRole);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_setting) emit driveChanged();
    });
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDrive(const QString& root) {
    // The flag is held around setCurrentIndex, so the handler above does not emit.
    m_setting = true;
    int index = findData(root);
    if (index < 0) {
        addItem(root, root);
        index = count() - 1;
    }
    setCurrentIndex(index);
    m_setting = false;
}

}  // namespace ui
