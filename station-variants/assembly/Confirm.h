#pragma once

#include "station/ConfirmWindow.h"

class QLabel;

namespace assembly {

// The assembly station's confirmation: shows the punch with its units and
// problem flags and writes it on Ok.
class Confirm : public ConfirmWindow {
    Q_OBJECT
public:
    Confirm(PunchWindow& punchWindow, QWidget* owner);

    bool prob1 = false;  // "Bad Cuts"
    bool prob2 = false;  // "Missing Cuts"
    bool prob3 = false;  // "Machine Trouble"
    bool prob4 = false;  // "Bad Fabric"

protected:
    void fillProgramLabels() override;
    SaveResult save() override;

private:
    QLabel* m_lblBadcuts = nullptr;
    QLabel* m_lblMissing = nullptr;
    QLabel* m_lblMachine = nullptr;
    QLabel* m_lblBadfabric = nullptr;
};

}  // namespace assembly
