/*
 * Checks the .xls writer end to end: each test builds a sheet::Workbook, saves it into a temporary
 * folder and reads the file back through XlsReader, comparing format info, sheet extent and cells
 * with what was set. Table-driven cases cover cell values, sheet shapes, sheet names and values
 * past the format's limits, with SCOPED_TRACE naming the failing case. The save tests check that
 * the file under the final name is only replaced whole. A sibling process, sheet_test_saver, saves
 * in a loop and is killed with SIGKILL while FolderWatch sees its temporary file appear, after
 * which olderOrComplete accepts either the older bytes or one full workbook.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <freexl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "SaverBooks.h"
#include "platform/files/FileError.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDir.h"
#include "tests/support/XlsReader.h"

namespace {

using sheet::SheetError;
using sheet::Workbook;
using support::XlsCell;
using support::XlsReader;

using support::readFile;

// Lists a folder's entries; the save tests use it to check that nothing is left beside the target.
QStringList entries(const QString& folder) { return support::folderEntries(folder); }

// Builds a local date-time; ms defaults to 0, so only the milliseconds case needs to pass it.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// One row of the round-trip table. what names the case and is also written as column 0's text, set
// writes the value under test, and expected is what the reader must return for column 1.
struct CellCase {
    const char* what;
    std::function<void(Workbook&, int row, int column)> set;
    XlsCell expected;
};

// Each helper captures its value and returns a setter that fits CellCase::set, so the table holds
// the write without naming a row or column.
auto text(const QString& value) {
    return [value](Workbook& b, int r, int c) { b.setText(r, c, value); };
}
auto number(double value) {
    return [value](Workbook& b, int r, int c) { b.setNumber(r, c, value); };
}
auto boolean(bool value) {
    return [value](Workbook& b, int r, int c) { b.setBoolean(r, c, value); };
}
auto date(int y, int m, int d) {
    return [=](Workbook& b, int r, int c) { b.setDate(r, c, QDate(y, m, d)); };
}
auto dateTime(const QDateTime& value) {
    return [value](Workbook& b, int r, int c) { b.setDateTime(r, c, value); };
}

// Twenty-five x's repeated ten times give 250 units, and the five digits bring it to exactly 255
// UTF-16 units, the longest text the cases expect to be accepted.
const QString k255Ascii = QString(25, QLatin1Char('x')).repeated(10) + QStringLiteral("12345");
// 255 units of one Cyrillic letter, which would be 510 bytes in UTF-8, so passing shows the limit
// counts units and not encoded bytes.
const QString k255Cyrillic(255, QChar(0x0416));
// 253 units and a character outside the Basic Multilingual Plane (two units).
const QString k255WithPair = QString(253, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80");

// Every cell form the export uses, each case in its own row: column 0 names
// the case, column 1 holds the value under test.
const CellCase kCellCases[] = {
    {"ASCII text", text("Plain text 123"), XlsCell::ofText("Plain text 123")},
    {"accented Latin-1", text("Crème brûlée, Ærøskøbing, Ñandú"),
     XlsCell::ofText("Crème brûlée, Ærøskøbing, Ñandú")},
    {"accented beyond Latin-1", text("Łódź, Dvořák"), XlsCell::ofText("Łódź, Dvořák")},
    {"Cyrillic", text("Привет, мир"), XlsCell::ofText("Привет, мир")},
    {"Greek and Japanese", text("ελληνικά 日本語"), XlsCell::ofText("ελληνικά 日本語")},
    {"euro sign", text("€ 12,50"), XlsCell::ofText("€ 12,50")},
    {"apostrophes and quotes", text("It's a \"quoted\" 'word'"),
     XlsCell::ofText("It's a \"quoted\" 'word'")},
    {"tab", text("left\tright"), XlsCell::ofText("left\tright")},
    {"line breaks", text("line 1\nline 2\r\nline 3"), XlsCell::ofText("line 1\nline 2\r\nline 3")},
    {"blanks kept", text("  padded  "), XlsCell::ofText("  padded  ")},
    {"255 ASCII units", text(k255Ascii), XlsCell::ofText(k255Ascii)},
    {"255 Cyrillic units", text(k255Cyrillic), XlsCell::ofText(k255Cyrillic)},
    {"255 units ending in a pair", text(k255WithPair), XlsCell::ofText(k255WithPair)},
    {"empty text", text(""), XlsCell::null()},
    {"zero", number(0), XlsCell::ofDouble(0)},
    {"negative fraction", number(-1.5), XlsCell::ofDouble(-1.5)},
    {"0.1", number(0.1), XlsCell::ofDouble(0.1)},
    {"1e15", number(1e15), XlsCell::ofDouble(1e15)},
    {"currency amount", number(-1234.5678), XlsCell::ofDouble(-1234.5678)},
    {"true", boolean(true), XlsCell::ofInteger(1)},
    {"false", boolean(false), XlsCell::ofInteger(0)},
    {"date", date(2024, 5, 17), XlsCell::ofDate("2024-05-17")},
    {"date and time", dateTime(at(2024, 5, 17, 13, 45, 30)),
     XlsCell::ofDateTime("2024-05-17 13:45:30")},
    {"midnight is a date", dateTime(at(2024, 5, 17, 0, 0, 0)), XlsCell::ofDate("2024-05-17")},
    {"one second past midnight", dateTime(at(2024, 5, 17, 0, 0, 1)),
     XlsCell::ofDateTime("2024-05-17 00:00:01")},
    {"23:59:59", dateTime(at(2024, 12, 31, 23, 59, 59)),
     XlsCell::ofDateTime("2024-12-31 23:59:59")},
    {"milliseconds dropped", dateTime(at(2024, 5, 17, 12, 0, 0, 999)),
     XlsCell::ofDateTime("2024-05-17 12:00:00")},
    {"1900-02-28 as text", date(1900, 2, 28), XlsCell::ofText("1900-02-28")},
    {"1900-02-28 with a time as text", dateTime(at(1900, 2, 28, 12, 30, 5)),
     XlsCell::ofText("1900-02-28 12:30:05")},
    {"1899-12-30 as text", date(1899, 12, 30), XlsCell::ofText("1899-12-30")},
    {"year 100 as text", date(100, 1, 1), XlsCell::ofText("0100-01-01")},
    {"1900-03-01", date(1900, 3, 1), XlsCell::ofDate("1900-03-01")},
    {"1900-03-01 with a time", dateTime(at(1900, 3, 1, 6, 0, 0)),
     XlsCell::ofDateTime("1900-03-01 06:00:00")},
    {"2099-12-31", date(2099, 12, 31), XlsCell::ofDate("2099-12-31")},
    {"blank", [](Workbook& b, int r, int c) { b.setBlank(r, c); }, XlsCell::null()},
    {"blanked after a text",
     [](Workbook& b, int r, int c) {
         // Written and then blanked: the blank must remove the earlier text rather than leave it
         // in the file.
         b.setText(r, c, "gone");
         b.setBlank(r, c);
     },
     XlsCell::null()},
    {"emptied after a number",
     [](Workbook& b, int r, int c) {
         // An empty text over a number must clear the cell, just as a blank does.
         b.setNumber(r, c, 5);
         b.setText(r, c, "");
     },
     XlsCell::null()},
    {"number replaced by a text",
     [](Workbook& b, int r, int c) {
         // A later setter of another type replaces the earlier value.
         b.setNumber(r, c, 5);
         b.setText(r, c, "five");
     },
     XlsCell::ofText("five")},
};

// Writes every kCellCases entry into its own row and checks the whole file: BIFF8, one sheet, the
// UTF-16LE code page and the 1900 date mode, then each cell. Per the table, booleans come back as
// the integers 1 and 0, empty texts and blanks as null cells, a date-time at midnight as a plain
// date, and the table's earliest dates as ISO text.
TEST(WorkbookTest, EveryCellFormReadsBackAsWritten) {
    support::TempDir dir;
    const QString path = dir.file("Cells.xls");
    Workbook book("Sheet1");
    int row = 0;
    for (const CellCase& c : kCellCases) {
        // Column 0 gets the case name, so a row that reads back shifted also fails the name check.
        book.setText(row, 0, QString::fromUtf8(c.what));
        c.set(book, row, 1);
        ++row;
    }
    book.save(path);

    XlsReader xls(path);
    ASSERT_EQ(xls.status(), FREEXL_OK);
    EXPECT_EQ(xls.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(xls.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    EXPECT_EQ(xls.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
    EXPECT_EQ(xls.info(FREEXL_BIFF_DATEMODE), unsigned(FREEXL_BIFF_DATEMODE_1900));
    EXPECT_EQ(xls.sheetName(0), "Sheet1");
    // The row count equals the case count because every row has its name in column 0, even where
    // column 1 reads as null.
    EXPECT_EQ(xls.rows(), unsigned(std::size(kCellCases)));
    EXPECT_EQ(xls.columns(), 2u);
    row = 0;
    for (const CellCase& c : kCellCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xls.cell(row, 0), XlsCell::ofText(QString::fromUtf8(c.what)));
        EXPECT_EQ(xls.cell(row, 1), c.expected);
        ++row;
    }
}

// The extent of the sheet follows the cells that have values, wherever they lie.
TEST(WorkbookTest, ShapesReadBackWithTheirExtent) {
    // rows and columns are the expected extent, one past the written cell's indexes: a cell at row
    // 3, column 2 gives 4 x 3.
    struct Shape {
        const char* what;
        int row;  // -1: no cell at all
        int column;
        unsigned rows;
        unsigned columns;
    };
    const Shape shapes[] = {
        {"no cells", -1, -1, 0, 0},
        {"one cell (a small stream)", 0, 0, 1, 1},
        {"one cell away from the corner", 3, 2, 4, 3},
        {"the last row", 65535, 0, 65536, 1},
        {"the last column", 0, 255, 1, 256},
    };
    // Each shape gets its own folder and workbook, so no cell carries over from an earlier shape.
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        support::TempDir dir;
        const QString path = dir.file("Shape.xls");
        Workbook book("Sheet1");
        // Blank cells have no record and do not widen the sheet.
        book.setText(20, 20, "");
        book.setBlank(30, 30);
        // Only the shape's single cell has a value; the empty text and blank above must not count
        // toward the extent.
        if (s.row >= 0) book.setText(s.row, s.column, "only");
        book.save(path);

        XlsReader xls(path);
        ASSERT_EQ(xls.status(), FREEXL_OK);
        EXPECT_EQ(xls.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
        EXPECT_EQ(xls.sheetName(0), "Sheet1");
        EXPECT_EQ(xls.rows(), s.rows);
        EXPECT_EQ(xls.columns(), s.columns);
        // With no cell written there is nothing more to read.
        if (s.row < 0) continue;
        EXPECT_EQ(xls.cell(s.row, s.column), XlsCell::ofText("only"));
        // Cell (0,0) is checked to be empty only when the written cell lies elsewhere.
        if (s.row > 0 || s.column > 0) {
            EXPECT_EQ(xls.cell(0, 0), XlsCell::null());
        }
    }
}

// Fills every row the format allows with a number and a non-ASCII text, so every row must survive
// however many the writer emits.
TEST(WorkbookTest, EveryRowOfAFullSheetReadsBack) {
    support::TempDir dir;
    const QString path = dir.file("Full.xls");
    Workbook book("Sheet1");
    for (int r = 0; r < Workbook::kMaxRows; ++r) {
        book.setNumber(r, 0, r);
        book.setText(r, 1, QStringLiteral("row %1 é€").arg(r));
    }
    book.save(path);

    XlsReader xls(path);
    ASSERT_EQ(xls.status(), FREEXL_OK);
    ASSERT_EQ(xls.rows(), unsigned(Workbook::kMaxRows));
    ASSERT_EQ(xls.columns(), 2u);
    // Counts every wrong row but reports only the first three, so that a broken writer does not
    // flood the log.
    int wrong = 0;
    for (int r = 0; r < Workbook::kMaxRows; ++r) {
        if (xls.cell(r, 0) != XlsCell::ofDouble(r) ||
            xls.cell(r, 1) != XlsCell::ofText(QStringLiteral("row %1 é€").arg(r))) {
            if (++wrong <= 3) ADD_FAILURE() << "row " << r;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Names of up to 31 units, including spaces, punctuation and Cyrillic, must be saved and read back
// unchanged. The constructor refuses, with Kind::SheetName: an empty name, 32 units, a slash,
// backslash, colon, question mark or asterisk, a name in brackets, an apostrophe at either end,
// and a tab.
TEST(WorkbookTest, SheetNamesThatFitAndNamesThatDoNot) {
    const QString fits[] = {"Sheet1", "Jobs (2024) – list", QString(31, QLatin1Char('n')),
                            "Лист 1"};
    for (const QString& name : fits) {
        SCOPED_TRACE(name.toStdString());
        support::TempDir dir;
        Workbook book(name);
        book.setNumber(0, 0, 1);
        book.save(dir.file("Named.xls"));
        XlsReader xls(dir.file("Named.xls"));
        ASSERT_EQ(xls.status(), FREEXL_OK);
        EXPECT_EQ(xls.sheetName(0), name);
    }
    const QString refused[] = {
        "",    QString(32, QLatin1Char('n')), "a/b", "a\\b", "a:b", "a?b", "a*b", "[a]", "'a", "a'",
        "a\tb"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        try {
            Workbook book(name);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const SheetError& error) {
            EXPECT_EQ(error.kind(), SheetError::Kind::SheetName);
        }
    }
}

// Nothing is cut to fit: a cell the format cannot hold is an error, and the
// cell keeps what it had.
TEST(WorkbookTest, CellsBeyondTheLimitsAreErrors) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(Workbook&)> set;
        SheetError::Kind kind;
        const char* messagePart;
    };
    const Case cases[] = {
        {"row 65,537", [](Workbook& b) { b.setText(65536, 0, "x"); }, SheetError::Kind::Row,
         "Row 65537 "},
        {"a negative row", [](Workbook& b) { b.setNumber(-1, 0, 1); }, SheetError::Kind::Row,
         "Row 0 "},
        {"column 257", [](Workbook& b) { b.setBoolean(0, 256, true); }, SheetError::Kind::Column,
         "Column 257 "},
        {"a negative column", [](Workbook& b) { b.setBlank(0, -1); }, SheetError::Kind::Column,
         "Column 0 "},
        {"a date in row 65,537", [](Workbook& b) { b.setDate(65536, 0, QDate(2024, 1, 1)); },
         SheetError::Kind::Row, "Row 65537 "},
        {"256 units", [](Workbook& b) { b.setText(0, 0, k255Ascii + "x"); },
         SheetError::Kind::TextLength, "row 1, column 1 has 256 characters"},
        {"255 units and a pair",
         [](Workbook& b) {
             // 254 units plus a two-unit pair make 256, one over the limit, although a count of
             // code points would give 255.
             b.setText(0, 0, k255Ascii.left(254) + QString::fromUtf8("\xF0\x9F\x98\x80"));
         },
         SheetError::Kind::TextLength, "has 256 characters"},
        {"not a number", [nan](Workbook& b) { b.setNumber(0, 0, nan); }, SheetError::Kind::Value,
         "not a finite number"},
        {"infinity", [infinity](Workbook& b) { b.setNumber(0, 0, -infinity); },
         SheetError::Kind::Value, "not a finite number"},
        {"no date", [](Workbook& b) { b.setDate(0, 0, QDate()); }, SheetError::Kind::Value,
         "not a valid date"},
        {"no date and time", [](Workbook& b) { b.setDateTime(0, 0, QDateTime()); },
         SheetError::Kind::Value, "not a valid date"},
    };
    // One workbook takes every case in turn, so each refusal must leave the earlier cell untouched
    // for the final check.
    support::TempDir dir;
    const QString path = dir.file("Limits.xls");
    Workbook book("Sheet1");
    // The target of the refused text writes; it must still hold this after all cases have run.
    book.setText(0, 0, "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set(book);
            ADD_FAILURE() << "accepted";
        } catch (const SheetError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            // The expected part may appear anywhere in the message. Rows and columns are counted
            // from 1, so index 65536 reads "Row 65537" and index -1 reads "Row 0". The trailing
            // space keeps a longer number from matching.
            EXPECT_NE(error.message().indexOf(QString::fromUtf8(c.messagePart)), -1)
                << error.what();
        }
    }
    // Saved after all the refusals: the file must hold only the kept cell, 1 x 1, so no refused
    // write left a record.
    book.save(path);
    XlsReader xls(path);
    ASSERT_EQ(xls.status(), FREEXL_OK);
    EXPECT_EQ(xls.rows(), 1u);
    EXPECT_EQ(xls.columns(), 1u);
    EXPECT_EQ(xls.cell(0, 0), XlsCell::ofText("kept"));
}

// Saves over a 100,000-byte file of other content and then onto a folder. The final name must end
// up holding exactly the new bytes or be left alone, and no other entry may remain in the folder.
TEST(WorkbookTest, SaveReplacesAnOlderFileOnlyWithACompleteOne) {
    support::TempDir dir;
    const QString path = dir.file("JobInfo.xls");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new workbook, so any tail of the old bytes left behind would break the
        // equality check below.
        old.write(QByteArray(100000, 'o'));
    }
    Workbook book("Sheet1");
    book.setText(0, 0, "new");
    book.save(path);
    // The file must equal the in-memory bytes exactly, with no old bytes past the new end.
    EXPECT_EQ(readFile(path), book.fileBytes());
    XlsReader xls(path);
    ASSERT_EQ(xls.status(), FREEXL_OK);
    EXPECT_EQ(xls.cell(0, 0), XlsCell::ofText("new"));
    // No temporary file remains next to the target after a successful save.
    EXPECT_EQ(entries(dir.path()), QStringList{"JobInfo.xls"});

    // A folder of the file's name stays as it was, with nothing beside it.
    const QString folder = dir.file("InvID.xls");
    ASSERT_TRUE(QDir(dir.path()).mkdir("InvID.xls"));
    try {
        // Must throw before anything is replaced.
        book.save(folder);
        ADD_FAILURE() << "saved onto a folder";
    } catch (const files::FileError& error) {
        EXPECT_EQ(error.path(), folder);
        // The error names the target path, not a temporary name, and gives the system's text for
        // the failure.
        EXPECT_EQ(error.reason(), "Is a directory");
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(entries(folder).isEmpty());
    EXPECT_EQ(entries(dir.path()), (QStringList{"InvID.xls", "JobInfo.xls"}));
}

// Finds the saver peer in the folder named by the bin-folder environment variable, or else in the
// folder of the running test binary.
QString saverProgram() {
    QString dir = qEnvironmentVariable("TARNWICK_BIN_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(QStringLiteral("sheet_test_saver"));
}

// The file under the final name, after a kill, is the older file as it was or
// one complete workbook of the saver's.
::testing::AssertionResult olderOrComplete(const QString& path, const QByteArray& older, int rows) {
    // Reads the whole file first; an exact match with the older bytes means the kill left it
    // untouched.
    const QByteArray bytes = readFile(path);
    if (bytes == older) return ::testing::AssertionSuccess() << "older";
    XlsReader xls(path);
    if (xls.status() != FREEXL_OK)
        return ::testing::AssertionFailure() << "unreadable file, freexl " << xls.status();
    // The saver's workbooks have `rows` rows and three columns; any other extent marks a partial
    // or foreign file.
    if (xls.rows() != unsigned(rows) || xls.columns() != 3u)
        return ::testing::AssertionFailure() << xls.rows() << " x " << xls.columns();
    const XlsCell first = xls.cell(0, 0);
    // Cell (0,0) tells which of the saver's two workbooks this is, and every other row must match
    // that same version, so a file mixing both fails.
    const int version = first == XlsCell::ofText(saverText(1, 0)) ? 1 : 0;
    for (int r = 0; r < rows; ++r) {
        // Column 1 must hold r plus half the version: row 4 reads 4 in version 0 and 4.5 in
        // version 1.
        if (xls.cell(r, 0) != XlsCell::ofText(saverText(version, r)) ||
            xls.cell(r, 1) != XlsCell::ofDouble(r + version * 0.5))
            return ::testing::AssertionFailure() << "row " << r << " of version " << version;
    }
    return ::testing::AssertionSuccess() << "version " << version;
}

// Watches a folder for new entries, so that a kill can land while the new
// file is being written.
class FolderWatch {
public:
    // IN_CLOEXEC closes the descriptor on exec, so the saver started later does not inherit it.
    // Only creations in the folder are watched.
    explicit FolderWatch(const QString& folder) : m_fd(::inotify_init1(IN_CLOEXEC)) {
        if (m_fd >= 0) ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE);
    }
    ~FolderWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Reports only whether the inotify descriptor opened.
    bool valid() const { return m_fd >= 0; }
    // Waits for the `count`th creation of an entry whose name starts with `prefix`.
    bool waitForCreated(const QByteArray& prefix, int count) {
        // Aligned for inotify_event because events are read straight out of this buffer.
        alignas(inotify_event) char buffer[4096];
        while (count > 0) {
            pollfd ready{m_fd, POLLIN, 0};
            // Gives up after 30 seconds without an event and returns false, so the caller's
            // assertion fails instead of hanging.
            if (::poll(&ready, 1, 30000) <= 0) return false;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            // One read can hold several events of different sizes. Each is the fixed header plus
            // len bytes of name, so at steps over both.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events with no name are skipped, and only entries starting with prefix count
                // down.
                if (event->len > 0 && QByteArray(event->name).startsWith(prefix)) --count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return true;
    }

private:
    int m_fd;
};

// Six trials each start the saver, wait until its temporary file for a chosen save appears, and
// kill it with SIGKILL so that no cleanup runs. The final name must then hold the older file or
// one whole workbook of the saver's.
TEST(WorkbookTest, AProcessKilledWhileSavingLeavesAWholeFile) {
    // A large sheet gives each save time for the kill to land while it writes.
    const int rows = 10000;
    support::TempDir dir;
    const QString path = dir.file("JobInfo.xls");
    Workbook older("Sheet1");
    older.setText(0, 0, "older");
    // The older file is itself a complete workbook from the same writer, and its exact bytes are
    // the first result olderOrComplete accepts.
    older.save(path);
    const QByteArray olderBytes = readFile(path);

    int midWrite = 0;
    const int trials = 6;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        // The watch starts before the saver, so its first creation is not missed. trial % 3 + 1
        // then picks the first, second or third temporary file: trials 0 and 3 kill the first
        // save, 1 and 4 the second, 2 and 5 the third.
        FolderWatch watch(dir.path());
        ASSERT_TRUE(watch.valid());
        QProcess saver;
        saver.start(saverProgram(), {path, QString::number(rows)});
        ASSERT_TRUE(saver.waitForStarted(30000));
        // The first trials kill the first save, over the older file; the others
        // a later one, over a file of the saver's own.
        ASSERT_TRUE(watch.waitForCreated(".JobInfo.xls.", trial % 3 + 1));
        ::kill(pid_t(saver.processId()), SIGKILL);
        // Waiting for the killed process makes sure it has stopped writing before the file is
        // read.
        ASSERT_TRUE(saver.waitForFinished(30000));
        EXPECT_TRUE(olderOrComplete(path, olderBytes, rows));
        // Any other entry must be the saver's temporary file, which shows the kill landed
        // mid-write. It is counted and removed so that the next trial starts with only the final
        // name.
        for (const QString& name : entries(dir.path())) {
            if (name == "JobInfo.xls") continue;
            EXPECT_TRUE(name.startsWith(".JobInfo.xls.")) << name.toStdString();
            QFile::remove(dir.file(name));
            ++midWrite;
        }
    }
    // A kill after the rename proves nothing; most must land in the middle.
    EXPECT_GE(midWrite, trials / 2);
}

}  // namespace
