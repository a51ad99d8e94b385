/*
 * Runs the test punch list report through RecordingSurface, both as a printer and as the preview
 * layout, and checks what it draws: headers, footers, page numbers, row placement, the preview
 * window's page table and the progress log. Further tests cover the empty-period message, the
 * employee filter, the 150-page preview limit, page table entries above 32767, and failures
 * provoked mid-pass. They also cover a second pass requested during a running one, event handling
 * while a pass runs, and devices that stream sheets or hold them. The progress object's onShow and
 * onUpdate hooks are how tests reach into the middle of a pass, so each test clears them when
 * done.
 */
#include <functional>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/ReportPass.h"
#include "tests/supervisor/reporting/ReportTestBase.h"
#include "tests/support/EventRuns.h"
#include "tests/support/LoggedSheets.h"

// Print passes of the test report on the recording surface, as a printer and
// as the preview, and their stops and failures.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

class ReportPassTest : public ReportTestBase {};

// Converts the count to int so it compares with plain integer literals.
int count(const RecordingSurface& s, Recorded::Kind kind) {
    return static_cast<int>(s.entries(kind).size());
}

TEST_F(ReportPassTest, OnThePrinterEveryRowIsPrintedOnPagesWithHeadersAndFooters) {
    addPunches(130);
    RecordingSurface printer;
    // Landscape is set before the pass, so the check below shows that the pass sets portrait
    // itself.
    printer.setOrientation(print::kLandscape);
    ASSERT_TRUE(support::PunchListRep(to(printer), period()));

    EXPECT_EQ(printer.orientation(), print::kPortrait);
    EXPECT_EQ(count(printer, Recorded::Kind::StartDoc), 1);
    EXPECT_EQ(count(printer, Recorded::Kind::EndDoc), 1);
    EXPECT_EQ(count(printer, Recorded::Kind::Cls), 0);
    const QStringList texts = printer.texts();
    // Each row is printed exactly once, and row 0 comes before row 129.
    for (int i = 0; i < 130; ++i) EXPECT_EQ(texts.count(timeText(i)), 1) << "row " << i;
    EXPECT_LT(texts.indexOf(timeText(0)), texts.indexOf(timeText(129)));

    // Every page: the company on top, its footer with the printer's page at
    // the foot, nothing below the footer, and no sheet the printer had to
    // start itself.
    const int pages = printer.entries(Recorded::Kind::EndDoc).front().page;
    // The EndDoc entry records the page it ended on, which gives the sheet count; 130 rows need at
    // least three.
    EXPECT_GE(pages, 3);
    for (const Recorded& text : printer.entries(Recorded::Kind::Text)) {
        EXPECT_EQ(text.fontName, "MS San Serif");
        // Each text's bottom stays within scaleHeight, with 1e-6 of slack for floating-point sums.
        EXPECT_LE(text.at.y() + text.height, printer.scaleHeight() + 1e-6)
            << text.text.toStdString();
    }
    for (int page = 1; page <= pages; ++page) {
        QStringList onPage;
        for (const Recorded& text : printer.entries(Recorded::Kind::Text))
            if (text.page == page) onPage << text.text;
        EXPECT_EQ(onPage.front(), "Tarnwick Test Plant") << "page " << page;
        // The printer footer has one blank after the colon; the preview footer has two.
        EXPECT_EQ(onPage.back(), QString("Page: %1").arg(page));
    }
    for (const Recorded& page : printer.entries(Recorded::Kind::NewPage))
        EXPECT_FALSE(page.automatic);
    EXPECT_TRUE(texts.contains("Units:"));
    // The per-page units line belongs to the preview; the printer prints a "Units:" line instead.
    EXPECT_FALSE(texts.contains("Units on this page:"));
    // A print pass never opens the preview window.
    EXPECT_EQ(FrmReport::loaded(), nullptr);

    // The bar shows with the title, is set to the range 0 to 130, gets one update per row, then
    // hides.
    QStringList expected = {"show Generating Punch List:", "set 0 130"};
    for (int i = 0; i < 130; ++i) expected << "update";
    expected << "hide";
    EXPECT_EQ(progress.log(), expected);
}

TEST_F(ReportPassTest, OnThePreviewEachPageEndsWithItsUnitsAndItsEntry) {
    addPunches(100);
    RecordingSurface layout(RecordingSurface::kPreviewSize);
    ASSERT_TRUE(support::PunchListRep(to(layout), period()));

    // The layout is cleared once for each page after the first, so clears plus one is the page
    // count.
    const int pages = count(layout, Recorded::Kind::Cls) + 1;
    ASSERT_GE(pages, 4);
    EXPECT_EQ(count(layout, Recorded::Kind::StartDoc), 1) << "no document beyond the first drawing";
    EXPECT_EQ(count(layout, Recorded::Kind::EndDoc), 0);
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const supervisor::PageTable& table = window->pages();
    // entry(p) is one past the last row on page p: entry 0 is 0, entry(pages) is the row count,
    // and entries past the end read 0.
    EXPECT_EQ(table.entry(0), 0);
    EXPECT_EQ(table.entry(pages), 100);
    EXPECT_EQ(table.entry(pages + 1), 0);
    EXPECT_EQ(table.pageCount(), pages);
    EXPECT_EQ(window->reportKind(), kKind);
    // The window keeps the report kind and its inputs; input 1 holds the period's first day.
    EXPECT_EQ(window->reportInputs()[1].toDate(), kFirstDay);
    EXPECT_EQ(window->pages().currentPage(), 1);

    for (int page = 1; page <= pages; ++page) {
        const QStringList texts = textsOf(layout.log(), page);
        EXPECT_EQ(texts.front(), "Tarnwick Test Plant") << "page " << page;
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        // Three texts follow the units line, and the last two are the footer's date and page
        // number.
        EXPECT_EQ(texts[texts.size() - 4], "Units on this page:") << "page " << page;
        // The page holds the rows from the entry before it up to its own: the
        // row the page test moved on is the first under the next header.
        const int first = table.entry(page - 1);
        // For example, if the entries are 0, 27 and 54, page 2 holds rows 27 to 53.
        const int last = table.entry(page) - 1;
        EXPECT_TRUE(texts.contains(timeText(first))) << "page " << page;
        EXPECT_TRUE(texts.contains(timeText(last))) << "page " << page;
        if (page > 1) {
            // The row just before a page's first row appears only on the page before.
            EXPECT_FALSE(texts.contains(timeText(first - 1))) << "page " << page;
        }
    }
    EXPECT_EQ(progress.log().back(), "hide");
    EXPECT_FALSE(progress.shown());
}

TEST_F(ReportPassTest, APeriodWithoutPunchesGivesItsMessageAndNothingElse) {
    addPunches(10);
    // A month in 2025 lies wholly before kFirstDay, so no punch matches it.
    const support::PunchList empty{QDate(2025, 1, 1), QDate(2025, 1, 31), {}};
    RecordingSurface printer;
    dialogs->expectMessage(support::kNoPunches);
    EXPECT_FALSE(support::PunchListRep(to(printer), empty));
    EXPECT_EQ(count(printer, Recorded::Kind::EndDoc), 0);
    // The printer was never given a document.
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_TRUE(printer.texts().isEmpty());

    dialogs->expectMessage(support::kNoPunches);
    // The preview gives the same message and opens no window.
    EXPECT_FALSE(support::PunchListRep(toPreview(), empty));
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_FALSE(progress.shown());
    // Even with no rows read, the progress log still ends by hiding the bar.
    EXPECT_EQ(progress.log().back(), "hide");
}

TEST_F(ReportPassTest, AnEmployeesPunchesOnly) {
    addPunches(30);
    RecordingSurface printer;
    support::PunchList list = period();
    list.employee = "E2";
    ASSERT_TRUE(support::PunchListRep(to(printer), list));
    const QStringList texts = printer.texts();
    // Punches cycle through E1, E2 and E3 in turn, so i % 3 == 1 picks E2 ten times out of 30, and
    // that employee's name appears once per row.
    EXPECT_EQ(texts.count("Brown, Bob"), 10);
    EXPECT_FALSE(texts.contains("Adams, Ann"));
}

TEST_F(ReportPassTest, AtMost150PagesAreShown) {
    addPreviewPages(150);
    FrmReport* window = preview(period());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pages().pageCount(), 150);
    // The last entry covers every punch added so far.
    EXPECT_EQ(window->pages().entry(150), punches);

    // One page more: the message, and the shown report stays as it was.
    const supervisor::PageTable shown = window->pages();
    // Adding entry(1) more rows, one full first page's worth, pushes the last row onto page 151.
    addPunches(shown.entry(1));
    dialogs->expectMessage(
        "This report is too long to show on the screen (more than 150 pages).\r"
        "Please print it instead.");
    EXPECT_FALSE(support::PunchListRep(toPreview(), period()));
    ASSERT_EQ(FrmReport::loaded(), window);
    // Compared by value with the copy taken before the pass: the refused pass leaves the table
    // unchanged.
    EXPECT_EQ(window->pages(), shown);
    EXPECT_FALSE(progress.shown());
}

TEST_F(ReportPassTest, PageEntriesPast32767PageCorrectly) {
    addPunches(40000);
    // A preview tall enough for some 700 rows a page.
    RecordingSurface layout(QSizeF(11880, 200000));
    ASSERT_TRUE(support::PunchListRep(to(layout), period()));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const supervisor::PageTable& table = window->pages();
    const int pages = table.pageCount();
    // The last page's first row is above 32767, so the drawing below has to start from an entry
    // that large.
    ASSERT_GT(table.entry(pages - 1), 32767);
    EXPECT_EQ(table.entry(pages), 40000);

    // The last page shows its own rows, from the entry before it.
    support::click(*window, "CmdLast");
    const QStringList texts = textsOf(window->shownPage());
    // The page's first row comes straight after the "Units" column heading.
    EXPECT_EQ(texts.indexOf(timeText(table.entry(pages - 1))), texts.indexOf("Units") + 1);
    // The row just before belongs to the page before.
    EXPECT_FALSE(texts.contains(timeText(table.entry(pages - 1) - 1)));
    EXPECT_EQ(texts.back(), QString("Page:  %1").arg(pages));
}

TEST_F(ReportPassTest, AFailureMidPassEndsItWithOneMessageInPlainWords) {
    addPunches(40);
    FrmReport* window = preview(period());
    // Moves to page 2, so the checks below show that the failing pass did not reset the current
    // page.
    support::click(*window, "CmdNext");
    const supervisor::PageTable shown = window->pages();
    const QStringList page = textsOf(window->shownPage());

    const QString failed = "The report could not be completed.";
    const QString tooLarge = failed + "\rA figure computed from the stored values is too large.";
    struct Case {
        const char* trouble;
        bool printer;
        std::function<void()> act;  // by another program, while the pass shows its progress
        QString message;            // never the engine's own text
    };
    const Case cases[] = {
        {"a table dropped", false, [this] { database->execute("DROP TABLE PUNCHES"); }, failed},
        {"a table dropped", true, [this] { database->execute("DROP TABLE PUNCHES"); }, failed},
        {"a damaged table", true, [this] { database->damageTable("PUNCHES"); },
         failed + "\rThe database file " + databasePath + " is damaged."},
        // No database error: the file is fine, a figure computed from it is not.
        {"a figure too large", false, [] { throw FigureOverflow(); }, tooLarge},
        {"a figure too large", true, [] { throw FigureOverflow(); }, tooLarge},
    };
    // A copy is taken once, before the loop, so PUNCHES can be rebuilt after each case that drops
    // it.
    database->execute("CREATE TABLE KEPT AS SELECT * FROM PUNCHES");
    for (const Case& c : cases) {
        // The label tells apart the printer and preview runs of the same trouble.
        const std::string where = std::string(c.trouble) + (c.printer ? ", printer" : ", preview");
        progress.onShow = c.act;
        RecordingSurface paper;
        dialogs->expectMessage(c.message);
        // The preview case runs while the window from before is still open, so a failed pass must
        // leave that window alone.
        EXPECT_FALSE(support::PunchListRep(c.printer ? to(paper) : toPreview(), period())) << where;
        EXPECT_TRUE(dialogs->done()) << where;
        EXPECT_FALSE(progress.shown()) << where;
        EXPECT_FALSE(paper.hasDocument()) << where;
        // The earlier window, its table and the text of its shown page all stay as they were.
        EXPECT_EQ(FrmReport::loaded(), window) << where;
        EXPECT_EQ(window->pages(), shown) << where;
        EXPECT_EQ(textsOf(window->shownPage()), page) << where;
        progress.onShow = nullptr;
        // Each drop case is followed by a rebuild, so the next case finds the table again.
        if (std::string(c.trouble) == "a table dropped")
            database->execute("CREATE TABLE PUNCHES AS SELECT * FROM KEPT");
    }
}

TEST_F(ReportPassTest, APassStartedDuringAnotherWaitsForIt) {
    addPunches(60);
    support::PunchList second = period();
    second.employee = "E3";
    bool started = false;
    progress.onUpdate = [&](int value) {
        // The started flag restricts this to step 10 of the first pass; it also stops any later
        // update from starting a second request.
        if (value != 10 || started) return;
        started = true;
        EXPECT_TRUE(supervisor::printPassRunning());
        // The nested request returns false straight away, while the first pass is still running.
        EXPECT_FALSE(support::PunchListRep(toPreview(), second));
    };
    ASSERT_TRUE(support::PunchListRep(toPreview(), period()));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    // Input 3 holds the employee, and the first list has none.
    EXPECT_TRUE(window->reportInputs()[3].toString().isEmpty()) << "the first report is shown";

    progress.onUpdate = nullptr;
    // The waiting request runs when pending events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(supervisor::printPassRunning());
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->reportInputs()[3].toString(), "E3") << "then the second";
    // 20 of the 60 punches are E3's, so the table's last entry is 20.
    EXPECT_EQ(window->pages().entry(window->pages().pageCount()), 20);
}

// A window of the program's while a pass runs: a box to type in and a
// button to click.
struct OtherWindow {
    // Builds a shown window with a line edit and a counting button, and focuses the edit so that
    // posted key events go to it.
    OtherWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        box->setFocus();
    }
    // What the user does, as the window system gives it to the program:
    // events that wait for the program's next run of its pending events.
    void typeAndClick() const {
        // postEvent takes ownership of the event objects; they sit in the queue until events are
        // next processed.
        QCoreApplication::postEvent(
            box, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QCoreApplication::postEvent(
            box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
        // The click lands on the button's centre, given in local coordinates, with mapToGlobal
        // supplying the global position.
        const QPointF centre = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                button,
                new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    }

    // Declared first, so window exists before box and button are created with it as their parent;
    // as its children they are deleted with it.
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* button = new QPushButton("Other", &window);
    int clicks = 0;
};

TEST_F(ReportPassTest, WhileAPassRunsTheWindowsAreServedButWhatTheUserDoesGoesUnread) {
    addPunches(130);
    OtherWindow other;
    // Lets the window show before any pass starts.
    QCoreApplication::processEvents();
    struct Case {
        const char* name;
        std::function<bool()> pass;
        int pages;
    };
    RecordingSurface paper;
    support::LoggedSheets pdf;
    const Case cases[] = {
        {"on paper", [&] { return support::PunchListRep(to(paper), period()); }, 3},
        {"on a device given each sheet", [&] { return support::PunchListRep(to(pdf), period()); },
         3},
        {"on the preview", [&] { return support::PunchListRep(toPreview(), period()); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::EventRuns events;
        // Each step, the runs of the events so far.
        std::vector<int> runs;
        progress.onUpdate = [&](int value) {
            runs.push_back(events.runs());
            // Posts the user's input once near the start of the pass and once near its end.
            if (value == 10 || value == 129) other.typeAndClick();
        };
        ASSERT_TRUE(c.pass());
        progress.onUpdate = nullptr;
        // Pending events run once more after the pass, so input that had only been postponed would
        // arrive now.
        QCoreApplication::processEvents();
        EXPECT_EQ(other.box->text(), "") << "nothing typed during the pass acts, then or later";
        EXPECT_EQ(other.clicks, 0);
        // One update per row.
        ASSERT_EQ(runs.size(), 130u);
        // Counts that strictly grow show that events were processed between every two rows.
        for (std::size_t step = 1; step < runs.size(); ++step)
            EXPECT_GT(runs[step], runs[step - 1]) << "the events ran before step " << step + 1;
        // At least one run per row, plus as many as the pass has pages; the preview's smaller
        // pages give four pages where paper gives three.
        EXPECT_GE(events.runs(), 130 + c.pages);
    }
    // After the pass, the box takes typed input again.
    support::typeText(*other.box, "y");
    EXPECT_EQ(other.box->text(), "y") << "after the pass the user is heard again";
}

TEST_F(ReportPassTest, ADeviceGivenEachSheetOrHoldingThemAllPrintsAllOrNothing) {
    addPunches(130);
    const QString failed = "The report could not be completed.\rSheet 2 refused.";
    struct Case {
        const char* name;
        support::LoggedSheets::Device device;
        int refusedSheet;
        bool printed;
    };
    const Case cases[] = {
        {"given each sheet", support::LoggedSheets::Device::Streams, 0, true},
        {"holding them", support::LoggedSheets::Device::Holds, 0, true},
        {"given each sheet, one refused", support::LoggedSheets::Device::Streams, 2, false},
        {"holding them, one refused", support::LoggedSheets::Device::Holds, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::LoggedSheets paper(c.device);
        // A refusedSheet of 0 refuses no sheet.
        paper.refusedSheet = c.refusedSheet;
        // Cleared so the counts below see only this case's entries.
        progress.clearLog();
        // The runs of the events when the bar moved to each of its values.
        std::vector<std::pair<int, int>> steps;
        const support::EventRuns events;
        progress.onUpdate = [&](int value) { steps.emplace_back(value, events.runs()); };
        // Only the refused cases expect a message.
        if (!c.printed) dialogs->expectMessage(failed);
        EXPECT_EQ(support::PunchListRep(to(paper), period()), c.printed);
        progress.onUpdate = nullptr;
        EXPECT_TRUE(dialogs->done());
        // The document is closed whether the pass finished or was cancelled.
        EXPECT_FALSE(paper.hasDocument());
        EXPECT_FALSE(progress.shown());
        ASSERT_GE(paper.log.size(), 3);
        EXPECT_EQ(paper.log.front(), "open");
        EXPECT_EQ(paper.log.back(), c.printed ? "finish" : "cancel");
        if (!c.printed) {
            // This holds for both devices: after sheet 2 is refused, the log reads open, sheet 1,
            // cancel.
            EXPECT_EQ(paper.log.size(), 3) << "the first sheet only, then nothing more";
            continue;
        }
        // The sheet count is the log size without the open and finish entries.
        const int sheets = static_cast<int>(paper.log.size()) - 2;
        EXPECT_GE(sheets, 3);
        EXPECT_TRUE(paper.log[1].startsWith("sheet 1: Tarnwick Test Plant|"));
        // The last sheet carries the last row.
        EXPECT_TRUE(paper.log[sheets].contains(timeText(129)));

        // The report's 130 steps; a device holding the sheets takes them at
        // the end, one step each, the windows served between them.
        const int held = c.device == support::LoggedSheets::Device::Holds ? sheets : 0;
        // 130 row steps, plus one step per sheet that a holding device takes at the end.
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(130 + held));
        const QStringList log = progress.log();
        EXPECT_EQ(log.count("update"), 130 + held);
        if (held == 0) continue;
        // The log ends with the reset range, the held updates, then hide; for example, with 3
        // sheets "set 0 3" sits 5 entries from the end.
        EXPECT_EQ(log[log.size() - held - 2], QString("set 0 %1").arg(sheets));
        for (int taken = 1; taken <= held; ++taken) {
            // Steps 0 to 129 belong to the rows, so step 129 + taken is the taken-th held sheet,
            // whose value runs 1 to held.
            const auto& [value, runs] = steps[static_cast<std::size_t>(129 + taken)];
            EXPECT_EQ(value, taken);
            if (taken > 1) {
                // The run count grows between held sheets, so the windows are served between them.
                EXPECT_GT(runs, steps[static_cast<std::size_t>(128 + taken)].second);
            }
        }
    }
}

}  // namespace
