#pragma once

#include <optional>

#include <QDialog>

#include "platform/db/Value.h"
#include "platform/ui/Activation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace supervisor {

class OfficeHost;
struct PunchSelection;

// The punch selection window "Punches Edit Select" (PuneditSel), a modeless
// window of its own: the punches of a date range (Opt1) or of one job (Opt2)
// for the punch editor. OK counts them, refuses none and more than 500,
// leaves the choice in the program's selection, opens the editor (or reloads
// the open one) and closes; Cancel closes and changes nothing.
class PuneditSel : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    PuneditSel(OfficeHost& host, PunchSelection& selection, QWidget* parent = nullptr);

    // Reads the job numbers; with none the window says so and closes when
    // it is shown.
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_Opt1_clicked();
    void on_Opt2_clicked();
    void on_txtStart_left();
    void on_txtEnd_left();
    void on_Command1_clicked();
    void setRangeMode(bool range);
    void checkDateBox(QLineEdit* box, const QString& label, const QString& which);
    std::optional<PunchSelection> chosenRange();
    std::optional<PunchSelection> chosenJob();
    void openEditor(const PunchSelection& choice);

    OfficeHost& m_host;
    PunchSelection& m_selection;

    QRadioButton* m_opt1 = nullptr;
    QRadioButton* m_opt2 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLineEdit* m_txtStart = nullptr;
    QLineEdit* m_txtEnd = nullptr;
    QComboBox* m_cmbJob = nullptr;
};

}  // namespace supervisor
