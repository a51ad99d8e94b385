#pragma once

#include <QWidget>

class MainForm;
class QAction;
class QListWidget;
class QPushButton;

// "Employees Clocked in Today": the employees who punched today at any
// station or who are still clocked in from any day. Opened from the main
// window's menProgToday, which stays disabled while the view lives.
class Today : public QWidget {
    Q_OBJECT
public:
    explicit Today(MainForm& main, QWidget* parent = nullptr);

    // Creates, loads and shows the view for the trigger menProgToday, then
    // runs its Activate.
    static void open(MainForm& main, QAction* menProgToday);

    void load();
    void activate();
    bool foundNothing() const { return m_unload; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadToday();

    MainForm& m_main;
    bool m_unload = false;  // tag "Unload"

    QListWidget* m_lstToday = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
