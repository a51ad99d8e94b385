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

// The removal list that the office's removal windows share (jobs, inventory
// items, materials): one fixed-pitch line per record in the
// list `ArchList` with column headings above it, several lines chosen with
// click, Shift+click and Ctrl+click, a low "Refresh" button under the list,
// the action button `CmdArch` and `cmdCancel`. The window reads and removes
// through a workspace of its own; one press removes every chosen record in
// one transaction of it, after a confirmation with No as the default, or
// nothing. It knows nothing of what its lines stand for: a derived window
// reads the lines and removes the chosen ones.
class RemovalList : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    struct Heading {
        QString text;
        int column = 0;  // in characters of the list font
    };
    struct Design {
        const char* objectName = "";
        QString caption;
        int widthTwips = 0;
        int heightTwips = 0;
        QString workspace;  // the engine workspace's name
        QString action;     // the caption of CmdArch: "Delete", "Remove", ...
        std::vector<Heading> headings = {};
        // Shown at the activation after a fill found nothing; then the window closes.
        QString nothingListed;
        // When set: shown at once, and the window closes, when a fill after a
        // removal or a Refresh finds nothing where there were lines.
        QString emptied = {};
    };

    explicit RemovalList(Design design, QWidget* parent = nullptr);
    ~RemovalList() override;

    // Opens the workspace and fills the list; with nothing to list the window
    // says so when it is next activated and closes.
    void load();
    // Right after it is shown and whenever it becomes the active window again.
    void activate() override;

    // A removal that failed and was rolled back.
    static const QString kRemovalFailed;
    // The question asked before anything is removed.
    static const QString kCannotBeRecovered;

protected:
    // The list lines, in order.
    virtual QStringList readLines(db::Database& database) = 0;
    // After the confirmation and before the transaction: false stops the
    // press with nothing removed, after the window said why.
    virtual bool mayRemove(const QStringList& chosen) { return true; }
    // Removes the records of the chosen lines (in list order) inside the
    // window's transaction; a db::DbError rolls every removal back.
    virtual void removeLines(db::Database& database, const QStringList& chosen) = 0;

    db::Database& database() { return m_database; }

private:
    void fillList();
    void on_cmdRefresh_clicked();
    void on_CmdArch_clicked();
    void on_cmdCancel_clicked();
    bool removeChosen(const QStringList& chosen);

    Design m_design;
    db::Workspace m_workspace;
    db::Database m_database;
    bool m_unload = false;   // tag "Unload": nothing listed, or cancelled
    bool m_closing = false;  // said so and closing
    bool m_watchingActivation = false;

    QListWidget* m_archList = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
};

}  // namespace supervisor
