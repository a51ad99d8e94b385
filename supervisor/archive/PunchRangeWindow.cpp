/*
 * Builds the From/To window that the punch archive presses share, and runs a press over its range.
 * The constructor lays out the two date boxes, the press button and Cancel. load() opens the
 * database in the window's own "Archive" workspace and, for the list design, fills both lists with
 * the punch days. Leaving a box checks its date. The button turns the two dates into year slices
 * and hands them to runPunchArchive with the host as progress sink. A partial or rolled-back
 * failure is reported with the window enabled again, and the window closes after success.
 */
#include "supervisor/archive/PunchRangeWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/archive/PunchArchiveMessages.h"
#include "supervisor/common/RemovalMessages.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// A date typed, or chosen from the days that have punches.
QWidget* dateBox(QWidget* parent, const char* name, bool list) {
    // Text-box designs get a plain named line edit; textOf relies on every box being either this
    // or the combo below.
    if (!list) return ui::named<QLineEdit>(parent, name);
    QComboBox* combo = ui::typedCombo(parent, name);
    combo->setMinimumContentsLength(12);
    // Sized by that length alone: measuring every day of a long history
    // would cost more than reading the days.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Each box is a combo or a line edit, as dateBox made it; only its text counts, read as a date
// later by dateIn.
QString textOf(const QWidget* box) {
    if (auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    return static_cast<const QLineEdit*>(box)->text();
}

}  // namespace

PunchRangeWindow::PunchRangeWindow(OfficeHost& host, const Design& design, QWidget* parent)
    : QWidget(parent), m_host(host), m_design(design), m_workspace(QStringLiteral("Archive")) {
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    ui::setChildDesign(this, {3900, 1860, ui::Border::Fixed});

    // Both boxes take the same kind, so fillDateLists can cast each of them to a combo when the
    // design has lists.
    const bool lists = design.entry == Entry::DateLists;
    m_from = dateBox(this, design.fromBox, lists);
    QLabel* lblFrom = ui::labelFor(m_from, "From:", "lblFrom");
    m_to = dateBox(this, design.toBox, lists);
    QLabel* lblTo = ui::labelFor(m_to, "To:", "lblTo");
    QPushButton* cmdArch = ui::noDefaultButton(this, "CmdArch", design.buttonCaption);
    QPushButton* cmdCancel = ui::noDefaultButton(this, "cmdCancel", "Cancel");

    auto* dates = new QGridLayout;
    dates->addWidget(lblFrom, 0, 0);
    dates->addWidget(m_from, 0, 1);
    dates->addWidget(lblTo, 1, 0);
    dates->addWidget(m_to, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdArch);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addStretch();
    layout->addLayout(buttons);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, cmdArch);
    setTabOrder(cmdArch, cmdCancel);

    // Both boxes are watched so that eventFilter sees the user leave one and checks its date at
    // once.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    connect(cmdArch, &QPushButton::clicked, this, &PunchRangeWindow::on_CmdArch_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

// Closed in the reverse of their opening in load(): the database first, then the workspace that
// opened it.
PunchRangeWindow::~PunchRangeWindow() {
    m_database.close();
    m_workspace.close();
}

void PunchRangeWindow::load() {
    // The date lists need the open database, so they are filled only after it.
    m_database = m_workspace.openDatabase(databasePath);
    if (m_design.entry == Entry::DateLists) fillDateLists();
}

void PunchRangeWindow::fillDateLists() {
    const std::vector<QDate> days = punchDays(m_database);
    // Without any punch the window is marked to say so and close, rather than show two empty
    // lists.
    if (days.empty()) {
        nothingToShow("No Punch records exist in the database.");
        return;
    }
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(days.size()));
    for (const QDate& day : days) texts << regional::shortDateText(db::Date::fromDate(day));
    // Both lists get the same days with nothing chosen, so the user picks each end explicitly.
    for (QWidget* box : {m_from, m_to})
        ui::fillList(static_cast<QComboBox*>(box), texts, ui::Chosen::None);
}

bool PunchRangeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the user leaving one of the two boxes triggers a check.
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_from) on_from_left();
        if (watched == m_to) on_to_left();
    }
    // The base filter decides, so watching never swallows the boxes' own events.
    return QWidget::eventFilter(watched, event);
}

void PunchRangeWindow::on_from_left() { validateField(m_from, "Date", "From"); }

void PunchRangeWindow::on_to_left() { validateField(m_to, "Date", "To"); }

// Lets every entry through; an unreadable date is caught when the button is pressed.
bool PunchRangeWindow::checkEntries() { return true; }

std::optional<QDate> PunchRangeWindow::dateIn(QWidget* box) const {
    // fieldDate gives nullopt for text it cannot read as a date; only the calendar day of its
    // result is kept.
    const std::optional<db::Date> date = fieldDate(textOf(box));
    if (!date) return std::nullopt;
    return date->toDateTime().date();
}

void PunchRangeWindow::on_CmdArch_clicked() {
    if (!checkEntries()) return;
    const std::optional<QDate> from = dateIn(m_from);
    const std::optional<QDate> to = dateIn(m_to);
    // Either end unreadable fails the press before anything runs.
    if (!from || !to) {
        ui::msgBox(unableMessage(kPunchArchiveVerb));
        return;
    }
    // From 2019-11-05 to 2021-02-10 gives three slices: 2019-11-05..2019-12-31, all of 2020, and
    // 2021-01-01..2021-02-10. The result is empty when To is before From.
    const std::vector<YearSlice> slices = yearSlices(*from, *to);
    if (slices.empty()) {
        ui::msgBox(kReversedDateRange);
        return;
    }
    // Disabled for the whole press so it cannot start twice; every failure path enables it again,
    // and success closes it.
    setEnabled(false);
    try {
        runPunchArchive(m_design.run, m_workspace, m_database, slices, m_host);
    } catch (const PunchArchiveStopped& stopped) {
        // The steps before the failed one stay: say how far the press came.
        setEnabled(true);
        QString done;
        // A doneUpTo before From means no day of the range was finished, so only the error is
        // told, without the "Punches up to" sentence.
        if (stopped.doneUpTo() >= *from)
            done = QStringLiteral("\rPunches up to %1 were %2.")
                       .arg(regional::shortDateText(db::Date::fromDate(stopped.doneUpTo())),
                            punchArchiveDone(m_design.run));
        reportEngineError(stopped, unableMessage(kPunchArchiveVerb) + done);
        return;
    } catch (const db::DbError& error) {
        // Rolled back: every punch is where it was.
        setEnabled(true);
        reportUnable(error, kPunchArchiveVerb);
        return;
    }
    // The derived window's follow-up runs while the window is still open; only then does it close.
    afterCommit();
    close();
}

}  // namespace supervisor
