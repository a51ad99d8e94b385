#pragma once

#include <QDialog>

class QListWidget;

namespace supervisor {

class OfficeHost;

// "Select Archive Year" (JobArchiveSel): lists the years that have a job
// archive table and leaves the choice in the main window's cancelAction and
// table ("info" followed by the year).
class JobArchiveSel : public QDialog {
public:
    explicit JobArchiveSel(OfficeHost& host, QWidget* parent = nullptr);

    // Lists the years, ascending. With none it says so and the dialog is
    // not to be shown (closedByLoad). Throws db::DbError.
    void load();
    bool closedByLoad() const { return m_unload; }

    void reject() override;

private:
    void on_Command1_clicked();

    OfficeHost& m_host;
    QListWidget* m_lstTables = nullptr;
    bool m_unload = false;
};

}  // namespace supervisor
