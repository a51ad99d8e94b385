#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Changes the administrator password of the database in use.
class PassChangeAdmin : public QDialog {
    Q_OBJECT

public:
    explicit PassChangeAdmin(QWidget* parent = nullptr);

private:
    void CmdOk_Click();

    QLineEdit* m_txtNew;
    QLineEdit* m_txtConfirm;
};
