/*
 * Runs TaskHistoryRep against a RecordingSurface, whose log of texts, filled boxes, orientation
 * turns and document ends the tests then read back. The fixture seeds punches through add(), with
 * task() pairing a clock-in with a later punch. lines() cuts the logged texts down to the report
 * body, landscapePage() measures the page the report used, and blanks() turns indents into widths
 * of blanks. Together they check the sums at each level, how punches pair into tasks, wrapping by
 * taskPieceLines, page breaks with a repeated header, and the printer state the report leaves,
 * including a PDF made through the print dialog.
 */
#include <QPrinter>

#include <gtest/gtest.h>

#include "platform/print/PrinterSurface.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/TaskHistoryRep.h"
#include "tests/supervisor/reports/ProductionTestBase.h"
#include "tests/support/PdfProbe.h"

// The task history report on a recording printer: its levels with their
// sums, the tasks a walk through the punches makes, the wrapping of task
// text, its page breaks and the printer it leaves.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::TaskHistoryRep;

class TaskHistoryRepTest : public ProductionTestBase {
protected:
    // A completed task: a clock-in, then a clock-out with its units and
    // description.
    void task(const db::Value& job, const db::Value& station, const db::Value& employee, int day,
              const QString& in, const QString& out, int units, const db::Value& said) {
        // The opening punch carries no units and no description; those go on the closing punch
        // below.
        add({.employee = employee,
             .job = job,
             .inOut = "Clock In",
             .day = day,
             .time = in,
             .station = station});
        // This row sets no inOut, and the sums the tests expect show that it closes the task
        // opened at in, with units and description counted at the close.
        add({.employee = employee,
             .job = job,
             .day = day,
             .time = out,
             .firsts = n(units),
             .station = station,
             .description = said});
    }
    // Worked sums: P1 packs 2h for 6 units and 0.5h for 3 units, 2.50h and 9 units; P2 adds 1h and
    // 4 units, so Packaging is 3.50h, 13 units, 3.71/h. With Cutting's 1h and 10 units, J1 comes
    // to 4.50h, 23 units, 5.11/h. J2 is a single 30-second task.
    void seedTwoJobs() {
        task("J1", "Packaging", "P1", 1, "08:00:00", "10:00:00", 6, "Boxed");
        task("J1", "Packaging", "P1", 1, "11:00:00", "11:30:00", 3, "Taped");
        task("J1", "Packaging", "P2", 2, "08:00:00", "09:00:00", 4, "Sealed");
        task("J1", "Cutting", "C1", 1, "07:00:00", "08:00:00", 10, "Cut");
        task("J2", "Cutting", "C1", 3, "08:00:00", "08:00:30", 5, "Quick");
    }
    // The texts between the column heads and the footer of the last page.
    static QStringList lines(const QStringList& texts) {
        // indexOf gives -1 when the heads are missing, so heads becomes 0 and the slice starts at
        // the first text; the last two texts, the footer, are always cut off.
        const qsizetype heads = texts.indexOf("Units/Hr.") + 1;
        return texts.mid(heads, texts.size() - heads - 2);
    }
    // The page the report printed on: the printer is back in portrait.
    static std::pair<double, double> landscapePage(RecordingSurface& printer) {
        // The report leaves the printer portrait, so the landscape sizes are read by turning it
        // back briefly, then restoring portrait so later checks still see the state the report
        // left.
        printer.setOrientation(print::kLandscape);
        const std::pair<double, double> page(printer.scaleWidth(), printer.scaleHeight());
        printer.setOrientation(print::kPortrait);
        return page;
    }
    // Widths of runs of blanks on a fresh surface, at the font size of a level; the levels below
    // indent by 5 blanks at 12 points, 10 at 10 and 16 at 8.
    static double blanks(int count, double points) {
        RecordingSurface measure;
        measure.setFontSize(points);
        return measure.textWidth(QString(count, QChar(' ')));
    }
};

TEST_F(TaskHistoryRepTest, OneJobOrAllJobsWithTheSumsOfEveryLevel) {
    seedTwoJobs();
    // Each task row is hours, units, rate, then description. Stations and employees appear in name
    // order, so Cutting comes before Packaging, and 13.00 / 3.50 rounds to 3.71.
    const QStringList j1 = {"Cutting",   "1.00",  "10.00", "10.00", "Employee:C1", "1.00",
                            "10.00",     "10.00", "1.00",  "10.00", "10.00",       "Cut",
                            "Packaging", "3.50",  "13.00", "3.71",  "Employee:P1", "2.50",
                            "9.00",      "3.60",  "2.00",  "6.00",  "3.00",        "Boxed",
                            "0.50",      "3.00",  "6.00",  "Taped", "Employee:P2", "1.00",
                            "4.00",      "4.00",  "1.00",  "4.00",  "4.00",        "Sealed"};
    // A task within one minute: no units an hour, at any level.
    const QStringList j2 = {"Cutting", "0.00", "5.00", "Employee:C1", "0.00",
                            "5.00",    "0.00", "5.00", "Quick"};
    struct Case {
        const char* what;
        std::optional<QString> job;
        QString title;
        QStringList lines;
    };
    // One job ends on that job's sums. All jobs prints a line per job, and the total adds J2's 5
    // units to 4.50h: 28.00 units, 28 / 4.5 = 6.22. J2's line prints no rate because its hours are
    // 0.00.
    const Case cases[] = {
        {"one job", QString("J1"), "Task History Report for Job: J1",
         j1 + QStringList{"Total:", "4.50", "23.00", "5.11"}},
        {"all jobs", std::nullopt, "Task History Report for All Jobs",
         QStringList{"Job: J1", "4.50", "23.00", "5.11"} + j1 +
             QStringList{"Job: J2", "0.00", "5.00"} + j2 +
             QStringList{"Total:", "4.50", "28.00", "6.22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface printer;
        progress.clearLog();
        ASSERT_TRUE(TaskHistoryRep(to(printer), c.job));
        const QStringList texts = printer.texts();
        EXPECT_EQ(texts.mid(0, 5),
                  QStringList({support::kTestCompany, c.title, "Hours", "Units", "Units/Hr."}));
        EXPECT_EQ(lines(texts), c.lines);
        // One job sets the bar to a range of 1 with one update; all jobs sets 2, with one update
        // for each job.
        EXPECT_EQ(progress.log(), c.job ? QStringList({"show Generating Tasks Report:", "set 0 1",
                                                       "update", "hide"})
                                        : QStringList({"show Generating Tasks Report:", "set 0 2",
                                                       "update", "update", "hide"}));

        // Each level in its font, at its indent, with its bar.
        const auto [w, h] = landscapePage(printer);
        struct Level {
            const char* text;
            double points;
            double indent;
            double bar;
        };
        // Bar thickness is a fraction of the landscape page height; task and total lines get no
        // bar.
        const Level levels[] = {{"Job: J1", 16, 0, 0.0005},
                                {"Packaging", 12, blanks(5, 12), 0.0002},
                                {"Employee:P2", 10, blanks(10, 10), 0.0001},
                                {"Sealed", 8, blanks(16, 8), 0},
                                {"Total:", 18, 0, 0}};
        std::vector<Recorded> bars = printer.entries(Recorded::Kind::FilledBox);
        // One job has bars under 2 stations and 3 employees, 5 in all; all jobs adds 2 job lines
        // plus J2's station and employee, 9 in all.
        EXPECT_EQ(bars.size(), c.job ? 5u : 9u);
        for (const Level& level : levels) {
            const Recorded* text = support::findText(printer.log(), level.text);
            // A report for one job prints no job line, so only the all-jobs case must find it.
            if (!c.job || QString(level.text) != "Job: J1") {
                ASSERT_NE(text, nullptr) << level.text;
            } else {
                EXPECT_EQ(text, nullptr) << "no job line for one job";
                continue;
            }
            EXPECT_EQ(text->fontSize, level.points) << level.text;
            EXPECT_NEAR(text->at.x(), level.indent, 1e-6) << level.text;
            if (level.bar == 0) continue;
            const auto bar = std::find_if(bars.begin(), bars.end(), [&](const Recorded& b) {
                // A bar belongs to a text when its top sits at the text's bottom, y plus height.
                return std::abs(b.at.y() - (text->at.y() + text->height)) < 1e-6;
            });
            ASSERT_NE(bar, bars.end()) << "a bar under " << level.text;
            EXPECT_NEAR(bar->at.x(), level.indent, 1e-6);
            // The bar runs a full page width from its indent, so a deeper level runs past the
            // right edge by its indent.
            EXPECT_NEAR(bar->to.x(), level.indent + w, 1e-6) << "cut at the edge";
            EXPECT_NEAR(bar->to.y() - bar->at.y(), level.bar * h, 1e-6);
        }
        // Figures right-aligned at 0.7, 0.85 and the edge, on the text's line.
        const Recorded* hours = support::findText(printer.log(), "3.50");
        // 3.50, 13.00 and 3.71 are the Packaging station's figures, so they must share its line.
        const Recorded* units = support::findText(printer.log(), "13.00");
        const Recorded* rate = support::findText(printer.log(), "3.71");
        ASSERT_TRUE(hours && units && rate);
        EXPECT_NEAR(support::rightEdge(*hours), 0.7 * w, 1e-6);
        EXPECT_NEAR(support::rightEdge(*units), 0.85 * w, 1e-6);
        EXPECT_NEAR(support::rightEdge(*rate), w, 1e-6);
        EXPECT_NEAR(hours->at.y(), support::findText(printer.log(), "Packaging")->at.y(), 1e-6);
    }
}

TEST_F(TaskHistoryRepTest, APairNestedOrNotIsOneTaskWithItsDescriptionsLineByLine) {
    const auto punch = [this](const QString& inOut, int day, const QString& time, int units = 0,
                              const db::Value& said = db::Value::null()) {
        // Every punch is by A1 on J3 at Assembly; only inOut, time, units and description vary.
        add({.employee = "A1",
             .job = "J3",
             .inOut = inOut,
             .day = day,
             .time = time,
             .firsts = n(units),
             .station = "Assembly",
             .description = said});
    };
    punch("Clock Out", 1, "07:00:00", 50, "Stray");  // no clock-in open: its text only
    punch("Clock In", 1, "08:00:00");
    punch("Clock In", 1, "09:00:00");
    punch("Clock Out", 1, "10:00:00", 2, "First");
    // A lunch punch inside an open task adds neither its 99 units nor its text.
    punch("Lunch", 1, "10:30:00", 99, "Skipped");
    punch("Clock Out", 1, "12:00:00", 3);  // closes the task
    punch("Clock In", 2, "08:00:00");
    punch("Clock Out", 2, "08:45:59", 3, "Second");
    punch("Clock In", 3, "08:00:00");  // never closed: no task, its units in the sums
    // Two clock-ins and one clock-out on day 3 leave a task open, as on day 1. Its 7 units still
    // count: 5 + 3 + 7 = 15 units over 4.00 + 0.75 hours, 3.16/h. "Open" is not printed.
    punch("Clock In", 3, "09:00:00");
    punch("Clock Out", 3, "10:00:00", 7, "Open");
    RecordingSurface printer;
    ASSERT_TRUE(TaskHistoryRep(to(printer), QString("J3")));
    // The first task runs from the outer 08:00 clock-in to 12:00, 4.00h, with 2 + 3 units, 1.25/h.
    // The 08:00 to 08:45:59 task prints 0.75, so the seconds past the last whole minute do not
    // count.
    EXPECT_EQ(
        lines(printer.texts()),
        QStringList({"Assembly", "4.75", "15.00",  "3.16",   "Employee:A1", "4.75",  "15.00",
                     "3.16",     "4.00", "5.00",   "1.25",   "Stray",       "First", "0.75",
                     "3.00",     "4.00", "Second", "Total:", "4.75",        "15.00", "3.16"}));
    // Each description on its own line, the first on the figures' line.
    const Recorded* figures = support::findText(printer.log(), "1.25");
    const Recorded* stray = support::findText(printer.log(), "Stray");
    const Recorded* first = support::findText(printer.log(), "First");
    ASSERT_TRUE(figures && stray && first);
    // Descriptions follow punch order; Stray comes first and shares the figures' line, and First
    // sits one line lower at the same x.
    EXPECT_NEAR(stray->at.y(), figures->at.y(), 1e-6);
    EXPECT_NEAR(first->at.y(), stray->at.y() + stray->height, 1e-6);
    EXPECT_NEAR(first->at.x(), stray->at.x(), 1e-6);
}

// The Cutting clock-in stays open across the whole Packaging task, yet both tasks close: 4h at
// Cutting and 2h at Packaging, 6.00 units over 6.00h in total.
TEST_F(TaskHistoryRepTest, AnEmployeeAtTwoStationsHasTasksUnderEach) {
    // The cutting task is still open when the packaging one closes.
    add({.employee = "E1",
         .job = "J1",
         .inOut = "Clock In",
         .day = 1,
         .time = "08:00:00",
         .station = "Cutting"});
    task("J1", "Packaging", "E1", 1, "09:00:00", "11:00:00", 2, "P");
    add({.employee = "E1",
         .job = "J1",
         .day = 1,
         .time = "12:00:00",
         .firsts = n(4),
         .station = "Cutting",
         .description = "C"});
    RecordingSurface printer;
    ASSERT_TRUE(TaskHistoryRep(to(printer), QString("J1")));
    EXPECT_EQ(
        lines(printer.texts()),
        QStringList({"Cutting",     "4.00", "4.00", "1.00", "Employee:E1", "4.00", "4.00", "1.00",
                     "4.00",        "4.00", "1.00", "C",    "Packaging",   "2.00", "2.00", "1.00",
                     "Employee:E1", "2.00", "2.00", "1.00", "2.00",        "2.00", "1.00", "P",
                     "Total:",      "6.00", "6.00", "1.00"}));
}

TEST_F(TaskHistoryRepTest, TaskTextWrapsBeforeSevenTenthsOfThePage) {
    RecordingSurface s;
    s.setFontSize(8);
    const double x = blanks(16, 8);
    // Each limit reaches just 0.1 past where the given text would end, so that text fits and one
    // more character does not.
    const auto room = [&](const QString& line) { return x + s.textWidth(line) + 0.1; };
    struct Case {
        const char* what;
        QString piece;
        double limit;
        QStringList lines;
    };
    // A break keeps its trailing blank, and each continuation begins with two blanks that use up
    // room. This is why "abcdefgh ij" goes on as "  efg" after "abcd". With room for nothing, each
    // line still takes one character, and an empty piece gives one empty line.
    const Case cases[] = {
        {"a piece that fits", "Boxed and taped", 0.7 * s.scaleWidth(), {"Boxed and taped"}},
        {"a break after the last blank that fits",
         "one two three",
         room("one two "),
         {"one two ", "  three"}},
        {"a cut inside a word", "abcdefghijkl", room("abcdef"), {"abcdef", "  ghijkl"}},
        {"a first word too long for the line",
         "abcdefgh ij",
         room("abcd"),
         {"abcd", "  efg", "  h ij"}},
        {"room for no character", "abc", x, {"a", "  b", "  c"}},
        {"an empty piece", "", room(""), {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList wrapped = supervisor::taskPieceLines(s, c.piece, x, c.limit);
        EXPECT_EQ(wrapped, c.lines);
        QString joined;
        // Dropping the two-blank prefix of each continuation line must rebuild the piece exactly.
        for (qsizetype i = 0; i < wrapped.size(); ++i)
            joined += i == 0 ? wrapped[i] : wrapped[i].mid(2);
        EXPECT_EQ(joined, c.piece) << "nothing lost, nothing added";
    }

    // On the page: a description of wide letters wraps, continuation lines
    // two blanks in.
    const QString long_ = QString("WWWWWWW ").repeated(10).trimmed();
    add({.employee = "P1", .job = "J1", .inOut = "Clock In", .day = 1, .time = "08:00:00"});
    add({.employee = "P1",
         .job = "J1",
         .day = 1,
         .time = "09:00:00",
         .firsts = n(1),
         .description = long_});
    RecordingSurface printer;
    ASSERT_TRUE(TaskHistoryRep(to(printer), QString("J1")));
    // Wrapping stops at 0.7 of the landscape width the report printed on.
    const double limit = 0.7 * landscapePage(printer).first;
    QStringList pieces;
    for (const Recorded& r : printer.entries(Recorded::Kind::Text)) {
        if (!r.text.trimmed().startsWith("WWW")) continue;
        pieces << r.text;
        EXPECT_LE(r.at.x() + r.width, limit) << r.text.toStdString();
        // Continuation lines start at the same x as the first; their indent is the two blanks
        // inside the text.
        EXPECT_NEAR(r.at.x(), x, 1e-6);
    }
    ASSERT_GE(pieces.size(), 2);
    for (qsizetype i = 1; i < pieces.size(); ++i)
        EXPECT_TRUE(pieces[i].startsWith("  W")) << pieces[i].toStdString();
    // long_ holds only single blanks, so removing double blanks strips just the continuation
    // prefixes.
    EXPECT_EQ(pieces.join("").remove("  "), QString(long_).remove("  "));
}

TEST_F(TaskHistoryRepTest, ALineWithoutRoomGoesToTheNextPageUnderTheHeader) {
    // 12 employees, E01 to E12, with odd ones at Packaging and even ones at Cutting, each with 6
    // one-hour tasks, enough to fill at least two pages.
    for (int e = 1; e <= 12; ++e)
        for (int t = 0; t < 6; ++t)
            task("J1", e % 2 ? "Packaging" : "Cutting", QString("E%1").arg(e, 2, 10, QChar('0')), t,
                 "08:00:00", "09:00:00", t, QString("Task %1 of E%2").arg(t).arg(e));
    RecordingSurface printer;
    ASSERT_TRUE(TaskHistoryRep(to(printer)));
    // The page number recorded on the document's end is the number of sheets printed.
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(sheets, 2);
    const double h = landscapePage(printer).second;
    for (int page = 1; page <= sheets; ++page) {
        std::vector<Recorded> onPage;
        for (const Recorded& r : printer.log())
            if (r.page == page) onPage.push_back(r);
        const QStringList texts = support::recordedTexts(onPage);
        EXPECT_EQ(texts.value(0), support::kTestCompany) << "page " << page;
        EXPECT_EQ(texts.value(1), "Task History Report for All Jobs") << "page " << page;
        EXPECT_EQ(texts.value(texts.size() - 1), QString("Page: %1").arg(page));
    }
    // The level lines and the room each keeps below it, in its own lines.
    const auto roomOf = [](const QString& text) {
        if (text.startsWith("Job: ")) return 8;
        if (text == "Packaging" || text == "Cutting") return 7;
        return text.startsWith("Employee:") ? 6 : 0;
    };
    int levelLines = 0;
    for (const Recorded& r : printer.entries(Recorded::Kind::Text)) {
        if (roomOf(r.text) == 0) continue;
        ++levelLines;
        EXPECT_LE(r.at.y(), h - roomOf(r.text) * r.height + 1e-6) << r.text.toStdString();
    }
    // One job line, two station lines and twelve employee lines; the all-jobs report prints a job
    // line even for a single job.
    EXPECT_EQ(levelLines, 1 + 2 + 12);
    // A page that begins with a line begins with it in its own size.
    const auto sizeOf = [](const QString& text) {
        if (text.startsWith("Job: ")) return 16.0;
        if (text == "Packaging" || text == "Cutting") return 12.0;
        return text.startsWith("Employee:") ? 10.0 : 8.0;
    };
    for (int page = 2; page <= sheets; ++page) {
        const Recorded* heads = support::findText(printer.log(), "Units/Hr.", 0, page);
        ASSERT_NE(heads, nullptr);
        const auto next =
            std::find_if(printer.log().begin(), printer.log().end(), [&](const Recorded& r) {
                // The first text more than a unit below the column heads is the first body line on
                // that page.
                return r.kind == Recorded::Kind::Text && r.page == page &&
                       r.at.y() > heads->at.y() + 1;
            });
        ASSERT_NE(next, printer.log().end());
        EXPECT_EQ(next->fontSize, sizeOf(next->text)) << next->text.toStdString();
    }
}

TEST_F(TaskHistoryRepTest, PrintsLandscapeAndLeavesThePrinterPortraitAt12Points) {
    seedTwoJobs();
    RecordingSurface printer;
    printer.setFontSize(9);
    ASSERT_TRUE(TaskHistoryRep(to(printer)));
    const std::vector<Recorded> turns = printer.entries(Recorded::Kind::Orientation);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].value, print::kLandscape);
    EXPECT_EQ(turns[1].value, print::kPortrait);
    // Landscape from before the document to after its end.
    const std::vector<Recorded>& log = printer.log();
    // The index of the first matching entry, or the log's size when there is none, so a missing
    // entry counts as coming last.
    const auto at = [&](Recorded::Kind kind, int value = 0) {
        return std::find_if(log.begin(), log.end(),
                            [&](const Recorded& r) { return r.kind == kind && r.value == value; }) -
               log.begin();
    };
    // The page turns landscape before the document starts and back to portrait only after it ends.
    EXPECT_LT(at(Recorded::Kind::Orientation, print::kLandscape), at(Recorded::Kind::StartDoc));
    EXPECT_GT(at(Recorded::Kind::Orientation, print::kPortrait), at(Recorded::Kind::EndDoc));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(printer.orientation(), print::kPortrait);
    // The font set to 9 before the run is left at 12 points, whatever it was.
    EXPECT_EQ(printer.fontSize(), 12);
    EXPECT_EQ(printer.fontName(), "MS San Serif");

    // Through the print dialog, into a file: landscape pages whatever the
    // page chosen, and a document after it that sets none prints portrait.
    for (const auto chosen : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QString file = dir.file(QString("tasks%1.pdf").arg(chosen));
        // Whichever page orientation is chosen in the dialog, the sheets written must come out
        // wider than tall.
        dialogs->expectPrint(true, file, chosen);
        ASSERT_TRUE(selectPrinter(QString()));
        ASSERT_TRUE(TaskHistoryRep(supervisor::ReportOutput::printer(progress)));
        const QList<QSizeF> sheets = support::pdf::pageSizes(file);
        ASSERT_FALSE(sheets.isEmpty());
        for (const QSizeF& sheet : sheets) EXPECT_GT(sheet.width(), sheet.height());
        EXPECT_TRUE(support::pdf::drawnText(file).contains("Task History Report for All Jobs"));
        EXPECT_EQ(print::printerSurface().orientation(), print::kPortrait);
        EXPECT_EQ(print::printerSurface().fontSize(), 12);
        print::printerSurface().print({"after"});
        print::printerSurface().endDoc();
        // The later document replaces the file's contents: one page, taller than wide, because the
        // report turned the printer back to portrait.
        const QList<QSizeF> after = support::pdf::pageSizes(file);
        ASSERT_EQ(after.size(), 1);
        EXPECT_LT(after[0].width(), after[0].height());
    }
}

}  // namespace
