#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// Every test binary gets a QApplication, so that windows and dialogs can be
// created; the locale is pinned so that number and date texts are stable.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
