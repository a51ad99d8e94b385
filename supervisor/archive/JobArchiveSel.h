#pragma once

#include <QDialog>

#include "platform/ui/Activation.h"

class QListWidget;

namespace supervisor {

class OfficeHost;

// "Select Archive Year" (JobArchiveSel): lists the years that have a job
// archive table and leaves the choice in the main window's cancelAction and
// table ("info" followed by the year).
class JobArchiveSel : public QDialog, public ui::ActivatedChild {
public:
    explicit JobArchiveSel(OfficeHost& host, QWidget* parent = nullptr);

    // Lists the years, ascending. With none it has nothing to show and is
    // not shown (ui::unlessNothingToShow). Throws db::DbError.
    void load();

    void reject() override;

private:
    void on_Command1_clicked();

    OfficeHost& m_host;
    QListWidget* m_lstTables = nullptr;
};

}  // namespace supervisor
