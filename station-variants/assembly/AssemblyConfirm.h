#pragma once

#include "station/ConfirmWindow.h"

class QLabel;

namespace assembly {

// The assembly station's confirmation "Confirm": shows the punch with its
// units and problem flags and writes it on Ok.
class AssemblyConfirm : public station::ConfirmWindow {
    Q_OBJECT
public:
    AssemblyConfirm(station::PunchWindow& punchWindow, QWidget* owner);

    bool prob1 = false;  // "Bad Cuts"
    bool prob2 = false;  // "Missing Cuts"
    bool prob3 = false;  // "Machine Trouble"
    bool prob4 = false;  // "Bad Fabric"

protected:
    void fillProgramLabels() override;
    station::SaveResult save() override;

private:
    QLabel* m_lblBadcuts = nullptr;
    QLabel* m_lblMissing = nullptr;
    QLabel* m_lblMachine = nullptr;
    QLabel* m_lblBadfabric = nullptr;
};

}  // namespace assembly
