/*
 * Tests the Excel export window, which writes JobInfo.xls, InvID.xls and MatInfo.xls for the
 * ticked boxes chkJob, chkInv and chkMat into the folder chosen in Dir1. Files are read back with
 * a FreeXL-based reader and compared cell by cell with what the fixture seeded into INFO, INVID
 * and MATIND. runWindow opens the window as a modal dialog through the host and drives it from a
 * callback, while the scripted dialogs object holds the messages and inputs each step must show.
 * Cases cover messages that end an export, a record limit, a failed or killed write, new-folder
 * names, what a hidden window keeps, the program ending mid-export and an unavailable drive.
 */
#include <functional>

#include <freexl.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include "ExchangeFixture.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "tests/support/FileContents.h"
#include "tests/support/XlsReader.h"

namespace {

using supervisor::ActionKind;
using support::XlsCell;
using support::XlsReader;
using ui::Answer;
using Row = std::vector<XlsCell>;

// Shorthands for expected cells: yes/no cells are the integers 1 and 0, and a blank is a null
// cell.
XlsCell text(const char* value) { return XlsCell::ofText(QString::fromUtf8(value)); }
XlsCell number(double value) { return XlsCell::ofDouble(value); }
XlsCell yesNo(bool value) { return XlsCell::ofInteger(value ? 1 : 0); }
const XlsCell blank = XlsCell::null();

// JobInfo.xls's header row, 16 columns wide.
const Row kJobHeaders = {text("Job #"),
                         text("Split"),
                         text("Inv ID"),
                         text("Descript"),
                         text("Selling Price/Item"),
                         text("Minutes/Item"),
                         text("Priority"),
                         text("# of People Assigned"),
                         text("Group"),
                         text("Quantity Requested"),
                         text("Quantity Remaining"),
                         text("Split Closed"),
                         text("Start Date"),
                         text("Requested Completion Date"),
                         text("Cost of Job"),
                         text("Income from Job")};

// Every cell of a file's sheet, row by row.
std::vector<Row> sheetOf(const QString& path) {
    // Each file must open cleanly as BIFF8 with a single sheet named Sheet1; the full
    // rows-by-columns grid is then read, blanks included.
    XlsReader xls(path);
    EXPECT_EQ(xls.status(), FREEXL_OK) << path.toStdString();
    EXPECT_EQ(xls.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(xls.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    EXPECT_EQ(xls.sheetName(0), "Sheet1");
    std::vector<Row> rows;
    for (unsigned r = 0; r < xls.rows(); ++r) {
        Row row;
        for (unsigned short c = 0; c < xls.columns(); ++c) row.push_back(xls.cell(r, c));
        rows.push_back(row);
    }
    return rows;
}

class ExcelPortTest : public ExchangeTest {
protected:
    // J100 fills every column and holds doubled quotes and non-ASCII text; -1 and 0 are stored
    // truth values, and NULL columns export as blank cells.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO VALUES ('J100', 'a', 'INV1', 'Chairs, O''Brien''s «Größe» €', "
             "19.99, 2.5, 3, 2, NULL, 100, 0, -1, '2025-04-01 00:00:00', '2025-03-01 08:30:15', "
             "0, 1234.5, 1999, '2025-03-20 17:00:00')",
             {}},
            // Dates a spreadsheet cannot show as dates, and Nulls.
            {"INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FDATE, FBEGIN) VALUES ('J200', 'b', 0, "
             "'1900-02-28 00:00:00', '1899-12-30 12:00:00')",
             {}},
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FCUTSHEET, "
             "FSTRIPCUTSHEET, FQTY, FCOLOR, FMONEY, FMINPER, FPri) VALUES ('INV1', 'Oak', '_', 0, "
             "12.5, -1, 0, 4, NULL, 19.99, 2.5, 3), ('INV1', 'Felt', 'Glue', 1, 0.1, 0, -1, 1, "
             "'Red', NULL, NULL, NULL)",
             {}},
            {"INSERT INTO MATIND VALUES ('Oak', 0.0625, -1, 10), ('Felt \"soft\"', 2, 0, NULL)",
             {}},
        };
    }

    // Path of a file inside the test's temporary folder.
    QString file(const QString& name) const { return folder.file(name); }

    // Opens the window from its menu item; `act` drives it while it is shown.
    void runWindow(const std::function<void(QWidget&)>& act) {
        // The callback is registered before the menu item opens the window, so it is in place when
        // the modal window shows.
        dialogs->expectModal("ExcelPort", act);
        host->open("ExcelPort", ActionKind::ModalDialog);
    }

    // Ticks the boxes named, opens the test's folder and exports.
    void exportTicked(const QStringList& boxes, const std::function<void()>& messages = {}) {
        // Messages are registered after the ticks and folder are set but before Export, which is
        // the step that shows them.
        runWindow([&](QWidget& w) {
            for (const QString& box : boxes) support::click(w, box);
            support::find<ui::FolderList>(w, "Dir1")->setPath(folder.path());
            if (messages) messages();
            support::click(w, "CmdExport");
        });
    }

    // The expected JobInfo.xls: the SQL's doubled quotes come back as single apostrophes, J100's
    // stored -1 shows as yes, and J200's early date-times stay text while its empty columns are
    // blank.
    static std::vector<Row> jobInfo() {
        return {
            kJobHeaders,
            {text("J100"), text("a"), text("INV1"), text("Chairs, O'Brien's «Größe» €"),
             number(19.99), number(2.5), number(3), number(2), blank, number(100), number(0),
             yesNo(true), XlsCell::ofDateTime("2025-03-01 08:30:15"), XlsCell::ofDate("2025-04-01"),
             number(1234.5), number(1999)},
            {text("J200"), text("b"), blank, blank, blank, blank, blank, blank, blank, blank, blank,
             yesNo(false), text("1899-12-30 12:00:00"), text("1900-02-28"), blank, blank}};
    }
};

// Each export shows, sets and updates its progress and then hides it, in the order Job, Inventory,
// Material.
TEST_F(ExcelPortTest, TheThreeFilesHoldTheTablesCellByCell) {
    exportTicked({"chkJob", "chkInv", "chkMat"});
    EXPECT_EQ(sheetOf(file("JobInfo.xls")), jobInfo());
    EXPECT_EQ(
        sheetOf(file("InvID.xls")),
        (std::vector<Row>{
            {text("Inv ID"), text("Material"), text("Inches to Cut"), text("Part of Cutsheet"),
             text("Part of StripCutSheet"), text("Number of Pieces/Items"), text("Color")},
            {text("INV1"), text("Oak"), number(12.5), yesNo(true), yesNo(false), number(4), blank},
            {text("INV1"), text("Felt"), number(0.1), yesNo(false), yesNo(true), number(1),
             text("Red")}}));
    EXPECT_EQ(sheetOf(file("MatInfo.xls")),
              (std::vector<Row>{{text("Material"), text("Price"), text("Measured in Inches")},
                                {text("Oak"), number(0.0625), yesNo(true)},
                                {text("Felt \"soft\""), number(2), yesNo(false)}}));
    EXPECT_EQ(support::folderEntries(folder.path()),
              (QStringList{"InvID.xls", "JobInfo.xls", "MatInfo.xls"}));
    EXPECT_EQ(
        host->progressCalls,
        (std::vector<QString>{"show Job Info Export", "set 0 2", "update", "update", "hide",
                              "show Inventory ID Export", "set 0 2", "update", "update", "hide",
                              "show Material Info Export", "set 0 2", "update", "update", "hide"}));
    // Hidden, still loaded; its menu item works again.
    QWidget* window = host->loaded("ExcelPort");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(host->menuItems.at("menProgExcel"), true);
}

// Each case pre-writes olderFiles, runs its SQL change, then exports; older files not in written
// must survive byte for byte. With INVID emptied, JobInfo.xls (header plus two rows) is written,
// the Inventory message ends the export, and the older MatInfo.xls is left as it was.
TEST_F(ExcelPortTest, TicksAndStops) {
    const QByteArray older = "an older file";
    struct Case {
        const char* what;
        QStringList ticked;
        const char* change;  // SQL run first
        QStringList olderFiles;
        QString message;  // that ends the export
        QStringList written;
        int jobRows;  // rows of JobInfo.xls when written
    };
    const Case cases[] = {
        {"nothing ticked", {}, nullptr, {"JobInfo.xls"}, {}, {}, 0},
        {"no bill rows",
         {"chkJob", "chkInv", "chkMat"},
         "DELETE FROM INVID",
         {"MatInfo.xls"},
         "There are no Inventory ID records.",
         {"JobInfo.xls"},
         3},
        {"no jobs",
         {"chkJob", "chkMat"},
         "DELETE FROM INFO",
         {},
         "There are no Job Information records.",
         {},
         0},
        {"an older file replaced", {"chkJob"}, nullptr, {"JobInfo.xls"}, {}, {"JobInfo.xls"}, 3},
        {"one record",
         {"chkJob"},
         "DELETE FROM INFO WHERE FNUMBER = 'J200'",
         {},
         {},
         {"JobInfo.xls"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so each case sees only its own files.
        for (const QString& name : support::folderEntries(folder.path())) QFile::remove(file(name));
        for (const QString& name : c.olderFiles) ASSERT_TRUE(support::writeFile(file(name), older));
        if (c.change) execute(c.change);
        host->progressCalls.clear();
        // Deleting the loaded window makes each case start without the previous case's ticks or
        // folder.
        delete host->loaded("ExcelPort");
        exportTicked(c.ticked, [&] {
            if (!c.message.isEmpty()) dialogs->expectMessage(c.message);
        });
        for (const QString& name : c.olderFiles) {
            if (!c.written.contains(name)) {
                EXPECT_EQ(support::readFile(file(name)), older);
            }
        }
        for (const QString& name : c.written) {
            EXPECT_NE(support::readFile(file(name)), older);
        }
        if (c.written.contains("JobInfo.xls")) {
            const std::vector<Row> rows = sheetOf(file("JobInfo.xls"));
            // jobRows counts the header, so two records give 3 rows.
            ASSERT_EQ(rows.size(), size_t(c.jobRows));
            EXPECT_EQ(rows[1], jobInfo()[1]);
        }
        if (c.ticked.isEmpty()) {
            EXPECT_TRUE(host->progressCalls.empty());
        }
        if (!host->progressCalls.empty()) {
            EXPECT_EQ(host->progressCalls.back(), "hide");
        }
        // Restores the seeded tables so the next case's change applies to the original data.
        for (const char* table : {"INFO", "INVID", "MATIND"})
            execute(QString("DELETE FROM ") + table);
        for (const support::SeedRow& row : seed()) execute(row.sql, row.params);
    }
}

// 32,765 records plus the header make 32,766 rows, which still fit; one more record must stop the
// write before any progress shows.
TEST_F(ExcelPortTest, AFileHoldsAtMost32765Records) {
    execute("DELETE FROM INFO");
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM n WHERE x < 32765) SELECT 'J' || x, 'a' FROM n");
    exportTicked({"chkJob"});
    {
        XlsReader xls(file("JobInfo.xls"));
        ASSERT_EQ(xls.status(), FREEXL_OK);
        EXPECT_EQ(xls.rows(), 32766u);
        EXPECT_EQ(xls.columns(), 16u);
        EXPECT_EQ(xls.cell(1, 0), XlsCell::ofText("J1"));
        EXPECT_EQ(xls.cell(32765, 0), XlsCell::ofText("J32765"));
    }
    const QByteArray full = support::readFile(file("JobInfo.xls"));

    execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J32766', 'a')");
    host->progressCalls.clear();
    // The window from the first export stays loaded with its tick and folder, so clicking Export
    // repeats the same job.
    runWindow([&](QWidget& w) {
        dialogs->expectMessage(
            "JobInfo.xls was not written: the table has more than 32,765 records.");
        support::click(w, "CmdExport");
    });
    EXPECT_EQ(support::readFile(file("JobInfo.xls")), full);
    EXPECT_TRUE(host->progressCalls.empty());
}

// A directory named JobInfo.xls makes the write fail; the message gives the path and the system's
// reason, separated by a carriage return. The failure handler turns any dialog nobody expected
// into a test failure, and MatInfo.xls is never written.
TEST_F(ExcelPortTest, AFailedSaveEndsTheExportWithTheReason) {
    QDir(folder.path()).mkdir("JobInfo.xls");
    dialogs->setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    exportTicked({"chkJob", "chkMat"}, [&] {
        dialogs->expectMessage("Unable to write '" + file("JobInfo.xls") + "'.\rIs a directory");
    });
    EXPECT_EQ(host->progressCalls.back(), "hide");
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"JobInfo.xls"});
    EXPECT_TRUE(QFileInfo(file("JobInfo.xls")).isDir());
}

// A helper process exports from the same database into the folder and prints "row" once it has
// written a row; it is killed right then. The older file must stay byte for byte, and nothing else
// may be left in the folder.
TEST_F(ExcelPortTest, AKilledExportLeavesTheOlderFile) {
    const QByteArray older = "an older JobInfo.xls, byte for byte";
    ASSERT_TRUE(support::writeFile(file("JobInfo.xls"), older));
    QProcess peer;
    peer.start(QDir(QCoreApplication::applicationDirPath()).filePath("exchange_sheet_peer"),
               {database->path(), folder.path(), "1"});
    ASSERT_TRUE(peer.waitForStarted(30000));
    ASSERT_TRUE(peer.waitForReadyRead(60000));
    EXPECT_EQ(QString::fromUtf8(peer.readLine()).trimmed(), "row");
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(support::readFile(file("JobInfo.xls")), older);
    EXPECT_EQ(support::folderEntries(folder.path()), QStringList{"JobInfo.xls"});
}

// A name holding spaces, quotes and non-ASCII letters is created; a slash, ".", ".." and an
// existing name bring a message; an empty answer or a cancelled prompt does nothing. After each
// case, Dir1 still shows the test's folder.
TEST_F(ExcelPortTest, TheNewFolderIsOneNameInTheListsFolder) {
    QDir(folder.path()).mkdir("taken");
    struct Case {
        // std::nullopt stands for a cancelled prompt; an empty QString is an empty answer.
        std::optional<QString> answer;
        QString message;
        bool made;
    };
    const Case cases[] = {
        {"Exports 2025 'Größe'", {}, true},
        {"a/b", "Unable to create folder 'a/b'.", false},
        {"..", "Unable to create folder '..'.", false},
        {".", "Unable to create folder '.'.", false},
        {"taken", "Unable to create folder 'taken'.", false},
        {QString(), {}, false},
        {std::nullopt, {}, false},
    };
    runWindow([&](QWidget& w) {
        auto* folders = support::find<ui::FolderList>(w, "Dir1");
        folders->setPath(folder.path());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.answer.value_or("<cancelled>").toStdString());
            dialogs->expectInput("Please enter the name of the new folder.", c.answer);
            if (!c.message.isEmpty()) dialogs->expectMessage(c.message);
            support::click(w, "CmdNew");
            EXPECT_EQ(dialogs->shown().at(1).title, "New Folder");
            EXPECT_EQ(folders->path(), folder.path());
            if (c.made) {
                EXPECT_TRUE(QFileInfo(folder.file(*c.answer)).isDir());
                EXPECT_TRUE(folders->indexOf(folder.file(*c.answer)).isValid());
            }
        }
        // A click on the picture over the button does the same.
        dialogs->expectInput("Please enter the name of the new folder.", QString("second"));
        // A press and release inside Picture1 must also prompt for and create a folder.
        QWidget* picture = support::find<QWidget>(w, "Picture1");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                          picture->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                            picture->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        QCoreApplication::sendEvent(picture, &release);
        EXPECT_TRUE(QFileInfo(folder.file("second")).isDir());
        // Close unloads the window rather than hiding it.
        support::click(w, "CmdClose");
    });
    EXPECT_EQ(support::folderEntries(folder.path()),
              (QStringList{"Exports 2025 'Größe'", "second", "taken"}));
    EXPECT_EQ(host->loaded("ExcelPort"), nullptr);
}

// Reshowing the same loaded window keeps its ticks and folder; once it has been closed, loading it
// again starts from no ticks and the home folder.
TEST_F(ExcelPortTest, ASecondShowingKeepsTheTicksAndTheFolder) {
    QDir(folder.path()).mkdir("sub");
    exportTicked({"chkJob", "chkMat"});
    QWidget* first = host->loaded("ExcelPort");
    runWindow([&](QWidget& w) {
        EXPECT_EQ(&w, first);
        EXPECT_TRUE(support::find<QCheckBox>(w, "chkJob")->isChecked());
        EXPECT_FALSE(support::find<QCheckBox>(w, "chkInv")->isChecked());
        EXPECT_TRUE(support::find<QCheckBox>(w, "chkMat")->isChecked());
        EXPECT_EQ(support::find<ui::FolderList>(w, "Dir1")->path(), folder.path());
        // The files go to the folder the list opened.
        support::find<ui::FolderList>(w, "Dir1")->setPath(folder.file("sub"));
        support::click(w, "chkMat");
        support::click(w, "CmdExport");
    });
    EXPECT_EQ(support::folderEntries(folder.file("sub")), QStringList{"JobInfo.xls"});
    runWindow([&](QWidget& w) { support::click(w, "CmdClose"); });
    EXPECT_EQ(host->loaded("ExcelPort"), nullptr);
    // Loaded again, it starts afresh.
    runWindow([&](QWidget& w) {
        EXPECT_FALSE(support::find<QCheckBox>(w, "chkJob")->isChecked());
        EXPECT_EQ(support::find<ui::FolderList>(w, "Dir1")->path(),
                  QDir::cleanPath(QDir::homePath()));
        w.close();  // from the title bar, like Close
    });
    EXPECT_EQ(host->loaded("ExcelPort"), nullptr);
}

// 200 records keep the export running long enough for a zero-delay timer to fire while window
// events are processed. It records the menu item's state, which must be false, and marks the
// program as ending; the export then stops with no file left, progress hidden and the material
// export never shown.
TEST_F(ExcelPortTest, WhileItRunsTheMenuItemRestsAndTheProgramMayEnd) {
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM n WHERE x < 200) SELECT 'K' || x, 'a' FROM n");
    std::optional<bool> itemDuring;
    runWindow([&](QWidget& w) {
        support::click(w, "chkJob");
        support::click(w, "chkMat");
        support::find<ui::FolderList>(w, "Dir1")->setPath(folder.path());
        // Window events run after every row: the program ends meanwhile.
        QTimer::singleShot(0, [&] {
            itemDuring = host->menuItems.at("menProgExcel");
            host->ending = true;
        });
        support::click(w, "CmdExport");
    });
    EXPECT_EQ(itemDuring, false);
    EXPECT_TRUE(support::folderEntries(folder.path()).isEmpty());
    EXPECT_EQ(host->progressCalls.back(), "hide");
    EXPECT_EQ(
        std::count(host->progressCalls.begin(), host->progressCalls.end(), "show Job Info Export"),
        1);
}

// A drive listed as unavailable brings the message once for Retry and again for Cancel; after
// Cancel, the drive list goes back to "/" and the folder list to its earlier path.
TEST_F(ExcelPortTest, ADriveThatDoesNotAnswerGoesBackOnCancel) {
    volumes->volumes.push_back({folder.path(), "usb"});
    volumes->unavailable.insert(folder.path());
    runWindow([&](QWidget& w) {
        const QString home = support::find<ui::FolderList>(w, "Dir1")->path();
        dialogs->expectMessage("Specified Drive Unavailable", Answer::Retry)
            .expectMessage("Specified Drive Unavailable", Answer::Cancel);
        support::choose(w, "Drive1", folder.path());
        EXPECT_EQ(support::find<ui::DriveList>(w, "Drive1")->drive(), "/");
        EXPECT_EQ(support::find<ui::FolderList>(w, "Dir1")->path(), home);
        support::click(w, "CmdClose");
    });
}

}  // namespace
