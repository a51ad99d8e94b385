#pragma once

#include "station/PunchWindow.h"

class QCheckBox;
class QGroupBox;

namespace assembly {

// The assembly station's punch window "Punchin": at Punch Out the units and the four
// problem flags of the "Problems" frame.
class AssemblyPunchin : public station::PunchWindow {
    Q_OBJECT
public:
    explicit AssemblyPunchin(station::StationHost& host, QWidget* parent = nullptr);

    void clear() override;

protected:
    bool proposesPunchOut() const override { return true; }
    QStringList jobHistoryEntries() const override { return jobEntries(); }
    void setProgramPunchOutControls(bool punchOut) override;
    void on_CmdAccept_clicked() override;

private:
    QGroupBox* m_frmProb = nullptr;
    QCheckBox* m_chkBadcuts = nullptr;
    QCheckBox* m_chkMissing = nullptr;
    QCheckBox* m_chkMachine = nullptr;
    QCheckBox* m_chkBadfab = nullptr;
};

}  // namespace assembly
