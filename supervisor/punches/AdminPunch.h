#pragma once

#include <vector>

#include <QDialog>

#include "core/MaterialLines.h"
#include "platform/ui/Activation.h"
#include "supervisor/punches/AdminPunchPair.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace supervisor {

class OfficeHost;

// "Administrator Punches" (AdminPunch): records complete punch pairs of an
// employee on a job with typed times, at any station type, with material-use
// lines for Cutting. Modal, centred on the screen; it stays open for further
// pairs until Close. It reads and writes through mainDb and takes no locks:
// it only adds rows.
class AdminPunch : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit AdminPunch(OfficeHost& host, QWidget* parent = nullptr);

    // Reads the active employees and the jobs. Without a job it is not
    // shown (ui::unlessNothingToShow says so); without an employee it reads
    // no jobs and says so once shown.
    void load();

    // Empties the entries for the next pair; the station type stays chosen.
    void clear();

    const MaterialLines& materialLines() const { return m_lines; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NumberBox {
        QLineEdit* box = nullptr;
        QString field;  // as the messages name it
        float MaterialLine::*value = nullptr;
    };

    void buildControls();
    QGroupBox* buildMaterialFrame();
    StationType stationType() const;
    void showStationType();
    void resetLines(const QStringList& materials);
    void showLine();
    void on_cmbJob_currentIndexChanged(int index);
    void on_CmbMaterial_currentIndexChanged(int index);
    void on_CmdAdd_clicked();
    void on_CmdDelete_clicked();
    void on_CmdNext_clicked();
    void on_CmdPrev_clicked();
    void on_Command1_clicked();
    void on_cmdPunch_clicked();

    NumberBox* numberBox(QObject* box);
    // Stores the box's number in the shown line; false after saying why
    // (empty, or beyond a Single) with the focus back in the box.
    bool storeNumber(NumberBox& box);
    // Before a button acts on the lines: the number box the user left for
    // it, or the one still holding the focus, must store its number.
    bool storeLeftNumber();
    // The checks before the confirmation, in order; false after a message.
    bool readPair(AdminPunchPair& pair);
    bool knownEmployee(const QString& id, bool& known);

    OfficeHost& m_host;
    MaterialLines m_lines;
    NumberBox* m_leftBox = nullptr;  // left for a line button, not yet stored

    QComboBox* m_cmbEmp = nullptr;
    QComboBox* m_cmbJob = nullptr;
    QLineEdit* m_txtstartin = nullptr;
    QLineEdit* m_txtendin = nullptr;
    QLineEdit* m_txtFirst = nullptr;
    QLabel* m_lblSeconds = nullptr;
    QLineEdit* m_txtSeconds = nullptr;
    QRadioButton* m_optAssemble = nullptr;
    QRadioButton* m_optcut = nullptr;
    QRadioButton* m_optpack = nullptr;
    QGroupBox* m_frmmaterial = nullptr;
    QComboBox* m_cmbMaterial = nullptr;
    std::vector<NumberBox> m_numberBoxes;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdPunch = nullptr;
};

}  // namespace supervisor
