#pragma once

#include <QDialog>
#include <QString>

class MainForm;
class QLineEdit;
class QTabWidget;

// The station programs' configuration dialog ("Config"): company name,
// database file, this computer's station number, and the supervisor and
// administrator passwords.
class StationConfig : public QDialog {
    Q_OBJECT

public:
    // stationType is the program's own station type, shown in the dialog.
    explicit StationConfig(const QString& stationType, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void CmdSuperChange_Click();
    void CmdSuperClear_Click();
    void CmdAdminChange_Click();
    void CmdAdminClear_Click();
    bool TxtStationnum_LostFocus();
    // On success the file name becomes the text of txtDir.
    bool checkStationDatabase(const QString& fileName);
    template <typename Dialog>
    void changePassword();
    bool refuseStationNumber();

    QTabWidget* m_sstab1;
    QLineEdit* m_txtCompany;
    QLineEdit* m_txtDir;
    QLineEdit* m_txtStationnum;
    bool m_activated = false;
    bool m_checkingNumber = false;
};

// Shows the dialog modally, owned by the station main window.
void showStationConfig(MainForm& main);
