/*
 * Implements the punch selection dialog. The constructor lays out and wires the widgets, and
 * load() fills the job list before the window is shown. Leaving a date box only warns about a bad
 * date. OK builds a candidate choice in chosenRange or chosenJob and counts its punches in
 * fewEnough. Only an accepted candidate is written into the shared selection by openEditor, which
 * then reloads or opens the editor and closes the dialog. Any refusal shows one message and leaves
 * both the shared selection and the dialog as they were.
 */
#include "supervisor/punches/PuneditSel.h"

#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/punches/PunchEdit.h"
#include "supervisor/punches/PunchSelection.h"

namespace supervisor {

namespace {

// The largest count fewEnough accepts: 500 punches pass, 501 are refused.
constexpr long long kMostPunches = 500;

// A date box's date, read as validateField reads a "Date": a date without a
// time of day. The box was checked and rewritten when the user left it.
std::optional<db::Date> dateOf(const QLineEdit* box) {
    const std::optional<db::Date> date = regional::tryToDate(box->text());
    // A parsed value that carries a time of day is refused here. For example, days 45000.5
    // truncates to 45000, the two differ, and no date is returned.
    if (!date || date->days != std::trunc(date->days)) return std::nullopt;
    return date;
}

// Whether the choice holds at least one punch and at most 500; otherwise
// says which, or that they could not be counted.
bool fewEnough(const PunchSelection& choice, const QString& none, const QString& tooMany) {
    long long punches = 0;
    // When counting fails, this returns false before the count checks, so a failed count is never
    // reported as an empty choice.
    if (!tryEngineWork([&] { punches = countPunches(choice); })) return false;
    // For example, 0 punches shows `none`, 501 shows `tooMany`, and 1 to 500 pass.
    if (punches == 0 || punches > kMostPunches) {
        ui::msgBox(punches == 0 ? none : tooMany);
        return false;
    }
    return true;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without its system buttons.
// The fixed-size hint, together with SetFixedSize below, keeps the dialog at its layout's size.
PuneditSel::PuneditSel(OfficeHost& host, PunchSelection& selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_host(host),
      m_selection(selection) {
    setObjectName("PuneditSel");
    setWindowTitle("Punches Edit Select");

    m_opt1 = ui::named<QRadioButton>(this, "Opt1");
    m_opt1->setAccessibleName("Date range");
    m_opt2 = ui::named<QRadioButton>(this, "Opt2");
    m_opt2->setAccessibleName("Job");
    m_txtStart = ui::named<QLineEdit>(this, "txtStart");
    m_label2 = ui::labelFor(m_txtStart, "Enter Starting Date:", "Label2");
    m_txtEnd = ui::named<QLineEdit>(this, "txtEnd");
    m_label3 = ui::labelFor(m_txtEnd, "Enter Ending Date:", "Label3");
    m_cmbJob = ui::named<QComboBox>(this, "CmbJob");
    m_label1 = ui::labelFor(m_cmbJob, "Choose desired JOB:", "Label1");
    QPushButton* command1 = ui::noDefaultButton(this, "Command1", "OK");
    QPushButton* command2 = ui::noDefaultButton(this, "Command2", "Cancel");

    auto* boxes = new QGridLayout;
    // Opt1 spans both date rows so that it sits beside both boxes. Row 2 stays empty as a 12-pixel
    // gap between the range group and the job group.
    boxes->addWidget(m_opt1, 0, 0, 2, 1);
    boxes->addWidget(m_label2, 0, 1);
    boxes->addWidget(m_txtStart, 0, 2);
    boxes->addWidget(m_label3, 1, 1);
    boxes->addWidget(m_txtEnd, 1, 2);
    boxes->setRowMinimumHeight(2, 12);
    boxes->addWidget(m_opt2, 3, 0);
    boxes->addWidget(m_label1, 3, 1);
    boxes->addWidget(m_cmbJob, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_opt1, m_txtStart);
    setTabOrder(m_txtStart, m_txtEnd);
    setTabOrder(m_txtEnd, m_opt2);
    setTabOrder(m_opt2, m_cmbJob);
    setTabOrder(m_cmbJob, command1);
    setTabOrder(command1, command2);

    // Checking Opt1 here matches the setRangeMode(true) that load() applies.
    m_opt1->setChecked(true);
    // The filter lets eventFilter notice when the user leaves either date box.
    m_txtStart->installEventFilter(this);
    m_txtEnd->installEventFilter(this);
    connect(m_opt1, &QRadioButton::clicked, this, &PuneditSel::on_Opt1_clicked);
    connect(m_opt2, &QRadioButton::clicked, this, &PuneditSel::on_Opt2_clicked);
    connect(command1, &QPushButton::clicked, this, &PuneditSel::on_Command1_clicked);
    // Cancel only closes, so m_selection keeps its previous choice.
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

void PuneditSel::load() {
    // GROUP BY lists each job number once, in sorted order, and Chosen::First preselects the first
    // one. When fillList returns false, setRangeMode is skipped and the window is marked to close.
    if (!ui::fillList(
            m_cmbJob,
            firstColumnTexts(mainDb, "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER"),
            ui::Chosen::First)) {
        nothingToShow(
            "No Job Information records exist in the database\r"
            "Select Enter New Job from the Job Information menu to create a job.");
        return;
    }
    setRangeMode(true);
}

// Only the inputs of the checked option are enabled. The radio buttons themselves stay enabled, so
// the user can always switch.
void PuneditSel::setRangeMode(bool range) {
    m_label1->setEnabled(!range);
    m_cmbJob->setEnabled(!range);
    m_label2->setEnabled(range);
    m_label3->setEnabled(range);
    m_txtStart->setEnabled(range);
    m_txtEnd->setEnabled(range);
}

void PuneditSel::on_Opt1_clicked() { setRangeMode(true); }

void PuneditSel::on_Opt2_clicked() { setRangeMode(false); }

bool PuneditSel::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_txtStart) on_txtStart_left();
        if (watched == m_txtEnd) on_txtEnd_left();
    }
    // The base handler still runs, so the leave event reaches the box as usual.
    return QDialog::eventFilter(watched, event);
}

void PuneditSel::on_txtStart_left() { checkDateBox(m_txtStart, "Starting Date", "starting date"); }

void PuneditSel::on_txtEnd_left() { checkDateBox(m_txtEnd, "Ending Date", "ending date"); }

void PuneditSel::checkDateBox(QLineEdit* box, const QString& label, const QString& which) {
    // An empty box is let go without a message; an empty date is reported only at OK, by
    // chosenRange.
    if (box->text().isEmpty()) return;
    if (!validateField(box, "Date", label))
        ui::msgBox("Please enter a valid date for " + which + ".");
}

void PuneditSel::on_Command1_clicked() {
    // Either helper returns nullopt only after showing its message. The dialog then stays open
    // with the shared selection unchanged.
    const std::optional<PunchSelection> choice = m_opt1->isChecked() ? chosenRange() : chosenJob();
    if (choice) openEditor(*choice);
}

std::optional<PunchSelection> PuneditSel::chosenRange() {
    // The checks run in order and stop at the first failure, so the user sees one message. That
    // message names the missing or bad date.
    if (m_txtStart->text().isEmpty()) {
        ui::msgBox("Please enter a date for starting date.");
        return std::nullopt;
    }
    if (m_txtEnd->text().isEmpty()) {
        ui::msgBox("Please enter a date for ending date.");
        return std::nullopt;
    }
    // The date is parsed again because the leave check only warns, so a bad date can still be in
    // the box when OK is clicked.
    const std::optional<db::Date> start = dateOf(m_txtStart);
    if (!start) {
        ui::msgBox("Please enter a valid date for starting date.");
        return std::nullopt;
    }
    const std::optional<db::Date> end = dateOf(m_txtEnd);
    if (!end) {
        ui::msgBox("Please enter a valid date for ending date.");
        return std::nullopt;
    }
    // Both bounds lie outside the range, so equal days would hold no punches. For example, start
    // day 100 with end day 100 is refused, while end day 101 covers day 100.
    if (end->days <= start->days) {
        ui::msgBox("The starting date must come before the ending date.");
        return std::nullopt;
    }
    // The job stays empty: the editor then lists the range.
    const PunchSelection choice{*start, *end, QString()};
    // The punches are counted on the candidate, not on m_selection, so a refused range never
    // touches the shared choice.
    if (!fewEnough(choice, "There are no punches between these dates.",
                   "There are to many punches between these dates.  Please narrow your search."))
        return std::nullopt;
    return choice;
}

std::optional<PunchSelection> PuneditSel::chosenJob() {
    // The text is empty only when the list holds no job.
    const QString job = m_cmbJob->currentText();
    if (job.isEmpty()) {
        ui::msgBox("Please select a job.");
        return std::nullopt;
    }
    // The dates stay as they were; in job mode nobody reads them.
    const PunchSelection choice{m_selection.start, m_selection.enddate, job};
    if (!fewEnough(choice, "There are no punches for this job.",
                   "There are to many punches for this job.  Please narrow your search."))
        return std::nullopt;
    return choice;
}

void PuneditSel::openEditor(const PunchSelection& choice) {
    // The shared choice is written first, because the editor reads punchSelection() when it loads
    // and when it reloads.
    m_selection = choice;
    // The cast gives null when no editor is open; in that case a new editor is shown and loads the
    // new choice.
    if (auto* open = qobject_cast<PunchEdit*>(m_host.loaded("PunchEdit"))) {
        // The open editor lists the new choice at once, or closes when none
        // of its punches is listed.
        open->reload();
        // This is looked up again because reload may have closed the editor; a closed editor is
        // then not shown.
        if (m_host.loaded("PunchEdit")) m_host.showChildWindow("PunchEdit");
    } else {
        m_host.showChildWindow("PunchEdit");
    }
    // The dialog closes after every stored choice, whether the editor was reloaded or newly
    // opened.
    close();
}

}  // namespace supervisor
