#pragma once

#include <vector>

#include <QWidget>

#include "platform/db/Value.h"
#include "station/views/ViewQueries.h"

class MainForm;
class QAction;
class QListWidget;
class QPushButton;

// "Employees Clocked in Now": every open punch of every station, with the
// Log Out of a group of them by automatic clock-outs. Opened from the main
// window's menProgNow, which stays disabled while the view lives.
class frmNow : public QWidget {
    Q_OBJECT
public:
    explicit frmNow(MainForm& main, QWidget* parent = nullptr);

    // Creates, loads and shows the view for the trigger menProgNow, then
    // runs its Activate.
    static void open(MainForm& main, QAction* menProgNow);

    void load();
    // Right after the window is shown: closes it when the load found nothing.
    void activate();
    bool foundNothing() const { return m_unload; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // False when it found nothing on a later load and closed the window.
    bool loadClockedIn();
    void fillLists(const std::vector<views::ClockedInRow>& rows);
    void selectRow(int row);
    int selectedRow() const;
    void onRefresh();
    void onCurrent();
    void onLogOut();

    MainForm& m_main;
    bool m_unload = false;           // tag "Unload"
    bool m_selecting = false;        // a list click is being passed to the others
    std::vector<db::Value> m_times;  // FTIME of each row, for the Log Out group

    QListWidget* m_lstNow = nullptr;
    QListWidget* m_list1 = nullptr;
    QListWidget* m_list2 = nullptr;
    QListWidget* m_list3 = nullptr;
    QListWidget* m_list4 = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdcurrent = nullptr;
    QPushButton* m_cmdout = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
