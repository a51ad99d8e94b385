#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace supervisor {

// The supervisor program's configuration dialog ("Config"): database file,
// company name, day length, first day of the week, labour cost, and the
// administrator password of the database in use.
class SupervisorConfig : public QDialog {
    Q_OBJECT

public:
    explicit SupervisorConfig(QWidget* parent = nullptr);

    // Checks the named database file; on success it becomes the text of txtDir.
    bool validateDatabase(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_CmdAdminChange_clicked();
    void on_CmdAdminClear_clicked();
    bool refuseNumber(QLineEdit* box, const QString& label);

    QTabWidget* m_sstab1;
    QLineEdit* m_txtCompany;
    QLineEdit* m_txtDir;
    QLineEdit* m_txtDayLength;
    QComboBox* m_cmbWeekStart;
    QLineEdit* m_txtPay;
};

}  // namespace supervisor
