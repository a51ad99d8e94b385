#include "supervisor/archive/RestoreJob.h"

#include <QSet>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/common/RemovalMessages.h"

namespace supervisor {

namespace {

constexpr int kQuestionCut = 280;

// The job numbers that stand in INFO, as the engine compares them.
QSet<QString> liveJobKeys() {
    db::Recordset rows = mainDb.openRecordset(
        QStringLiteral("SELECT FNUMBER FROM INFO GROUP BY FNUMBER"), db::RecordsetType::Snapshot);
    QSet<QString> keys;
    for (; !rows.eof(); rows.moveNext()) keys.insert(jobKey(rows.field(0).toString()));
    return keys;
}

// The first job number that two chosen lines share, if any.
std::optional<QString> chosenTwice(const std::vector<ArchivedJob>& jobs) {
    QSet<QString> seen;
    for (const ArchivedJob& job : jobs) {
        const QString key = jobKey(job.job);
        if (seen.contains(key)) return job.job;
        seen.insert(key);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> overwriteQuestion(const QStringList& existingJobs) {
    if (existingJobs.isEmpty()) return std::nullopt;
    QString text =
        QStringLiteral("The following Job(s) already exist(s) in the information database:\r\r");
    for (const QString& job : existingJobs) {
        text += padText(job, 10) + QLatin1Char(' ');
        if (text.size() > kQuestionCut) {
            text += QStringLiteral(" etc...");
            break;
        }
    }
    if (!text.endsWith(QLatin1Char('\r'))) text += QLatin1Char('\r');
    return text + QStringLiteral("\rOverwrite existing jobs?");
}

// The main window's registry makes every archive window with its host.
RestoreJob::RestoreJob(OfficeHost&, QWidget* parent)
    : ArchivedJobList("RestoreJob", "Restore Job(s)", "Restore", false, parent) {}

bool RestoreJob::mayRemove(const QStringList&) {
    const std::vector<ArchivedJob> chosen = chosenJobs();
    // Each line first empties its job in INFO: a second line of the job
    // would remove what the first restored.
    if (const std::optional<QString> job = chosenTwice(chosen)) {
        ui::msgBox(QStringLiteral("Job %1 is selected more than once.  Please select one archive "
                                  "time per job.")
                       .arg(*job));
        return false;
    }

    // Asked before anything is written; the transaction checks INFO again.
    // A failure is told with the window enabled again, as one of the
    // transaction is.
    QSet<QString> live;
    try {
        live = liveJobKeys();
    } catch (const db::DbError& error) {
        setEnabled(true);
        reportUnable(error, QStringLiteral("restore"));
        return false;
    }
    QStringList existing;
    for (const ArchivedJob& job : chosen)
        if (live.contains(jobKey(job.job))) existing << job.job;
    bool replace = true;
    if (const std::optional<QString> question = overwriteQuestion(existing)) {
        switch (ui::msgBox(*question, ui::Buttons::YesNoCancel, ui::Icon::Exclamation,
                           ui::Answer::Cancel)) {
            case ui::Answer::Yes:
                break;
            case ui::Answer::No:
                replace = false;
                break;
            default:
                setEnabled(true);
                ui::msgBox(
                    QStringLiteral("Unable to restore records.\r  -User canceled restore\r"
                                   "Please try again later."));
                return false;
        }
    }

    m_restored.clear();
    for (const ArchivedJob& job : chosen)
        if (replace || !live.contains(jobKey(job.job))) m_restored.push_back(job);
    m_replaced = replace ? existing : QStringList();
    return true;
}

void RestoreJob::removeLines(db::Database& database, const QStringList&) {
    restoreJobs(database, archiveTable(), m_restored, m_replaced);
}

void RestoreJob::removalFailed(const db::DbError& error) {
    reportUnable(error, QStringLiteral("restore"));
}

void RestoreJob::removed() {
    dropArchiveTableIfEmpty(database(), archiveTable());
    closeWindow();
}

}  // namespace supervisor
