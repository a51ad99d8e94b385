#pragma once

#include "supervisor/common/RemovalList.h"

namespace supervisor {

// "Delete Job(s)" (DeleteJob): removes the chosen jobs, every split of each,
// from INFO in one transaction of the workspace "Archive". Their punches,
// cutting records and specification sheets stay: they are the plant's
// history.
class DeleteJob : public RemovalList {
    Q_OBJECT

public:
    explicit DeleteJob(QWidget* parent = nullptr);

    // A list line: the job number and the inventory id padded to ten
    // characters, then the description, separated by " | ".
    static QString jobLine(const QString& number, const QString& inventoryId,
                           const QString& description);

protected:
    QStringList readLines(db::Database& database) override;
    void removeLines(db::Database& database, const QStringList& chosen) override;
};

}  // namespace supervisor
