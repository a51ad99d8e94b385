#pragma once

#include <optional>

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

// The boxes and buttons of the password change dialogs (PassChange,
// PassChangeAdmin): a new password, its confirmation, Ok and Cancel.
struct PasswordChangeBoxes {
    QLineEdit* txtNew = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Lays the labelled boxes out above the buttons; Cancel rejects the
    // dialog, Ok is the caller's to connect.
    static PasswordChangeBoxes create(QDialog* dialog);

    // The new password less surrounding blanks when the confirmation matches
    // it; otherwise says so, puts the focus in TxtNew and gives nothing.
    std::optional<QString> confirmedPassword() const;
};
