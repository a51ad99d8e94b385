/*
 * Drives the units completed summary and the task history over punches and INFO rows with Null
 * fields, names with apostrophes and non-ASCII letters, tables dropped while a report runs, an
 * open preview meeting failures, and a PDF path that cannot be written. The fixture adds pair,
 * which seeds one clock-in/clock-out hour, and body, which cuts a report's texts down to the rows
 * between the heads and the footer. Each case checks the return value, the messages the dialogs
 * double saw, and what reached the recording or printer surface.
 */
#include <functional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/print/PrinterSurface.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/TaskHistoryRep.h"
#include "tests/supervisor/reports/ProductionTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The units completed summary and the task history over punches and jobs
// they do not expect, and over failures: each ends cleanly, with one message
// at most, nothing half printed and the program running.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::CompletedRep;
using supervisor::FrmReport;
using supervisor::TaskHistoryRep;

class ProductionBadInputTest : public ProductionTestBase {
protected:
    // A clock-in at 08:00 and a clock-out at 09:00 of day 1, as `row` has
    // them otherwise.
    void pair(PunchRow row) {
        // The clock-in carries no counts and no description; both go only on the clock-out, so the
        // hour's units are reported once.
        row.inOut = "Clock In";
        row.day = 1;
        row.time = "08:00:00";
        // std::exchange blanks the caller's values for the clock-in while keeping them for the
        // clock-out.
        const db::Value firsts = std::exchange(row.firsts, db::Value::null());
        const db::Value said = std::exchange(row.description, db::Value::null());
        add(row);
        row.inOut = "Clock Out";
        row.time = "09:00:00";
        row.firsts = firsts;
        row.description = said;
        add(row);
    }
    // The texts between the heads and the footer.
    static QStringList body(const QStringList& texts, const QString& lastHead) {
        // If lastHead is missing, indexOf gives -1 and the body starts at the first text. The last
        // two texts, the footer's, are left out: with 12 texts and lastHead at index 4, the body
        // is texts 5 to 9.
        const qsizetype heads = texts.indexOf(lastHead) + 1;
        return texts.mid(heads, texts.size() - heads - 2);
    }
    static inline const QString kNoRows = supervisor::kNoCompletedRows;
    static constexpr const char* kFailed = "The report could not be completed.";
};

TEST_F(ProductionBadInputTest, NullFieldsPrintAsEmptyOrZeroInBothReports) {
    const auto t = &ProductionTestBase::timeOf;
    const QString in = t(1, "08:00:00"), out = t(1, "09:00:00");
    // The task lines of one job of P1 at Packaging: 1 hour and `units`.
    const auto tasks = [](const QString& job, const QString& station, const QString& employee,
                          const QString& units, const QString& rate, const QStringList& said) {
        // The three figures follow the job, station and employee heads, a detail line and the
        // total; with one hour worked, the rate equals the units.
        const QStringList figures = {"1.00", units, rate};
        return QStringList{"Job: " + job} + figures + QStringList{station} + figures +
               QStringList{"Employee:" + employee} + figures + figures + said +
               QStringList{"Total:"} + figures;
    };
    struct Case {
        const char* what;
        std::function<void()> seed;
        QStringList completed;  // empty: the no-rows message
        QStringList tasks;
    };
    // Each case leaves one field Null. "no description" seeds no INFO row at all, so its completed
    // summary is empty. A Null job or station type also leaves the summary with no packaging row.
    const Case cases[] = {
        {"no counts",
         [this] {
             split("J1", "a", "I1");
             pair({.firsts = db::Value::null(), .description = "Idle"});
         },
         {"J1 / I1", in, "0.00", "J1 / I1", out, "0.00", " ", "Total", "0.00"},
         tasks("J1", "Packaging", "P1", "0.00", "0.00", {"Idle"})},
        {"no job",
         [this] {
             split("J1", "a", "I1");
             pair({.job = db::Value::null(), .firsts = n(2), .description = "Packed"});
         },
         {},
         tasks("", "Packaging", "P1", "2.00", "2.00", {"Packed"})},
        {"no station type",
         [this] {
             split("J1", "a", "I1");
             pair({.firsts = n(2), .station = db::Value::null(), .description = "Packed"});
         },
         {},
         tasks("J1", "", "P1", "2.00", "2.00", {"Packed"})},
        {"no employee",
         [this] {
             split("J1", "a", "I1");
             pair({.employee = db::Value::null(), .firsts = n(2), .description = "Packed"});
         },
         {"J1 / I1", in, "0.00", "J1 / I1", out, "2.00", " ", "Total", "2.00"},
         tasks("J1", "Packaging", "", "2.00", "2.00", {"Packed"})},
        {"no description",
         [this] { pair({.firsts = n(2)}); },
         {},
         tasks("J1", "Packaging", "P1", "2.00", "2.00", {})},
        {"no inventory id",
         [this] {
             split("J1", "a", db::Value::null());
             pair({.firsts = n(2), .description = "Packed"});
         },
         {"J1 / ", in, "0.00", "J1 / ", out, "2.00", " ", "Total", "2.00"},
         tasks("J1", "Packaging", "P1", "2.00", "2.00", {"Packed"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so one case's rows never reach the next.
        execute("DELETE FROM PUNCHES");
        execute("DELETE FROM INFO");
        c.seed();
        RecordingSurface completed;
        // An empty expectation means the summary must refuse with the no-rows message and never
        // touch the printer.
        if (c.completed.isEmpty()) dialogs->expectMessage(kNoRows);
        EXPECT_EQ(CompletedRep(to(completed), kWeek, false, false), !c.completed.isEmpty());
        EXPECT_TRUE(dialogs->done());
        if (c.completed.isEmpty()) {
            EXPECT_TRUE(completed.log().empty()) << "the printer untouched";
        } else {
            EXPECT_EQ(body(completed.texts(), "Units"), c.completed);
        }
        RecordingSurface tasks;
        // The task history prints in every case; a Null job, station or employee shows as an empty
        // text.
        ASSERT_TRUE(TaskHistoryRep(to(tasks)));
        EXPECT_EQ(body(tasks.texts(), "Units/Hr."), c.tasks);
    }
}

TEST_F(ProductionBadInputTest, ApostrophesAndLettersBeyondAsciiFindTheirRowsEverywhere) {
    split("O'Neil-7", "a", "Zoë's");
    split("J1", "a", "I1");
    // Sixty one-unit packs over days 0 to 4, twelve a day an hour apart from 06:00 to 17:00,
    // enough to run past one preview page.
    for (int i = 0; i < 60; ++i)
        pack("O'Neil-7", i / 12, QString("%1:00:00").arg(6 + i % 12, 2, 10, QChar('0')), n(1));
    // J1's 100 units bring the week's total to 160.00, and its row never equals "1.00".
    pack("J1", 1, "05:00:00", n(100));

    // Every preview page of the job finds its rows; "Print Report" all.
    ASSERT_TRUE(CompletedRep(toPreview(), kWeek, false, true));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 2);
    int rows = 0;
    bool groupLine = false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = support::pageTexts(window->shownPage());
        // Only texts before the page's last "Total" that are exactly "1.00" are counted, which
        // tallies the one-unit detail rows of that page.
        const auto onPage = texts.mid(0, texts.lastIndexOf("Total")).count("1.00");
        EXPECT_GT(onPage, 0) << "page " << page;
        rows += static_cast<int>(onPage);
        groupLine = groupLine || texts.contains("O'Neil-7 / Zoë's");
    }
    EXPECT_TRUE(groupLine);
    EXPECT_EQ(rows, 60);
    const QString printed = dir.file("printed.pdf");
    dialogs->expectPrint(true, printed);
    // Printing from the window writes all pages, so the PDF must hold the group line and the
    // week's total.
    support::click(*window, "CmdPrint");
    const QString text = support::pdf::drawnText(printed);
    EXPECT_TRUE(text.contains("O'Neil-7 / Zoë's"));
    EXPECT_TRUE(text.contains("160.00")) << "the week's total";

    // The task history of that job, chosen by its number.
    add({.job = "O'Neil-7", .inOut = "Clock In", .day = 5, .time = "08:00:00"});
    // This 90-minute pair with 3 units gives 1.50 hours, 3.00 units and 2.00 per hour. The earlier
    // packs have no clock-in and add nothing.
    add({.job = "O'Neil-7",
         .day = 5,
         .time = "09:30:00",
         .firsts = n(3),
         .description = "Zoë's seam"});
    RecordingSurface tasks;
    ASSERT_TRUE(TaskHistoryRep(to(tasks), QString("O'Neil-7")));
    const QStringList texts = tasks.texts();
    EXPECT_TRUE(texts.contains("Task History Report for Job: O'Neil-7"));
    EXPECT_TRUE(texts.contains("Zoë's seam"));
    EXPECT_EQ(body(texts, "Units/Hr.").mid(body(texts, "Units/Hr.").indexOf("Total:")),
              QStringList({"Total:", "1.50", "3.00", "2.00"}))
        << "the clock-outs without a clock-in add nothing";
}

TEST_F(ProductionBadInputTest, ATableDroppedMidwayEndsTheReportWithOneMessage) {
    split("J1", "a", "I1");
    split("J2", "a", "I2");
    pair({.job = "J1", .firsts = n(2), .description = "Packed"});
    pair({.job = "J2", .firsts = n(3), .description = "Packed"});
    // The copies let restore rebuild a dropped table with the same rows.
    execute("CREATE TABLE KEPT_PUNCHES AS SELECT * FROM PUNCHES");
    execute("CREATE TABLE KEPT_INFO AS SELECT * FROM INFO");
    const auto drop = [this](const char* table) { execute(QString("DROP TABLE %1").arg(table)); };
    const auto restore = [this](const char* table) {
        execute(QString("CREATE TABLE %1 AS SELECT * FROM KEPT_%1").arg(table));
    };

    // The task history, at its first progress step and after its first job.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "at the start" : "after a job");
        // Dropped at show, the table is gone before the printer is opened. Dropped at the first
        // update, a job has already been drawn, so the document is killed and the printer goes
        // back to portrait at 12 points.
        if (first)
            progress.onShow = [&] { drop("PUNCHES"); };
        else
            progress.onUpdate = [&](int) { drop("PUNCHES"); };
        RecordingSurface printer;
        dialogs->expectMessage(kFailed);
        EXPECT_FALSE(TaskHistoryRep(to(printer)));
        EXPECT_TRUE(dialogs->done());
        EXPECT_FALSE(printer.hasDocument());
        EXPECT_TRUE(printer.entries(Recorded::Kind::EndDoc).empty());
        if (first) {
            EXPECT_TRUE(printer.log().empty()) << "the printer untouched";
        } else {
            EXPECT_EQ(printer.entries(Recorded::Kind::KillDoc).size(), 1u);
            EXPECT_EQ(printer.orientation(), print::kPortrait);
            EXPECT_EQ(printer.fontSize(), 12);
        }
        // The hooks are cleared and the table restored so each pass starts as seeded.
        EXPECT_FALSE(progress.shown());
        progress.onShow = nullptr;
        progress.onUpdate = nullptr;
        restore("PUNCHES");
    }

    // The units completed summary reads the week before its first progress
    // step: a table gone before it ends the pass; gone at it, the pass
    // prints what it read, and the preview's first page says so.
    for (const char* table : {"PUNCHES", "INFO"}) {
        SCOPED_TRACE(table);
        for (const bool printer : {true, false}) {
            // Dropped before the call, the week cannot be read, and neither the printer nor the
            // preview is begun.
            drop(table);
            RecordingSurface paper;
            dialogs->expectMessage(kFailed);
            EXPECT_FALSE(CompletedRep(printer ? to(paper) : toPreview(), kWeek, false, true));
            EXPECT_TRUE(dialogs->done());
            EXPECT_TRUE(paper.log().empty());
            EXPECT_EQ(FrmReport::loaded(), nullptr);
            restore(table);

            // Dropped at the first progress step, after the week was read, the printer pass still
            // prints 5.00, the sum of 2 and 3. The preview pass returns true yet shows the message
            // and an empty first page.
            progress.onShow = [&] { drop(table); };
            if (!printer) dialogs->expectMessage(kFailed);
            EXPECT_TRUE(CompletedRep(printer ? to(paper) : toPreview(), kWeek, false, true));
            EXPECT_TRUE(dialogs->done());
            if (printer) {
                EXPECT_EQ(paper.entries(Recorded::Kind::EndDoc).size(), 1u);
                EXPECT_TRUE(paper.texts().contains("5.00"));
            } else {
                FrmReport* window = FrmReport::loaded();
                ASSERT_NE(window, nullptr);
                EXPECT_TRUE(support::pageTexts(window->shownPage()).isEmpty());
                // The window is deleted so the next pass's loaded() check finds none.
                delete window;
            }
            progress.onShow = nullptr;
            restore(table);
        }
    }
}

TEST_F(ProductionBadInputTest, AnOpenPreviewMeetsFailuresAndStaysAsItWas) {
    // Eight jobs of twelve one-unit punches over days 0 to 6, grouped by job, fill three or more
    // pages.
    for (int j = 0; j < 8; ++j) {
        const QString job = QString("J%1").arg(j);
        split(job, "a", "I" + job);
        for (int i = 0; i < 12; ++i)
            pack(job, i % 7, QString("%1:%2:00").arg(6 + i).arg(j * 5, 2, 10, QChar('0')), n(1));
    }
    ASSERT_TRUE(CompletedRep(toPreview(), kWeek, true, false));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->pages().pageCount(), 3);
    // From page 2, a cancelled print and a refused PDF must each leave that page shown.
    support::click(*window, "CmdNext");
    support::expectPrintCancelledKeepsThePage(*dialogs, *window);
    support::expectPdfRefusedKeepsThePage(*dialogs, *window, dir, kFailed);

    // A table dropped by another program, and the page before it shown again.
    for (const char* dropped : {"INFO", "PUNCHES"}) {
        SCOPED_TRACE(dropped);
        support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, dropped, kFailed);
        support::click(*window, "CmdPrev");
        // The page before, drawn earlier, must show its texts again.
        EXPECT_FALSE(support::pageTexts(window->shownPage()).isEmpty()) << "back as it was";
    }
}

TEST_F(ProductionBadInputTest, TheTaskHistoryIntoAFileThatCannotBeWrittenLeavesNone) {
    pair({.firsts = n(2), .description = "Packed"});
    // An empty file named "plain" puts "plain/tasks.pdf" under a file rather than a folder, so it
    // cannot be written.
    QFile plain(dir.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    dialogs->expectPrint(true, dir.file("plain/tasks.pdf"), QPageLayout::Portrait);
    ASSERT_TRUE(selectPrinter(QString()));
    // The message text is checked after the call: it must start with kFailed and a carriage
    // return, with the detail after them.
    dialogs->expectMessage(QString());
    EXPECT_FALSE(TaskHistoryRep(supervisor::ReportOutput::printer(progress)));
    EXPECT_TRUE(dialogs->shown().back().text.startsWith(QString(kFailed) + "\r"));
    // Only "plain" remains, so no partial PDF is left behind. The shared printer surface must end
    // without a document, in portrait at 12 points.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
    EXPECT_FALSE(print::printerSurface().hasDocument());
    EXPECT_EQ(print::printerSurface().orientation(), print::kPortrait);
    EXPECT_EQ(print::printerSurface().fontSize(), 12);
}

}  // namespace
