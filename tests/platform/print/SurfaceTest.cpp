/*
 * Tests the layout rules shared by the recording, preview and measuring surfaces. They cover where
 * the shared print cases place each text and leave the position, and how texts and print columns
 * are measured. They also cover when documents and pages start and end, how orientation and a
 * reduced scale height change the units, how shapes move the position, and how a kept preview page
 * paints. Expected positions come from columnX, which replays a tab on a new MeasuringSurface
 * given the tested surface's state, so they follow that surface's font.
 */
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/print/MeasuringSurface.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/RecordingSurface.h"
#include "tests/platform/print/PrintCases.h"

namespace {

using print::kLandscape;
using print::LineEnd;
using print::MeasuringSurface;
using print::PreviewSurface;
using print::Recorded;
using print::RecordingSurface;
using print::Shape;
using print::Tab;
using printcases::kAfter;
using printcases::PrintCase;

// Liberation Sans has Arial's advances, in 2048ths of the em; 10 points are
// 200 twips.
double em10(double units) { return units * 200 / 2048; }

// Where print column n starts in the surface's current font.
double columnX(const print::PageSurface& surface, int column) {
    // copyStateFrom brings over the font and scale, and x is set back to 0 so the GoOn tab
    // measures from the left edge without drawing.
    MeasuringSurface probe({20000, 20000});
    probe.copyStateFrom(surface);
    probe.setCurrentX(0);
    probe.print({Tab{column}}, LineEnd::GoOn);
    return probe.currentX();
}

class PrintCaseTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintCaseTest, PlacesItemsAndEndsAsTheListSays) {
    const PrintCase& c = GetParam();
    RecordingSurface s;
    const double y0 = 1000;
    // The default font's height, the unit of every line offset in the cases.
    const double h = s.textHeight();
    s.setCurrentX(columnX(s, c.startColumn));
    s.setCurrentY(y0);
    s.print(c.items, c.end);

    const auto texts = s.entries(Recorded::Kind::Text);
    ASSERT_EQ(texts.size(), c.placed.size());
    double after = columnX(s, c.startColumn);
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& want = c.placed[i];
        const double x = want.column == kAfter ? after : columnX(s, want.column);
        EXPECT_EQ(texts[i].text, want.text);
        EXPECT_NEAR(texts[i].at.x(), x, 1e-9) << want.text.toStdString();
        EXPECT_NEAR(texts[i].at.y(), y0 + want.line * h, 1e-9) << want.text.toStdString();
        // Every text is logged with its own measured width and a height of exactly one line, the
        // empty text included.
        EXPECT_DOUBLE_EQ(texts[i].width, s.textWidth(want.text));
        EXPECT_DOUBLE_EQ(texts[i].height, h);
        after = x + texts[i].width;
    }
    // An end of kAfter means the position stays right after the last text, as a GoOn list leaves
    // it.
    const double endX = c.endColumn == kAfter ? after : columnX(s, c.endColumn);
    EXPECT_NEAR(s.currentX(), endX, 1e-9);
    EXPECT_NEAR(s.currentY(), y0 + c.endLine * h, 1e-9);
}

// Case names become test names with every character other than a letter or digit turned into an
// underscore, since GoogleTest accepts only those.
INSTANTIATE_TEST_SUITE_P(Lists, PrintCaseTest, ::testing::ValuesIn(printcases::cases()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return name.toStdString();
                         });

TEST(SurfaceMetrics, TextsMeasureWithArialMetricsWhateverTheFontIsCalled) {
    RecordingSurface s;
    // H e l l o
    const double hello = em10(1479 + 1139 + 455 + 455 + 1139);
    // Whatever the font is called, the width and height must come out of the same advances and
    // vertical metrics.
    for (const char* name : {"MS San Serif", "MS Sans Serif", "Arial"}) {
        s.setFontName(name);
        s.setFontSize(10);
        // (the font engine keeps advances in 64ths of a twip)
        EXPECT_NEAR(s.textWidth("Hello"), hello, 0.1) << name;
        // ascent, descent and line gap of the font
        EXPECT_NEAR(s.textHeight("Hello"), em10(1854 + 434 + 67), 0.05) << name;
    }
    s.setFontBold(true);
    // Bold changes only the advances of the l's and the o here.
    EXPECT_NEAR(s.textWidth("Hello"), em10(1479 + 1139 + 569 + 569 + 1251), 0.1);
    s.setFontBold(false);
    s.setFontName("Courier");
    // Courier is monospaced: five equal advances.
    EXPECT_NEAR(s.textWidth("Hello"), em10(5 * 1229), 0.1);

    s.setFontName("MS San Serif");
    s.setFontSize(20);
    // Doubling the point size doubles the width.
    EXPECT_NEAR(s.textWidth("Hello"), 2 * hello, 0.1);
}

// Figures are measured from their characters' advances; they must come out
// as the font lays the whole text out, to the last 64th, or the reports'
// right-aligned columns would move.
TEST(SurfaceMetrics, FiguresMeasureAsTheWholeTextLaidOut) {
    // The figures mix digits, punctuation, blanks and an empty text. Each width must equal the
    // advance of the whole string exactly, at every size and weight, because EXPECT_EQ allows no
    // difference at all.
    const char* figures[] = {"0.00",       "1234567.89", "-12.50",     "(1,234.50)", "$7.05",
                             "12/31/2026", "11:59:59",   "Page: 8772", "100%",       "+3",
                             " 1 1 ",      "",           "1234,50"};
    for (const char* name : {"MS San Serif", "Courier"}) {
        for (const double points : {8.0, 10.0, 12.0, 16.0, 18.0}) {
            for (const bool bold : {false, true}) {
                RecordingSurface s;
                s.setFontName(name);
                s.setFontSize(points);
                s.setFontBold(bold);
                // The surface's font: sizes in twips, no hinting, no kerning.
                QFont font(name);
                // The size is cut to whole twips: 8 points give 160 and 18 give 360.
                font.setPixelSize(static_cast<int>(points * print::kTwipsPerPoint));
                font.setBold(bold);
                font.setKerning(false);
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF metrics(font);
                for (const char* figure : figures)
                    EXPECT_EQ(s.textWidth(figure), metrics.horizontalAdvance(figure))
                        << name << " " << points << " " << bold << " " << figure;
            }
        }
    }
}

// The height doesn't depend on the characters: the empty string and a blank are as high as letters
// with descenders or accents.
TEST(SurfaceMetrics, EveryOneLineTextIsOneLineHigh) {
    RecordingSurface s;
    s.setFontSize(14);
    const double h = s.textHeight("P");
    for (const char* text : {"", " ", "gjpq", "ÉÀ", "a much longer text than the others"})
        EXPECT_DOUBLE_EQ(s.textHeight(text), h) << text;
}

TEST(SurfaceMetrics, PrintColumnsAreArialsAverageCharacterWidth) {
    // Arial's average character width is 904/2048 of the em; a column of the
    // font's own all-glyph average (1208) would push column 71 of a 14 point
    // line off a portrait page.
    RecordingSurface s;
    EXPECT_NEAR(columnX(s, 11), 10 * em10(904), 1.0);
    s.setFontSize(14);
    // At 14 points, a date printed at column 71 must still end inside the scale width.
    EXPECT_LT(columnX(s, 71) + s.textWidth("12/31/2026"), s.scaleWidth());
    s.setFontBold(true);
    EXPECT_GT(columnX(s, 71), 70 * em10(904) * 1.4);  // bold letters are wider
}

TEST(SurfaceDocuments, DrawingStartsADocumentAndEndDocOrKillDocCloseIt) {
    RecordingSurface s;
    s.setFontSize(12);
    s.setCurrentX(100);
    s.setCurrentY(200);
    // Setting the font or the position opens no document, and KillDoc and EndDoc with nothing open
    // log nothing.
    s.killDoc();
    s.endDoc();
    EXPECT_FALSE(s.hasDocument()) << "setting state and closing nothing open no document";
    EXPECT_EQ(s.page(), 0);
    EXPECT_TRUE(s.log().empty());

    s.print({"first"});
    EXPECT_TRUE(s.hasDocument());
    EXPECT_EQ(s.page(), 1);
    s.newPage();
    EXPECT_EQ(s.page(), 2);
    // newPage puts the position back at the top left.
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    s.setCurrentY(500);
    s.endDoc();
    EXPECT_FALSE(s.hasDocument());
    // EndDoc also puts y back to 0.
    EXPECT_EQ(s.currentY(), 0);

    s.line({0, 100}, {1000, 100});  // a line starts the next document too
    EXPECT_TRUE(s.hasDocument());
    EXPECT_EQ(s.page(), 1);
    s.killDoc();
    s.newPage();  // a new page with no document starts one, leaving its first page empty
    EXPECT_EQ(s.page(), 2);
    s.endDoc();

    using K = Recorded::Kind;
    std::vector<K> kinds;
    for (const Recorded& r : s.log()) kinds.push_back(r.kind);
    // Three documents: the one opened by the line was killed, and the one opened by newPage has an
    // empty first page.
    EXPECT_EQ(kinds, (std::vector<K>{K::StartDoc, K::Text, K::NewPage, K::EndDoc, K::StartDoc,
                                     K::Line, K::KillDoc, K::StartDoc, K::NewPage, K::EndDoc}));
    // Documents are counted from 1 over the surface's life, and pages within each document.
    EXPECT_EQ(s.log().back().document, 3);
    EXPECT_EQ(s.log().back().page, 2) << "EndDoc is logged on the last page";
    // Entry 1 is the text, logged with the 12-point size in force when it was drawn.
    EXPECT_EQ(s.log()[1].fontSize, 12);
}

TEST(SurfaceDocuments, OrientationTurnsTheAreaAtOnceAndTheSheetsWithTheNextDocument) {
    RecordingSurface s;
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 11520);  // Letter less a quarter inch each side
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 15120);
    s.print({"portrait"});
    // The area turns at once, even with a document open.
    s.setOrientation(kLandscape);
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 15120);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 11520);
    EXPECT_EQ(s.orientation(), kLandscape);

    // The preview role starts on another area and font, and is not a printer.
    RecordingSurface preview(RecordingSurface::Role::Preview);
    EXPECT_DOUBLE_EQ(preview.scaleWidth(), 11880);
    EXPECT_DOUBLE_EQ(preview.scaleHeight(), 8595);
    EXPECT_FALSE(preview.isPrinter());
    EXPECT_EQ(preview.fontName(), "MS Sans Serif");
}

TEST(SurfaceScale, AReductionIsTakenFromTheHeightInTwipsAndKept) {
    RecordingSurface s(QSizeF(11880, 8595));
    const double h = s.textHeight();
    // Each reduction is taken from the full height: 8595 − 50 = 8545, and asking again for 50
    // takes nothing more. Text height falls by the same factor, 8595/8545, because a twip of text
    // now spans fewer units.
    s.reduceScaleHeight(50);
    s.reduceScaleHeight(50);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 8545) << "made twice, reduced once";
    const double factor = 8595.0 / 8545.0;
    EXPECT_DOUBLE_EQ(s.textHeight(), h / factor);
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 11880) << "only the vertical unit changes";

    s.cls();
    s.newPage();
    s.endDoc();
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 8545) << "kept across Cls, pages and documents";

    // A new preview size takes the reduction from its own height: 9000 − 50 = 8950. Landscape then
    // takes it from the turned height: 11880 − 50 = 11830.
    s.setPreviewSize({11880, 9000});
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 8950) << "taken again from the new height";
    s.setOrientation(kLandscape);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 11830);

    // A reduction of 0 gives back the full height.
    s.reduceScaleHeight(0);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 11880);

    // The first entry holds the value asked for and the height it gave.
    const auto scales = s.entries(Recorded::Kind::ScaleHeight);
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_EQ(scales[0].value, 50);
    EXPECT_DOUBLE_EQ(scales[0].height, 8545);
}

TEST(SurfaceScale, AReducedSurfaceDrawsLowerInTwips) {
    PreviewSurface preview({11880, 8595}, "MS San Serif", 10);
    // With 95 taken from 8595, each reduced unit is 8595/8500 twips on the page. So y 4250 is
    // drawn at 4250 × factor, and the line at the reduced foot, 8500, lands on 8595, the page's
    // foot. currentY stays in reduced units.
    preview.reduceScaleHeight(95);
    const double factor = 8595.0 / 8500.0;
    preview.setCurrentY(4250);
    preview.print({"middle"});
    preview.line({0, 8500}, {11880, 8500});
    const auto items = preview.previewPage().items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_DOUBLE_EQ(items[0].from.y(), 4250 * factor);
    EXPECT_DOUBLE_EQ(items[1].from.y(), 8595) << "the foot of the reduced area is the foot";
    EXPECT_DOUBLE_EQ(preview.currentY(), 8500);
}

TEST(SurfaceShapes, LinesBoxesAndEllipsesMoveThePositionAsDrawn) {
    RecordingSurface s;
    s.setCurrentX(100);
    s.setCurrentY(200);
    // lineRelative adds both points to the position: from (100,200) the start is (110,220) and the
    // end is (1110,220), which becomes the new position.
    s.lineRelative({10, 20}, {1000, 0});
    EXPECT_EQ(s.currentX(), 1110);
    EXPECT_EQ(s.currentY(), 220);
    // line takes absolute points and leaves the position at the second one.
    s.line({0, 500}, {300, 800}, Shape::Box);
    EXPECT_EQ(s.currentX(), 300);
    EXPECT_EQ(s.currentY(), 800);
    s.setDrawWidth(3);
    // A circle leaves the position at its centre; with aspect 0.5 the vertical radius is 800 × 0.5
    // = 400.
    s.circle({5000, 6000}, 800, 0.5);
    EXPECT_EQ(s.currentX(), 5000);
    EXPECT_EQ(s.currentY(), 6000);

    const auto lines = s.entries(Recorded::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at, QPointF(110, 220));
    EXPECT_EQ(lines[0].to, QPointF(1110, 220));
    const auto ellipses = s.entries(Recorded::Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].width, 800);
    EXPECT_EQ(ellipses[0].height, 400);
    EXPECT_EQ(ellipses[0].drawWidth, 3);
    // With aspect 2 the given radius is the vertical one, so the horizontal one is 800 / 2 = 400.
    s.circle({0, 0}, 800, 2);
    EXPECT_EQ(s.entries(Recorded::Kind::Ellipse)[1].width, 400)
        << "above 1 the radius is the vertical one";
}

// Ink in an image: any pixel clearly darker than white.
bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

TEST(PreviewPage, KeepsThePageDrawnUntilClsAndRepaintsItAtAnyZoom) {
    PreviewSurface preview({3000, 1500});
    preview.setCurrentX(1500);
    preview.setCurrentY(300);
    preview.lineRelative({0, 0}, {3000, 300}, Shape::FilledBox);  // runs past the right edge
    preview.setCurrentX(0);
    preview.print({"kept"});
    const print::PreviewPage kept = preview.previewPage();
    preview.cls();
    EXPECT_TRUE(preview.previewPage().items().isEmpty());
    ASSERT_EQ(kept.items().size(), 2) << "a kept page outlives the surface's next drawing";
    EXPECT_EQ(kept.size(), QSizeF(3000, 1500));

    // A 3000 by 1500 twip page is 200 by 100 pixels at zoom 1, so 15 twips a pixel. The bar starts
    // at 1500 twips, which is 100 pixels; it must be inked up to 200 pixels, and the gray beyond
    // must stay untouched.
    for (double zoom : {0.5, 1.0, 2.0}) {
        EXPECT_EQ(kept.pixelSize(zoom), QSize(200 * zoom, 100 * zoom));
        // Painted into a larger image: the bar stops at the page's edge.
        QImage image(400 * zoom, 200 * zoom, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        kept.paint(painter, zoom);
        painter.end();
        const int barY = 30 * zoom;  // 450 twips down
        EXPECT_TRUE(inked(image, 150 * zoom, barY)) << zoom;
        EXPECT_TRUE(inked(image, 200 * zoom - 2, barY)) << zoom;
        EXPECT_EQ(image.pixel(200 * zoom + 2, barY), QColor(Qt::gray).rgb()) << zoom;
        EXPECT_EQ(image.pixel(10 * zoom, 10 * zoom), QColor(Qt::white).rgb()) << "a white page";
    }
    const QImage text = kept.render(2.0);
    bool anyInk = false;
    // The filled box leaves y at 600 twips, where the text is printed. That is 40 pixels at zoom
    // 1, so rows 81 to 109 are searched at zoom 2.
    for (int x = 0; x < 200 && !anyInk; ++x)
        for (int y = 40 * 2 + 1; y < 55 * 2; ++y) anyInk = anyInk || inked(text, x, y);
    EXPECT_TRUE(anyInk) << "the text is painted below the bar";
}

TEST(PreviewPage, OpaqueTextCoversWhatWasDrawnBeneath) {
    for (bool transparent : {true, false}) {
        PreviewSurface preview({3000, 1500});
        preview.line({0, 0}, {3000, 1500}, Shape::FilledBox);
        preview.setFontTransparent(transparent);
        preview.setCurrentX(300);
        preview.setCurrentY(300);
        preview.print({"    "});  // blanks: only the box behind them shows
        const QImage image = preview.previewPage().render();
        // Blanks draw no glyphs, so at this point over the box only an opaque text's background
        // can cover the ink; ink shows only when the text is transparent.
        EXPECT_EQ(inked(image, 25, 25), transparent) << transparent;
    }
}

TEST(MeasuringSurface, LaysOutAsThePreviewAndDrawsNothing) {
    MeasuringSurface measuring({11880, 8595});
    PreviewSurface preview({11880, 8595});
    // Both surfaces get the same calls: a reduction, a size, one line ending in a new line, and
    // one list going on.
    for (print::PageSurface* s : {static_cast<print::PageSurface*>(&measuring),
                                  static_cast<print::PageSurface*>(&preview)}) {
        s->reduceScaleHeight(50);
        s->setFontSize(12);
        s->print({"Name", Tab{40}, "Total"});
        s->print({Tab{60}, "more"}, LineEnd::GoOn);
    }
    EXPECT_EQ(measuring.currentX(), preview.currentX());
    EXPECT_EQ(measuring.currentY(), preview.currentY());
    EXPECT_EQ(measuring.scaleHeight(), preview.scaleHeight());
    EXPECT_FALSE(measuring.isPrinter());
    // Three texts, "Name", "Total" and "more", because tabs draw nothing.
    EXPECT_EQ(preview.previewPage().items().size(), 3);
}

TEST(MeasuringSurface, TakesOverTheStateOfAnotherSurface) {
    RecordingSurface source(RecordingSurface::Role::Preview);
    source.setFontName("Arial");
    source.setFontSize(14);
    source.setFontBold(true);
    source.setFontUnderline(true);
    source.setFontTransparent(false);
    source.setDrawWidth(3);
    source.reduceScaleHeight(100);
    source.setCurrentX(10);
    source.setCurrentY(20);
    MeasuringSurface copy(RecordingSurface::kPreviewSize);
    // copyStateFrom brings over the font, draw width, reduction and position, so measurements on
    // the copy equal those on the source.
    copy.copyStateFrom(source);
    EXPECT_EQ(copy.fontName(), "Arial");
    EXPECT_EQ(copy.fontSize(), 14);
    EXPECT_TRUE(copy.fontBold());
    EXPECT_TRUE(copy.fontUnderline());
    EXPECT_FALSE(copy.fontTransparent());
    EXPECT_EQ(copy.drawWidth(), 3);
    EXPECT_EQ(copy.scaleHeight(), source.scaleHeight());
    EXPECT_EQ(copy.textWidth("Total"), source.textWidth("Total"));
    EXPECT_EQ(copy.currentX(), 10);
    EXPECT_EQ(copy.currentY(), 20);
}

}  // namespace
