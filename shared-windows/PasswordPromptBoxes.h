#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

// The controls of the password prompts (FrmPass, FrmAdminPass): the request
// in large bold letters, the password box, OK and Cancel.
struct PasswordPromptBoxes {
    QLineEdit* txtPass = nullptr;
    QPushButton* cmbOk = nullptr;  // the default button
    QPushButton* cmbCancel = nullptr;

    // Lays them out on the dialog under the request (Label1); the buttons are
    // the caller's to connect.
    static PasswordPromptBoxes create(QDialog* dialog, const QString& request);
};
