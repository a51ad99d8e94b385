#pragma once

#include <QDialog>

#include "core/PasswordChangeBoxes.h"

// Changes the station programs' supervisor password.
class PassChange : public QDialog {
    Q_OBJECT

public:
    explicit PassChange(QWidget* parent = nullptr);

private:
    void CmdOk_Click();

    PasswordChangeBoxes m_boxes;
};
