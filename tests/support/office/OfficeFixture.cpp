/*
 * Runs office windows under test. TestOfficeHost is a shown main window with an MDI workspace,
 * through which OfficeWindows opens registered windows; it records menu-item and progress calls
 * for assertions. OfficeTest::SetUp builds the database, dialogs, registry and host in that order,
 * and TearDown takes them down in reverse. Helpers read the database, open windows, and check the
 * edit state and refused input.
 */
#include "tests/support/office/OfficeFixture.h"

#include <stdexcept>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>

namespace support {

const QString OfficeTest::kChangedElsewhere =
    QStringLiteral("This record was changed by another user.  The stored values are shown.");

TestOfficeHost::TestOfficeHost(const supervisor::WindowRegistry& registry)
    : m_workspace(new QMdiArea), m_windows(registry, *this) {
    m_window.setObjectName("MainForm");
    m_window.setCentralWidget(m_workspace);
    m_window.resize(1000, 750);
    m_window.show();
}

// Members are destroyed in reverse order: m_windows goes before m_window, which deletes the
// workspace and the menu actions it parents.
TestOfficeHost::~TestOfficeHost() = default;

void TestOfficeHost::showWindow(const QString& name, const supervisor::WindowInputs& inputs) {
    open(name, supervisor::ActionKind::OwnWindow, inputs);
}

void TestOfficeHost::showChildWindow(const QString& name) {
    // A child window opened this way has no menu item and no inputs.
    m_windows.open({supervisor::ActionKind::ChildWindow, name, {}, {}}, nullptr);
}

void TestOfficeHost::setMenuItemEnabled(const QString& name, bool enabled) {
    menuItems[name] = enabled;
}

QWidget* TestOfficeHost::open(const QString& name, supervisor::ActionKind kind,
                              const supervisor::WindowInputs& inputs) {
    // item(name) makes sure the menu item exists before the window opens, so the window can
    // disable it.
    m_windows.open(supervisor::windowAction(kind, name, inputs), item(name));
    return m_windows.loaded(name);
}

QAction* TestOfficeHost::item(const QString& name) {
    // operator[] inserts a null pointer on the first lookup, and the action is created into that
    // slot.
    QAction*& action = m_items[name];
    if (!action) {
        action = new QAction(name, &m_window);
        action->setObjectName(name);
    }
    return action;
}

void TestOfficeHost::ProgressShow(const QString& s) {
    progressShown = true;
    progressCaption = s;
    // Every progress call is also appended as text, so a test can assert their order.
    progressCalls.push_back("show " + s);
}

void TestOfficeHost::ProgressHide() {
    progressShown = false;
    // Hiding puts the value back to the last minimum from progressSet, which is 0 before any call.
    progressValue = m_progressMin;
    progressCalls.push_back("hide");
}

void TestOfficeHost::progressSet(int min, int max) {
    m_progressMin = min;
    progressValue = min;
    progressCalls.push_back(QStringLiteral("set %1 %2").arg(min).arg(max));
}

void TestOfficeHost::progressUpdate(std::optional<double> value) {
    // With no value, the progress value steps by 1. For example, after set 0 5, update() gives 1
    // and records "update", while update(3) gives 3 and records "update 3".
    progressValue = value ? *value : progressValue + 1;
    progressCalls.push_back(value ? QStringLiteral("update %1").arg(*value)
                                  : QStringLiteral("update"));
}

void OfficeTest::SetUp() {
    // CoreTest runs first, so the sandbox, the clock and the reset globals exist before the
    // database is opened.
    CoreTest::SetUp();
    database = std::make_unique<TestDatabase>(productionSchema(), seed());
    openAsMain(*database);
    dialogs = std::make_unique<TestDialogs>();
    // The registry is filled before the host is built, because the host's OfficeWindows is
    // constructed from it.
    registerWindows(registry);
    host = std::make_unique<TestOfficeHost>(registry);
}

void OfficeTest::TearDown() {
    // The host and its windows go first, while the dialogs and the database still exist. settle
    // then deletes what they closed.
    host.reset();
    settle();
    if (dialogs) {
        EXPECT_TRUE(dialogs->done()) << dialogs->pending() << " scripted dialogs not shown";
    }
    dialogs.reset();
    database.reset();
    CoreTest::TearDown();
}

long long OfficeTest::count(const QString& tableAndWhere, const db::Params& params) {
    return database->count(tableAndWhere, params);
}

db::Value OfficeTest::value(const QString& sql, const db::Params& params) {
    return database->value(sql, params);
}

long long OfficeTest::execute(const QString& sql, const db::Params& params) {
    return database->execute(sql, params);
}

QWidget& OfficeTest::open(const QString& name, const supervisor::WindowInputs& inputs) {
    QWidget* window = host->open(name, supervisor::ActionKind::ChildWindow, inputs);
    // Throws instead of returning null, so callers can use the reference directly.
    if (!window) throw std::runtime_error(name.toStdString() + " did not open");
    return *window;
}

bool OfficeTest::editing(const QWidget& window) {
    // The editors spell the button's name in either case.
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        // The first button with either name decides the answer.
        if (name.compare(QLatin1String("CmdCancelExit"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("cmdClose"), Qt::CaseInsensitive) == 0)
            return button->text() == QLatin1String("Cancel");
    }
    // A window without such a button is reported as a failure and counted as not editing.
    ADD_FAILURE() << "the window has no Close button of an edit";
    return false;
}

void OfficeTest::expectRefusedAt(QWidget& w, const char* button, const char* box,
                                 const QString& text, bool left, const QString& message) {
    setText(w, box, text);
    // When the box is left first, the message is scripted twice: once for leaving the box and once
    // for the click.
    if (left) {
        dialogs->expectMessage(message);
        leave(w, box);
    }
    dialogs->expectMessage(message);
    click(w, button);
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(w.focusWidget(), find<QWidget>(w, box));
}

bool OfficeTest::peerCanEdit(PeerProcess& peer, const QString& table, qint64 rowid) {
    // Returns false if either the edit or the cancel is not answered "ok".
    if (peer.send(QStringLiteral("edit %1 %2").arg(table).arg(rowid)) != "ok") return false;
    return peer.send("cancel") == "ok";
}

void OfficeTest::settle() {
    // The second pass handles deleteLater calls posted while the first pass was deleting objects.
    for (int i = 0; i < 2; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace support
