/*
 * Runs one fixed drawing script through the recording, preview, measuring and PDF surfaces and
 * compares the results. drawScript notes every surface's measures into a Trace after each step and
 * reports page and document ends to an observer. The preview run uses that observer to keep each
 * finished page, and the PDF run uses it to read the file back through the pdf probe helpers. The
 * recording's log, split into pages by recordedPages, is the reference. The preview pages are
 * turned into its units by previewMarks and compared mark by mark; the PDF's words, text order,
 * sheet sizes, fonts and first-page pixels are checked against it.
 */
#include <functional>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/print/MeasuringSurface.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/RecordingSurface.h"
#include "tests/platform/print/PrintCases.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TempDir.h"

// One drawing script on the recording, preview, measuring and PDF surfaces:
// they must agree on every position and measure, and the preview page and
// the PDF must show what the recording logged.
namespace {

using print::kLandscape;
using print::LineEnd;
using print::PageItem;
using print::PageSurface;
using print::Recorded;
using print::Shape;
using print::Tab;

// PageEnd comes after the last drawing on a page, before newPage or endDoc; DocumentEnd comes
// right after endDoc, once a PDF file is complete.
enum class Boundary { PageEnd, DocumentEnd };
using Observer = std::function<void(Boundary)>;

// What the script reads back from the surface after each step.
struct Trace {
    std::vector<double> values;
    // Nine values per call, always in the same order, so two traces are equal only if every step
    // agreed on every value; the flag and the orientation become doubles so that all nine share
    // one vector.
    void note(const PageSurface& s) {
        values.insert(values.end(), {s.scaleWidth(), s.scaleHeight(), s.currentX(), s.currentY(),
                                     s.textWidth("Wg -1.5"), s.textHeight(), double(s.page()),
                                     double(s.hasDocument()), double(s.orientation())});
    }
};

// Where the script's shapes lie, for the pixel checks.
struct Shapes {
    double top = 0;  // of the rule across the page
    QRectF box;
    QRectF bar;  // as asked for: it runs past the right edge
    QPointF centre;
    double rx = 0, ry = 0;
};

void drawScript(PageSurface& s, Trace& t, Shapes& shapes, const Observer& boundary) {
    // KillDoc with nothing open, and a repeated reduceScaleHeight(300), are both traced; the
    // reduction is taken from the full height once, not twice.
    t.note(s);
    s.killDoc();  // with no document: nothing at all
    t.note(s);
    s.reduceScaleHeight(300);
    s.reduceScaleHeight(300);
    t.note(s);

    s.setFontSize(12);
    double y = 300;
    // Each shared print case gets its own band, three text heights below the one before and
    // starting at y 300, so no two cases overlap on page 1.
    for (const printcases::PrintCase& c : printcases::cases()) {
        s.setCurrentX(0);
        s.setCurrentY(y);
        // A GoOn tab from x 0 moves to the case's start column without drawing anything, the same
        // way columnX measures a column in SurfaceTest.
        s.print({Tab{c.startColumn}}, LineEnd::GoOn);
        s.print(c.items, c.end);
        t.note(s);
        y += 3 * s.textHeight();
    }

    const double w = s.scaleWidth();
    // The shapes go below the last case. Shapes keeps where they were asked for so that
    // expectShapes can look for ink there.
    shapes.top = y;
    s.setCurrentX(0);
    s.setCurrentY(y);
    s.lineRelative({0, 0}, {w, 0});
    s.line({600, y + 200}, {w - 600, y + 200});
    shapes.box = QRectF(300, y + 400, 4000, 600);
    s.setCurrentX(300);
    s.setCurrentY(y + 400);
    s.lineRelative({0, 0}, {4000, 600}, Shape::Box);
    // The bar is as wide as the whole area but starts 2000 twips from the right edge, so most of
    // it lies beyond the edge and must be clipped.
    shapes.bar = QRectF(w - 2000, y + 1200, w, 300);
    s.setCurrentX(w - 2000);
    s.setCurrentY(y + 1200);
    s.lineRelative({0, 0}, {w, 300}, Shape::FilledBox);
    shapes.centre = QPointF(w / 2, y + 2400);
    shapes.rx = 1200;
    shapes.ry = 600;
    s.setDrawWidth(3);
    // An aspect of 0.5 makes the vertical radius half of 1200, which is the 600 kept in ry.
    s.circle(shapes.centre, 1200, 0.5);
    s.setDrawWidth(1);
    t.note(s);
    // Reported before newPage, so the preview can keep page 1 while it is still the current page.
    boundary(Boundary::PageEnd);

    s.newPage();
    t.note(s);
    s.setFontSize(10);
    s.setFontBold(true);
    s.setFontUnderline(true);
    s.print({"Page two, bold and underlined"});
    s.setFontBold(false);
    s.setFontUnderline(false);
    // Opaque text for the second print only; transparency is switched back on before the trace, so
    // every surface notes the same state.
    s.setFontTransparent(false);
    s.print({"  opaque", Tab{40}, "at forty"});
    s.setFontTransparent(true);
    t.note(s);
    boundary(Boundary::PageEnd);
    // Closes the first document with its two pages; the PDF observer reads the file at the
    // DocumentEnd that follows.
    s.endDoc();
    t.note(s);
    boundary(Boundary::DocumentEnd);

    // The orientation is turned between documents: the killDoc below finds nothing open, and the
    // first print starts the second document on a landscape sheet.
    s.setOrientation(kLandscape);
    t.note(s);
    s.killDoc();
    t.note(s);
    s.print({"Drawn after EndDoc, on a landscape sheet"});
    s.setCurrentY(s.scaleHeight() / 2);
    s.print({Tab{100}, "far right"});
    t.note(s);
    boundary(Boundary::PageEnd);
    s.endDoc();
    t.note(s);
    boundary(Boundary::DocumentEnd);
}

// A drawn thing in the surface's units, comparable across surfaces.
struct Mark {
    PageItem::Kind kind;
    QPointF at, to;
    double width = 0, height = 0;
    QString text;
};

using Page = std::vector<Mark>;

// Keeps only the drawn kinds from the log; the default branch skips document and page events. A
// new Page starts whenever the document or page number changes, so a page with nothing drawn gives
// no Page at all. The -1 start values make the first drawn entry open the first Page. For the
// script this gives three pages: two from the first document and one from the second.
std::vector<Page> recordedPages(const print::RecordingSurface& s) {
    std::vector<Page> pages;
    int document = -1, page = -1;
    for (const Recorded& r : s.log()) {
        PageItem::Kind kind;
        switch (r.kind) {
            case Recorded::Kind::Text:
                kind = PageItem::Kind::Text;
                break;
            case Recorded::Kind::Line:
                kind = PageItem::Kind::Line;
                break;
            case Recorded::Kind::Box:
                kind = PageItem::Kind::Box;
                break;
            case Recorded::Kind::FilledBox:
                kind = PageItem::Kind::FilledBox;
                break;
            case Recorded::Kind::Ellipse:
                kind = PageItem::Kind::Ellipse;
                break;
            default:
                continue;
        }
        if (r.document != document || r.page != page) pages.emplace_back();
        document = r.document;
        page = r.page;
        pages.back().push_back({kind, r.at, r.to, r.width, r.height, r.text});
    }
    return pages;
}

// The preview page holds y in twips of the unreduced page, while the recording logs y in the
// reduced scale. f is page height over scaleHeight, so y values and text heights are divided by
// it. For a height h reduced by 300, f is h/(h−300). x values and widths stay as they are, because
// only the vertical unit is reduced. An ellipse's to values are copied into width and height, the
// fields where the recording logs its radii.
Page previewMarks(const print::PreviewPage& page, double scaleHeight) {
    const double f = page.size().height() / scaleHeight;
    Page marks;
    for (const PageItem& item : page.items()) {
        Mark m{item.kind, QPointF(item.from.x(), item.from.y() / f), {}, 0, 0, item.text};
        if (item.kind == PageItem::Kind::Text) {
            m.width = item.width;
            m.height = item.height / f;
        } else if (item.kind == PageItem::Kind::Ellipse) {
            m.width = item.to.x();
            m.height = item.to.y();
        } else {
            m.to = QPointF(item.to.x(), item.to.y() / f);
        }
        marks.push_back(m);
    }
    return marks;
}

// The sizes are asserted first so the index loop stays in range; 1e-6 allows for the rounding of
// the division in previewMarks.
void expectSameMarks(const Page& a, const Page& b, int page) {
    ASSERT_EQ(a.size(), b.size()) << "page " << page;
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "page " << page << " item " << i << " " << a[i].text.toStdString());
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_NEAR(a[i].at.x(), b[i].at.x(), 1e-6);
        EXPECT_NEAR(a[i].at.y(), b[i].at.y(), 1e-6);
        EXPECT_NEAR(a[i].to.x(), b[i].to.x(), 1e-6);
        EXPECT_NEAR(a[i].to.y(), b[i].to.y(), 1e-6);
        EXPECT_NEAR(a[i].width, b[i].width, 1e-6);
        EXPECT_NEAR(a[i].height, b[i].height, 1e-6);
    }
}

// What a PDF file held when a document ended (each document replaces it).
struct PdfDocument {
    QString text;
    QList<support::pdf::Word> words;
    QList<QSizeF> sheets;
    QString fonts;
    // Only sheet 1 is rendered, because the pixel checks are made on page 1 alone.
    QImage firstPage;
};

constexpr int kDpi = 144;  // 10 twips a pixel
// The margin between the sheet's corner and the page area; PDF word boxes and image pixels are
// shifted back by it.
constexpr double kMarginTwips = 360;

// Turns a twip position in the page area into a pixel by adding the origin and dividing by
// twipsPerPixel. For example, x 300 with an origin of 360 at 10 twips a pixel gives pixel 66. Any
// of the 3×3 pixels around it with gray below 200 counts, so a rounding off by one pixel or a
// one-pixel line is still found. Pixels outside the image count as no ink.
bool inkAt(const QImage& image, QPointF twips, double twipsPerPixel, QPointF originTwips = {}) {
    const QPoint p(qRound((twips.x() + originTwips.x()) / twipsPerPixel),
                   qRound((twips.y() + originTwips.y()) / twipsPerPixel));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.valid(q) && qGray(image.pixel(q)) < 200) return true;
        }
    return false;
}

// The shapes as they must show on a page image: the bar clipped at the edge
// of the page area, the box and the ellipse's outline inked, their insides
// not.
void expectShapes(const QImage& image, const Shapes& shapes, double f, double areaWidth,
                  double twipsPerPixel, QPointF origin, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(image.isNull());
    // Shapes are kept in the reduced scale; multiplying y by f turns them into twips on the page.
    const auto down = [f](QPointF p) { return QPointF(p.x(), p.y() * f); };
    const QPointF barMiddle(0, shapes.bar.center().y());
    EXPECT_TRUE(
        inkAt(image, down(QPointF(shapes.bar.left() + 100, barMiddle.y())), twipsPerPixel, origin));
    // Ink 40 twips inside the right edge of the area, and none 60 twips beyond it, shows the bar
    // was cut at the area's edge rather than drawn to its asked-for width.
    EXPECT_TRUE(inkAt(image, down(QPointF(areaWidth - 40, barMiddle.y())), twipsPerPixel, origin));
    EXPECT_FALSE(inkAt(image, down(QPointF(areaWidth + 60, barMiddle.y())), twipsPerPixel, origin))
        << "nothing beyond the edge of the page area";
    EXPECT_TRUE(inkAt(image, down(shapes.box.topLeft()), twipsPerPixel, origin));
    EXPECT_TRUE(inkAt(image, down(shapes.box.bottomRight()), twipsPerPixel, origin));
    // The box is only outlined, so its centre must stay white; so must the ellipse's centre below.
    EXPECT_FALSE(inkAt(image, down(shapes.box.center()), twipsPerPixel, origin));
    const QPointF c = down(shapes.centre);
    EXPECT_TRUE(inkAt(image, c - QPointF(shapes.rx, 0), twipsPerPixel, origin));
    EXPECT_TRUE(inkAt(image, c + QPointF(0, shapes.ry), twipsPerPixel, origin));
    EXPECT_FALSE(inkAt(image, c, twipsPerPixel, origin));
    // A point at 0.75 of both radii lies inside the ellipse's bounding box but outside the
    // ellipse, since 0.75² + 0.75² = 1.125 > 1; ink there would mean a box was drawn.
    EXPECT_FALSE(
        inkAt(image, c + QPointF(shapes.rx * 0.75, shapes.ry * 0.75), twipsPerPixel, origin))
        << "an ellipse, not a box";
}

TEST(SurfaceScript, RecordingPreviewAndPdfDrawTheSame) {
    // The page area of a portrait Letter layout; the preview and measuring surfaces are built on
    // it so that their traces can match the recording's.
    const QSizeF portrait = print::sheetPageArea(print::letterPageLayout(), print::kPortrait);

    print::RecordingSurface recording;
    Trace recordingTrace;
    Shapes shapes;
    // The recording runs first and fills shapes; each later run writes it again, with the same
    // values wherever the traces agree.
    drawScript(recording, recordingTrace, shapes, [](Boundary) {});

    print::PreviewSurface preview(portrait, "MS San Serif", 10);
    Trace previewTrace;
    std::vector<print::PreviewPage> previewPages;
    std::vector<double> previewScales;
    // Each page is kept together with the scaleHeight in force when it ended, because previewMarks
    // needs that scale and the landscape page has another height.
    drawScript(preview, previewTrace, shapes, [&](Boundary b) {
        if (b != Boundary::PageEnd) return;
        previewPages.push_back(preview.previewPage());
        previewScales.push_back(preview.scaleHeight());
    });

    print::MeasuringSurface measuring(portrait, "MS San Serif", 10);
    Trace measuringTrace;
    drawScript(measuring, measuringTrace, shapes, [](Boundary) {});

    support::TempDir dir;
    const QString file = dir.file("script.pdf");
    print::PdfSurface pdf(file);
    Trace pdfTrace;
    std::vector<PdfDocument> documents;
    // The file is read only at DocumentEnd, when the PDF surface has finished it; each later
    // document writes over the same path.
    drawScript(pdf, pdfTrace, shapes, [&](Boundary b) {
        if (b != Boundary::DocumentEnd) return;
        documents.push_back({support::pdf::drawnText(file), support::pdf::words(file),
                             support::pdf::pageSizes(file), support::pdf::fonts(file),
                             support::pdf::pageImage(file, 1, kDpi)});
    });

    // The same measures and positions, step by step.
    EXPECT_EQ(previewTrace.values, recordingTrace.values);
    EXPECT_EQ(measuringTrace.values, recordingTrace.values);
    EXPECT_EQ(pdfTrace.values, recordingTrace.values);

    // The preview kept exactly what the recording logged, page by page.
    const std::vector<Page> pages = recordedPages(recording);
    // Three pages: two in the first document and one in the second, landscape one.
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(previewPages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i)
        expectSameMarks(previewMarks(previewPages[i], previewScales[i]), pages[i], int(i + 1));

    // The PDF: two documents, the second landscape, each with the recorded
    // texts in order, in the places recorded.
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].sheets, (QList<QSizeF>{{612, 792}, {612, 792}}));
    EXPECT_EQ(documents[1].sheets, (QList<QSizeF>{{792, 612}}));
    // The factors that turn a reduced y back into twips. The reduction of 300 stays across
    // documents, and on the landscape sheet the height is the portrait width.
    const double portraitFactor = portrait.height() / (portrait.height() - 300);
    const double landscapeFactor = portrait.width() / (portrait.width() - 300);
    // Maps each recorded page to its document and to its 1-based sheet within that document, as
    // the PDF words number them.
    const std::vector<std::pair<int, int>> pageOfDocument = {{0, 1}, {0, 2}, {1, 1}};
    std::vector<QStringList> expectedTexts(2);
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto [doc, sheet] = pageOfDocument[i];
        const double f = doc == 0 ? portraitFactor : landscapeFactor;
        const Page& page = pages[i];
        for (size_t k = 0; k < page.size(); ++k) {
            const Mark& m = page[k];
            // Blank texts put no words in the PDF, so they are skipped; texts are simplified so
            // that runs of blanks compare like the simplified extracted text.
            if (m.kind != PageItem::Kind::Text || m.text.trimmed().isEmpty()) continue;
            expectedTexts[doc] << m.text.simplified();
            // Texts glued to the one before show as one word with it; the
            // first word of every other text lies on its line, within it.
            const bool glued = k > 0 && page[k - 1].kind == PageItem::Kind::Text &&
                               qAbs(page[k - 1].at.x() + page[k - 1].width - m.at.x()) < 1e-6 &&
                               !page[k - 1].text.endsWith(' ') && !m.text.startsWith(' ');
            if (glued) continue;
            const QString first = m.text.simplified().section(' ', 0, 0);
            const double x = m.at.x();
            bool found = false;
            for (const support::pdf::Word& word : documents[doc].words) {
                if (word.page != sheet || !word.text.startsWith(first)) continue;
                // PDF boxes are in points from the sheet's corner. Times 20 gives twips, less the
                // margin gives the page area, and y is divided by f back into the reduced scale. A
                // word matches if it lies within 20 twips of the text's line and from 20 twips
                // before the text's start up to its end.
                const double wordX = (word.box.left() * 20 - kMarginTwips);
                const double wordY = (word.box.top() * 20 - kMarginTwips) / f;
                if (qAbs(wordY - m.at.y()) < 20 && wordX >= x - 20 && wordX < x + m.width)
                    found = true;
            }
            EXPECT_TRUE(found) << m.text.toStdString() << " on page " << i + 1 << " at " << m.at.x()
                               << ", " << m.at.y();
        }
    }
    // The texts must appear in the extracted text in drawing order. Each search starts after the
    // previous match, and a miss leaves the start where it was, so the rest are still checked.
    for (int doc = 0; doc < 2; ++doc) {
        const QString drawn = documents[doc].text.simplified();
        qsizetype from = 0;
        for (const QString& text : expectedTexts[doc]) {
            const qsizetype at = drawn.indexOf(text, from);
            EXPECT_GE(at, 0) << "in order: " << text.toStdString();
            if (at >= 0) from = at + text.size();
        }
    }
    // Both the regular face and the bold face used on page two must be in the font table; the
    // blank after the first name keeps the bold name from satisfying the first check.
    EXPECT_TRUE(documents[0].fonts.contains("LiberationSans ")) << documents[0].fonts.toStdString();
    EXPECT_TRUE(documents[0].fonts.contains("LiberationSans-Bold"));

    // The shapes of page 1, on the PDF's sheet and on the preview page.
    expectShapes(documents[0].firstPage, shapes, portraitFactor, portrait.width(), 10,
                 QPointF(kMarginTwips, kMarginTwips), "PDF");
    // The preview page painted with a margin round it, as on the sheet.
    QImage sheet(documents[0].firstPage.size(), QImage::Format_RGB32);
    // A white image the size of the PDF's page image, so the preview passes through the same
    // expectShapes with the same margin origin.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // At zoom 1 a preview pixel is 15 twips (PreviewPage's test paints 3000 twips as 200 pixels),
    // so zoom 1.5 gives the 10 twips a pixel of the 144 dpi PDF image. The 36-pixel shift places
    // the page where the 360-twip margin places it on the sheet.
    painter.translate(kMarginTwips / 10, kMarginTwips / 10);
    previewPages[0].paint(painter, 1.5);
    painter.end();
    expectShapes(sheet, shapes, portraitFactor, portrait.width(), 10,
                 QPointF(kMarginTwips, kMarginTwips), "preview");
}

}  // namespace
