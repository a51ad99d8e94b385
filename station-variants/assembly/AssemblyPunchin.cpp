/*
 * Assembly station's punch window: it adds a Problems frame of four check boxes under the shared
 * entries, and the boxes are usable only while a punch out is entered. On Accept it reads the
 * common entries and, if they pass, opens an AssemblyConfirm modally over the host window with the
 * entry and the ticked flags; the confirmation does the saving. clear unticks the boxes before it
 * clears the shared entries.
 */
#include "station-variants/assembly/AssemblyPunchin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "station-variants/assembly/AssemblyConfirm.h"
#include "station-variants/assembly/AssemblyPunch.h"
#include "station/StationHost.h"

namespace assembly {

AssemblyPunchin::AssemblyPunchin(station::StationHost& host, QWidget* parent)
    : PunchWindow(host, kStationType, parent) {
    m_frmProb = ui::named<QGroupBox>(this, "FrmProb", "Problems");
    auto makeCheck = [this](const QString& name, const QString& caption) {
        auto* box = ui::named<QCheckBox>(m_frmProb, name, caption);
        return box;
    };
    m_chkBadcuts = makeCheck("ChkBadcuts", "Bad Cuts");
    m_chkMissing = makeCheck("ChkMissing", "Missing Cuts");
    m_chkMachine = makeCheck("ChkMachine", "Machine Trouble");
    m_chkBadfab = makeCheck("ChkBadfab", "Bad Fabric");
    auto* layout = new QVBoxLayout(m_frmProb);
    for (QCheckBox* box : {m_chkBadcuts, m_chkMissing, m_chkMachine, m_chkBadfab})
        layout->addWidget(box);
    programArea()->addWidget(m_frmProb);
    programArea()->addStretch();
    // Tab moves from the units box straight into the first problem box, which belongs to the same
    // punch-out entry.
    setTabOrder(m_txtUnits, m_chkBadcuts);
    // Starts in the punch-in state, with the frame and boxes disabled until
    // setProgramPunchOutControls(true) is called.
    setProgramPunchOutControls(false);
}

void AssemblyPunchin::clear() {
    for (QCheckBox* box : {m_chkBadcuts, m_chkMissing, m_chkMachine, m_chkBadfab})
        box->setChecked(false);
    clearCommonEntries();
}

// The flags keep their ticks while disabled; only clear unticks them.
void AssemblyPunchin::setProgramPunchOutControls(bool punchOut) {
    m_frmProb->setEnabled(punchOut);
    for (QCheckBox* box : {m_chkBadcuts, m_chkMissing, m_chkMachine, m_chkBadfab})
        box->setEnabled(punchOut);
}

void AssemblyPunchin::on_CmdAccept_clicked() {
    station::PunchEntry entry;
    // Nothing opens when readEntries rejects the entries.
    if (!readEntries(entry)) return;

    AssemblyConfirm confirm(*this, m_host.hostWidget());
    confirm.setEntry(entry);
    // The flags go to the confirmation at Punch In too; only a clock-out
    // stores them.
    confirm.prob1 = m_chkBadcuts->isChecked();
    confirm.prob2 = m_chkMissing->isChecked();
    confirm.prob3 = m_chkMachine->isChecked();
    confirm.prob4 = m_chkBadfab->isChecked();
    ui::runModal(confirm);
}

}  // namespace assembly
