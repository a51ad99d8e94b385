/*
 * Runs the job steps report on recording surfaces: the default surface stands for the printer, and
 * one of preview size lays out the preview. The recorded texts are read back as lines grouped by
 * height, and bodyOf cuts them to the lines between the column heads and the footer. A preview run
 * opens an FrmReport window, found through FrmReport::loaded(); the tests page it with CmdNext and
 * print or save it with CmdPrint and CmdPdf, after setting what the dialogs expect. Progress is
 * read from host->progressCalls or from a TestProgress passed to JobStepsRep directly.
 */
#include <algorithm>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/print/ProgramPrinter.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/JobStepRows.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/JobStepsFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// The job steps report on paper and in the preview: its lines and heads, the
// break-down by employee, the printer's own state, its progress, its
// messages, and what reaches the printer and a PDF file from the preview.
namespace {

using print::Recorded;
using supervisor::FrmReport;

// The texts of the report's two messages for nothing to show, which the tests expect in the
// dialogs.
const QString kNoJobForItem = supervisor::kNoJobForItem;
const QString kNoStepPunches = supervisor::kNoStepPunches;

class JobStepsRepTest : public JobStepsFixture {
protected:
    // The texts of a printed page (or of a preview page laid out), a line
    // each: the texts at one height joined by "|".
    static QStringList linesOf(const std::vector<Recorded>& log, int page, int drawing = 0) {
        // The map is keyed by height, so lines come out top to bottom. A page or drawing of 0
        // takes every page or drawing.
        std::map<double, QStringList> lines;
        for (const Recorded& e : log)
            if (e.kind == Recorded::Kind::Text && (page == 0 || e.page == page) &&
                (drawing == 0 || e.drawing == drawing))
                lines[e.at.y()] << e.text;
        return joined(lines);
    }
    // A preview page's texts are grouped by the height they start at, as linesOf does for a
    // recorded log.
    static QStringList linesOf(const print::PreviewPage& page) {
        std::map<double, QStringList> lines;
        for (const print::PageItem& item : page.items())
            if (item.kind == print::PageItem::Kind::Text) lines[item.from.y()] << item.text;
        return joined(lines);
    }
    // The lines after the column heads, without the footer.
    static QStringList bodyOf(QStringList lines) {
        // If the heads are missing, the failed expectation prints every line. indexOf then gives
        // -1, so remove(0, 0) removes nothing and the whole list comes back.
        const qsizetype heads =
            lines.indexOf("Step Description|Total Items|Avg/Item (mm:ss)|Total Hours (hh:mm)");
        EXPECT_GE(heads, 0) << lines.join("\n").toStdString();
        lines.remove(0, heads + 1);
        // A trailing "Page: n" line is dropped first, then the last line left, which the footer's
        // date stands on.
        if (!lines.isEmpty() && lines.back().startsWith("Page: ")) lines.removeLast();
        if (!lines.isEmpty()) lines.removeLast();  // the footer's date
        return lines;
    }

    // A job of three steps: the worked example, one without items and one of
    // a thousand items.
    void addThreeSteps() {
        // Worked figures: Sew is 125 minutes for 2 items, Autolog 60 minutes with 0 items, and Cut
        // 30 minutes for 1000 items.
        addPunches({in("E1", "08:00"), out("E1", "10:05", "Sew", 2), in("E2", "08:00"),
                    out("E2", "09:00", "Autolog", 0), in("E1", "11:00"),
                    out("E1", "11:30", "Cut", 1000)});
    }
    // Steps "Cut" and "Sew" of employees E1 and E2, E2 first on "Cut".
    void addTwoStepsOfTwo() {
        // Cut has E2 with 30 minutes and 3 items, and E1 with 60 + 15 = 75 minutes and 2 + 4 = 6
        // items. Sew has E1 with 20 minutes and 1 item.
        addPunches({in("E2", "07:00"), out("E2", "07:30", "Cut", 3), in("E1", "08:00"),
                    out("E1", "09:00", "Cut", 2), in("E1", "09:00"), out("E1", "09:20", "Sew", 1),
                    in("E1", "10:00"), out("E1", "10:15", "Cut", 4)});
    }

private:
    // Texts placed back on a line may stand a rounding error off it.
    static QStringList joined(const std::map<double, QStringList>& lines) {
        QStringList out;
        // Starting far below any height makes the first entry open a line, so out.back() is never
        // called on an empty list.
        double last = -1e9;
        for (const auto& [y, texts] : lines) {
            // A height less than one unit below the previous one joins that line. last moves on
            // each entry, so a run of close heights stays one line.
            if (y - last < 1)
                out.back() += '|' + texts.join('|');
            else
                out << texts.join('|');
            last = y;
        }
        return out;
    }
};

// Sorted lines, not punch order: Autolog has no items, so its items and per-item columns are
// empty. Cut's 1800 s over 1000 items is 1.8 s, which gives "0:2".
TEST_F(JobStepsRepTest, StepLinesCarryTheirFiguresInTheirColumns) {
    addThreeSteps();
    print::RecordingSurface printer;
    ASSERT_TRUE(run(printer, "J100", true, false));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    const std::vector<Recorded>& log = printer.log();
    EXPECT_EQ(bodyOf(linesOf(log, 1)),
              (QStringList{"Autolog|| 1: 0", "Cut|1,000|0:2| 0: 30", "Sew|2|62:30| 2: 5"}));

    const Recorded* title = support::findText(log, "Job Steps for J100");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 18);
    EXPECT_EQ(support::findText(log, support::kTestCompany)->fontSize, 24);

    // Heads and lines at 14 points: print column n starts n - 1 columns in.
    const Recorded* heads = support::findText(log, "Step Description");
    const Recorded* sew = support::findText(log, "Sew");
    ASSERT_TRUE(heads && sew);
    EXPECT_EQ(heads->at.x(), 0);
    EXPECT_FALSE(heads->bold);
    // "Sew" stands in print column 3, two columns in, so half its x is the width of one column at
    // 14 points.
    const double column = sew->at.x() / 2;
    const struct {
        const char* text;
        int column;
    } placed[] = {{"Total Items", 32}, {"Avg/Item (mm:ss)", 50}, {"2", 35}, {"62:30", 53}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.text);
        const Recorded* e = support::findText(log, p.text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->fontSize, 14);
        EXPECT_NEAR(e->at.x(), (p.column - 1) * column, 1e-6);
    }
    // The last head ends at the right edge. The hours values start at 0.92 of the width, less the
    // width of "Hours" measured at 14 points, which is why the font size is set before measuring.
    const double width = printer.scaleWidth();
    EXPECT_NEAR(support::rightEdge(*support::findText(log, "Total Hours (hh:mm)")), width, 1e-6);
    printer.setFontSize(14);
    EXPECT_NEAR(support::findText(log, " 2: 5")->at.x(), 0.92 * width - printer.textWidth("Hours"),
                1e-6);

    // A rule across the page above every line, the first on the heads' own
    // rule; each line stands the gap below its rule, an empty line after it.
    std::vector<double> rules;
    // Only horizontal lines that span the whole width count as rules.
    for (const Recorded& line : printer.entries(Recorded::Kind::Line))
        if (line.at.x() == 0 && line.to.x() == width && line.at.y() == line.to.y())
            rules.push_back(line.at.y());
    const double gap = 0.0014 * printer.scaleHeight();
    const Recorded* autolog = support::findText(log, "Autolog");
    const Recorded* cut = support::findText(log, "Cut");
    const double headsRule = heads->at.y() + heads->height + gap;
    // Two rules stand at the heads' rule: the heads' own and the one above the first line.
    EXPECT_EQ(std::count(rules.begin(), rules.end(), headsRule), 2);
    for (const Recorded* line : {autolog, cut, sew}) {
        SCOPED_TRACE(line->text.toStdString());
        EXPECT_NE(std::find(rules.begin(), rules.end(), line->at.y() - gap), rules.end());
    }
    EXPECT_EQ(autolog->at.y(), headsRule + gap);
    // A line, then an empty line of the same height, then the gap below the next rule.
    EXPECT_NEAR(cut->at.y(), autolog->at.y() + 2 * autolog->height + gap, 1e-6);
}

// Printer pages break at 0.9 and preview pages at 0.7 of the height less one line of "P" at 14
// points, checked against 120 step lines.
TEST_F(JobStepsRepTest, PagesBreakPastTheirShareOfThePage) {
    addSteps(120);
    print::RecordingSurface printer;
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    struct Case {
        print::RecordingSurface* surface;
        double factor;
    };
    for (const Case& c : {Case{&printer, 0.9}, Case{&layout, 0.7}}) {
        print::RecordingSurface& s = *c.surface;
        SCOPED_TRACE(s.isPrinter() ? "printer" : "preview");
        ASSERT_TRUE(run(s, "J100", true, false));
        // The step lines of each page, by their top.
        std::map<int, std::vector<const Recorded*>> pages;
        // "Step Description" also starts with "Step " and is left out. Pages are keyed by page on
        // the printer and by drawing in the preview.
        for (const Recorded& e : s.log())
            if (e.kind == Recorded::Kind::Text && e.text.startsWith("Step ") &&
                e.text != "Step Description")
                pages[s.isPrinter() ? e.page : e.drawing].push_back(&e);
        ASSERT_GE(pages.size(), 3u);
        s.setFontSize(14);
        const double limit = c.factor * (s.scaleHeight() - s.textHeight("P"));
        const double gap = 0.0014 * s.scaleHeight();
        int lines = 0;
        for (const auto& [page, texts] : pages) {
            lines += static_cast<int>(texts.size());
            // The last page need not be full, so only the pages before it are checked against the
            // limit.
            if (page == pages.rbegin()->first) break;
            // The last line's rule stood within the share; the line after it
            // would have started past it.
            const Recorded& last = *texts.back();
            EXPECT_LE(last.at.y() - gap, limit) << "page " << page;
            EXPECT_GT(last.at.y() + 2 * last.height, limit) << "page " << page;
        }
        // Across all pages every one of the 120 step lines is counted, none lost and none
        // repeated.
        EXPECT_EQ(lines, 120);
    }
}

// With the break-down, per-item times come from each line's own figures. E1 on Cut is 75 × 60 / 6
// = 750 s, "12:30". The Cut total is 105 minutes over 9 items, 6300 / 9 = 700 s, "11:40", and " 1:
// 45". Employees keep their creation order within a step, so E2 comes first.
TEST_F(JobStepsRepTest, BrokenDownByEmployeeEachStepClosesWithOneTotal) {
    addTwoStepsOfTwo();
    print::RecordingSurface printer;
    ASSERT_TRUE(run(printer, "J100", true, true));
    const std::vector<Recorded>& log = printer.log();
    const QStringList lines = linesOf(log, 1);
    EXPECT_TRUE(lines.contains("Employee|Items|Time/Item (mm:ss)|Hours (hh:mm)"));
    EXPECT_EQ(bodyOf(lines),
              (QStringList{"E2|3|10:0| 0: 30", "E1|6|12:30| 1: 15", "Cut|9|11:40| 1: 45",
                           "E1|1|20:0| 0: 20", "Sew|1|20:0| 0: 20"}));
    EXPECT_EQ(support::findText(log, "E2")->fontSize, 12);
    EXPECT_EQ(support::findText(log, "Cut")->fontSize, 14);
    // Column 15 of 12 points against column 3 of 14 points.
    EXPECT_NEAR(support::findText(log, "E2")->at.x() / support::findText(log, "Cut")->at.x(),
                14.0 * 12 / (2 * 14), 1e-3);

    // The first employee line stands an empty line below the heads' rule; a
    // total has an empty line after it, and the next employee line follows.
    const Recorded* heads = support::findText(log, "Step Description");
    const Recorded* first = support::findText(log, "E2");
    const Recorded* cut = support::findText(log, "Cut");
    const Recorded* next = support::findText(log, "E1", 0, 0);
    const double gap = 0.0014 * printer.scaleHeight();
    // The heads' rule stands one gap below the heads; an empty line, a second gap and the first
    // line's own height follow.
    EXPECT_NEAR(first->at.y(), heads->at.y() + heads->height + 2 * gap + first->height, 1e-6);
    const Recorded* sewEmployee = nullptr;
    // Keeps the last "E1" below Cut's total, which is Sew's employee line.
    for (const Recorded& e : log)
        if (e.kind == Recorded::Kind::Text && e.text == "E1" && e.at.y() > cut->at.y())
            sewEmployee = &e;
    ASSERT_NE(sewEmployee, nullptr);
    // Two line heights below the total and no gap: the total's line, then its empty line.
    EXPECT_NEAR(sewEmployee->at.y(), cut->at.y() + 2 * cut->height, 1e-6);
    EXPECT_LT(next->at.y(), cut->at.y());
    // Nothing after the last total but the footer.
    const Recorded* sew = support::findText(log, "Sew");
    // Every text below the last total must lie in the bottom three line heights, where the footer
    // is.
    for (const Recorded& e : log) {
        if (e.kind == Recorded::Kind::Text && e.at.y() > sew->at.y()) {
            EXPECT_GT(e.at.y(), printer.scaleHeight() - 3 * sew->height) << e.text.toStdString();
        }
    }
}

// 40 employees, E00 to E39, each with 60 minutes on Cut and e + 1 items, so 1 + 2 + … + 40 = 820
// items in all.
TEST_F(JobStepsRepTest, OnThePreviewEachPageTotalsItsOwnLinesOfAStep) {
    // One step of many employees, running over two preview pages.
    std::vector<Punch> punches;
    for (int e = 0; e < 40; ++e) {
        const QString id = QStringLiteral("E%1").arg(e, 2, 10, QLatin1Char('0'));
        punches.push_back(in(id, "08:00"));
        punches.push_back(out(id, "09:00", "Cut", e + 1));
    }
    addPunches(punches);
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    ASSERT_TRUE(run(layout, "J100", true, true));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->reportKind(), supervisor::kJobStepsRep);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 2);

    int employees = 0;
    int items = 0;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // Moves to the next page before reading it, so shownPage() is that page.
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList body = bodyOf(linesOf(window->shownPage()));
        ASSERT_GE(body.size(), 2);
        // The page's employee lines, then the total of them.
        int pageItems = 0;
        int pageMinutes = 0;
        // Every body line but the last is an employee line; the last is the page's total.
        for (qsizetype i = 0; i + 1 < body.size(); ++i) {
            const QStringList line = body[i].split('|');
            ASSERT_TRUE(line[0].startsWith("E")) << body[i].toStdString();
            pageItems += line[1].toInt();
            // Each employee stands for one 08:00 to 09:00 period, so each line adds 60 minutes.
            pageMinutes += 60;
            ++employees;
        }
        items += pageItems;
        // The page total is built with the same text functions from this page's lines only.
        EXPECT_EQ(body.back(), "Cut|" + supervisor::stepItemsText(pageItems) + "|" +
                                   supervisor::timePerItemText(pageMinutes, pageItems) + "|" +
                                   supervisor::stepHoursText(pageMinutes));
    }
    EXPECT_EQ(employees, 40);
    EXPECT_EQ(items, 40 * 41 / 2);

    // On paper the step has one total over all its lines.
    print::RecordingSurface printer;
    ASSERT_TRUE(run(printer, "J100", true, true));
    // On paper only the total carries "Cut", with all 820 items.
    const QStringList totals = support::recordedTexts(printer.log()).filter("Cut");
    EXPECT_EQ(totals.size(), 1);
    EXPECT_NE(support::findText(printer.log(), "820"), nullptr);
}

TEST_F(JobStepsRepTest, ThePrinterKeepsItsOrientationAndFont) {
    addThreeSteps();
    print::RecordingSurface printer;
    printer.setOrientation(print::kLandscape);
    printer.setFontName("Courier New");
    // Clearing the log after setting the printer up leaves only the run's own entries.
    printer.clearLog();
    ASSERT_TRUE(run(printer, "J100", true, true));
    // No orientation entry means the report never set the orientation, and texts keep the
    // printer's font.
    EXPECT_TRUE(printer.entries(Recorded::Kind::Orientation).empty());
    EXPECT_EQ(printer.orientation(), print::kLandscape);
    EXPECT_GT(printer.scaleWidth(), printer.scaleHeight());
    const std::vector<Recorded> texts = printer.entries(Recorded::Kind::Text);
    ASSERT_FALSE(texts.empty());
    for (const Recorded& text : texts)
        EXPECT_EQ(text.fontName, "Courier New") << text.text.toStdString();
    EXPECT_NEAR(support::rightEdge(*support::findText(printer.log(), "Total Hours (hh:mm)")),
                printer.scaleWidth(), 1e-6);
}

TEST_F(JobStepsRepTest, TheProgressFollowsTheRowReachedAndStaysInItsRange) {
    addTwoStepsOfTwo();
    print::RecordingSurface printer;
    ASSERT_TRUE(run(printer, "J100", true, false));
    // The range is the number of rows, 2 steps without the break-down, and each row reached sends
    // one update.
    EXPECT_EQ(host->progressCalls,
              (std::vector<QString>{"show Generating Jobs Steps Report:", "set 0 2", "update 1",
                                    "update 2", "hide"}));

    host->progressCalls.clear();
    ASSERT_TRUE(run(printer, "J100", true, true));
    // Three employee lines and the total that closes "Cut" before "Sew".
    EXPECT_EQ(host->progressCalls,
              (std::vector<QString>{"show Generating Jobs Steps Report:", "set 0 3", "update 1",
                                    "update 2", "update 2", "update 3", "hide"}));
}

TEST_F(JobStepsRepTest, AnInventoryIdStandsForItsFirstJob) {
    // The item is kept on J200 and J100 and searched as "Ünï'X", which differs only in the last
    // letter's case. J200, added first, is the job expected.
    const QString item = QString::fromUtf8("Ünï'x");  // found as "ÜNÏ'X" is not
    addJob("J200", db::Value(item));
    addJob("J100", db::Value(item));
    addJob("J300", db::Value("Other"));
    addPunches({onJob(in("D'Arcy", "08:00"), "J200"),
                onJob(out("D'Arcy", "09:00", "Sew 'n' hem", 5), "J200"), in("E1", "08:00"),
                out("E1", "09:00", "Cut", 1)});

    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    ASSERT_TRUE(run(layout, QString::fromUtf8("Ünï'X"), false, true));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    // The window's input 4 holds the job found, not the inventory id that was searched.
    EXPECT_EQ(window->reportInputs()[4].toString(), "J200");
    EXPECT_TRUE(window->reportInputs()[5].toBool());
    EXPECT_TRUE(window->reportInputs()[1].toBool());
    EXPECT_EQ(window->reportInputs()[3].toInt(), 1);
    const QStringList shown = linesOf(window->shownPage());
    EXPECT_TRUE(shown.contains("Job Steps for J200"));
    EXPECT_TRUE(shown.contains("D'Arcy|5|12:0| 1: 0"));
    EXPECT_TRUE(shown.contains("Sew 'n' hem|5|12:0| 1: 0"));

    // "Print Report" prints the job shown.
    const QString file = dir.file("printed.pdf");
    // The print dialog is accepted with a file, so printing writes a PDF that can be read back.
    dialogs->expectPrint(true, file);
    support::click(*window, "CmdPrint");
    settle();
    // After printing, the window is gone once the deferred deletes have run.
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    const QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains("Job Steps for J200"));
    EXPECT_TRUE(text.contains("Sew 'n' hem"));
    EXPECT_TRUE(text.contains("D'Arcy"));
    // The printed job is the one found, so J100's "Cut" must not appear.
    EXPECT_FALSE(text.contains("Cut"));
}

TEST_F(JobStepsRepTest, NothingToShowStopsWithTheReportsMessage) {
    // J100 is kept on INV1, J300 on INV3, and J400 has no inventory id. J300's clock-out stands
    // before its clock-in, so it makes no pair.
    addJob("J100", db::Value("INV1"));
    addJob("J300", db::Value("INV3"));
    addJob("J400");  // no inventory id
    addPunches({in("E1", "08:00"), out("E1", "09:00", "Cut", 1), onJob(in("E1", "08:00"), "J300"),
                onJob(out("E1", "07:00", "Early", 1), "J300"), onJob(in("E2", "08:00"), "J400"),
                onJob(out("E2", "09:00", "Sew", 1), "J400")});
    struct Case {
        const char* name;
        QString job;
        bool isjob;
        QString message;
    };
    // "J100" as an inventory id finds nothing because J100's id is INV1, and an empty id finds no
    // job.
    const Case cases[] = {
        {"an empty job", "", true, kNoStepPunches},
        {"a job that does not exist", "J999", true, kNoStepPunches},
        {"a job whose punches make no pair", "J300", true, kNoStepPunches},
        {"an empty inventory id", "", false, kNoJobForItem},
        {"an inventory id without a job", "INV9", false, kNoJobForItem},
        {"an inventory id whose job makes no pair", "INV3", false, kNoStepPunches},
        {"a job number as inventory id", "J100", false, kNoJobForItem},
    };
    for (const Case& c : cases) {
        // Both surfaces must stop the same way: the message, nothing drawn, no EndDoc, no window,
        // and progress hidden last.
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (preview ? ", preview" : ", printer"));
            host->progressCalls.clear();
            print::RecordingSurface surface =
                preview ? print::RecordingSurface(print::RecordingSurface::kPreviewSize)
                        : print::RecordingSurface();
            dialogs->expectMessage(c.message);
            EXPECT_FALSE(run(surface, c.job, c.isjob, false));
            EXPECT_TRUE(dialogs->done());
            EXPECT_TRUE(surface.entries(Recorded::Kind::Text).empty());
            EXPECT_TRUE(surface.entries(Recorded::Kind::EndDoc).empty());
            EXPECT_EQ(FrmReport::loaded(), nullptr);
            ASSERT_FALSE(host->progressCalls.empty());
            EXPECT_EQ(host->progressCalls.back(), "hide");
            EXPECT_FALSE(host->progressShown);
        }
    }
}

TEST_F(JobStepsRepTest, ThePreviewDrawsFromItsRowsAlone) {
    addSteps(120);
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    support::TestProgress progress;
    // Another program drops the punches once the rows are read: the report
    // goes on from them.
    bool dropped = false;
    // The first update comes after the rows are read, and dropping the table there leaves the
    // report only its rows.
    progress.onUpdate = [&](int) {
        if (!dropped) execute("DROP TABLE PUNCHES");
        dropped = true;
    };
    ASSERT_TRUE(
        supervisor::JobStepsRep(supervisor::ReportOutput(layout, progress), "J100", true, false));
    ASSERT_TRUE(dropped);
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 3);
    // A page's entry is the number of rows up to and including that page, so the last one is all
    // 120.
    EXPECT_EQ(window->pages().entry(pages), 120);

    // Every row on one page: page k holds the rows up to its entry.
    QStringList steps;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        for (const QString& line : bodyOf(linesOf(window->shownPage())))
            steps << line.section('|', 0, 0);
        // The rows shown so far must equal the page's entry, so no row is skipped or shown twice
        // across pages.
        EXPECT_EQ(steps.size(), window->pages().entry(page)) << "page " << page;
    }
    EXPECT_EQ(steps.first(), "Step 000");
    EXPECT_EQ(steps.last(), "Step 119");
    EXPECT_EQ(steps.size(), 120);
}

TEST_F(JobStepsRepTest, ATableDroppedBeforeItsRowsAreReadFailsThePass) {
    addThreeSteps();
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "printer");
        support::TestProgress progress;
        // Another program drops the punches once the pass has begun.
        progress.onShow = [this] { execute("DROP TABLE IF EXISTS PUNCHES"); };
        print::RecordingSurface surface =
            preview ? print::RecordingSurface(print::RecordingSurface::kPreviewSize)
                    : print::RecordingSurface();
        dialogs->expectMessage("The report could not be completed.");
        EXPECT_FALSE(supervisor::JobStepsRep(supervisor::ReportOutput(surface, progress), "J100",
                                             true, false));
        EXPECT_TRUE(surface.entries(Recorded::Kind::Text).empty());
        EXPECT_TRUE(surface.entries(Recorded::Kind::EndDoc).empty());
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        EXPECT_EQ(progress.log().back(), "hide");
    }
}

// The preview is moved to page 2 first, so every later step can check that it stays there.
TEST_F(JobStepsRepTest, FromThePreviewToPaperAndPdf) {
    addSteps(120);
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    ASSERT_TRUE(run(layout, "J100", true, false));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    support::click(*window, "CmdNext");
    const QStringList page2 = linesOf(window->shownPage());

    // The print dialog cancelled: the window stays on its page.
    dialogs->expectPrint(false);
    // A cancelled print dialog leaves the window open, visible and on its page.
    support::click(*window, "CmdPrint");
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pages().currentPage(), 2);

    // "Save as PDF..." writes every page as the printer prints them.
    const QString file = dir.file("steps.pdf");
    dialogs->expectSaveFile(file);
    support::click(*window, "CmdPdf");
    // A printer run on the program printer's page layout gives the page count that the saved PDF
    // must match.
    print::RecordingSurface sheets(print::programPrinter().pageLayout());
    ASSERT_TRUE(run(sheets, "J100", true, false));
    // The EndDoc entry's page is the number of pages printed.
    const int printed = sheets.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(printed, 2);
    EXPECT_EQ(support::pdf::pageCount(file), printed);
    const QString text = support::pdf::drawnText(file);
    for (int i = 0; i < 120; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Step %1").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(support::pdf::pageText(file, printed).contains(QString("Page: %1").arg(printed)));
    EXPECT_EQ(window->pages().currentPage(), 2);
    EXPECT_EQ(linesOf(window->shownPage()), page2);

    // Into a folder that cannot be written: the message, no file, the
    // preview as it was.
    QFile plain(dir.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    dialogs->expectSaveFile(dir.file("plain/steps.pdf")).expectMessage(QString());
    support::click(*window, "CmdPdf");
    EXPECT_TRUE(dialogs->shown().back().text.startsWith("The report could not be completed.\r"))
        << dialogs->shown().back().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("plain/steps.pdf")));
    // Hidden files are listed too, so no file is left behind by the failed save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"plain", "steps.pdf"}));
    ASSERT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->pages().currentPage(), 2);
    EXPECT_EQ(linesOf(window->shownPage()), page2);
}

}  // namespace
