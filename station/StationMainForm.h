#pragma once

#include <QMainWindow>
#include <QPointer>

#include "station/StationHost.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace station {

class PunchWindow;
class StationProgram;

// The station main window "MainForm" ("Tarnwick Main Routines"): hosts the
// punch window, owns the modal windows and switches between punch mode and
// administrative login. The same window serves every station program; its
// menus open the views and administration windows from one table.
class StationMainForm : public QMainWindow, public StationHost {
    Q_OBJECT
public:
    explicit StationMainForm(StationProgram& program, QWidget* parent = nullptr);
    ~StationMainForm() override;

    // Load: start-up (settings, splash, database), then startStation().
    // False when the user chose to end the program at start-up.
    bool load();
    // The part of Load after start-up: the clocked-in check, then the punch
    // window, shown maximised.
    void startStation();

    // The punch window, or nullptr while it is unloaded.
    PunchWindow* punchWindow() const;

    // StationHost
    QWidget* hostWidget() override { return this; }
    QMdiArea* workspace() override { return m_mdiArea; }
    void showConfiguration() override;
    QString stationType() const override;
    bool adminLoggedIn() const override { return m_adminLoggedIn; }
    void adminLogin() override;
    void maximisePunchWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showPunchWindow();
    void unloadPunchWindow();
    void on_menProgConfig_triggered();
    void on_menHelpAbout_triggered();
    void setAdminMenusEnabled(bool enabled);

    StationProgram& m_program;
    bool m_adminLoggedIn = false;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_punchSubWindow;

    QAction* m_menProgConfig = nullptr;
    QAction* m_menProgAdmin = nullptr;
    QMenu* m_menEmploy = nullptr;
    QMenu* m_menWork = nullptr;
    QMenu* m_menHelp = nullptr;
};

}  // namespace station
