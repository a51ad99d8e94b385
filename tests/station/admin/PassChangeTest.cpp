#include <functional>

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"
#include "station/FrmPass.h"
#include "station/admin/PassChange.h"
#include "station/admin/SupervisorPassword.h"

namespace {

using admintest::AdminTest;

class PassChangeTest : public AdminTest {
protected:
    // Shows the dialog with the two texts and presses Ok; `more` runs after.
    void change(const QString& typedNew, const QString& typedConfirm,
                const std::function<void(QWidget&)>& more = {}) {
        PassChange dialog;
        dialogs->expectModal("PassChange", [&](QWidget& d) {
            uitest::setText(d, "TxtNew", typedNew);
            uitest::setText(d, "TxtConfirm", typedConfirm);
            uitest::click(d, "CmdOk");
            if (more) more(d);
        });
        ui::runModal(dialog);
    }
    static QString stored() { return getRegSetting("Config", "Super", ""); }
};

TEST_F(PassChangeTest, ControlsAndCaptions) {
    PassChange dialog;
    EXPECT_EQ(dialog.windowTitle(), "Change Supervisor Password");
    EXPECT_EQ(uitest::textOf(dialog, "Label2"), "Enter New Password");
    EXPECT_EQ(uitest::textOf(dialog, "Label3"), "Confirm New Password");
    EXPECT_EQ(uitest::textOf(dialog, "CmdOk"), "Ok");
    EXPECT_EQ(uitest::textOf(dialog, "CmdCancel"), "Cancel");
    for (const char* name : {"TxtNew", "TxtConfirm"})
        EXPECT_EQ(uitest::find<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password);
    // No default button: Enter stores nothing.
    for (const char* name : {"CmdOk", "CmdCancel"}) {
        auto* button = uitest::find<QPushButton>(dialog, name);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(PassChangeTest, StoresTheTrimmedPasswordAsADigest) {
    saveRegSetting("Config", "Super", "Old Plain");
    EXPECT_TRUE(FrmPass::passwordAccepted("Old Plain", stored()));
    change("  New Pass ", "New Pass");
    const QString first = stored();
    EXPECT_TRUE(first.startsWith("$pbkdf2-sha256$i=600000$"));
    EXPECT_TRUE(isPasswordDigest(first));
    EXPECT_TRUE(FrmPass::passwordAccepted("New Pass", first));
    EXPECT_FALSE(FrmPass::passwordAccepted(" New Pass", first));
    EXPECT_FALSE(FrmPass::passwordAccepted("new pass", first));
    EXPECT_FALSE(FrmPass::passwordAccepted("Old Plain", first));

    // The same password again: a fresh salt, a different entry, both valid.
    change("New Pass", "New Pass");
    EXPECT_NE(stored(), first);
    EXPECT_TRUE(passwordMatches("New Pass", stored()));
    EXPECT_TRUE(passwordMatches("New Pass", first));
}

TEST_F(PassChangeTest, MismatchKeepsTheDialogOpenAndStoresNothing) {
    saveRegSetting("Config", "Super", "keep");
    PassChange dialog;
    dialogs->expectModal("PassChange", [&](QWidget& d) {
        uitest::setText(d, "TxtNew", "Secret");
        uitest::setText(d, "TxtConfirm", "secret");
        dialogs->expectMessage("The New and Confirmed Passwords do not match.");
        uitest::click(d, "CmdOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(uitest::find<QLineEdit>(d, "TxtNew")->hasFocus());
        EXPECT_EQ(uitest::textOf(d, "TxtNew"), "Secret");
        EXPECT_EQ(uitest::textOf(d, "TxtConfirm"), "secret");
        uitest::click(d, "CmdCancel");
    });
    ui::runModal(dialog);
    EXPECT_EQ(stored(), "keep");
}

TEST_F(PassChangeTest, CancelStoresNothing) {
    saveRegSetting("Config", "Super", "keep");
    PassChange dialog;
    dialogs->expectModal("PassChange", [](QWidget& d) {
        uitest::setText(d, "TxtNew", "x");
        uitest::setText(d, "TxtConfirm", "x");
        uitest::click(d, "CmdCancel");
    });
    ui::runModal(dialog);
    EXPECT_EQ(stored(), "keep");
}

TEST_F(PassChangeTest, EmptyPasswordActsAsClear) {
    change("  ", "");
    EXPECT_TRUE(isPasswordDigest(stored()));
    EXPECT_TRUE(FrmPass::passwordAccepted("", stored()));
    EXPECT_FALSE(FrmPass::passwordAccepted(" ", stored()));

    clearSupervisorPassword();
    EXPECT_EQ(getRegSetting("Config", "Super", "unset"), "");
    EXPECT_TRUE(FrmPass::passwordAccepted("", stored()));
    EXPECT_FALSE(FrmPass::passwordAccepted("x", stored()));
}

}  // namespace
