#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ChildWindows.h"

class QListWidget;
class QPushButton;

namespace supervisor {

class OfficeHost;

// The list window of the job archive's presses (archive, restore, delete):
// a multi-select list of padded lines in the fixed-pitch font under its
// column labels, the press button `CmdArch`, `cmdCancel` and `cmdRefresh`,
// and a workspace "Archive" of its own on the database file, through which
// the window reads and writes. A window that finds nothing when it loads
// says so when it is activated and closes; one that finds nothing when it
// fills its list again says so at once and closes.
class ArchiveList : public QWidget, public ui::ActivatedChild {
public:
    ~ArchiveList() override;

    // Opens the workspace and fills the list. Throws db::DbError.
    void load();
    void activate() override;

protected:
    struct Design {
        const char* objectName;
        const char* caption;
        const char* action;  // the press button's caption
        // The column labels, each with the characters of its column
        // (separator included); the last takes the rest.
        std::vector<std::pair<QString, int>> columns;
        int widthTwips;
        int heightTwips;
    };
    ArchiveList(OfficeHost& host, const Design& design, QWidget* parent);

    // Whether the window has something to open on; false marks it for
    // closing before the workspace is opened.
    virtual bool opensOn() { return true; }
    // Reads the rows and shows their lines (setLines); false when there are
    // none. Throws db::DbError.
    virtual bool fill() = 0;
    // What the window says when it found nothing at load, and after a refill.
    virtual QString emptyAtLoad() const = 0;
    virtual QString emptiedOnRefill() const = 0;
    // The press of CmdArch.
    virtual void press() = 0;

    void setLines(const QStringList& lines);
    // The chosen lines' rows, top to bottom.
    std::vector<int> selectedRows() const;
    // Fills the list again with the focus on it; when nothing is left, says
    // so and closes. An engine failure is reported and the list stays.
    void refill();
    // Marks the window for closing and closes it.
    void closeWindow();

    db::Database& database() { return m_database; }
    OfficeHost& m_host;

private:
    void on_cmdCancel_clicked();
    void on_cmdRefresh_clicked();

    db::Workspace m_workspace;
    db::Database m_database;
    bool m_unload = false;
    QListWidget* m_archList = nullptr;
    QPushButton* m_cmdArch = nullptr;
};

}  // namespace supervisor
