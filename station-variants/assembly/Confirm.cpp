/*
 * Assembly confirmation built with makeLabel. Below the common rows it shows the four problem
 * flags in prob1 to prob4 as the words True or False. On Ok it copies them into an AssemblyPunch
 * that fillRecord has filled with the common fields, and saveAssemblyPunch writes it.
 */
#include "station-variants/assembly/Confirm.h"

#include <QLabel>

#include "station-variants/assembly/AssemblyPunch.h"

namespace assembly {

namespace {

QString boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Confirm::Confirm(PunchWindow& punchWindow, QWidget* owner) : ConfirmWindow(punchWindow, owner) {
    // The design size divided by 15: 8160/15 gives a minimum width of 544 and 5580/15 a minimum
    // height of 372.
    setMinimumSize(8160 / 15, 5580 / 15);
    m_lblBadcuts = makeLabel("LblBadcuts", "", false);
    m_lblMissing = makeLabel("LblMissing", "", false);
    m_lblMachine = makeLabel("LblMachine", "", false);
    m_lblBadfabric = makeLabel("LblBadfabric", "", false);

    // The common rows come first, so the flags follow the description.
    for (Row row : {Row::Employee, Row::Job, Row::Time, Row::Punches, Row::Units, Row::Description})
        addRow(row);
    addRow(makeLabel("LblBadcutsLabel", "Bad Cuts:", true), m_lblBadcuts, true);
    addRow(makeLabel("LblMissingLabel", "Missing Cuts:", true), m_lblMissing, true);
    addRow(makeLabel("LblMachineLabel", "Machine Trouble:", true), m_lblMachine, true);
    addRow(makeLabel("LblBadfabricLabel", "Bad Fabric:", true), m_lblBadfabric, true);
}

void Confirm::fillProgramLabels() {
    m_lblBadcuts->setText(boolText(prob1));
    m_lblMissing->setText(boolText(prob2));
    m_lblMachine->setText(boolText(prob3));
    m_lblBadfabric->setText(boolText(prob4));
}

SaveResult Confirm::save() {
    AssemblyPunch record;
    fillRecord(record);
    record.prob1 = prob1;
    record.prob2 = prob2;
    record.prob3 = prob3;
    record.prob4 = prob4;
    return saveAssemblyPunch(record);
}

}  // namespace assembly
