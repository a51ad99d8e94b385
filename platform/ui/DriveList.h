#pragma once

#include <QComboBox>
#include <QString>

namespace ui {

// The drive list "Drive1": a drop-down of the mounted volumes (ui::volumes()),
// each shown by its root folder.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen volume's root.
    QString drive() const;
    // Shows a volume as chosen without raising driveChanged; a root the list
    // lacks is added.
    void setDrive(const QString& root);

signals:
    // The user chose another volume.
    void driveChanged();

private:
    bool m_setting = false;
};

}  // namespace ui
