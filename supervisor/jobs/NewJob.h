#pragma once

#include <vector>

#include <QWidget>

#include "platform/ui/Activation.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace supervisor {

class OfficeHost;

// "New Job Record" (NewJob): enters a new job as its first split "a", with the
// price, minutes and priority proposed from the item's values row and the
// description, people and pay group from an earlier job of the item. Add
// writes the entered price, minutes and priority back to the item's values
// row and the new split in one short write transaction of the process's
// database, which also holds the test for a job number already in use; then
// it hands over to the job documents frmTotalbill and JobSpecs.
class NewJob : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit NewJob(OfficeHost& host, QWidget* parent = nullptr);

    // Reads the inventory ids; with none, the window says so when it is
    // activated and closes.
    void load();
    // The number box takes the focus.
    void activate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box checked with validateField's type and label when the user
    // leaves it, and again at Add.
    struct Check {
        QLineEdit* box;
        const char* type;
        const char* label;
    };
    std::vector<Check> leaveChecks() const;
    void on_cmbInvNo_left();
    void on_Add_clicked();
    bool checksPass();
    // Adds the job, its split "a", in one transaction; false, adding
    // nothing, when the number is in use. Throws db::DbError, rolled back.
    bool addJob();
    void on_Cancel_clicked();

    OfficeHost& m_host;
    bool m_unload = false;  // tag "Unload": added or cancelled, closes without the question

    QLineEdit* m_txtNumber = nullptr;
    QComboBox* m_cmbInvNo = nullptr;
    QLineEdit* m_txtDescript = nullptr;
    QLineEdit* m_txtMoney = nullptr;
    QLineEdit* m_txtMinPer = nullptr;
    QLineEdit* m_txtQty = nullptr;
    QLineEdit* m_txtPri = nullptr;
    QLineEdit* m_txtDate = nullptr;
    QLineEdit* m_txtPersons = nullptr;
    QLineEdit* m_txtGroup = nullptr;
};

}  // namespace supervisor
