#include "station/cutting/CuttingConfirm.h"

#include <QHBoxLayout>

#include "core/Regional.h"
#include "station/cutting/CuttingPunch.h"

namespace cutting {

CuttingConfirm::CuttingConfirm(station::PunchWindow& punchWindow, QWidget* owner)
    : ConfirmWindow(punchWindow, owner) {
    for (Row row : {Row::Employee, Row::Job, Row::Punches, Row::Units, Row::Description, Row::Time})
        addRow(row);
    // The cutting window centres its buttons.
    m_buttons->addStretch();
}

// A number that is not negative gets the blank where a minus sign would stand.
QString CuttingConfirm::unitsText() const {
    return (units >= 0 ? " " : "") + regional::numberText(units);
}

station::SaveResult CuttingConfirm::save() {
    CuttingPunch record;
    fillRecord(record);
    if (clockOut()) {
        for (size_t i = 0; i < material.size(); ++i) {
            MaterialLine line;
            line.material = material[i];
            line.unitsPerPly = unitply.at(i);
            line.inchesPerPly = inchply.at(i);
            line.totalPly = totalsply.at(i);
            line.totalUnits = totalunit.at(i);
            record.lines.push_back(line);
        }
    }
    return saveCuttingPunch(record);
}

}  // namespace cutting
