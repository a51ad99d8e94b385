#pragma once

#include <optional>

#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"
#include "supervisor/archive/PunchArchiveRuns.h"

class QComboBox;

namespace supervisor {

class OfficeHost;

// What the four punch archive windows share: a From and a To date, a button
// that runs the press over the range's year slices as one transaction of the
// window's own workspace "Archive", and Cancel. A failed press is rolled
// back: the window is enabled again with its dates and says so.
class PunchRangeWindow : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    // Opens the window's workspace and database; the windows with date
    // lists fill them (and, without any punch, close when shown).
    virtual void load();

protected:
    // How a window takes its dates: drop-down lists of the days that have
    // punches, or plain text boxes.
    enum class Entry { DateLists, TextBoxes };
    struct Design {
        const char* objectName;
        const char* caption;
        const char* buttonCaption;
        Entry entry;
        const char* fromBox;
        const char* toBox;
        PunchArchiveRun run;
    };

    PunchRangeWindow(OfficeHost& host, const Design& design, QWidget* parent = nullptr);
    ~PunchRangeWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Before the press starts: false after its message, with nothing done.
    // By default an empty or unreadable date is the press's failure.
    virtual bool checkEntries();
    // After the commit: nothing by default.
    virtual void afterCommit() {}

    QWidget* fromBox() const { return m_from; }
    QWidget* toBox() const { return m_to; }
    db::Database& database() { return m_database; }

private:
    void on_from_left();
    void on_to_left();
    void on_CmdArch_clicked();
    std::optional<QDate> dateIn(QWidget* box) const;
    void fillDateLists();

    OfficeHost& m_host;
    Design m_design;
    db::Workspace m_workspace;
    db::Database m_database;

    QWidget* m_from = nullptr;
    QWidget* m_to = nullptr;
};

}  // namespace supervisor
