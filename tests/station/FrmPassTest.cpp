/*
 * Tests the supervisor password prompt in two ways: the static passwordAccepted check against a
 * stored value that is either plain text or a digest, and the modal ask flow. In ask, scripted
 * dialogs type into TxtPass and press CmbOk or CmbCancel. Each expectModal or expectMessage must
 * be queued before the call that shows it, because the scripted dialogs answer in the order they
 * were queued.
 */
#include <QLineEdit>
#include <QPushButton>

#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"
#include "station/FrmPass.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::StationTest;

class FrmPassTest : public StationTest {};

// One row of the acceptance table. A stored value that starts with the marker is turned into a
// real digest before the check.
struct PassCase {
    const char* stored;  // "@digest:pw" stores the digest of pw
    const char* typed;
    bool accepted;
};

TEST_F(FrmPassTest, ComparesTheTypedTextUntrimmedWithEitherStoredForm) {
    const PassCase cases[] = {
        {"", "", true},
        {"", "x", false},
        {"", " ", false},
        {"Secret", "Secret", true},
        {"Secret", "secret", false},
        {"Secret", " Secret", false},
        {"@digest:pw", "pw", true},
        {"@digest:pw", "pw ", false},
        {"@digest:pw", "PW", false},
    };
    for (const PassCase& c : cases) {
        // Labels each failure with the stored and the typed text, so a failing row can be found.
        SCOPED_TRACE(QString("%1 / %2").arg(c.stored, c.typed).toStdString());
        QString stored = c.stored;
        // mid(8) drops the eight characters of "@digest:", so the digest is made from the password
        // alone.
        if (stored.startsWith("@digest:")) stored = makePasswordDigest(stored.mid(8), 1000);
        EXPECT_EQ(station::FrmPass::passwordAccepted(c.typed, stored), c.accepted);
    }
}

TEST_F(FrmPassTest, WrongPasswordKeepsThePromptOpenUntilCancel) {
    saveRegSetting("Config", "Super", "Secret");
    support::TestHost host;
    host.cancelAction = false;
    dialogs->expectModal("FrmPass", [this](QWidget& w) {
        support::setText(w, "TxtPass", "wrong");
        dialogs->expectMessage("Password is incorrect.");
        support::click(w, "CmbOk");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(support::textOf(w, "TxtPass"), "wrong");
        support::click(w, "CmbCancel");
    });
    // After a wrong entry and Cancel, the stored plain password is left as it was, as the next
    // line checks.
    EXPECT_TRUE(station::FrmPass::ask(host));
    EXPECT_EQ(getRegSetting("Config", "Super", ""), "Secret");
}

TEST_F(FrmPassTest, PlainPasswordIsReplacedByItsDigestOnFirstCorrectEntry) {
    saveRegSetting("Config", "Super", "Secret");
    support::TestHost host;
    host.cancelAction = true;
    expectSupervisorPassword("Secret");
    // Here ask returns false after a correct entry, and the setting it saved must be a digest that
    // still accepts the same text.
    EXPECT_FALSE(station::FrmPass::ask(host));
    const QString stored = getRegSetting("Config", "Super", "");
    EXPECT_TRUE(isPasswordDigest(stored));
    EXPECT_TRUE(station::FrmPass::passwordAccepted("Secret", stored));
}

TEST_F(FrmPassTest, WithCancelDisabledOnlyTheRightPasswordCloses) {
    support::TestHost host;
    dialogs->expectModal("FrmPass", [this](QWidget& w) {
        EXPECT_FALSE(support::find<QPushButton>(w, "CmbCancel")->isEnabled());
        // Escape does not close it either.
        static_cast<QDialog&>(w).reject();
        EXPECT_TRUE(w.isVisible());
        support::setText(w, "TxtPass", "x");
        dialogs->expectMessage("Password is incorrect.");
        support::click(w, "CmbOk");
        support::setText(w, "TxtPass", "");
        support::click(w, "CmbOk");
    });
    // With false, Cancel is disabled and reject is ignored. In this test no Super setting is
    // saved, and only the empty entry closes the prompt.
    EXPECT_FALSE(station::FrmPass::ask(host, false));
}

}  // namespace
