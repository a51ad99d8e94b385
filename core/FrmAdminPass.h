#pragma once

#include <QDialog>

class HostWindow;
class QLabel;
class QLineEdit;
class QPushButton;

// The administrator password prompt. Leaves its answer in the host's
// cancelAction: false after a correct password, true after Cancel.
class FrmAdminPass : public QDialog {
    Q_OBJECT

public:
    explicit FrmAdminPass(HostWindow& host, QWidget* parent = nullptr);

    void reject() override;

private:
    void CmbOk_Click();

    HostWindow& m_host;
    QLabel* m_label1;
    QLineEdit* m_txtPass;
    QPushButton* m_cmbOk;
    QPushButton* m_cmbCancel;
};
