/*
 * Helpers for the cutting-station test fixture. startMain makes the main window active, punchin
 * finds its cutting punch window, and punchIn scripts a whole punch-in through that window and its
 * confirmation.
 */
#include "tests/support/station/StationFixture.h"

#include <QApplication>
#include <QWidget>

namespace support {

station::StationMainForm& StationTest::startMain() {
    StationTestBase::startMain();
    // Focus moves only inside the active window.
    QApplication::setActiveWindow(main.get());
    QCoreApplication::processEvents();
    return *main;
}

cutting::CuttingPunchin& StationTest::punchin() {
    // Throws when the main window has not started or its punch window is not a CuttingPunchin, so
    // callers never get a null reference.
    auto* window = main ? qobject_cast<cutting::CuttingPunchin*>(main->punchWindow()) : nullptr;
    if (!window) throw std::runtime_error("no punch window");
    return *window;
}

void StationTest::punchIn(const QString& name, const QString& id, const QString& job) {
    chooseEmployee(name, id);
    ASSERT_TRUE(click(punchin(), "OptIn"));
    ASSERT_TRUE(choose(punchin(), "CmbJob", job));
    // The confirmation is scripted before the Accept click that shows it.
    expectConfirmOk();
    ASSERT_TRUE(click(punchin(), "CmdAccept"));
}

}  // namespace support
