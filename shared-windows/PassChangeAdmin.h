#pragma once

#include <QDialog>

#include "shared-windows/PasswordChangeBoxes.h"

// Changes the administrator password of the database in use.
class PassChangeAdmin : public QDialog {
    Q_OBJECT

public:
    explicit PassChangeAdmin(QWidget* parent = nullptr);

private:
    void on_CmdOk_clicked();

    PasswordChangeBoxes m_boxes;
};
