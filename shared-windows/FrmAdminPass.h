#pragma once

#include <QDialog>

#include "shared-windows/PasswordPromptBoxes.h"

class HostWindow;

// The administrator password prompt. Leaves its answer in the host's
// cancelAction: false after a correct password, true after Cancel.
class FrmAdminPass : public QDialog {
    Q_OBJECT

public:
    explicit FrmAdminPass(HostWindow& host, QWidget* parent = nullptr);

    void reject() override;

private:
    void on_CmbOk_clicked();

    HostWindow& m_host;
    PasswordPromptBoxes m_boxes;
};
