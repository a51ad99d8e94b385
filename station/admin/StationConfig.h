#pragma once

#include <QDialog>
#include <QString>

#include "platform/ui/Activation.h"

class QLineEdit;
class QTabWidget;

namespace station {

// The station programs' configuration dialog ("Config"): company name,
// database file, this computer's station number, and the supervisor and
// administrator passwords.
class StationConfig : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    // stationType is the program's own station type, shown in the dialog.
    explicit StationConfig(const QString& stationType, QWidget* parent = nullptr);

    // The company tab, the focus in the company name; also when a password
    // dialog opened from here has closed.
    void activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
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
    bool m_checkingNumber = false;
};

}  // namespace station
