/*
 * Tests the material listing report by printing it onto a recording surface and checking what was
 * drawn, and by driving the print button of the materialEdit window. The fixture seeds four
 * materials, one with a non-ASCII name, and fixes the company name and wall clock so the titles
 * and footer are predictable. Each test prints through printOn, then filters the recorded texts by
 * page and by exact text with textsOn and textNamed. Printer state is reset before and after every
 * test so no earlier print leaks into the next one.
 */
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTime>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "platform/print/RecordingSurface.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/inventory/MaterialListRep.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using print::Recorded;

// Shown when MATIND holds no rows; both the direct print and the button press expect exactly this
// text.
const QString kEmpty = "There are no materials in the material list.";

class MaterialListRepTest : public support::OfficeTest {
protected:
    // FINCHES of -1 marks a per-inch price and 0 or NULL a per-unit one, as the row test expects
    // "Inches" only for Velvet; Felt's NULL price is expected to print as 0.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Velvet', 12.125, -1), "
             "('Button', 0.1, 0), ('Felt', NULL, NULL), (?, 1234.5, 0)",
             {db::Value(QString::fromUtf8("Grün Tüll"))}}};
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    void SetUp() override {
        OfficeTest::SetUp();
        companyName = "Tarnwick Test Plant";
        // A fixed wall time lets the page-1 test compare the footer date with the regional short
        // date text.
        clock->setWallTime(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
        print::printerSurface().reset();
    }
    void TearDown() override {
        // Clears any output file name set by a print through the dialog, so it does not carry into
        // the next test.
        print::programPrinter().setOutputFileName({});
        print::printerSurface().reset();
        OfficeTest::TearDown();
    }

    bool printOn(print::RecordingSurface& surface) {
        // Prints straight onto the given surface with the fixture's host; the result is false when
        // the catalogue is empty.
        return supervisor::MaterialListRep(supervisor::ReportOutput(surface, *host));
    }
    // Keeps recording order, which the row test relies on to find a name's price and unit as the
    // two entries after it.
    static std::vector<Recorded> textsOn(const print::RecordingSurface& s, int page) {
        std::vector<Recorded> texts;
        for (const Recorded& e : s.entries(Recorded::Kind::Text))
            if (e.page == page) texts.push_back(e);
        return texts;
    }
    // Returns the first match only, or nullptr when no text on the page equals the string.
    static const Recorded* textNamed(const std::vector<Recorded>& texts, const QString& text) {
        for (const Recorded& e : texts)
            if (e.text == text) return &e;
        return nullptr;
    }
    // Names are 'M' plus i padded to three digits by taking the last three characters of '000' ||
    // i, e.g. 7 gives '0007', then 'M007'; the price is i, and i % 2 * -1 gives -1 (per inch) for
    // odd i and 0 for even.
    void addMaterials(int n) {
        execute(
            "INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) WITH RECURSIVE k(i) AS (SELECT 1 "
            "UNION ALL SELECT i + 1 FROM k WHERE i < ?) SELECT 'M' || substr('000' || i, -3), "
            "i, i % 2 * -1 FROM k",
            {db::Value::fromLong(n)});
    }
};

TEST_F(MaterialListRepTest, TheListingHasTheTitlesHeadsRowsAndFooter) {
    print::RecordingSurface printer;
    ASSERT_TRUE(printOn(printer));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    const std::vector<Recorded> texts = textsOn(printer, 1);
    const double width = printer.scaleWidth();

    struct Centred {
        QString text;
        double size;
    };
    // Each title must be centred: its x lies within one unit of half the width left beside the
    // text.
    for (const Centred& c : {Centred{"Tarnwick Test Plant", 24}, Centred{"Material Listing", 18}}) {
        SCOPED_TRACE(c.text.toStdString());
        const Recorded* e = textNamed(texts, c.text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->fontSize, c.size);
        EXPECT_EQ(e->fontName, "MS San Serif");
        EXPECT_NEAR(e->at.x(), (width - e->width) / 2, 1);
    }

    // The heads at tab columns 3, 30 and 55 of 14 points, the rows at 3, 33
    // and 58 of 12 points: their positions stand as 2 : 29 : 54 and 2 : 32 : 57.
    const Recorded* material = textNamed(texts, "Material");
    const Recorded* price = textNamed(texts, "Price per Unit/Inch");
    const Recorded* unit = textNamed(texts, "Material Measured in Units/Inches");
    ASSERT_TRUE(material && price && unit);
    EXPECT_EQ(material->fontSize, 14);
    // Dividing by the first column's x cancels the scale unit, so 29 / 2 = 14.5 holds whatever the
    // surface's units.
    EXPECT_NEAR(price->at.x() / material->at.x(), 29.0 / 2, 1e-6);
    EXPECT_NEAR(unit->at.x() / material->at.x(), 54.0 / 2, 1e-6);
    EXPECT_EQ(price->at.y(), material->at.y());
    const std::vector<Recorded> lines = printer.entries(Recorded::Kind::Line);
    ASSERT_FALSE(lines.empty());
    // The first drawn line is a full-width rule sitting exactly on the bottom edge of the heads.
    EXPECT_EQ(lines.front().at, QPointF(0, material->at.y() + material->height));
    EXPECT_EQ(lines.front().to.x(), width);

    // Each row: name, plain price, unit, in the file's order of names.
    const QStringList rows[] = {{"Button", "0.1", "Units"},
                                {"Felt", "0", "Units"},
                                {QString::fromUtf8("Grün Tüll"), "1234.5", "Units"},
                                {"Velvet", "12.125", "Inches"}};
    // Rows must start below the rule and never move up, which checks the alphabetical order
    // Button, Felt, Grün Tüll, Velvet.
    double y = lines.front().at.y();
    for (const QStringList& row : rows) {
        SCOPED_TRACE(row.join(',').toStdString());
        const Recorded* name = textNamed(texts, row[0]);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->fontSize, 12);
        EXPECT_GE(name->at.y(), y);
        y = name->at.y();
        // Locates the name by address so the next two recorded texts can be checked as its price
        // and unit on the same line.
        const auto it =
            std::find_if(texts.begin(), texts.end(), [&](const Recorded& e) { return &e == name; });
        ASSERT_GE(std::distance(it, texts.end()), 3);
        EXPECT_EQ((it + 1)->text, row[1]);
        EXPECT_EQ((it + 2)->text, row[2]);
        EXPECT_EQ((it + 1)->at.y(), name->at.y());
        EXPECT_NEAR((it + 1)->at.x() / name->at.x(), 32.0 / 2, 1e-6);
        EXPECT_NEAR((it + 2)->at.x() / name->at.x(), 57.0 / 2, 1e-6);
    }
    EXPECT_EQ(textNamed(texts, "Page: 1") != nullptr, true);
    EXPECT_NE(textNamed(texts, regional::shortDateText(db::Date::fromDate(QDate(2026, 3, 4)))),
              nullptr);
}

// Only the 120 generated rows are counted: none of the four seeded names is four characters
// starting with M.
TEST_F(MaterialListRepTest, APageBreaksBeforeARowPastItsLimitAndRepeatsTheHeads) {
    addMaterials(120);
    print::RecordingSurface printer;
    ASSERT_TRUE(printOn(printer));
    // The end-of-document entry carries the last page number, which is the page count.
    const int pages = printer.entries(Recorded::Kind::EndDoc).front().page;
    ASSERT_GE(pages, 3);
    int rows = 0;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const std::vector<Recorded> texts = textsOn(printer, page);
        EXPECT_NE(textNamed(texts, "Material"), nullptr);
        EXPECT_NE(textNamed(texts, QString("Page: %1").arg(page)), nullptr);
        // The subtitle appears only on page 1, while the heads and the page number repeat on every
        // page.
        EXPECT_EQ(textNamed(texts, "Material Listing") != nullptr, page == 1);
        double lastRow = 0;
        double rowHeight = 0;
        for (const Recorded& e : texts) {
            if (!e.text.startsWith('M') || e.text.size() != 4) continue;
            ++rows;
            lastRow = e.at.y();
            rowHeight = e.height;
            // 0.92 of the page less one text line: the row's height at 12 points.
            EXPECT_LE(e.at.y(), 0.92 * (printer.scaleHeight() - e.height));
        }
        // A full page: the next row would have passed the limit.
        if (page < pages) {
            EXPECT_GT(lastRow + rowHeight, 0.92 * (printer.scaleHeight() - rowHeight));
        }
    }
    EXPECT_EQ(rows, 120);
}

// An empty catalogue must show the message, return false and neither draw text nor end a document.
TEST_F(MaterialListRepTest, AnEmptyCatalogueSaysSoAndPrintsNothing) {
    execute("DELETE FROM MATIND");
    print::RecordingSurface printer;
    dialogs->expectMessage(kEmpty);
    EXPECT_FALSE(printOn(printer));
    EXPECT_TRUE(printer.texts().isEmpty());
    EXPECT_TRUE(printer.entries(Recorded::Kind::EndDoc).empty());
}

// The same window takes four presses in turn: cancelled dialog, a real PDF, a failing file and an
// empty catalogue.
TEST_F(MaterialListRepTest, ThePrintButtonPrintsAndTheWindowComesBackInEveryCase) {
    support::TempDir dir;
    QWidget* w = host->open("materialEdit");
    ASSERT_NE(w, nullptr);
    // After each press the window must be visible again and be the active sub-window.
    const auto shownAgain = [&] {
        auto* frame = qobject_cast<QMdiSubWindow*>(ui::outerFrame(w));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(host->workspace()->activeSubWindow(), frame);
    };

    SCOPED_TRACE("the dialog cancelled");
    dialogs->expectPrint(false);
    support::click(*w, "CmdPrint");
    shownAgain();

    SCOPED_TRACE("printed");
    const QString file = dir.file("materials.pdf");
    dialogs->expectPrint(true, file);
    support::click(*w, "CmdPrint");
    shownAgain();
    ASSERT_TRUE(QFileInfo::exists(file));
    // The four seeded rows fit on one page; the text check also covers the non-ASCII name and the
    // per-inch unit.
    EXPECT_EQ(support::pdf::pageCount(file), 1);
    const QString text = support::pdf::drawnText(file);
    for (const QString& word : {QString("Tarnwick Test Plant"), QString("Material Listing"),
                                QString("Price per Unit/Inch"), QString::fromUtf8("Grün Tüll"),
                                QString("12.125"), QString("Inches"), QString("Page: 1")})
        EXPECT_TRUE(text.contains(word)) << word.toStdString();

    SCOPED_TRACE("printing failed");
    // A file inside a folder that does not exist makes the print fail; an empty expected message
    // accepts any text, which is then checked by its prefix.
    dialogs->expectPrint(true, dir.file("gone/materials.pdf"));
    dialogs->expectMessage(QString());
    support::click(*w, "CmdPrint");
    EXPECT_TRUE(dialogs->shown().back().text.startsWith("The report could not be completed."));
    shownAgain();

    SCOPED_TRACE("an empty catalogue");
    execute("DELETE FROM MATIND");
    // Even with the dialog accepted, an empty catalogue shows the message and creates no file.
    dialogs->expectPrint(true, dir.file("empty.pdf"));
    dialogs->expectMessage(kEmpty);
    support::click(*w, "CmdPrint");
    EXPECT_FALSE(QFileInfo::exists(dir.file("empty.pdf")));
    shownAgain();
}

}  // namespace
