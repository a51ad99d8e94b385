#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QDialog>
#include <QString>

class PunchWindow;
class QLabel;

namespace assembly {

// The assembly station's confirmation: shows the punch with its units and
// problem flags and writes it on Ok.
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
    bool prob1 = false;  // "Bad Cuts"
    bool prob2 = false;  // "Missing Cuts"
    bool prob3 = false;  // "Machine Trouble"
    bool prob4 = false;  // "Bad Fabric"
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLabels();
    void onOk();

    PunchWindow& m_punchWindow;
    bool m_filled = false;
    QLabel* m_lblEmployee = nullptr;
    QLabel* m_lblJob = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblPunches = nullptr;
    QLabel* m_lblUnits = nullptr;
    QLabel* m_lblDescript = nullptr;
    QLabel* m_lblBadcuts = nullptr;
    QLabel* m_lblMissing = nullptr;
    QLabel* m_lblMachine = nullptr;
    QLabel* m_lblBadfabric = nullptr;
    QLabel* m_lblSupervisor = nullptr;
    std::vector<QLabel*> m_clockOutLabels;  // captions and values shown at Clock Out only
};

}  // namespace assembly
