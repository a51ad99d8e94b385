#pragma once

#include <QDialog>

class QLineEdit;

// Changes the station programs' supervisor password.
class PassChange : public QDialog {
    Q_OBJECT

public:
    explicit PassChange(QWidget* parent = nullptr);

private:
    void CmdOk_Click();

    QLineEdit* m_txtNew;
    QLineEdit* m_txtConfirm;
};
