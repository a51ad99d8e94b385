/*
 * Checks that the splash and the about box fill their labels from the product values and the
 * company name, and that the about box reads companyName again each time it is run modally, so a
 * change made after construction shows the next time.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "shared-windows/AboutBox.h"
#include "shared-windows/Splash.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

using support::CoreTest;

TEST_F(CoreTest, TheSplashShowsProductVersionAndTheConfiguredCompany) {
    saveRegSetting("Company", "Name", "Harbour Canvas Co.");
    Splash splash;
    EXPECT_EQ(support::textOf(splash, "lblProductName"), "Tarnwick");
    EXPECT_EQ(support::textOf(splash, "lblCompanyProduct"), "Harbour Canvas Co.");
    EXPECT_EQ(support::textOf(splash, "lblPlatform"), "Windows 95, 98, NT");
    EXPECT_EQ(support::textOf(splash, "lblVersion"), "Version 1.0.0");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(CoreTest, TheAboutBoxRefillsItsLabelsEachTimeItIsShown) {
    companyName = "First Name";
    AboutBox about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(support::textOf(about, "lblProductName"), "Tarnwick 1.0.0");
    EXPECT_EQ(support::textOf(about, "lblcompanyname"), "First Name");
    companyName = "Second Name";
    support::TestDialogs dialogs;
    // The callback sees the box while it is modal, after the relabelling, and clicks Command1 to
    // end the modal run.
    dialogs.expectModal("AboutBox", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "lblcompanyname"), "Second Name");
        support::click(w, "Command1");
    });
    ui::runModal(about);
}

}  // namespace
