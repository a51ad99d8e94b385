#pragma once

#include <QDialog>

#include "core/PasswordChangeBoxes.h"

// Changes the administrator password of the database in use.
class PassChangeAdmin : public QDialog {
    Q_OBJECT

public:
    explicit PassChangeAdmin(QWidget* parent = nullptr);

private:
    void CmdOk_Click();

    PasswordChangeBoxes m_boxes;
};
