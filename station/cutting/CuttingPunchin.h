#pragma once

#include "core/MaterialLines.h"
#include "station/PunchWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cutting {

// The cutting station's punch window "Punchin", with the material-use lines
// of a cutting clock-out.
class CuttingPunchin : public station::PunchWindow {
    Q_OBJECT
public:
    explicit CuttingPunchin(station::StationHost& host, QWidget* parent = nullptr);

    void clear() override;

    const MaterialLines& materialLines() const { return m_lines; }

protected:
    void setProgramPunchOutControls(bool punchOut) override;
    void resetProgramEntries() override;
    void on_CmdAccept_clicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NumberBox {
        QLineEdit* box = nullptr;
        QString label;  // as the messages name the box
        float MaterialLine::*field = nullptr;
    };

    void buildMaterialControls();
    void on_CmbJob_currentIndexChanged();
    void on_CmbMaterial_currentIndexChanged(int index);
    void on_CmdAdd_clicked();
    void on_CmdDelete_clicked();
    void on_CmdNext_clicked();
    void on_CmdPrev_clicked();
    void showLine();
    void setMaterialList(const QStringList& entries);
    NumberBox* numberBox(QObject* box);
    // Stores a number box's text in the shown line; false (after a message,
    // focus back in the box) when it is empty or out of range.
    bool storeNumber(NumberBox& box);
    // Stores the entry of a number box that a button click has just left.
    bool storePendingNumber();

    MaterialLines m_lines;
    bool m_jobHasMaterials = false;
    bool m_resettingJob = false;  // tag of CmbJob "Reset"

    QGroupBox* m_frmMaterial = nullptr;
    QLabel* m_lblMaterial = nullptr;
    QComboBox* m_cmbMaterial = nullptr;
    std::vector<NumberBox> m_numberBoxes;
    std::vector<QLabel*> m_numberLabels;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdCuttinginfo = nullptr;
    QPushButton* m_cmdCuttinghis = nullptr;
    NumberBox* m_pendingBox = nullptr;
};

}  // namespace cutting
