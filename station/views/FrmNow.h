#pragma once

#include <vector>

#include <QWidget>

#include "platform/db/Value.h"
#include "platform/ui/Activation.h"
#include "station/views/ViewQueries.h"

class QListWidget;
class QPushButton;

namespace station {

class StationHost;

// "Employees Clocked in Now" (frmNow): every open punch of every station,
// with the Log Out of a group of them by automatic clock-outs. Opened from
// the main window's menProgNow, which stays disabled while the view lives.
class FrmNow : public QWidget, public ui::ActivatedChild {
    Q_OBJECT
public:
    explicit FrmNow(StationHost& host, QWidget* parent = nullptr);

    // With nothing to list the window says so when it is shown and closes.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // False when it found nothing on a later load and closed the window.
    bool loadClockedIn();
    void fillLists(const std::vector<ClockedInRow>& rows);
    void selectRow(int row);
    void on_cmdRefresh_clicked();
    void on_cmdcurrent_clicked();
    void on_cmdout_clicked();
    void showCurrentStationType();
    // Clocks out every open punch of the selected line's group.
    void logOutGroup();

    StationHost& m_host;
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

}  // namespace station
