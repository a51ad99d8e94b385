#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace supervisor {

class OfficeHost;

// The material instances chooser "Material Instances" (frmmatinst), modal:
// a job number (OptJob, cmbJob) or an inventory id (OptInv, CmbInv), typed or
// chosen. Accept opens the editor frminstances on the item, or hands the
// open editor the new item, and closes the chooser.
class Frmmatinst : public QDialog {
    Q_OBJECT

public:
    explicit Frmmatinst(OfficeHost& host, QWidget* parent = nullptr);

    // Lists the job numbers; with none, says so (the chooser still opens).
    void load();

private:
    void on_OptJob_toggled(bool checked);
    void on_OptInv_toggled(bool checked);
    void on_CmdAccept_clicked();
    // Fills the box from the query; false when it found nothing.
    static bool fill(QComboBox* box, const QString& sql);
    void fillJobs();

    OfficeHost& m_host;
    QRadioButton* m_optJob = nullptr;
    QRadioButton* m_optInv = nullptr;
    QComboBox* m_cmbJob = nullptr;
    QComboBox* m_cmbInv = nullptr;
};

}  // namespace supervisor
