#pragma once

#include <QMainWindow>
#include <QPointer>

#include "core/HostWindow.h"

class PunchWindow;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class StationProgram;

// The station main window "Tarnwick Main Routines": hosts the punch window,
// owns the modal windows and switches between punch mode and
// administrative login. The same window serves every station program.
class MainForm : public QMainWindow, public HostWindow {
    Q_OBJECT
public:
    static inline const QString kLoginCaption = "&Administrative Login";
    static inline const QString kLogoutCaption = "&Administrative Logout";

    explicit MainForm(StationProgram& program, QWidget* parent = nullptr);
    ~MainForm() override;

    StationProgram& program() const { return m_program; }

    // Load: start-up (settings, splash, database), then startStation().
    // False when the user chose to end the program at start-up.
    bool load();
    // The part of Load after start-up: the clocked-in check, then the punch
    // window, shown maximised.
    void startStation();

    // Switches between punch mode and administrative login.
    void adminLogin();
    // The login state is the caption of menProgAdmin.
    QString adminCaption() const;
    bool adminLoggedIn() const { return adminCaption() != kLoginCaption; }

    // The punch window, or nullptr while it is unloaded.
    PunchWindow* punchWindow() const;
    QMdiArea* mdiArea() const { return m_mdiArea; }
    // Adds a child window to the workspace (the caller shows it).
    QMdiSubWindow* addChildWindow(QWidget* child);

    QWidget* hostWidget() override { return this; }
    void showConfiguration() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showPunchWindow();
    void unloadPunchWindow();
    void onConfiguration();
    void onAbout();
    void setAdminMenusEnabled(bool enabled);

    StationProgram& m_program;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_punchSubWindow;

    QAction* m_menProgConfig = nullptr;
    QAction* m_menProgAdmin = nullptr;
    QAction* m_menProgToday = nullptr;
    QAction* m_menProgNow = nullptr;
    QAction* m_menProgExit = nullptr;
    QMenu* m_menEmploy = nullptr;
    QAction* m_menEmployEdit = nullptr;
    QAction* m_menEmployAdd = nullptr;
    QAction* m_menEmployDel = nullptr;
    QMenu* m_menWork = nullptr;
    QAction* m_menWorkMod = nullptr;
    QMenu* m_menHelp = nullptr;
    QAction* m_menHelpAbout = nullptr;
};
