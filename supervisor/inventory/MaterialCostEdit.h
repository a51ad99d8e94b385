#pragma once

#include <QDialog>
#include <QString>

#include "platform/ui/Activation.h"
#include "supervisor/inventory/ItemRows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// "Material Cost Edit" (MaterialCostEdit): corrects what a job's cutting
// records say about one material, and the material's price. A correction
// never changes a recorded cut row: it adds one correction row (employee
// "CUTMOD") holding the differences between the entered and the recorded
// totals, written with the price in one short transaction of mainWorkspace.
// Modal, with a fixed border and no control box.
class MaterialCostEdit : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit MaterialCostEdit(QWidget* parent = nullptr);

    // Reads the jobs that have cutting records; with none, the window says
    // so once shown and closes.
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_cmbJob_currentIndexChanged(int index);
    void on_LstMaterial_currentRowChanged(int row);
    void on_cmdUpdate_clicked();
    // Asks before a pending change is left: false when its save failed.
    bool settleChange();
    void loadJob(const QString& job);
    void showMaterial(const QString& material);
    void showCost();
    void leftBox(QLineEdit* box);
    void showTotalInches();
    void setChanged(bool changed);
    // Checks what the save needs, then writes it; false after saying why.
    bool saveMaterialCost();

    bool m_changed = false;
    int m_quiet = 0;  // the window's own selections
    QString m_job;    // the job whose materials are listed
    QString m_shownJob;
    QString m_shownMaterial;
    PricingUnit m_unit = PricingUnit::PerItem;

    QComboBox* m_cmbJob = nullptr;
    QListWidget* m_lstMaterial = nullptr;
    QLineEdit* m_txtUnits = nullptr;
    QLineEdit* m_txtInches = nullptr;
    QLineEdit* m_txtTotPly = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    QLabel* m_lblTotInch = nullptr;
    QLabel* m_lblCost = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

}  // namespace supervisor
