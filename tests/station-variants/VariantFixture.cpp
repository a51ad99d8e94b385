/*
 * Scripts a punch-out confirmation whose punch-in another connection clears while the dialog is
 * open. Ok must then show the refusal message and leave the window up until Cancel closes it.
 */
#include "VariantFixture.h"

namespace varianttest {

void VariantTest::expectPunchOutRefused() {
    dialogs->expectModal("Confirm", [this](QWidget& w) {
        execute("UPDATE PUNCHES SET FCLEARED = ?", {db::Value::fromBool(true)});
        dialogs->expectMessage("You are trying to punch out without first punching in.");
        support::click(w, "CmdOk");
        EXPECT_TRUE(w.isVisible());
        support::click(w, "CmdCancel");
    });
}

}  // namespace varianttest
