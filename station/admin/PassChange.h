#pragma once

#include <QDialog>

#include "shared-windows/PasswordChangeBoxes.h"

namespace station {

// Changes the station programs' supervisor password.
class PassChange : public QDialog {
    Q_OBJECT

public:
    explicit PassChange(QWidget* parent = nullptr);

private:
    void on_CmdOk_clicked();

    PasswordChangeBoxes m_boxes;
};

}  // namespace station
