/*
 * Renames a job in its INFO rows, either for every split of the current job or only for the
 * current split (jobSplit). load must run first: it opens the private workspace "ChangeInfo" and
 * the database that change uses, and labels the split choice. OK checks the typed number with
 * typedJobNumber and then calls change, which makes the duplicate test and the update in one
 * transaction. A false result means the number is already used, and a DbError is reported; in both
 * cases the window stays open and is enabled again. m_unload marks a close that needs no
 * confirmation.
 */
#include "supervisor/jobs/ChangeJob.h"

#include <optional>

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/Widgets.h"
#include "supervisor/jobs/JobNumber.h"

namespace supervisor {

namespace {

const QString kNumberUsed =
    QStringLiteral("Cannot Change Job Number:\r-The New Job Number already exists");
const QString kFailed = QStringLiteral(
    "Cannot Change Job Number.\r-Another user may be editing the selected record(s).\r"
    "Please try again later.");

}  // namespace

ChangeJob::ChangeJob(QWidget* parent) : QWidget(parent) {
    setObjectName("ChangeJob");
    setWindowTitle("Change Job Number");
    ui::setChildDesign(this, {4020, 2150, ui::Border::Fixed});

    m_text1 = ui::named<QLineEdit>(this, "Text1");
    ui::lengthLimit(m_text1, kJobNumberLength);
    // Selecting the whole number on focus means a retry replaces the rejected number.
    ui::selectAllOnFocus(m_text1);
    auto* label1 = ui::named<QLabel>(this, "Label1", "New Number:");
    label1->setBuddy(m_text1);

    auto* frame1 = ui::named<QGroupBox>(this, "Frame1", "Change:");
    m_all = ui::named<QRadioButton>(frame1, "All", "All Splits");
    m_all->setChecked(true);
    m_selected = ui::named<QRadioButton>(frame1, "Selected");
    auto* options = new QVBoxLayout(frame1);
    options->addWidget(m_all);
    options->addWidget(m_selected);

    auto* command1 = ui::named<QPushButton>(this, "Command1", "OK");
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Cancel");

    auto* number = new QHBoxLayout;
    number->addWidget(label1);
    number->addWidget(m_text1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(frame1);
    layout->addLayout(buttons);

    setTabOrder(m_text1, m_all);
    setTabOrder(m_all, m_selected);
    setTabOrder(m_selected, command1);
    setTabOrder(command1, command2);
    // Focus given to the window goes to the number box.
    setFocusProxy(m_text1);

    connect(command1, &QPushButton::clicked, this, &ChangeJob::on_Command1_clicked);
    connect(command2, &QPushButton::clicked, this, &ChangeJob::on_Command2_clicked);
}

ChangeJob::~ChangeJob() {
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void ChangeJob::load() {
    m_workspace = db::Workspace("ChangeInfo");
    m_database = m_workspace.openDatabase(databasePath);
    m_selected->setText("Current Split:  " + padText(job, 11) + jobSplit);
}

void ChangeJob::on_Command1_clicked() {
    const std::optional<QString> number = typedJobNumber(m_text1, "New Job Number");
    if (!number) return;
    // The window takes no input until change returns or throws.
    setEnabled(false);
    bool changed = false;
    try {
        changed = change(*number);
    } catch (const db::DbError& error) {
        // Rolled back: no row changed.
        setEnabled(true);
        reportEngineError(error, kFailed);
        return;
    }
    if (!changed) {
        setEnabled(true);
        ui::msgBox(kNumberUsed);
        return;
    }
    // Set before close so that closeEvent does not ask for confirmation.
    m_unload = true;
    close();
}

bool ChangeJob::change(const QString& number) {
    // The test and the change under one write lock: no other program can
    // add the number between them.
    db::Transaction transaction(m_workspace);
    if (jobNumberUsed(m_database, number)) return false;
    writeProbe("changejob.checked");

    // On its own, this matches every row of the job, which is the All Splits case.
    QString sql = "UPDATE INFO SET FNUMBER = ? WHERE FNUMBER = ?";
    db::Params params{db::Value(number), db::Value(job)};
    if (m_selected->isChecked()) {
        if (jobSplit.trimmed().isEmpty()) {
            // A split without a code: stored as Null, or as empty text.
            sql += " AND (FDUP IS NULL OR FDUP = '')";
        } else {
            // Only rows of exactly this split code are renamed.
            sql += " AND FDUP = ?";
            params.push_back(db::Value(jobSplit));
        }
    }
    // Fails as a whole when another program holds one of the rows.
    m_database.execute(sql, params);
    writeProbe("changejob.changed");
    transaction.commit();
    return true;
}

void ChangeJob::on_Command2_clicked() {
    // Cancel also skips the question. Only other ways of closing the window, such as its frame,
    // reach the confirmation.
    m_unload = true;
    close();
}

void ChangeJob::closeEvent(QCloseEvent* event) {
    // No is the default answer, and answering No keeps the window open with its entries.
    if (!m_unload && ui::msgBox("Cancel the job number change?", ui::Buttons::YesNo, ui::Icon::None,
                                ui::Answer::No) == ui::Answer::No) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
