/*
 * Assembly confirmation window: below the common ConfirmWindow rows it shows the four problem
 * flags, and on Ok it saves them with the punch. The caller sets prob1 to prob4 before showing the
 * window. fillProgramLabels turns them into regional flag text, and save copies them into an
 * AssemblyPunch after fillRecord has filled the common fields.
 */
#include "station-variants/assembly/AssemblyConfirm.h"

#include <QLabel>

#include "core/Regional.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station-variants/assembly/AssemblyPunch.h"

namespace assembly {

AssemblyConfirm::AssemblyConfirm(station::PunchWindow& punchWindow, QWidget* owner)
    : ConfirmWindow(punchWindow, owner) {
    setMinimumSize(ui::designSize(8160, 5580));
    m_lblBadcuts = ui::named<QLabel>(this, "LblBadcuts");
    m_lblMissing = ui::named<QLabel>(this, "LblMissing");
    m_lblMachine = ui::named<QLabel>(this, "LblMachine");
    m_lblBadfabric = ui::named<QLabel>(this, "LblBadfabric");

    // The common rows come first and in this order, so the four problem rows sit below the
    // description.
    for (Row row : {Row::Employee, Row::Job, Row::Time, Row::Punches, Row::Units, Row::Description})
        addRow(row);
    addRow(m_lblBadcuts, "Bad Cuts:", "LblBadcutsLabel", true);
    addRow(m_lblMissing, "Missing Cuts:", "LblMissingLabel", true);
    addRow(m_lblMachine, "Machine Trouble:", "LblMachineLabel", true);
    addRow(m_lblBadfabric, "Bad Fabric:", "LblBadfabricLabel", true);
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
