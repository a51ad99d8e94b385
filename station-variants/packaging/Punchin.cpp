/*
 * Builds the packaging punch window on a PunchWindow owned by MainForm. It relabels the units box
 * as first cuts and adds a second-cuts box that is enabled only for a punch out. On Accept the
 * common entries are read first. Only at "Clock Out" is the second-cuts text converted. Confirm
 * then gets the entry and the seconds and is shown modally; there is no range check here.
 */
#include "station-variants/packaging/Punchin.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/EntryFilter.h"
#include "station-variants/packaging/Confirm.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station/MainForm.h"

namespace packaging {

Punchin::Punchin(MainForm& main, QWidget* parent) : PunchWindow(main, kStationType, parent) {
    m_lblUnits->setText("First Cuts");

    // The caption and the box are parented to this window and named so they can be found by object
    // name.
    m_lblSeconds = new QLabel("Second Cuts", this);
    m_lblSeconds->setObjectName("LblSeconds");
    m_lblSeconds->setFont(m_lblUnits->font());
    m_txtSeconds = new QLineEdit(this);
    m_txtSeconds->setObjectName("TxtSeconds");
    m_lblSeconds->setBuddy(m_txtSeconds);
    programArea()->addWidget(m_lblSeconds);
    programArea()->addWidget(m_txtSeconds);
    programArea()->addStretch();
    setTabOrder(m_txtUnits, m_txtSeconds);

    // Numeric entry only; an empty box beeps.
    ui::numericEntry(m_txtSeconds, ui::EmptyText::Beeps);
    m_txtSeconds->installEventFilter(this);
    setProgramPunchOutControls(false);
}

void Punchin::clear() {
    m_txtSeconds->clear();
    clearCommonEntries();
}

void Punchin::setProgramPunchOutControls(bool punchOut) {
    m_lblSeconds->setEnabled(punchOut);
    m_txtSeconds->setEnabled(punchOut);
}

// Only an open punch of this type can be taken over from another station.
bool Punchin::asksStationNumberFor(const QString& oldestStationType) const {
    return oldestStationType == kStationType;
}

bool Punchin::checkPunchOutBoxes() {
    if (isFieldEmpty(m_txtUnits, "Firsts")) return false;
    if (isFieldEmpty(m_txtSeconds, "Seconds")) return false;
    return true;
}

bool Punchin::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus-out of the seconds box is handled here; every other event goes to PunchWindow's
    // filter.
    if (event->type() == QEvent::FocusOut && watched == m_txtSeconds) {
        // Leaving for another window (a message box) is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost by tabbing or clicking inside this window validates; losing it to a newly
        // activated window or a popup does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            validateField(m_txtSeconds, "Double", "Number of second cuts");
        // The focus-out skips PunchWindow's filter, and the base QObject filter returns false, so
        // the box still receives the event.
        return QWidget::eventFilter(watched, event);
    }
    return PunchWindow::eventFilter(watched, event);
}

void Punchin::onAccept() {
    PunchEntry entry;
    if (!readEntries(entry)) return;
    double seconds = 0;
    // A clock-out is recognised by the punch text "Clock Out".
    if (entry.punch == QLatin1String("Clock Out")) {
        try {
            // A conversion failure is reported as db::DbError; the box is then validated and
            // Accept stops.
            seconds = regional::toDouble(m_txtSeconds->text());
        } catch (const db::DbError&) {
            validateField(m_txtSeconds, "Double", "Number of second cuts");
            return;
        }
    }

    // The confirmation window is owned by the main form.
    Confirm confirm(*this, &mainForm());
    confirm.setEntry(entry);
    confirm.seconds = seconds;
    confirm.showModal();
}

}  // namespace packaging
