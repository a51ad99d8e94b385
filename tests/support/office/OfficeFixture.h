#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/OfficeWindows.h"
#include "supervisor/main/WindowRegistry.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UiTest.h"

class QAction;

namespace support {

// An office main window for tests of office windows: a shown window with a
// workspace, the chooser members, a progress toolbar that records what it
// was told, and windows opened from the registry as the menus open them.
class TestOfficeHost : public supervisor::OfficeHost {
public:
    explicit TestOfficeHost(const supervisor::WindowRegistry& registry);
    ~TestOfficeHost() override;

    QMdiArea* workspace() override { return m_workspace; }
    QWidget* hostWidget() override { return &m_window; }
    void showConfiguration() override { ++configurationShown; }
    void showWindow(const QString& name, const supervisor::WindowInputs& inputs = {}) override;
    void showChildWindow(const QString& name) override;
    void setMenuItemEnabled(const QString& name, bool enabled) override;
    bool programEnding() const override { return ending; }

    // Opens a registered window as a menu item of this kind does (a child
    // window by default), handing it the inputs. Returns the window while it
    // is loaded, nullptr otherwise (a modal window is gone once it closed).
    QWidget* open(const QString& name,
                  supervisor::ActionKind kind = supervisor::ActionKind::ChildWindow,
                  const supervisor::WindowInputs& inputs = {});
    // The loaded window of a name, or nullptr.
    QWidget* loaded(const QString& name) const override { return m_windows.loaded(name); }
    // The menu item that opens a window: disabled while its child window lives.
    QAction* item(const QString& name);

    int configurationShown = 0;
    // What programEnding() answers: a test ends the program while an
    // operation runs.
    bool ending = false;
    // What setMenuItemEnabled was told last, by item name.
    std::map<QString, bool> menuItems;

    // ProgressSink: the toolbar as the operation left it, and its calls in
    // order ("show Please Wait", "set 0 5", "update", "update 3", "hide").
    void ProgressShow(const QString& s) override;
    void ProgressHide() override;
    void progressSet(int min, int max) override;
    void progressUpdate(std::optional<double> value = std::nullopt) override;
    bool progressShown = false;
    QString progressCaption;
    double progressValue = 0.0;
    std::vector<QString> progressCalls;

private:
    QMainWindow m_window;
    QMdiArea* m_workspace;
    std::map<QString, QAction*> m_items;
    supervisor::OfficeWindows m_windows;
    int m_progressMin = 0;
};

// Test base for office windows: the settings sandbox and test clock of
// CoreTest, a production database with the fixture's seed rows opened as
// mainDb, scripted dialogs that fail the test when something unscripted
// shows (and when a scripted one never showed), and a TestOfficeHost with the
// windows the fixture registers.
class OfficeTest : public CoreTest {
protected:
    // What every editing window says when an edit begins on a record
    // another program changed since it was shown.
    static const QString kChangedElsewhere;

    void SetUp() override;
    void TearDown() override;

    // The rows the database starts with.
    virtual std::vector<SeedRow> seed() const { return {}; }
    // The windows under test, usually the folder's registration function.
    virtual void registerWindows(supervisor::WindowRegistry& registry) {}
    // The registered name of the window the fixture tests, and the inputs
    // its menu item hands it, which open() opens.
    virtual QString windowUnderTest() const { return {}; }
    virtual supervisor::WindowInputs inputsUnderTest() const { return {}; }

    // A registered child window, opened as its menu item opens it with the
    // inputs; a std::runtime_error when it did not open.
    QWidget& open(const QString& name, const supervisor::WindowInputs& inputs = {});
    QWidget& open() { return open(windowUnderTest(), inputsUnderTest()); }
    // Whether an editing window has an edit open: its Close button
    // (CmdCancelExit, cmdClose) reads "Cancel", as EditState shows it.
    static bool editing(const QWidget& window);
    // A text typed in a box that its field cannot hold, the box left first
    // when `left` (which says the same), then `button` clicked: the box's own
    // message each time, none other, and the focus back in the box.
    void expectRefusedAt(QWidget& w, const char* button, const char* box, const QString& text,
                         bool left, const QString& message);
    // Whether another program, the lock peer, can take the row of the table
    // for an edit; it lets the row go again.
    static bool peerCanEdit(PeerProcess& peer, const QString& table, qint64 rowid);

    // The test database's count, value and execute.
    long long count(const QString& tableAndWhere, const db::Params& params = {});
    db::Value value(const QString& sql, const db::Params& params = {});
    long long execute(const QString& sql, const db::Params& params = {});
    // Lets windows that closed go, with their frames.
    static void settle();

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TestDialogs> dialogs;
    supervisor::WindowRegistry registry;
    std::unique_ptr<TestOfficeHost> host;
};

}  // namespace support
