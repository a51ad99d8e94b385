#include <gtest/gtest.h>

#include "core/EngineError.h"
#include "platform/db/DbError.h"
#include "tests/support/UiTest.h"

namespace {

struct Loadable {
    explicit Loadable(bool fails, bool& deleted) : m_fails(fails), m_deleted(deleted) {}
    ~Loadable() { m_deleted = true; }
    void load() {
        if (m_fails) throw db::DbError(db::kErrRowLocked, "The row is held.");
    }
    bool m_fails;
    bool& m_deleted;
};

}  // namespace

TEST(EngineErrorTest, AFailureIsToldWithItsTextOrTheEnginesDescription) {
    support::TestDialogs dialogs;
    dialogs.expectMessage("The row is held.").expectMessage("Error");
    const db::DbError error(db::kErrRowLocked, "The row is held.");
    reportEngineError(error);
    reportEngineError(error, "Error");

    dialogs.expectMessage("The file is busy.");
    EXPECT_FALSE(tryEngineWork([] { throw db::DbError(db::kErrFileBusy, "The file is busy."); }));
    bool ran = false;
    EXPECT_TRUE(tryEngineWork([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.done());
}

TEST(EngineErrorTest, AWindowWhoseLoadFailsIsDeletedAfterTheMessage) {
    support::TestDialogs dialogs;
    bool deleted = false;
    Loadable* window = new Loadable(false, deleted);
    EXPECT_EQ(loadedWindow(window), window);
    EXPECT_FALSE(deleted);
    delete window;

    deleted = false;
    dialogs.expectMessage("The row is held.");
    EXPECT_EQ(loadedWindow(new Loadable(true, deleted)), nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(dialogs.done());
}
