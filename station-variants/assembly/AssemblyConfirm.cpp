#include "station-variants/assembly/AssemblyConfirm.h"

#include <QLabel>

#include "core/Regional.h"
#include "platform/ui/Twips.h"
#include "station-variants/assembly/AssemblyPunch.h"

namespace assembly {

AssemblyConfirm::AssemblyConfirm(station::PunchWindow& punchWindow, QWidget* owner)
    : ConfirmWindow(punchWindow, owner) {
    setMinimumSize(ui::designSize(8160, 5580));
    m_lblBadcuts = makeLabel("LblBadcuts", "", false);
    m_lblMissing = makeLabel("LblMissing", "", false);
    m_lblMachine = makeLabel("LblMachine", "", false);
    m_lblBadfabric = makeLabel("LblBadfabric", "", false);

    for (Row row : {Row::Employee, Row::Job, Row::Time, Row::Punches, Row::Units, Row::Description})
        addRow(row);
    addRow(makeLabel("LblBadcutsLabel", "Bad Cuts:", true), m_lblBadcuts, true);
    addRow(makeLabel("LblMissingLabel", "Missing Cuts:", true), m_lblMissing, true);
    addRow(makeLabel("LblMachineLabel", "Machine Trouble:", true), m_lblMachine, true);
    addRow(makeLabel("LblBadfabricLabel", "Bad Fabric:", true), m_lblBadfabric, true);
}

void AssemblyConfirm::fillProgramLabels() {
    m_lblBadcuts->setText(regional::flagText(db::Value::fromBool(prob1)));
    m_lblMissing->setText(regional::flagText(db::Value::fromBool(prob2)));
    m_lblMachine->setText(regional::flagText(db::Value::fromBool(prob3)));
    m_lblBadfabric->setText(regional::flagText(db::Value::fromBool(prob4)));
}

station::SaveResult AssemblyConfirm::save() {
    AssemblyPunch record;
    fillRecord(record);
    record.prob1 = prob1;
    record.prob2 = prob2;
    record.prob3 = prob3;
    record.prob4 = prob4;
    return saveAssemblyPunch(record);
}

}  // namespace assembly
