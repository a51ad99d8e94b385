#pragma once

#include <QWidget>

#include "platform/ui/Activation.h"

class QListWidget;
class QPushButton;

namespace station {

class StationHost;

// "Employees Clocked in Today": the employees who punched today (the wall
// clock's day) at any station or who are still clocked in from any day.
// Opened from the main window's menProgToday, which stays disabled while the
// view lives.
class Today : public QWidget, public ui::ActivatedChild {
    Q_OBJECT
public:
    explicit Today(StationHost& host, QWidget* parent = nullptr);

    // With nothing to list the window says so when it is shown and closes.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void on_cmdRefresh_clicked();

    StationHost& m_host;

    QListWidget* m_lstToday = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace station
