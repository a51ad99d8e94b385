#include <memory>

#include <QDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/FolderPanel.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestVolumes.h"
#include "tests/support/UiTest.h"

namespace {

using ui::Answer;

// Two folders of the test stand for two volumes, with a third that does not
// answer; "/" holds the home folder.
class FolderPanelTest : public ::testing::Test {
protected:
    FolderPanelTest() {
        QDir().mkpath(QDir::homePath());
        for (const char* folder : {"east/jobs", "east/old", "west/spare"})
            QDir(dir.path()).mkpath(folder);
        east = dir.file("east");
        west = dir.file("west");
        gone = dir.file("gone");
        volumes = std::make_unique<support::TestVolumes>(std::vector<ui::Volume>{
            {"/", "system"}, {east, "East"}, {west, "West"}, {gone, "Offline"}});
        volumes->unavailable.insert(gone);
        for (const char* file : {"a.mdb", "B.MDB", "c.xls", ".hidden.mdb", ".jobs.mdb.x1Y2z3"})
            support::writeFile(dir.file(QStringLiteral("east/jobs/") + file), "x");
    }

    // A window holding the panel, shown as a user sees it.
    std::unique_ptr<ui::FolderPanel> makePanel(const QString& pattern) {
        auto panel = std::make_unique<ui::FolderPanel>(&window, pattern);
        window.resize(600, 400);
        window.show();
        return panel;
    }

    support::TempDir dir;
    QString east, west, gone;
    std::unique_ptr<support::TestVolumes> volumes;
    support::TestDialogs dialogs;
    QWidget window;
};

TEST_F(FolderPanelTest, OpensOnTheHomeFolderAndFollowsTheDriveList) {
    const std::unique_ptr<ui::FolderPanel> panel = makePanel("*.mdb");
    const QString home = QDir::cleanPath(QDir::homePath());
    EXPECT_EQ(panel->drives()->objectName(), "Drive1");
    EXPECT_EQ(panel->folders()->objectName(), "Dir1");
    EXPECT_EQ(panel->files()->objectName(), "File1");
    EXPECT_EQ(panel->drives()->drive(), "/");
    EXPECT_EQ(panel->folders()->path(), home);
    EXPECT_EQ(panel->files()->path(), home);
    EXPECT_EQ(panel->lastDrive(), "/");
    EXPECT_EQ(panel->lastFolder(), home);

    // A drive chosen for the first time shows its root; the file list follows.
    ASSERT_TRUE(support::choose(window, "Drive1", east));
    EXPECT_EQ(panel->folders()->path(), east);
    EXPECT_EQ(panel->files()->path(), east);
    EXPECT_EQ(panel->lastDrive(), east);
    EXPECT_EQ(panel->lastFolder(), east);
    panel->folders()->setPath(east + "/jobs");
    ASSERT_TRUE(support::choose(window, "Drive1", west));
    EXPECT_EQ(panel->folders()->path(), west);
    // Back on a drive, the lists go to the folder they last showed there.
    ASSERT_TRUE(support::choose(window, "Drive1", east));
    EXPECT_EQ(panel->folders()->path(), east + "/jobs");
    EXPECT_EQ(panel->files()->path(), east + "/jobs");
}

TEST_F(FolderPanelTest, ADriveThatDoesNotAnswerAsksToRetryOrGoesBack) {
    const std::unique_ptr<ui::FolderPanel> panel = makePanel(QString());
    EXPECT_EQ(panel->files(), nullptr);
    ASSERT_TRUE(support::choose(window, "Drive1", east));
    panel->folders()->setPath(east + "/old");

    // Retry asks again while the drive stays away; Cancel puts both lists back.
    dialogs.expectMessage("Specified Drive Unavailable", Answer::Retry)
        .expectMessage("Specified Drive Unavailable", Answer::Cancel);
    ASSERT_TRUE(support::choose(window, "Drive1", gone));
    EXPECT_EQ(dialogs.shown().at(0).buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(dialogs.shown().at(0).defaultButton, Answer::Retry);
    EXPECT_EQ(panel->drives()->drive(), east);
    EXPECT_EQ(panel->folders()->path(), east + "/old");
    EXPECT_EQ(panel->lastDrive(), east);
    EXPECT_EQ(panel->lastFolder(), east + "/old");

    // A drive that answers when asked again is shown after Retry.
    volumes->silentFor[west] = 1;
    dialogs.expectMessage("Specified Drive Unavailable", Answer::Retry);
    ASSERT_TRUE(support::choose(window, "Drive1", west));
    EXPECT_EQ(panel->folders()->path(), west);
    EXPECT_EQ(panel->lastDrive(), west);
    EXPECT_EQ(panel->lastFolder(), west);
}

TEST_F(FolderPanelTest, TheFolderListsFolderIsTheOneItOpened) {
    const std::unique_ptr<ui::FolderPanel> panel = makePanel("*.mdb");
    ASSERT_TRUE(support::choose(window, "Drive1", east));
    ui::FolderList* folders = panel->folders();
    const QModelIndex jobs = folders->indexOf(east + "/jobs");
    ASSERT_TRUE(jobs.isValid());

    // Highlighting a folder changes nothing; Enter opens it.
    folders->setCurrentIndex(jobs);
    EXPECT_EQ(folders->path(), east);
    EXPECT_EQ(panel->files()->path(), east);
    folders->setFocus();
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(folders->path(), east + "/jobs");

    // The file list follows with its pattern: letter case ignored, hidden
    // files too, a name that only starts like one not.
    ui::FileList* files = panel->files();
    EXPECT_EQ(files->path(), east + "/jobs");
    QStringList shown;
    for (int row = 0; row < files->count(); ++row) shown << files->item(row)->text();
    EXPECT_EQ(shown, (QStringList{".hidden.mdb", "a.mdb", "B.MDB"}));

    // A double-click opens a folder too.
    const QModelIndex old = folders->indexOf(east + "/old");
    ASSERT_TRUE(old.isValid());
    emit folders->doubleClicked(old);
    EXPECT_EQ(folders->path(), east + "/old");
    EXPECT_EQ(files->path(), east + "/old");
    EXPECT_EQ(panel->lastFolder(), east + "/old");
}

TEST_F(FolderPanelTest, TheFileListLeadsWhenTheWindowMovesIt) {
    const std::unique_ptr<ui::FolderPanel> panel = makePanel("*.mdb");
    ui::FileList* files = panel->files();

    // Moved by the window (a typed path), the others follow and the pattern stays.
    panel->holdFileList(true);
    files->setPattern("*.xls");
    ASSERT_TRUE(files->setPath(east + "/jobs"));
    panel->holdFileList(false);
    EXPECT_EQ(panel->folders()->path(), east + "/jobs");
    EXPECT_EQ(panel->drives()->drive(), east);
    EXPECT_EQ(panel->lastFolder(), east + "/jobs");
    EXPECT_EQ(files->pattern(), "*.xls");
    ASSERT_EQ(files->count(), 1);

    // Selecting by name is exact; a file it does not list selects nothing.
    files->setPattern("*.mdb");
    EXPECT_TRUE(files->select("B.MDB"));
    EXPECT_EQ(files->fileName(), "B.MDB");
    EXPECT_FALSE(files->select("b.mdb"));
    EXPECT_EQ(files->fileName(), "");
    EXPECT_FALSE(files->setPath(east + "/jobs/a.mdb"));
    EXPECT_EQ(files->path(), east + "/jobs");

    // Opened by the user, the folder list resets the file list's pattern.
    files->setPattern("*.xls");
    panel->folders()->setPath(east);
    EXPECT_EQ(files->path(), east);
    EXPECT_EQ(files->pattern(), "*.mdb");
}

}  // namespace
