#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QTabWidget;

namespace station {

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
    void load();
    void activate();
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_CmdSuperChange_clicked();
    void on_CmdSuperClear_clicked();
    void on_CmdAdminChange_clicked();
    void on_CmdAdminClear_clicked();
    bool on_TxtStationnum_left();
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

}  // namespace station
