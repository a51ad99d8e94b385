/*
 * Checks that the splash fills its labels from the saved company name and fixed product text, and
 * has no frame. It also checks that the about box reads the companyName global again each time it
 * is shown modally, rather than only when it is built.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "core/AboutBox.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Splash.h"
#include "tests/support/core/CoreFixtures.h"
#include "tests/support/ui/UiTest.h"

namespace {

using coretest::CoreTest;

TEST_F(CoreTest, TheSplashShowsProductVersionAndTheConfiguredCompany) {
    saveRegSetting("Company", "Name", "Harbour Canvas Co.");
    Splash splash;
    EXPECT_EQ(uitest::textOf(splash, "lblProductName"), "Tarnwick");
    EXPECT_EQ(uitest::textOf(splash, "lblCompanyProduct"), "Harbour Canvas Co.");
    EXPECT_EQ(uitest::textOf(splash, "lblPlatform"), "Windows 95, 98, NT");
    EXPECT_EQ(uitest::textOf(splash, "lblVersion"), "Version 1.0.0");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(CoreTest, TheAboutBoxRefillsItsLabelsEachTimeItIsShown) {
    companyName = "First Name";
    AboutBox about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(uitest::textOf(about, "lblProductName"), "Tarnwick 1.0.0");
    EXPECT_EQ(uitest::textOf(about, "lblcompanyname"), "First Name");
    // Changed after construction, so the modal run must show the new name. The handler clicks
    // Command1 so that runModal returns.
    companyName = "Second Name";
    uitest::TestDialogs dialogs;
    dialogs.expectModal("AboutBox", [](QWidget& w) {
        EXPECT_EQ(uitest::textOf(w, "lblcompanyname"), "Second Name");
        uitest::click(w, "Command1");
    });
    ui::runModal(about);
}

}  // namespace
