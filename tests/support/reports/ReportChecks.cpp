/*
 * Holds the gtest checks shared by report tests. They cover a dialog's frame and placement, the
 * state left after a failed pass, and three kinds of trouble met by an open preview. Each preview
 * check takes the page table and the shown page's texts first, clicks a button with its dialogs
 * scripted, then compares the window with that snapshot through expectAsItWas. The dropped-table
 * check copies the table aside and restores it after its checks.
 */
#include "tests/support/reports/ReportChecks.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QWidget>

#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/PageTable.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UiTest.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

namespace support {

namespace {

// The window as a user sees it: its page table and what its page shows.
void expectAsItWas(supervisor::FrmReport& window, const supervisor::PageTable& table,
                   const QStringList& page) {
    // The loaded window must still be this one, so the trouble neither closed nor replaced the
    // preview.
    EXPECT_EQ(supervisor::FrmReport::loaded(), &window);
    EXPECT_EQ(window.pages(), table);
    EXPECT_EQ(pageTexts(window.shownPage()), page);
}

}  // namespace

void expectReportDialogWindow(const QWidget& dialog, const QWidget& owner, bool modal) {
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_EQ(dialog.isModal(), modal);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    // Equal minimum and maximum sizes mean the frame cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed frame";
}

void expectCentredOn(const QWidget& window, QPoint centre) {
    // Each axis may be off by up to 2 pixels: a centre of (401, 302) passes against (400, 300).
    const QPoint off = window.geometry().center() - centre;
    EXPECT_LE(std::abs(off.x()), 2) << "centred";
    EXPECT_LE(std::abs(off.y()), 2) << "centred";
}

void expectNothingLeft(const print::RecordingSurface& paper, const TestProgress& progress) {
    EXPECT_FALSE(paper.hasDocument());
    // No EndDoc entry means no document was completed on the recording surface.
    EXPECT_TRUE(paper.entries(print::Recorded::Kind::EndDoc).empty());
    EXPECT_EQ(supervisor::FrmReport::loaded(), nullptr);
    EXPECT_FALSE(progress.shown());
}

void expectPrintCancelledKeepsThePage(TestDialogs& dialogs, supervisor::FrmReport& window) {
    // The snapshot is taken before the click, so it shows the state that the check expects to see
    // again.
    const supervisor::PageTable table = window.pages();
    const QStringList page = pageTexts(window.shownPage());
    // The print dialog is scripted to be cancelled.
    dialogs.expectPrint(false);
    click(window, "CmdPrint");
    EXPECT_TRUE(window.isVisible());
    expectAsItWas(window, table, page);
}

void expectPdfRefusedKeepsThePage(TestDialogs& dialogs, supervisor::FrmReport& window,
                                  const TempDir& dir, const QString& failure) {
    // A plain file named "plain" takes the place of the folder, so "plain/report.pdf" cannot be
    // created.
    QFile plain(dir.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const supervisor::PageTable table = window.pages();
    const QStringList page = pageTexts(window.shownPage());
    dialogs.expectSaveFile(dir.file("plain/report.pdf")).expectMessage(QString());
    click(window, "CmdPdf");
    // The message must start with `failure` followed by "\r", so the reason stands on a line of
    // its own.
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(failure + "\r"))
        << dialogs.shown().back().text.toStdString();
    // Hidden files are listed too, so no partial or temporary file can escape the check that only
    // "plain" is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
    expectAsItWas(window, table, page);
}

void expectNextPageEmptyWithoutTable(TestDialogs& dialogs, supervisor::FrmReport& window,
                                     TestDatabase& database, const QString& table,
                                     const QString& failure) {
    const int next = window.pages().currentPage() + 1;
    // The table is copied aside before it is dropped; the last two statements restore it under its
    // own name.
    database.execute(QString("CREATE TABLE PUT_BACK_%1 AS SELECT * FROM %1").arg(table));
    database.execute("DROP TABLE " + table);
    dialogs.expectMessage(failure);
    click(window, "CmdNext");
    EXPECT_TRUE(dialogs.done());
    // The page counter still moves on, even though the page stays empty.
    EXPECT_EQ(window.pages().currentPage(), next);
    EXPECT_TRUE(pageTexts(window.shownPage()).isEmpty());
    EXPECT_EQ(supervisor::FrmReport::loaded(), &window) << "the preview stays";
    // EXPECT checks do not return early, so the table is restored even after a check above has
    // failed.
    database.execute(QString("CREATE TABLE %1 AS SELECT * FROM PUT_BACK_%1").arg(table));
    database.execute("DROP TABLE PUT_BACK_" + table);
}

}  // namespace support
