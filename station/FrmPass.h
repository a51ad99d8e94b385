#pragma once

#include <QDialog>

#include "shared-windows/PasswordPromptBoxes.h"

class HostWindow;
class QPushButton;

namespace station {

// The supervisor password prompt. Its answer is the host's cancelAction:
// false after a correct password, true after Cancel.
class FrmPass : public QDialog {
    Q_OBJECT
public:
    explicit FrmPass(HostWindow& host, QWidget* parent = nullptr);

    // Whether the typed text (untrimmed) is the stored supervisor password.
    static bool passwordAccepted(const QString& typed, const QString& stored);

    // Shows the prompt modally; with allowCancel false, Cancel is disabled.
    // Returns the host's cancelAction afterwards.
    static bool ask(HostWindow& host, bool allowCancel = true);

    void reject() override;

private:
    void on_CmbOk_clicked();
    void on_CmbCancel_clicked();

    HostWindow& m_host;
    PasswordPromptBoxes m_boxes;
};

}  // namespace station
