#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"

class QListWidget;

namespace db {
class DbError;
}

namespace supervisor {

// The removal list that the office's removal windows share (jobs, inventory
// items, materials, and the job archive's archive, restore and delete): one
// fixed-pitch line per record in the list `ArchList` with column headings
// above it, several lines chosen with click, Shift+click and Ctrl+click, a
// "Refresh" button under the list, the action button `CmdArch` and
// `cmdCancel`. The window reads and removes through a workspace of its own;
// one press removes every chosen record in one transaction of it (after the
// caution question with No as the default, where the design asks it), or
// nothing. "Removes" is wide: the records leave what the list reads
// (deleted, or moved into or out of an archive). It knows nothing of what
// its lines stand for: a derived window reads the lines and removes the
// chosen ones.
class RemovalList : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    struct Heading {
        QString text;
        int column = 0;  // in characters of the list font
    };
    enum class Arrangement {
        // CmdArch and cmdCancel in a column beside the list, a low Refresh
        // as wide as the list under it.
        ButtonsBeside,
        // Refresh under the list, CmdArch and cmdCancel in a row under it.
        ButtonsBelow,
    };
    struct Design {
        const char* objectName = "";
        QString caption;
        int widthTwips = 0;
        int heightTwips = 0;
        QString workspace;  // the engine workspace's name
        QString action;     // the caption of CmdArch: "Delete", "Remove", "Archive", ...
        std::vector<Heading> headings = {};
        // Shown at the activation after a fill found nothing; then the window closes.
        QString nothingListed;
        // When set: shown at once, and the window closes, when a fill after a
        // removal or a Refresh finds nothing where there were lines.
        QString emptied = {};
        Arrangement arrangement = Arrangement::ButtonsBeside;
        // The caution question before the removal; false for a press that
        // loses nothing (an archive run, a restore).
        bool cautionFirst = true;
        // A use of a chosen record (inUse) that came only while the press
        // waited for its transaction: said with its refusal (true) or as the
        // press's failure (false, removalFailed).
        bool lateUseSaid = true;
        // The write probe point between the use test and the transaction.
        const char* testedProbe = nullptr;
    };

    explicit RemovalList(Design design, QWidget* parent = nullptr);
    ~RemovalList() override;

    // Opens the workspace and fills the list; with nothing to list the window
    // says so when it is next activated (right after it is shown, or whenever
    // it becomes the active window again) and closes.
    void load();
    // Right after it is shown: the list takes the focus.
    void activate() override;

protected:
    // Asked by load() before the workspace opens: false lists nothing, as
    // for a fill that found nothing.
    virtual bool opensOn() { return true; }
    // The list lines, in order.
    virtual QStringList readLines(db::Database& database) = 0;
    // After the confirmation and before the transaction: false stops the
    // press with nothing removed, after the window said why.
    virtual bool mayRemove(const QStringList& chosen) { return true; }
    // What still uses the chosen records, which may then not be removed:
    // the refusal naming it ("This Inventory ID is being used ..."), or
    // empty. Asked after mayRemove, where a refusal is said and stops the
    // press; and again inside the transaction, under its write lock, before
    // removeLines, where a use that came meanwhile rolls the press back
    // (Design::lateUseSaid).
    virtual QString inUse(db::Database& database, const QStringList& chosen) { return {}; }
    // Removes the records of the chosen lines (in list order) inside the
    // window's transaction; a db::DbError rolls every removal back.
    virtual void removeLines(db::Database& database, const QStringList& chosen) = 0;
    // Tells of a removal that was rolled back ("Unable to delete records."), the window
    // enabled again; the lines and their choice stay as they were.
    virtual void removalFailed(const db::DbError& error);
    // After a committed press, the window enabled again: fills the list again.
    virtual void removed() { refill(); }

    db::Database& database() { return m_database; }
    // The chosen lines' rows, top to bottom.
    std::vector<int> chosenRows() const;
    // Fills the list again with the focus on it, unless that closed the
    // window; an engine failure is reported and the list stays.
    void refill();
    // Closes the window, without a message.
    void closeWindow();

private:
    void fillList();
    void on_CmdArch_clicked();

    Design m_design;
    db::Workspace m_workspace;
    db::Database m_database;

    QListWidget* m_archList = nullptr;
};

}  // namespace supervisor
