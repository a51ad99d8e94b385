#pragma once

#include <functional>
#include <map>

#include <QMainWindow>

#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/OfficeWindows.h"

class QAction;
class QLabel;
class QMdiArea;
class QProgressBar;
class QToolBar;

namespace supervisor {

class WindowRegistry;

// The office program's main window "MainForm" ("Tarnwick - Administrator"):
// the workspace of every child window and the owner of the modal ones, with
// one menu item per function (officeMenu()), opened through the windows the
// program registered; the progress toolbar of long operations; and the
// members the choosers leave their results in.
class SupervisorMainForm : public QMainWindow, public OfficeHost {
    Q_OBJECT

public:
    explicit SupervisorMainForm(const WindowRegistry& registry, QWidget* parent = nullptr);
    ~SupervisorMainForm() override;

    // Start-up (settings, splash, database); false when the user chose to end
    // the program. The window's first exposure (or activation) afterwards
    // asks for the administrator password; until it is given, the menus and
    // the workspace take nothing.
    bool load();

    // Ends the program at once, without asking any window: the one way the
    // program ends (Exit, the close box, a cancelled password at start).
    void endProgram();
    // What ending does; by default the application's event loop ends. Tests
    // put their own here to watch the end.
    std::function<void()> programEnd;

    // ChildHost, HostWindow
    QMdiArea* workspace() override { return m_workspace; }
    QWidget* hostWidget() override { return this; }
    void showConfiguration() override;
    // OfficeHost
    void showWindow(const QString& name, const WindowInputs& inputs = {}) override;
    void showChildWindow(const QString& name) override;
    QWidget* loaded(const QString& name) const override { return m_windows.loaded(name); }
    void setMenuItemEnabled(const QString& name, bool enabled) override;
    bool programEnding() const override { return m_ending; }
    // ProgressSink: the toolbar tblAction
    void ProgressShow(const QString& s) override;
    void ProgressHide() override;
    void progressSet(int min, int max) override;
    void progressUpdate(std::optional<double> value = std::nullopt) override;

    // A registered command (Update Job Totals) is running; it lets window
    // events run.
    bool commandRunning() const { return m_commandRunning; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // No menu of toolbars to show or hide.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void runCommand(const QString& item);
    void askAdministratorPassword();
    void askPasswordSoon();
    void setWorkspaceUsable(bool usable);
    void on_menProgConfig_triggered();
    bool commandAvailable(const QString& item) const;
    void placeProgressBar();
    void showProgressValue();

    const WindowRegistry& m_registry;
    OfficeWindows m_windows;
    QMdiArea* m_workspace = nullptr;
    struct MenuItem {
        QAction* action;
        const WindowAction* what;
    };
    std::map<QString, MenuItem> m_items;  // menu items by object name

    QToolBar* m_tblAction = nullptr;
    QLabel* m_lblAction = nullptr;
    QProgressBar* m_progress = nullptr;
    // The bar's range and value, kept apart from the widget's whole numbers.
    double m_min = 0.0;
    double m_max = 100.0;
    double m_value = 0.0;

    bool m_programStart = false;  // tag "Program Start": the password is still to be asked
    bool m_askingPassword = false;
    bool m_commandRunning = false;
    bool m_ending = false;
};

}  // namespace supervisor
