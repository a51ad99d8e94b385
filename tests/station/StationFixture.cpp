/*
 * Helpers for the cutting-station fixture. They start the main window and make it active, reach
 * the punch window as the cutting type, and punch an employee in through its controls with a
 * scripted confirmation.
 */
#include "StationFixture.h"

#include <QApplication>
#include <QWidget>

namespace stationtest {

MainForm& StationTest::startMain() {
    StationTestBase::startMain();
    // Focus moves only inside the active window.
    QApplication::setActiveWindow(main.get());
    QCoreApplication::processEvents();
    return *main;
}

cutting::Punchin& StationTest::punchin() {
    // qobject_cast gives null when no window has been started or the punch window is not a cutting
    // Punchin. Either case throws.
    auto* window = main ? qobject_cast<cutting::Punchin*>(main->punchWindow()) : nullptr;
    if (!window) throw std::runtime_error("no punch window");
    return *window;
}

void StationTest::punchIn(const QString& name, const QString& id, const QString& job) {
    chooseEmployee(name, id);
    ASSERT_TRUE(uitest::click(punchin(), "OptIn"));
    ASSERT_TRUE(uitest::choose(punchin(), "CmbJob", job));
    // Queued before the Accept click, because the confirmation opens during that click.
    expectConfirmOk();
    ASSERT_TRUE(uitest::click(punchin(), "CmdAccept"));
}

}  // namespace stationtest
