/*
 * Builds the packaging punch window on the shared punch window. It relabels the units box as first
 * cuts and adds a second-cuts box that is enabled only for a punch out. On Accept the common
 * entries are read first. At a clock-out the second cuts are then converted and range-checked. The
 * entry and the seconds go to PackagingConfirm, which is shown modally.
 */
#include "station-variants/packaging/PackagingPunchin.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "station-variants/packaging/PackagingConfirm.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station/StationHost.h"

namespace packaging {

PackagingPunchin::PackagingPunchin(station::StationHost& host, QWidget* parent)
    : PunchWindow(host, kStationType, parent) {
    m_lblUnits->setText("First Cuts");

    m_lblSeconds = ui::named<QLabel>(this, "LblSeconds", "Second Cuts");
    // The new caption takes the units caption's font so both rows match.
    m_lblSeconds->setFont(m_lblUnits->font());
    m_txtSeconds = ui::named<QLineEdit>(this, "TxtSeconds");
    m_lblSeconds->setBuddy(m_txtSeconds);
    programArea()->addWidget(m_lblSeconds);
    programArea()->addWidget(m_txtSeconds);
    programArea()->addStretch();
    // Tab moves from the first cuts straight to the second cuts.
    setTabOrder(m_txtUnits, m_txtSeconds);

    ui::numericEntry(m_txtSeconds, ui::EmptyText::Beeps);
    m_txtSeconds->installEventFilter(this);
    // The box starts disabled, as for a punch in.
    setProgramPunchOutControls(false);
}

void PackagingPunchin::clear() {
    m_txtSeconds->clear();
    clearCommonEntries();
}

void PackagingPunchin::setProgramPunchOutControls(bool punchOut) {
    m_lblSeconds->setEnabled(punchOut);
    m_txtSeconds->setEnabled(punchOut);
}

// Only an open punch of this type can be taken over from another station.
bool PackagingPunchin::asksStationNumberFor(const QString& oldestStationType) const {
    return oldestStationType == kStationType;
}

bool PackagingPunchin::checkPunchOutBoxes() {
    // The first empty box stops the check, so only one box is reported at a time.
    if (isFieldEmpty(m_txtUnits, "Firsts")) return false;
    if (isFieldEmpty(m_txtSeconds, "Seconds")) return false;
    return true;
}

bool PackagingPunchin::eventFilter(QObject* watched, QEvent* event) {
    // The box is validated only when the user leaves it; the event always goes on to the base
    // filter.
    if (watched == m_txtSeconds && ui::userLeftBox(watched, event))
        validateField(m_txtSeconds, "Double", "Number of second cuts");
    return PunchWindow::eventFilter(watched, event);
}

void PackagingPunchin::on_CmdAccept_clicked() {
    station::PunchEntry entry;
    if (!readEntries(entry)) return;
    // Stays 0 unless the punch is a clock-out.
    double seconds = 0;
    if (entry.clockOut()) {
        try {
            // A text that does not convert is reported through the same validation as leaving the
            // box, and Accept stops.
            seconds = regional::toDouble(m_txtSeconds->text());
        } catch (const db::DbError&) {
            validateField(m_txtSeconds, "Double", "Number of second cuts");
            return;
        }
        // The value must also pass the range check named "Long", not only convert.
        if (!checkFieldRange(m_txtSeconds, "Long", "Number of second cuts")) return;
    }

    PackagingConfirm confirm(*this, m_host.hostWidget());
    confirm.setEntry(entry);
    confirm.seconds = seconds;
    // The punch is saved from the confirmation window, not here.
    confirm.showModal();
}

}  // namespace packaging
