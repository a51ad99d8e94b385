#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include "VariantFixture.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"

namespace {

using varianttest::VariantTest;

// The packaging and assembly punch windows propose the punch out of an open
// punch and leave Punch In to supervisors; without one, Punch In is the only
// direction.
template <typename Program>
class ProposedDirectionTest : public VariantTest {
protected:
    station::StationProgram& program() override { return m_program; }

    QRadioButton* option(const char* name) { return support::find<QRadioButton>(punchin(), name); }
    QString stationType() { return m_program.stationType(); }

    Program m_program;
};

using Programs = ::testing::Types<packaging::PackagingProgram, assembly::AssemblyProgram>;
TYPED_TEST_SUITE(ProposedDirectionTest, Programs);

TYPED_TEST(ProposedDirectionTest, OpenPunchSelectsPunchOutAndLocksPunchIn) {
    this->startMain();
    this->addOpenPunch("E1", "J200", 1, this->stationType());

    this->chooseEmployee("Adams, Ann", "E1");
    EXPECT_TRUE(this->option("OptOut")->isChecked());
    EXPECT_TRUE(this->option("OptOut")->isEnabled());
    EXPECT_FALSE(this->option("OptIn")->isEnabled());
    EXPECT_EQ(support::textOf(this->punchin(), "CmbJob"), "J200");

    // Another employee without an open punch: back to Punch In only.
    this->chooseEmployee("Baker, Bob", "E2");
    EXPECT_TRUE(this->option("OptIn")->isChecked());
    EXPECT_TRUE(this->option("OptIn")->isEnabled());
    EXPECT_FALSE(this->option("OptOut")->isEnabled());
}

TYPED_TEST(ProposedDirectionTest, SupervisorMayPunchInAgainOverAnOpenPunch) {
    this->startMain();
    this->addOpenPunch("E1", "J200", 1, this->stationType());
    this->expectSupervisorPassword();
    ASSERT_TRUE(support::click(this->punchin(), "cmdSupervisor"));

    this->chooseEmployee("Adams, Ann", "E1");
    EXPECT_TRUE(this->option("OptOut")->isChecked());
    ASSERT_TRUE(this->option("OptIn")->isEnabled());

    // The direction the supervisor chose is kept on the reload it runs.
    ASSERT_TRUE(support::click(this->punchin(), "OptIn"));
    EXPECT_TRUE(this->option("OptIn")->isChecked());
    auto* jobs = support::find<QComboBox>(this->punchin(), "CmbJob");
    EXPECT_EQ(jobs->currentIndex(), -1);
    EXPECT_GE(jobs->findText("J100"), 0);
}

TYPED_TEST(ProposedDirectionTest, JobHistoryListsTheStationsOwnJobsAfterEveryJob) {
    this->startMain();
    this->addOpenPunch("E1", "J200", 1, this->stationType());
    this->chooseEmployee("Adams, Ann", "E1");

    QStringList offered;
    this->dialogs->expectModal("JobList", [&offered](QWidget& w) {
        auto* list = support::find<QListWidget>(w, "List1");
        for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
        w.close();
    });
    ASSERT_TRUE(support::click(this->punchin(), "CmdJobhis"));
    EXPECT_EQ(offered, QStringList({"J100", "J200", "J200"}));
}

TYPED_TEST(ProposedDirectionTest, AnEngineErrorWhileChoosingIsReportedAndTheWindowStaysUsable) {
    this->startMain();
    this->execute("DROP TABLE PUNCHES");
    auto* employees = support::find<QComboBox>(this->punchin(), "CmbEmployee");
    for (int index : {0, 1}) {
        this->dialogs->expectMessage(QString());  // the engine's own description
        employees->setCurrentIndex(index);
        EXPECT_TRUE(this->dialogs->done()) << index;
    }
    // Set Default still resets the window for the next punch.
    ASSERT_TRUE(support::click(this->punchin(), "CmdDefault"));
    EXPECT_EQ(employees->currentIndex(), -1);
    EXPECT_TRUE(this->option("OptIn")->isChecked());
}

}  // namespace
