#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QDialog>
#include <QString>

class PunchWindow;
class QLabel;
class QPushButton;

namespace cutting {

// The cutting station's confirmation: shows the punch that the punch window
// prepared and writes it on Ok.
class Confirm : public QDialog {
    Q_OBJECT
public:
    // punchWindow is cleared after a saved punch.
    Confirm(PunchWindow& punchWindow, QWidget* owner);

    QString employee;  // name padded to 60 characters, then the id
    QString job;
    QString punch;  // "Clock In" or "Clock Out"
    double units = 0;
    QString description;
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;
    std::vector<QString> material;
    std::vector<float> unitply;
    std::vector<float> inchply;
    std::vector<float> totalsply;
    std::vector<float> totalunit;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLabels();
    void onOk();

    PunchWindow& m_punchWindow;
    QLabel* m_lblEmployee = nullptr;
    QLabel* m_lblJob = nullptr;
    QLabel* m_lblPunches = nullptr;
    QLabel* m_lblUnitsLabel = nullptr;
    QLabel* m_lblUnits = nullptr;
    QLabel* m_lblDescriptLabel = nullptr;
    QLabel* m_lblDescript = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblSupervisor = nullptr;
    bool m_filled = false;
};

}  // namespace cutting
