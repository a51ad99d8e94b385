#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace supervisor {

// "Required Materials Report" (RequiredMats): one priority, pay group or
// material, with up to ten jobs left out, for the required materials report
// (RequiredMatsRep), or one job for its one-job form (JobMatsRep); to the
// printer or the preview.
//
// Its lists show every value of the file, a missing one as kNullMarker.
// CmbRemove is a text box over an always open list of the jobs that can
// still be left out ("CmbRemoveList"): choosing an entry puts it into the
// text; OK, Enter in the text or a double click on the list moves the typed
// job, upper-cased, to LstRemove.
class RequiredMats : public ReportDialog {
    Q_OBJECT

public:
    explicit RequiredMats(OfficeHost& host);

    // Fills the four lists in order and chooses Priority; a list that finds
    // nothing stops the loading there, with no option chosen. Throws
    // db::DbError.
    void load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Run reportToPrint() override;

    void on_optPriority_toggled(bool chosen);
    void on_optGroup_toggled(bool chosen);
    void on_optJob_toggled(bool chosen);
    void on_OptMat_toggled(bool chosen);
    // Enables the chosen option's list, and the exclusion controls unless
    // the option is Job.
    void enableFor(QComboBox* list, bool exclusions);
    void on_CmbRemoveList_itemSelectionChanged();
    void on_CmdOk_clicked();
    void on_CmdCancel_clicked();
    void on_CmdRemove_clicked();
    // Empties CmbRemove's text and its list's selection.
    void clearChoice();

    QRadioButton* m_optPriority;
    QComboBox* m_cmbPri;
    QRadioButton* m_optGroup;
    QComboBox* m_cmbGroup;
    QRadioButton* m_optJob;
    QComboBox* m_cmbJob;
    QRadioButton* m_optMat;
    QComboBox* m_cmbMat;
    QLabel* m_label2;
    QLineEdit* m_cmbRemove;
    QListWidget* m_cmbRemoveList;
    QPushButton* m_cmdOk;
    QPushButton* m_cmdCancel;
    QPushButton* m_cmdRemove;
    QListWidget* m_lstRemove;
};

}  // namespace supervisor
