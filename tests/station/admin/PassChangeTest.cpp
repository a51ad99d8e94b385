/*
 * Checks the dialog that sets the supervisor password, which is kept under Config/Super in the
 * settings. The change helper runs the dialog modally, with a scripted handler that fills both
 * boxes and presses Ok while the dialog is shown. Stored values are read back and checked with
 * FrmPass::passwordAccepted and passwordMatches. As the first test shows with its plain starting
 * value, a plain stored value is accepted as well as a digest.
 */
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
        // The handler is queued before runModal, which shows the dialog; the handler is what
        // presses Ok, and `more` can act on the dialog afterwards.
        station::PassChange dialog;
        dialogs->expectModal("PassChange", [&](QWidget& d) {
            support::setText(d, "TxtNew", typedNew);
            support::setText(d, "TxtConfirm", typedConfirm);
            support::click(d, "CmdOk");
            if (more) more(d);
        });
        ui::runModal(dialog);
    }
    static QString stored() { return getRegSetting("Config", "Super", ""); }
};

TEST_F(PassChangeTest, ControlsAndCaptions) {
    station::PassChange dialog;
    EXPECT_EQ(dialog.windowTitle(), "Change Supervisor Password");
    EXPECT_EQ(support::textOf(dialog, "Label2"), "Enter New Password");
    EXPECT_EQ(support::textOf(dialog, "Label3"), "Confirm New Password");
    EXPECT_EQ(support::textOf(dialog, "CmdOk"), "Ok");
    EXPECT_EQ(support::textOf(dialog, "CmdCancel"), "Cancel");
    for (const char* name : {"TxtNew", "TxtConfirm"})
        EXPECT_EQ(support::find<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password);
    // No default button: Enter stores nothing.
    for (const char* name : {"CmdOk", "CmdCancel"}) {
        auto* button = support::find<QPushButton>(dialog, name);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(PassChangeTest, StoresTheTrimmedPasswordAsADigest) {
    saveRegSetting("Config", "Super", "Old Plain");
    EXPECT_TRUE(station::FrmPass::passwordAccepted("Old Plain", stored()));
    // The new password is trimmed before hashing. "New Pass" is accepted, while the padded form
    // and a different letter case are not.
    change("  New Pass ", "New Pass");
    const QString first = stored();
    // The plain old value is replaced by a PBKDF2-SHA256 digest string that records 600,000
    // iterations in its header.
    EXPECT_TRUE(first.startsWith("$pbkdf2-sha256$i=600000$"));
    EXPECT_TRUE(isPasswordDigest(first));
    EXPECT_TRUE(station::FrmPass::passwordAccepted("New Pass", first));
    EXPECT_FALSE(station::FrmPass::passwordAccepted(" New Pass", first));
    EXPECT_FALSE(station::FrmPass::passwordAccepted("new pass", first));
    EXPECT_FALSE(station::FrmPass::passwordAccepted("Old Plain", first));

    // The same password again: a fresh salt, a different entry, both valid.
    change("New Pass", "New Pass");
    EXPECT_NE(stored(), first);
    EXPECT_TRUE(passwordMatches("New Pass", stored()));
    EXPECT_TRUE(passwordMatches("New Pass", first));
}

TEST_F(PassChangeTest, MismatchKeepsTheDialogOpenAndStoresNothing) {
    saveRegSetting("Config", "Super", "keep");
    station::PassChange dialog;
    dialogs->expectModal("PassChange", [&](QWidget& d) {
        support::setText(d, "TxtNew", "Secret");
        support::setText(d, "TxtConfirm", "secret");
        // Secret and secret differ only in case, which counts as a mismatch. The dialog stays open
        // with both texts kept and the focus back in the new password box.
        dialogs->expectMessage("The New and Confirmed Passwords do not match.");
        support::click(d, "CmdOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(support::find<QLineEdit>(d, "TxtNew")->hasFocus());
        EXPECT_EQ(support::textOf(d, "TxtNew"), "Secret");
        EXPECT_EQ(support::textOf(d, "TxtConfirm"), "secret");
        support::click(d, "CmdCancel");
    });
    ui::runModal(dialog);
    EXPECT_EQ(stored(), "keep");
}

TEST_F(PassChangeTest, CancelStoresNothing) {
    saveRegSetting("Config", "Super", "keep");
    station::PassChange dialog;
    dialogs->expectModal("PassChange", [](QWidget& d) {
        support::setText(d, "TxtNew", "x");
        support::setText(d, "TxtConfirm", "x");
        support::click(d, "CmdCancel");
    });
    ui::runModal(dialog);
    EXPECT_EQ(stored(), "keep");
}

TEST_F(PassChangeTest, EmptyPasswordActsAsClear) {
    // Both boxes are empty once trimmed and so match; a digest of the empty password is stored,
    // and a single space is then refused.
    change("  ", "");
    EXPECT_TRUE(isPasswordDigest(stored()));
    EXPECT_TRUE(station::FrmPass::passwordAccepted("", stored()));
    EXPECT_FALSE(station::FrmPass::passwordAccepted(" ", stored()));

    // Clearing writes an empty setting rather than removing the key, since the "unset" default is
    // not returned. An empty setting accepts only the empty password.
    station::clearSupervisorPassword();
    EXPECT_EQ(getRegSetting("Config", "Super", "unset"), "");
    EXPECT_TRUE(station::FrmPass::passwordAccepted("", stored()));
    EXPECT_FALSE(station::FrmPass::passwordAccepted("x", stored()));
}

}  // namespace
