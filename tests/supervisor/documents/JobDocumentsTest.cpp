/*
 * Tests what the job documents share, starting with readJobDocument. It turns a job or inventory
 * ID plus a material mark into the job's values, its materials and a stop reason. Also tested are
 * the global ColorUnits list with the lines it prints, and the rule that keeps each drawn text
 * within the sheet. The first four tests call readJobDocument and ColorUnits directly against
 * DocumentTestBase's rows. The last runs the cut sheet, strip cut sheet and project order onto
 * RecordingSurfaces of four shapes and measures each logged text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "core/Regional.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "tests/supervisor/documents/DocumentTestBase.h"

// What the three job documents share: the job values and materials they
// read, the colour list's rule, and lines kept within the page's width.
namespace {

using supervisor::ColorUnits;
using supervisor::DocumentStop;
using supervisor::JobValues;
using supervisor::MaterialMark;

class JobDocumentsTest : public DocumentTestBase {};

// Dates are expected in the regional short form, so the expectations follow whatever format
// regional applies.
QString shortDate(int year, int month, int day) {
    return regional::shortDateText(db::Date::fromDate(QDate(year, month, day)));
}

TEST_F(JobDocumentsTest, JobValuesComeFromTheFirstSplitOrArePlaceholders) {
    // The fields are project, inventory ID, description, required and beginning dates, and
    // quantity. An inventory ID without a job gets "None Set" for each text and 1 for the
    // quantity.
    const JobValues j100{"J100", "IT1", "Blue tote", shortDate(2026, 3, 3), shortDate(2026, 2, 20),
                         25};
    const JobValues none{"None Set", "IT4", "None Set", "None Set", "None Set", 1};
    struct Case {
        const char* what;
        QString job;
        bool byjob;
        JobValues values;
    };
    // The lowercase "it4" must come back as the stored IT4, and IT1 by ID must give the same
    // values as J100 by job.
    const Case cases[] = {
        {"a job of two splits: the first in table order", "J100", true, j100},
        {"an inventory id: its first job", "IT1", false, j100},
        {"an inventory id typed in other letters: the stored id", "it4", false, none},
        {"an inventory id without a job: the placeholders and 1", "IT4", false, none},
    };
    for (const Case& c : cases) {
        const supervisor::JobDocument document =
            supervisor::readJobDocument(c.job, c.byjob, MaterialMark::Any);
        ASSERT_EQ(document.stop, DocumentStop::None) << c.what;
        const JobValues& v = document.job;
        EXPECT_EQ(v.project, c.values.project) << c.what;
        EXPECT_EQ(v.inventoryId, c.values.inventoryId) << c.what;
        EXPECT_EQ(v.description, c.values.description) << c.what;
        EXPECT_EQ(v.required, c.values.required) << c.what;
        EXPECT_EQ(v.beginning, c.values.beginning) << c.what;
        EXPECT_EQ(v.quantity, c.values.quantity) << c.what;
    }
}

TEST_F(JobDocumentsTest, MaterialsComeByQuantityTiesInTableOrderMarkedOnly) {
    struct Case {
        MaterialMark mark;
        QStringList names;
    };
    // Any gives all four materials. Each mark keeps only the materials on that sheet, in the same
    // relative order, and J100 by job and IT1 by ID give the same list.
    const Case cases[] = {
        {MaterialMark::Any, {"Webbing", "Zipper", "Canvas", "Thread"}},
        {MaterialMark::CutSheet, {"Webbing", "Canvas"}},
        {MaterialMark::StripCutSheet, {"Webbing", "Zipper"}},
    };
    for (const Case& c : cases) {
        for (const bool byjob : {true, false}) {
            const auto document =
                supervisor::readJobDocument(byjob ? "J100" : "IT1", byjob, c.mark);
            QStringList names;
            for (const auto& m : document.materials) names << m.material;
            EXPECT_EQ(names, c.names) << static_cast<int>(c.mark) << byjob;
        }
    }
    // Thread, fourth under Any, has quantity 3, no inches and an empty colour, which covers fields
    // with no value.
    const auto thread = supervisor::readJobDocument("J100", true, MaterialMark::Any).materials[3];
    EXPECT_EQ(thread.quantity, 3);
    EXPECT_FALSE(thread.inches.has_value());
    EXPECT_EQ(thread.color, "");
}

TEST_F(JobDocumentsTest, TheStopsSayWhatIsMissing) {
    struct Case {
        QString job;
        bool byjob;
        MaterialMark mark;
        DocumentStop stop;
    };
    // No matching job, including an empty text, gives NoJob. An ID with no rows, or like IT2 none
    // for the cut sheet, gives NoItemRows. A job whose item has no materials, or none for the
    // mark, gives NoMaterials. J200 with Any reads without a stop.
    const Case cases[] = {
        {"J999", true, MaterialMark::Any, DocumentStop::NoJob},
        {"", true, MaterialMark::Any, DocumentStop::NoJob},
        {"IT9", false, MaterialMark::Any, DocumentStop::NoItemRows},
        {"IT2", false, MaterialMark::CutSheet, DocumentStop::NoItemRows},
        {"J300", true, MaterialMark::Any, DocumentStop::NoMaterials},
        {"J200", true, MaterialMark::StripCutSheet, DocumentStop::NoMaterials},
        {"J200", true, MaterialMark::Any, DocumentStop::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(supervisor::readJobDocument(c.job, c.byjob, c.mark).stop, c.stop)
            << c.job.toStdString();
}

TEST_F(JobDocumentsTest, TheColourListPrintsAColourALineAndNothingForTheMarker) {
    using Row = ColorUnits::Row;
    struct Case {
        const char* what;
        ColorUnits list;
        bool marker;
        QStringList lines;
    };
    // Each entry prints as colour, two spaces and units, whatever the units text is. An empty list
    // from fromEntries counts as the marker and prints nothing, while a typed "None" and "0" print
    // as an ordinary entry.
    const Case cases[] = {
        {"no table at all", ColorUnits(), false, {}},
        {"the no-colour marker", ColorUnits::fromEntries({}, {}), true, {}},
        {"entries all deleted: row 0 only, empty", ColorUnits({Row{}}), false, {}},
        {"two colours, red first",
         ColorUnits::fromEntries({"red", "blue"}, {"10", "5"}),
         false,
         {"red:  10", "blue:  5"}},
        {"units typed as text that is no number",
         ColorUnits::fromEntries({"Grey"}, {"a dozen"}),
         false,
         {"Grey:  a dozen"}},
        {"\"None\" and \"0\" typed: an entry, not the marker",
         ColorUnits::fromEntries({"None"}, {"0"}),
         false,
         {"None:  0"}},
        {"a table without row 1", ColorUnits({Row{"Teal", "4"}}), false, {"Teal:  4"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.isNoColorMarker(), c.marker) << c.what;
        EXPECT_EQ(c.list.lines(), c.lines) << c.what;
    }
    // Two entries give three rows, with blue in row 1 and row 2 null in both fields.
    const ColorUnits two = ColorUnits::fromEntries({"red", "blue"}, {"10", "20"});
    ASSERT_EQ(two.rows().size(), 3u);
    EXPECT_EQ(two.rows()[1].color, QVariant("blue"));
    EXPECT_EQ(two.rows()[1].units, QVariant("20"));
    EXPECT_TRUE(two.rows()[2].color.isNull() && two.rows()[2].units.isNull());
    // noColor has two rows: an empty row 0, then "None" with the integer 0 in row 1. Its units are
    // a number, whereas fromEntries units are text.
    const ColorUnits none = ColorUnits::noColor();
    ASSERT_EQ(none.rows().size(), 2u);
    EXPECT_TRUE(none.rows()[0].color.isNull());
    EXPECT_EQ(none.rows()[1].color, QVariant("None"));
    EXPECT_EQ(none.rows()[1].units, QVariant(0));
}

// The print columns of the documents' tables at 13 points pass the right
// edge of a portrait Letter or A4 sheet and of the preview: such a table has
// its columns drawn closer, as one, within the left margin kept on the right,
// and a text too long for the page goes on on the lines below. Tables that
// fit, and so every table on a landscape sheet, keep their columns.
TEST_F(JobDocumentsTest, EveryLineOfTheDocumentsKeepsWithinThePagesWidth) {
    // Two colour entries make the colour lines print, so they are measured too.
    supervisor::colorUnits() = ColorUnits::fromEntries({"Red", "Blue"}, {"20", "5"});
    const QString longDescription =
        "Heavy duty canvas tote, double-stitched handles, brass rivets at every stress point, "
        "lined throughout";
    // A portrait A4 layout with 18-point margins, measured in points.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                         QPageLayout::Point);
    struct Sheet {
        const char* name;
        std::function<std::unique_ptr<print::RecordingSurface>()> make;
    };
    const Sheet sheets[] = {
        {"Letter", [] { return std::make_unique<print::RecordingSurface>(); }},
        {"A4", [&] { return std::make_unique<print::RecordingSurface>(a4); }},
        {"preview",
         [] {
             return std::make_unique<print::RecordingSurface>(
                 print::RecordingSurface::kPreviewSize);
         }},
        {"Letter landscape",
         [] {
             auto paper = std::make_unique<print::RecordingSurface>();
             paper->setOrientation(print::kLandscape);
             return paper;
         }},
    };
    struct Document {
        const char* name;
        std::function<bool(const supervisor::ReportOutput&)> run;
        // The last item of a line of the document's columns that passes the edge
        // of a portrait sheet, and its column; none on the preview.
        const char* last;
        int column;
        bool onPreview;
    };
    const Document documents[] = {
        {"cut sheet",
         [&](const supervisor::ReportOutput& o) {
             return supervisor::CutSheetRep(o, "J100", "Acme", "PO-7", longDescription, "", true);
         },
         "Total Units", 93, true},
        {"strip cut sheet",
         [&](const supervisor::ReportOutput& o) {
             return supervisor::StripCutRep(o, "J100", "Acme", longDescription, true);
         },
         "Initials", 99, true},
        {"project order",
         [&](const supervisor::ReportOutput& o) {
             return supervisor::JobOrderRep(o, "J100", "Acme", "PO-7", longDescription, "", true);
         },
         "_____/______/_____ Date Comp", 66, false},
    };
    for (const Document& document : documents) {
        for (const Sheet& sheet : sheets) {
            SCOPED_TRACE(testing::Message() << document.name << " on " << sheet.name);
            const std::unique_ptr<print::RecordingSurface> surface = sheet.make();
            ASSERT_TRUE(document.run(to(*surface)));
            // Each text must start at or after 0 and end within the surface width, with half a
            // point allowed for rounding.
            const double width = surface->scaleWidth();
            for (const print::Recorded& e : surface->log()) {
                if (e.kind != print::Recorded::Kind::Text) continue;
                EXPECT_GE(e.at.x(), 0) << e.text.toStdString();
                EXPECT_LE(e.at.x() + e.width, width + 0.5) << e.text.toStdString();
            }
            // The long description prints whole, in order.
            QString description;
            // Wrapped pieces of the description are joined back together. Single characters are
            // skipped, because one character sits inside the description too easily to prove it is
            // a piece.
            for (const QString& text : surface->texts())
                if (text.size() > 1 && longDescription.contains(text)) description += text;
            EXPECT_EQ(description, longDescription);
            // The column check runs on every printer sheet, and on the preview only for documents
            // marked onPreview.
            if (!surface->isPrinter() && !document.onPreview) continue;
            // "Project #:  " keeps column 5 on every sheet.
            const double column = support::findText(surface->log(), "Project #:  ")->at.x() / 4;
            const print::Recorded* last = support::findText(surface->log(), document.last);
            ASSERT_NE(last, nullptr);
            // For example, with a column of 7 the cut sheet's "Total Units" belongs at (93 - 1) ×
            // 7 = 644. On a width of 540 the right limit is 540 - 28 = 512, so the item must be
            // drawn left of 644 and end by 512.5. A table that fits keeps its item within half a
            // point of its column.
            const double partsX = (document.column - 1) * column;
            // The left margin, column 5, kept on the right too.
            const double right = width - 4 * column;
            if (partsX + last->width <= right) {
                EXPECT_NEAR(last->at.x(), partsX, 0.5) << "at its column";
            } else {
                EXPECT_LT(last->at.x(), partsX);
                EXPECT_LE(support::rightEdge(*last), right + 0.5) << "within the margins";
            }
            // On landscape Letter the item must fit inside the right limit at its own column, so
            // no table is drawn closer there.
            if (sheet.name == std::string("Letter landscape")) {
                EXPECT_LE(partsX + last->width, right) << "landscape keeps the columns";
            }
        }
    }
}

}  // namespace
