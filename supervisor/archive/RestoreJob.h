#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "supervisor/archive/ArchivedJobList.h"
#include "supervisor/archive/JobArchive.h"

namespace supervisor {

class OfficeHost;

// "Restore Job(s)" (RestoreJob): copies the chosen archived jobs back into
// INFO and removes them from the archive, after asking whether jobs that
// stand in INFO are to be replaced; one transaction, then the window closes.
class RestoreJob : public ArchivedJobList {
public:
    explicit RestoreJob(OfficeHost& host, QWidget* parent = nullptr);

private:
    // The overwrite question: decides what the transaction restores.
    bool mayRemove(const QStringList& chosen) override;
    void removeLines(db::Database& database, const QStringList& chosen) override;
    void removalFailed(const db::DbError& error) override;
    void removed() override;

    std::vector<ArchivedJob> m_restored;  // the answer's choice, in list order
    QStringList m_replaced;               // the jobs of INFO they replace
};

// The overwrite question for the chosen jobs that stand in INFO (in list
// order), or nullopt when none does. The list stops with " etc..." once
// the text passes 280 characters.
std::optional<QString> overwriteQuestion(const QStringList& existingJobs);

}  // namespace supervisor
