/*
 * Tests for the report preview window, using the punch list test report from ReportTestBase.
 * preview(period()) lays the report out and shows it in the single FrmReport instance, which
 * FrmReport::loaded() returns. pages() gives the window's PageTable, and shownPage() gives the
 * recorded drawing of the current page. textsOf reads that drawing's texts, and its last text is
 * the footer "Page:  n". The punchListDrawings and punchListQueries counters show whether a step
 * drew a page or queried the database again. Print and save dialogs are answered by the dialogs
 * stub, whose expectations must be queued before the button is clicked.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/print/ProgramPrinter.h"
#include "platform/print/RecordingSurface.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/Reports.h"
#include "tests/supervisor/reporting/ReportTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/VariableScope.h"

// The preview window with the test report: paging, resizing, zooming,
// printing, saving, closing, and reports shown over one another.
namespace {

using supervisor::FrmReport;
using supervisor::PageTable;

// Fixture helpers for reading the button states, the current page and the footer, and for
// refilling the punches.
class FrmReportTest : public ReportTestBase {
protected:
    // The enabled state of "<<", "<", ">" and ">>", as 1 and 0.
    static QString buttons(const FrmReport& window) {
        // The states come in "<<", "<", ">", ">>" order, so "0011" means only the forward buttons
        // are enabled.
        QString states;
        for (const char* name : {"CmdFst", "CmdPrev", "CmdNext", "CmdLast"})
            states += support::find<QPushButton>(window, name)->isEnabled() ? "1" : "0";
        return states;
    }
    static int page(const FrmReport& window) { return window.pages().currentPage(); }
    // An empty page yields an empty string rather than failing on back().
    static QString footer(const FrmReport& window) {
        const QStringList texts = textsOf(window.shownPage());
        return texts.isEmpty() ? QString() : texts.back();
    }
    // Starts the punches again with enough for `pages` preview pages.
    void startWithPages(int pages) {
        // Any loaded preview is deleted so that the next preview() lays out a fresh one.
        if (FrmReport::loaded()) delete FrmReport::loaded();
        database->execute("DELETE FROM PUNCHES");
        punches = 0;
        // Rows per preview page are measured once and cached, so later calls skip the measurement.
        if (m_rowsPerPage == 0) m_rowsPerPage = rowsPerPreviewPage();
        // rows × (pages − 1) + 1 punches fill every page but the last, which holds one row. With
        // 20 rows per page and 3 pages, that is 41 punches.
        addPunches(m_rowsPerPage * (pages - 1) + 1);
    }
    // Lets a deleted window go, as the event loop would.
    static void settle() {
        // Deferred deletes from deleteLater are sent explicitly, because processEvents here does
        // not run them, and loaded() would still return the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The texts of a page drawn over one another, as "a|b".
    static QStringList overlappingTexts(const print::PreviewPage& page) {
        // Only non-blank text items are kept, each with its box from its origin, width and height.
        QList<std::pair<QString, QRectF>> texts;
        for (const print::PageItem& item : page.items())
            if (item.kind == print::PageItem::Kind::Text && !item.text.trimmed().isEmpty())
                texts.push_back({item.text, QRectF(item.from, QSizeF(item.width, item.height))});
        QStringList overlapping;
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype k = i + 1; k < texts.size(); ++k) {
                const QRectF both = texts[i].second.intersected(texts[k].second);
                // An overlap must be more than 1 pixel in both directions, so boxes that merely
                // touch or differ by rounding are not reported.
                if (both.width() > 1 && both.height() > 1)
                    overlapping << texts[i].first + "|" + texts[k].first;
            }
        return overlapping;
    }

private:
    // Zero means not yet measured.
    int m_rowsPerPage = 0;
};

// The page area holds the page with 8 pixels of room on every side.
const QSize kPageRoom(16, 16);

TEST_F(FrmReportTest, IsTheShowReportWindowOfTheDesign) {
    addPunches(10);
    FrmReport* window = preview(period());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "FrmReport");
    EXPECT_EQ(window->windowTitle(), "Show Report");
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    // The page of the design's client area at 100 % with 8 pixels of room
    // around it, the button row under it; in the middle of the screen.
    EXPECT_EQ(window->size(), QSize(8 + 792 + 8, 8 + 573 + 8 + 4 + 33));
    auto* area = support::find<QScrollArea>(*window, "Page");
    EXPECT_EQ(area->geometry(), QRect(0, 0, 808, 589));
    EXPECT_EQ(area->widget()->size(), QSize(808, 589));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centred position is clamped to the available screen's top-left, so a small screen does
    // not push the window off it.
    EXPECT_EQ(window->pos(), QPoint(std::max(screen.left(), screen.center().x() - 403),
                                    std::max(screen.top(), screen.center().y() - 312)));
    // The surface scale stays 15 units per design pixel: 11880 = 792 × 15 and 8595 = 573 × 15.
    EXPECT_EQ(window->surface().scaleWidth(), 11880);
    EXPECT_EQ(window->surface().scaleHeight(), 8595);

    struct Control {
        const char* name;
        const char* caption;
        int left;
        int width;
        bool pageFont;
    };
    const Control controls[] = {
        {"CmdFst", "<<", 24, 57, true},
        {"CmdPrev", "<", 104, 57, true},
        {"CmdNext", ">", 180, 57, true},
        {"CmdLast", ">>", 256, 57, true},
        {"CmdPrint", "Print Report", 484, 105, false},
        {"CmdClose", "Close", 664, 105, false},
        {"CmdPdf", "Save as PDF...", 329 + 68, 79, false},
    };
    for (const Control& c : controls) {
        auto* button = support::find<QPushButton>(*window, c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.caption) << c.name;
        // Every control sits on the row at y = 593, just under the 589-pixel page area with its
        // 4-pixel gap.
        EXPECT_EQ(button->geometry(), QRect(c.left, 593, c.width, 33)) << c.name;
        // The four page buttons use 12 pt bold; the other buttons use 8.25 pt, not bold.
        EXPECT_EQ(button->font().pointSizeF(), c.pageFont ? 12 : 8.25) << c.name;
        EXPECT_EQ(button->font().bold(), c.pageFont) << c.name;
    }
    auto* zoom = support::find<QComboBox>(*window, "CmbZoom");
    EXPECT_EQ(zoom->geometry(), QRect(329, 593, 60, 33));
    EXPECT_EQ(zoom->currentText(), "100%");
    EXPECT_EQ(zoom->count(), 6);

    // Tab order: "Close" first, then "Print Report", ">>", ">", "<", "<<"; the
    // page area last.
    QStringList order;
    // Starting at Close, the walk skips widgets that take no focus or have no name, such as inner
    // parts of composite widgets, and collects nine names.
    QWidget* w = support::find<QPushButton>(*window, "CmdClose");
    for (int i = 0; i < 9; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order, QStringList({"CmdClose", "CmdPrint", "CmdLast", "CmdNext", "CmdPrev", "CmdFst",
                                  "CmdPdf", "CmbZoom", "Page"}));
}

// One step of a paging case: the button to click, the expected page, and the four button states.
struct PagingStep {
    const char* button;  // nullptr: as shown first
    int page;
    const char* states;
};

struct PagingCase {
    int pages;
    std::vector<PagingStep> steps;
};

// On page 1 "<<" and "<" are disabled, and on the last page ">" and ">>" are disabled. A one-page
// report disables all four.
TEST_F(FrmReportTest, PageButtonsFollowThePagesOfTheReport) {
    const PagingCase cases[] = {
        {1, {{nullptr, 1, "0000"}}},
        {3,
         {{nullptr, 1, "0011"},
          {"CmdNext", 2, "1111"},
          {"CmdNext", 3, "1100"},
          {"CmdPrev", 2, "1111"},
          {"CmdFst", 1, "0011"}}},
        {5,
         {{nullptr, 1, "0011"},
          {"CmdLast", 5, "1100"},
          {"CmdPrev", 4, "1111"},
          {"CmdFst", 1, "0011"},
          {"CmdNext", 2, "1111"},
          {"CmdLast", 5, "1100"}}},
    };
    for (const PagingCase& c : cases) {
        startWithPages(c.pages);
        FrmReport* window = preview(period());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pages().pageCount(), c.pages);
        for (const PagingStep& step : c.steps) {
            if (step.button) support::click(*window, step.button);
            const std::string where =
                std::to_string(c.pages) + " pages, " + (step.button ? step.button : "shown");
            EXPECT_EQ(page(*window), step.page) << where;
            EXPECT_EQ(buttons(*window), step.states) << where;
            EXPECT_EQ(footer(*window), QString("Page:  %1").arg(step.page)) << where;
        }
    }
}

struct TableCase {
    const char* name;
    int kind;
    std::vector<qint32> entries;
    const char* states;
    int last;
};

// Two kinds get drawers that only count calls and draw a footer, so the page count comes from the
// page table alone.
TEST_F(FrmReportTest, ThePageButtonsCountPastAZeroEntryAfterAPlace) {
    int drawn = 0;
    for (const int kind : {supervisor::kJobInfoRep, supervisor::kJobSpecRep})
        FrmReport::registerReport(
            kind,
            [&drawn](supervisor::ReportSurface& s, const supervisor::ReportInputs&) {
                ++drawn;
                supervisor::printFooter(s, 0);
            },
            nullptr);
    // The entries ask the codec, whatever the kind: a place where the next
    // page starts may be followed by the 0 of a sheet without comments.
    const qint32 audit = supervisor::placeEntry({0, 12, 0});
    const qint32 comment = supervisor::placeEntry({0, 15, 0});
    // The cases show that a 0 directly after a placeEntry value does not end the count, while a 0
    // after a plain value such as 12 does. Entry 0 is the table's first slot.
    const TableCase cases[] = {
        {"an entry 1 of 0", supervisor::kJobInfoRep, {0, 0, 41, 60}, "0000", 1},
        {"a 0 after a place", supervisor::kJobSpecRep, {0, audit, 0, 0}, "0011", 2},
        {"through a place and a count down",
         supervisor::kJobSpecRep,
         {0, audit, comment, -3, 0},
         "0011",
         3},
        {"a 0 after a row position ends the count",
         supervisor::kJobInfoRep,
         {0, 12, 0, -3, 0},
         "0000",
         1},
    };
    for (const TableCase& c : cases) {
        PageTable table;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            table.setEntry(static_cast<int>(i), c.entries[i]);
        // open() hands back the one preview window. takeLayout must come before load, since load
        // then pages through the table it took.
        FrmReport& window = FrmReport::open();
        print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
        window.takeLayout(table, layout, progress);
        window.load(c.kind, {"J100"});
        EXPECT_EQ(buttons(window), c.states) << c.name;
        if (c.last > 1) support::click(window, "CmdLast");
        EXPECT_EQ(page(window), c.last) << c.name;
        EXPECT_EQ(footer(window), QString("Page:  %1").arg(c.last)) << c.name;
    }
    // At least one call proves the registered drawers, not a default, drew the pages.
    EXPECT_GT(drawn, 0);
}

TEST_F(FrmReportTest, AResizeKeepsThePageAndItsSize) {
    startWithPages(3);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");
    // The table, texts and drawing count are captured on page 2 to compare after each resize.
    const PageTable table = window->pages();
    const QStringList texts = textsOf(window->shownPage());
    const int drawings = support::punchListDrawings();

    // The sizes cover growing, shrinking below the design size, and near the design size.
    for (const QSize size : {QSize(900, 640), QSize(500, 400), QSize(792, 610)}) {
        window->resize(size);
        QApplication::processEvents();
        const std::string where =
            std::to_string(size.width()) + "x" + std::to_string(size.height());
        EXPECT_EQ(page(*window), 2) << where;
        EXPECT_EQ(footer(*window), "Page:  2") << where;
        EXPECT_EQ(window->pages(), table) << where;
        EXPECT_EQ(textsOf(window->shownPage()), texts) << where;
        EXPECT_EQ(window->shownPage().size(), FrmReport::kDesignClient) << where;
        EXPECT_EQ(window->surface().scaleWidth(), 11880) << where;
        // The Close button's bottom is the window's last pixel row, so the button row follows the
        // bottom edge at every size.
        EXPECT_EQ(support::find<QPushButton>(*window, "CmdClose")->geometry().bottom(),
                  size.height() - 1)
            << where;
    }
    // Neither a resize nor a repaint draws the page again.
    window->repaint();
    // The counter is unchanged, so the shown page is kept from its recording rather than drawn
    // again.
    EXPECT_EQ(support::punchListDrawings(), drawings);
}

struct ViewCase {
    QSize size;
    const char* zoom;
};

TEST_F(FrmReportTest, ThePageShowsWholeAndTheButtonsStayReachableAtAnySizeAndZoom) {
    startWithPages(3);
    // The pages as laid out on the preview page, and page 2 as drawn there.
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    // Running the report into a recording surface also loads it into the preview window, which is
    // then taken from loaded().
    ASSERT_TRUE(support::PunchListRep(to(layout), period()));
    FrmReport* window = FrmReport::loaded();
    support::click(*window, "CmdNext");
    const PageTable table = window->pages();
    const QStringList texts = textsOf(window->shownPage());
    // The baseline is checked first, so that any overlap found later comes from the size or zoom.
    ASSERT_EQ(overlappingTexts(window->shownPage()), QStringList());

    // 1 pixel wide: the narrowest the window lets itself be.
    const ViewCase cases[] = {
        {{500, 400}, "100%"},  {{500, 400}, "200%"}, {{500, 400}, "50%"}, {{792, 610}, "200%"},
        {{1200, 900}, "100%"}, {{1200, 900}, "50%"}, {{1, 400}, "100%"},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) +
                     " at " + c.zoom);
        window->resize(c.size);
        support::choose(*window, "CmbZoom", c.zoom);
        // A report laid out and shown in the window at this size and zoom.
        ASSERT_EQ(preview(period()), window);
        support::click(*window, "CmdNext");
        QApplication::processEvents();
        // A requested size below the window's minimum size is raised to it, as in the 1-pixel-wide
        // case.
        ASSERT_EQ(window->size(), c.size.expandedTo(window->minimumSize()));
        EXPECT_EQ(window->pages(), table);
        EXPECT_EQ(window->shownPage().size(), FrmReport::kDesignClient);
        EXPECT_EQ(textsOf(window->shownPage()), texts);
        EXPECT_EQ(overlappingTexts(window->shownPage()), QStringList());

        // The page area scrolls over the whole page and the room around it.
        auto* area = support::find<QScrollArea>(*window, "Page");
        // The zoom text's percent sign is dropped: "200%" gives 2.0.
        const double factor = QString(c.zoom).chopped(1).toDouble() / 100;
        const QSize shown = window->shownPage().pixelSize(factor) + kPageRoom;
        const QSize viewport = area->viewport()->size();
        EXPECT_EQ(area->widget()->size(), shown);
        // The scroll range plus the viewport must cover the page and its room, so every part of
        // the page can be scrolled into view.
        EXPECT_GE(area->horizontalScrollBar()->maximum() + viewport.width(), shown.width());
        EXPECT_GE(area->verticalScrollBar()->maximum() + viewport.height(), shown.height());

        // Every control of the row lies in the window, clear of the page area
        // and of the others, and the mouse finds it at its centre.
        QList<QWidget*> row;
        for (const char* name : {"CmdFst", "CmdPrev", "CmdNext", "CmdLast", "CmbZoom", "CmdPdf",
                                 "CmdPrint", "CmdClose"})
            row << support::find<QWidget>(*window, name);
        for (QWidget* control : row) {
            const QRect place = control->geometry();
            const std::string name = control->objectName().toStdString();
            EXPECT_TRUE(window->rect().contains(place)) << name;
            EXPECT_FALSE(place.intersects(area->geometry())) << name;
            for (QWidget* other : row) {
                if (other != control) {
                    EXPECT_FALSE(place.intersects(other->geometry())) << name;
                }
            }
            // childAt may return an inner part of a composite control such as the combo box, so a
            // descendant also counts.
            QWidget* found = window->childAt(place.center());
            EXPECT_TRUE(found == control || control->isAncestorOf(found)) << name;
        }

        // Tab goes round every control there is, Close among them, each in
        // the window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QStringList reached;
        // Tab is pressed at most 12 times, stopping once Close is reached. Each widget that gets
        // focus must lie wholly inside the window.
        for (int i = 0; i < 12 && !reached.contains("CmdClose"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            reached << focus->objectName();
            EXPECT_TRUE(
                window->rect().contains(QRect(focus->mapTo(window, QPoint()), focus->size())))
                << focus->objectName().toStdString();
        }
        EXPECT_TRUE(reached.contains("CmdClose")) << reached.join(' ').toStdString();
    }

    // In the smallest window "Close" is there for the mouse.
    auto* close = support::find<QPushButton>(*window, "CmdClose");
    // After the loop the window is still at the last case's size, its minimum size, so this clicks
    // Close in the smallest window.
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    settle();
    EXPECT_EQ(FrmReport::loaded(), nullptr);
}

TEST_F(FrmReportTest, ZoomScalesTheShownPageOnly) {
    startWithPages(3);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const PageTable table = window->pages();
    const QStringList texts = textsOf(window->shownPage());
    const int drawings = support::punchListDrawings();
    const int queries = support::punchListQueries();
    auto* zoom = support::find<QComboBox>(*window, "CmbZoom");
    auto* area = support::find<QScrollArea>(*window, "Page");

    struct Step {
        std::function<void()> act;
        const char* zoom;
        bool scrolls;
    };
    // The key steps show the zoom list's order: Ctrl+Minus steps from 200% to 150% and from 100%
    // to 75%, Ctrl+0 goes back to 100%, and Ctrl+Plus steps up one entry. Only zooms above 100%
    // need a horizontal scroll bar at the default size.
    const Step steps[] = {
        {[&] { support::choose(*window, "CmbZoom", "200%"); }, "200%", true},
        {[&] { QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier); }, "150%", true},
        {[&] { QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier); }, "100%", false},
        {[&] { QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier); }, "75%", false},
        {[&] { QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier); }, "100%", false},
    };
    for (const Step& step : steps) {
        step.act();
        QApplication::processEvents();
        // The factor is read from the combo box so that the expected size follows whatever zoom
        // the step left.
        const double factor = zoom->currentText().chopped(1).toDouble() / 100;
        EXPECT_EQ(zoom->currentText(), step.zoom);
        EXPECT_EQ(area->widget()->size(), window->shownPage().pixelSize(factor) + kPageRoom)
            << step.zoom;
        EXPECT_EQ(area->horizontalScrollBar()->maximum() > 0, step.scrolls) << step.zoom;
        EXPECT_EQ(window->surface().scaleWidth(), 11880) << step.zoom;
        EXPECT_EQ(window->surface().scaleHeight(), 8595) << step.zoom;
    }
    // Zooming neither draws nor queries again, and leaves the table and the recorded texts
    // unchanged.
    EXPECT_EQ(support::punchListDrawings(), drawings);
    EXPECT_EQ(support::punchListQueries(), queries);
    EXPECT_EQ(window->pages(), table);
    EXPECT_EQ(textsOf(window->shownPage()), texts);
}

TEST_F(FrmReportTest, PageKeysActAsThePageButtonsWhileTheseAreEnabled) {
    startWithPages(4);
    FrmReport* window = preview(period());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    struct Step {
        Qt::Key key;
        int page;
    };
    // PageUp on page 1 and PageDown on the last page change nothing, like their disabled buttons.
    // Home and End jump to the first and last page.
    const Step steps[] = {{Qt::Key_PageUp, 1}, {Qt::Key_Home, 1},     {Qt::Key_PageDown, 2},
                          {Qt::Key_End, 4},    {Qt::Key_PageDown, 4}, {Qt::Key_PageUp, 3},
                          {Qt::Key_Home, 1}};
    for (const Step& step : steps) {
        QTest::keyClick(window, step.key);
        EXPECT_EQ(page(*window), step.page) << QKeySequence(step.key).toString().toStdString();
    }
}

TEST_F(FrmReportTest, PrintReportPrintsTheWholeReportOrLeavesTheWindowAsItWas) {
    startWithPages(5);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");
    const int drawings = support::punchListDrawings();

    // A cancelled print leaves the window open on page 2 and draws nothing.
    dialogs->expectPrint(false);
    support::click(*window, "CmdPrint");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(*window), 2);
    EXPECT_EQ(footer(*window), "Page:  2");
    EXPECT_EQ(support::punchListDrawings(), drawings);

    const QString file = dir.file("printed.pdf");
    dialogs->expectPrint(true, file);
    // The log is cleared so that only the accepted print's progress entries are checked.
    progress.clearLog();
    support::click(*window, "CmdPrint");
    settle();
    // An accepted print closes the preview. The log shows the report being generated again for
    // printing, and the file holds the first and last rows.
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_EQ(progress.log().front(), "show Generating Punch List:");
    EXPECT_EQ(progress.log().back(), "hide");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString text = support::pdf::drawnText(file);
    EXPECT_TRUE(text.contains(timeText(0)));
    EXPECT_TRUE(text.contains(timeText(punches - 1)));
    EXPECT_TRUE(text.contains("Units:"));
    EXPECT_EQ(support::pdf::pageText(file, 1).count("Tarnwick Test Plant"), 1);
    EXPECT_GE(support::pdf::pageCount(file), 2);
}

TEST_F(FrmReportTest, SaveAsPdfWritesEveryPageAndStaysOnThePage) {
    startWithPages(5);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");

    // A cancelled save dialog writes no file, and it shows the proposal: the report's title in the
    // home folder.
    dialogs->expectSaveFile(std::nullopt);
    support::click(*window, "CmdPdf");
    EXPECT_EQ(dialogs->shown().back().file.fileName, QDir::home().filePath("Punch List.pdf"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString file = dir.file("punches.pdf");
    dialogs->expectSaveFile(file);
    support::click(*window, "CmdPdf");
    // Saving keeps the window open on page 2. The file holds every row, the last page's footer,
    // the Liberation Sans font and the report's title as the PDF title.
    ASSERT_EQ(FrmReport::loaded(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(*window), 2);
    EXPECT_EQ(footer(*window), "Page:  2");

    const int pages = support::pdf::pageCount(file);
    EXPECT_GE(pages, 2);
    const QString text = support::pdf::drawnText(file);
    for (int i = 0; i < punches; ++i) EXPECT_TRUE(text.contains(timeText(i))) << "row " << i;
    EXPECT_TRUE(support::pdf::pageText(file, pages).contains(QString("Page: %1").arg(pages)));
    EXPECT_TRUE(support::pdf::fonts(file).contains("LiberationSans"));
    EXPECT_EQ(support::pdf::title(file), "Punch List");
}

// A header title and the PDF file name it should lead to.
struct TitleCase {
    const char* title;
    const char* proposed;
};

TEST_F(FrmReportTest, SaveAsPdfProposesTheReportsTitleAsTheFileName) {
    // A kind whose page header carries the title of the case.
    QString title;
    // The drawer captures `title` by reference, so each case only changes the variable before
    // loading.
    FrmReport::registerReport(
        supervisor::kJobInfoRep,
        [&title](supervisor::ReportSurface& s, const supervisor::ReportInputs&) {
            supervisor::topOfPage(s, 10);
            supervisor::printHeader(s, {title, "A second title line"});
            supervisor::printFooter(s, 0);
        },
        nullptr);
    // Names are made file-safe. A colon is dropped ("Job: J100" becomes "Job J100"), slashes and
    // backslashes become '-', the characters ?<>"*| are dropped, and trailing dots are dropped. An
    // empty title gives "Report.pdf".
    const TitleCase cases[] = {
        {"Job Cost Report for Job: J100", "Job Cost Report for Job J100.pdf"},
        {"Cutting History for Job: A/B\\C", "Cutting History for Job A-B-C.pdf"},
        {"Manufacturing Report for the Week of 1/5/2026",
         "Manufacturing Report for the Week of 1-5-2026.pdf"},
        {"What? <All> \"of\" it*|", "What All of it.pdf"},
        {"Ends in dots...", "Ends in dots.pdf"},
        {"", "Report.pdf"},
    };
    // One table and one layout serve every case; only the title drawn in the header changes.
    PageTable table;
    table.setEntry(1, 1);
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    for (const TitleCase& c : cases) {
        title = c.title;
        FrmReport& window = FrmReport::open();
        window.takeLayout(table, layout, progress);
        window.load(supervisor::kJobInfoRep, {"J100"});
        // reportTitle() comes from the header line the drawer printed.
        EXPECT_EQ(window.reportTitle(), c.title);
        dialogs->expectSaveFile(std::nullopt);
        support::click(window, "CmdPdf");
        EXPECT_EQ(dialogs->shown().back().file.fileName, QDir::home().filePath(c.proposed))
            << c.title;
    }
}

TEST_F(FrmReportTest, SaveAsPdfProposesTheFolderOfTheLastPdfSaved) {
    startWithPages(2);
    FrmReport* window = preview(period());
    // Cancels a save dialog and returns the folder it offered; the offered file name stays "Punch
    // List.pdf".
    const auto proposedFolder = [&] {
        dialogs->expectSaveFile(std::nullopt);
        support::click(*window, "CmdPdf");
        const QFileInfo proposed(dialogs->shown().back().file.fileName);
        EXPECT_EQ(proposed.fileName(), "Punch List.pdf");
        return proposed.absolutePath();
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath("first"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("second"));
    // "plain" is a file, so a PDF inside "plain/" cannot be written.
    QFile plain(dir.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const auto saveAs = [&](const QString& file, bool refused) {
        dialogs->expectSaveFile(file);
        if (refused) dialogs->expectMessage(QString());
        support::click(*window, "CmdPdf");
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        QString folder;  // proposed next
    };
    // The folder follows the last PDF saved: a refused save does not change it, and it carries
    // over to the next preview. When that folder is deleted, the proposal falls back to the home
    // folder.
    const Step steps[] = {
        {"at first", [] {}, QDir::homePath()},
        {"a PDF saved", [&] { saveAs(dir.file("first/a.pdf"), false); }, dir.file("first")},
        {"a PDF refused", [&] { saveAs(dir.file("plain/b.pdf"), true); }, dir.file("first")},
        {"another saved", [&] { saveAs(dir.file("second/c.pdf"), false); }, dir.file("second")},
        {"in the next preview",
         [&] {
             support::click(*window, "CmdClose");
             settle();
             window = preview(period());
         },
         dir.file("second")},
        {"its folder gone", [&] { ASSERT_TRUE(QDir(dir.file("second")).removeRecursively()); },
         QDir::homePath()},
    };
    for (const Step& step : steps) {
        step.act();
        ASSERT_NE(window, nullptr) << step.what;
        EXPECT_EQ(proposedFolder(), step.folder) << step.what;
    }
    EXPECT_TRUE(dialogs->done());
}

TEST_F(FrmReportTest, PrintReportProposesTheReportsTitleInTheFolderLastUsed) {
    startWithPages(2);
    FrmReport* window = preview(period());
    // The print dialog cancelled: what it was opened on.
    const auto offered = [&] {
        dialogs->expectPrint(false);
        support::click(*window, "CmdPrint");
        return dialogs->shown().back();
    };
    EXPECT_EQ(offered().print.fileName, QDir::home().filePath("Punch List.pdf"));

    ASSERT_TRUE(QDir(dir.path()).mkpath("saved"));
    dialogs->expectSaveFile(dir.file("saved/a.pdf"));
    support::click(*window, "CmdPdf");
    // The print dialog also follows the folder of the last PDF saved, with this report's title as
    // the file name.
    EXPECT_EQ(offered().print.fileName, dir.file("saved/Punch List.pdf"));

    // Printed into a file of another folder: the file carries the title.
    ASSERT_TRUE(QDir(dir.path()).mkpath("printed"));
    dialogs->expectPrint(true, dir.file("printed/punches.pdf"));
    support::click(*window, "CmdPrint");
    settle();
    // A print into a file of another name still gets the report's title as its PDF title.
    EXPECT_EQ(support::pdf::title(dir.file("printed/punches.pdf")), "Punch List");

    // The printer prints into files now: it offers this report's file in
    // that folder, never the last report's.
    window = preview(period());
    const ui::ShownDialog shown = offered();
    // After printing into a file, the printer's own output file, the print proposal and the save
    // proposal all name this report in that folder.
    EXPECT_EQ(shown.printerFile, dir.file("printed/Punch List.pdf"));
    EXPECT_EQ(shown.print.fileName, dir.file("printed/Punch List.pdf"));
    dialogs->expectSaveFile(std::nullopt);
    support::click(*window, "CmdPdf");
    EXPECT_EQ(dialogs->shown().back().file.fileName, dir.file("printed/Punch List.pdf"));
}

// A paper case: the PAPERSIZE value, an optional size chosen in a print dialog, and the expected
// sheet in points.
struct PaperCase {
    const char* name;
    const char* systemPaper;                      // PAPERSIZE
    std::optional<QPageSize::PageSizeId> chosen;  // none: as the program starts
    QSizeF sheet;                                 // points
};

TEST_F(FrmReportTest, SaveAsPdfPrintsOnThePaperOfTheProgramsPrinter) {
    startWithPages(2);
    FrmReport* window = preview(period());
    const PaperCase cases[] = {
        {"the system's Letter", "letter", std::nullopt, QSizeF(612, 792)},
        {"the system's A4", "a4", std::nullopt, QSizeF(595.3, 841.9)},
        {"Letter chosen", "a4", QPageSize::Letter, QSizeF(612, 792)},
        {"A4 chosen", "letter", QPageSize::A4, QSizeF(595.3, 841.9)},
        {"Legal chosen", "letter", QPageSize::Legal, QSizeF(612, 1008)},
    };
    // PAPERSIZE is set per case through the scope object, not directly in the environment.
    support::VariableScope systemPaper("PAPERSIZE");
    for (const PaperCase& c : cases) {
        systemPaper.set(c.systemPaper);
        QSizeF sheet = c.sheet;
        // A paper chosen through a print dialog is copied into the program's printer and wins over
        // PAPERSIZE.
        if (c.chosen) {
            // As the print dialog of a report leaves the program's printer.
            QPrinter chosen(QPrinter::HighResolution);
            chosen.setOutputFileName(dir.file("chosen.pdf"));
            chosen.setPageSize(QPageSize(*c.chosen));
            print::setProgramPrinterFrom(chosen);
        } else {
            // With no chosen paper, the printer is reset so that PAPERSIZE decides. If the machine
            // has a default printer, its paper is expected instead.
            support::resetPrinter();
            // A computer with a printer prints on that printer's paper.
            if (!QPrinterInfo::defaultPrinter().isNull())
                sheet = print::programPrinter().pageLayout().fullRectPoints().size();
        }
        const QString file = dir.file(QString("%1.pdf").arg(c.name));
        dialogs->expectSaveFile(file);
        support::click(*window, "CmdPdf");
        const QList<QSizeF> sheets = support::pdf::pageSizes(file);
        ASSERT_FALSE(sheets.isEmpty()) << c.name;
        for (const QSizeF& printed : sheets) {
            // A tolerance of 1 point covers A4's fractional 595.3 × 841.9.
            EXPECT_NEAR(printed.width(), sheet.width(), 1) << c.name;
            EXPECT_NEAR(printed.height(), sheet.height(), 1) << c.name;
        }
    }
}

TEST_F(FrmReportTest, APdfThatCannotBeWrittenLeavesNoFileAndThePreviewAsItWas) {
    startWithPages(3);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");
    const PageTable table = window->pages();
    const QStringList texts = textsOf(window->shownPage());
    QFile plain(dir.file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // "plain" is a file, so "plain/report.pdf" cannot be created, and a message is queued for the
    // failure.
    dialogs->expectSaveFile(dir.file("plain/report.pdf")).expectMessage(QString());
    support::click(*window, "CmdPdf");
    EXPECT_TRUE(dialogs->shown().back().text.startsWith("The report could not be completed.\r"))
        << dialogs->shown().back().text.toStdString();
    // With hidden files included, only "plain" is in the folder, so the failed save left no
    // partial or temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
    EXPECT_FALSE(progress.shown());
    ASSERT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->pages(), table);
    // The failed save leaves the progress display hidden and the window showing the same table and
    // texts.
    EXPECT_EQ(textsOf(window->shownPage()), texts);
}

TEST_F(FrmReportTest, ClosingInAnyWayUnloadsTheWindowAndItsPages) {
    addPunches(30);
    QWidget main;
    // Both ways of closing, the Close button and the close box, are checked.
    // otherWindowsLoaded(main) must count the preview only while it is open.
    for (const bool closeBox : {false, true}) {
        FrmReport* window = preview(period());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(ui::otherWindowsLoaded(main));
        if (closeBox)
            window->close();
        else
            support::click(*window, "CmdClose");
        settle();
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        EXPECT_FALSE(ui::otherWindowsLoaded(main)) << "a closed preview is no open window";
    }
    // A new window starts empty: no pages, kind 0, and all four page buttons disabled.
    FrmReport& fresh = FrmReport::open();
    EXPECT_EQ(fresh.pages(), PageTable());
    EXPECT_EQ(fresh.reportKind(), 0);
    EXPECT_EQ(buttons(fresh), "0000");
}

TEST_F(FrmReportTest, AReportOverAShownOneReplacesItOnlyWhenItsLayoutIsComplete) {
    startWithPages(5);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");
    // The first report has a fifth-page entry, so the check below proves the shorter report
    // cleared it.
    ASSERT_NE(window->pages().entry(4), 0);

    support::PunchList one = period();
    one.employee = "E1";
    EXPECT_EQ(preview(one), window);
    const int pages = window->pages().pageCount();
    EXPECT_LT(pages, 4);
    // The E1 report's entry at its last page equals the punch count divided by 3, rounded up: 41
    // punches give (41 + 2) / 3 = 14.
    EXPECT_EQ(window->pages().entry(pages), (punches + 2) / 3);
    // Every entry after the new last page is 0 up to kLastEntry, so no page of the longer report
    // survives.
    for (int entry = pages + 1; entry <= PageTable::kLastEntry; ++entry)
        ASSERT_EQ(window->pages().entry(entry), 0) << "entry " << entry;
    EXPECT_EQ(page(*window), 1);
    // Input 3 holds the employee the report was run for.
    EXPECT_EQ(window->reportInputs()[3].toString(), "E1");
    support::click(*window, "CmdLast");
    EXPECT_EQ(page(*window), pages);

    // A report that stops leaves the shown one as it is.
    const PageTable table = window->pages();
    const QStringList texts = textsOf(window->shownPage());
    dialogs->expectMessage(support::kNoPunches);
    // A report for a period without punches raises kNoPunches and returns false. The shown report,
    // its table, inputs and texts stay as they were.
    EXPECT_FALSE(support::PunchListRep(toPreview(), {QDate(2025, 1, 1), QDate(2025, 1, 2), {}}));
    EXPECT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->pages(), table);
    EXPECT_EQ(window->reportInputs()[3].toString(), "E1");
    EXPECT_EQ(textsOf(window->shownPage()), texts);
}

TEST_F(FrmReportTest, AOnePageReportStaysShownResizedPrintedAndSaved) {
    startWithPages(3);
    FrmReport* window = preview(period());
    support::click(*window, "CmdNext");

    // The summary report laid out into the same window replaces the list: kind 0, an empty first
    // entry, and one page with all four buttons disabled.
    ASSERT_TRUE(support::PunchSummaryRep(toPreview(), period()));
    ASSERT_EQ(FrmReport::loaded(), window);
    EXPECT_EQ(window->reportKind(), 0);
    EXPECT_EQ(window->pages().entry(1), 0);
    EXPECT_EQ(page(*window), 1);
    EXPECT_EQ(buttons(*window), "0000");
    const QStringList texts = textsOf(window->shownPage());
    EXPECT_TRUE(texts.contains("Punch Summary"));
    EXPECT_TRUE(texts.contains("Packaging"));
    EXPECT_EQ(texts.back(), "Page:  1");
    EXPECT_EQ(window->reportTitle(), "Punch Summary");

    const int queries = support::punchListQueries();
    window->resize(700, 520);
    QApplication::processEvents();
    EXPECT_EQ(textsOf(window->shownPage()), texts);
    EXPECT_EQ(window->shownPage().size(), FrmReport::kDesignClient);
    EXPECT_EQ(buttons(*window), "0000");
    // The resize redraws the summary from its stored figures and runs no new query.
    EXPECT_EQ(support::punchListQueries(), queries) << "drawn from the pass's figures";

    const QString saved = dir.file("summary.pdf");
    dialogs->expectSaveFile(saved);
    support::click(*window, "CmdPdf");
    EXPECT_EQ(support::pdf::pageCount(saved), 1);
    EXPECT_TRUE(support::pdf::drawnText(saved).contains("Punch Summary"));
    EXPECT_EQ(support::pdf::title(saved), "Punch Summary");
    // Saving a PDF keeps the window open. Printing afterwards closes it, as it does for the punch
    // list.
    EXPECT_EQ(FrmReport::loaded(), window);

    const QString printed = dir.file("printed.pdf");
    dialogs->expectPrint(true, printed);
    support::click(*window, "CmdPrint");
    settle();
    EXPECT_EQ(FrmReport::loaded(), nullptr);
    EXPECT_EQ(support::pdf::pageCount(printed), 1);
    EXPECT_TRUE(support::pdf::drawnText(printed).contains("Page: 1"));
}

TEST_F(FrmReportTest, AFailingPageDrawerShowsItOnceAndLeavesThePageEmpty) {
    struct Case {
        const char* trouble;
        const char* sql;  // by another program, while the preview is open
        QString message;
    };
    // Each case changes the database behind the open preview. Removed rows raise kNoPunches, while
    // a dropped table raises the general failure message.
    const Case cases[] = {
        {"its rows gone", "DELETE FROM PUNCHES", support::kNoPunches},
        {"its table dropped", "DROP TABLE PUNCHES", "The report could not be completed."},
    };
    for (const Case& c : cases) {
        startWithPages(3);
        FrmReport* window = preview(period());
        database->execute(c.sql);

        dialogs->expectMessage(c.message);
        support::click(*window, "CmdNext");
        // The message is shown once. The page still moves to 2, but drawn empty, and the buttons
        // follow the page table, all enabled on page 2 of 3.
        EXPECT_TRUE(dialogs->done()) << c.trouble;
        EXPECT_EQ(page(*window), 2) << c.trouble;
        EXPECT_TRUE(textsOf(window->shownPage()).isEmpty()) << c.trouble;
        EXPECT_EQ(buttons(*window), "1111") << c.trouble;
    }
}

TEST_F(FrmReportTest, AKindIsRegisteredOnceOnly) {
    // The test report's kind is registered already, by the fixture.
    EXPECT_THROW(support::registerPunchList(), std::logic_error);
    // Registering a kind a second time throws std::logic_error.
    EXPECT_THROW(FrmReport::registerReport(0, nullptr, nullptr), std::logic_error);
    // The first registration holds.
    addPunches(5);
    FrmReport* window = preview(period());
    ASSERT_NE(window, nullptr);
    // The preview still draws with the first registration, so the fifth row's time appears.
    EXPECT_TRUE(textsOf(window->shownPage()).contains(timeText(4)));
}

}  // namespace
