/*
 * Tests the sheet surfaces through LoggedSheets, a surface whose device writes its calls into a
 * log. The tests add their own "drew" lines to the same log. run replays a list of steps, so the
 * log shows when each sheet reached the device: as soon as it was complete for a streaming device,
 * or all at EndDoc for one that holds them. It also shows what a KillDoc or a refused sheet leaves
 * behind. The last test checks SheetSpool on its own: the held sheets it hands back must match
 * what was added, field by field.
 */
#include <functional>
#include <utility>
#include <vector>

#include <QFont>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/print/PageItem.h"
#include "platform/print/PrintError.h"
#include "platform/print/SheetSpool.h"
#include "tests/support/LoggedSheets.h"

// How the sheet surfaces give a device its sheets: each once it is
// complete, or, where the device holds them (a printer), all at EndDoc; and
// what a cancelled or failed document leaves.
namespace {

using support::LoggedSheets;
using Device = LoggedSheets::Device;

// A step of a document: a text printed ("drew" it in the log), a text at the
// foot of the sheet (the surface starts the next sheet itself), a new page,
// EndDoc or KillDoc.
struct Step {
    // Each step drives exactly one surface call in run; only the two text kinds use text.
    enum Kind { Text, FootText, NewPage, EndDoc, KillDoc } kind;
    QString text = {};
};

void run(LoggedSheets& s, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::FootText:
                // Half a line above the foot leaves too little room for a line of text, so the
                // surface starts the next sheet before printing; that is how "three" lands on
                // sheet 3 together with "four".
                s.setCurrentY(s.scaleHeight() - s.textHeight() / 2);
                [[fallthrough]];
            case Step::Text:
                // The log line goes in before print, so the device's own lines show whether a
                // sheet was handed over before or after this drawing.
                s.log << "drew " + step.text;
                s.print({step.text});
                break;
            case Step::NewPage:
                s.newPage();
                break;
            case Step::EndDoc:
                s.endDoc();
                break;
            case Step::KillDoc:
                s.killDoc();
                break;
        }
    }
}

TEST(SheetTest, TheDeviceIsGivenEachSheetOnceCompleteOrAllAtEndDocWhenItHoldsThem) {
    const std::vector<Step> threeSheets = {{Step::Text, "one"},  {Step::NewPage},
                                           {Step::Text, "two"},  {Step::FootText, "three"},
                                           {Step::Text, "four"}, {Step::EndDoc}};
    const std::vector<Step> cancelled = {
        {Step::Text, "one"}, {Step::NewPage}, {Step::Text, "two"}, {Step::KillDoc}};
    struct Case {
        const char* name;
        Device device;
        std::vector<Step> steps;
        QStringList log;
    };
    // Streamed: the device opens when sheet 1 is complete at the new page, sheet 2 goes out when
    // "three" starts sheet 3, and sheet 3 goes out at EndDoc. Held: nothing reaches the device
    // until EndDoc, then all three sheets go in order. A cancel logs "cancel" only after a sheet
    // has gone out; before that, or while sheets are held, only the drawing is left in the log.
    const Case cases[] = {
        {"streamed",
         Device::Streams,
         threeSheets,
         {"drew one", "open", "sheet 1: one", "drew two", "drew three", "sheet 2: two", "drew four",
          "sheet 3: three|four", "finish"}},
        {"held",
         Device::Holds,
         threeSheets,
         {"drew one", "drew two", "drew three", "drew four", "open", "sheet 1: one", "sheet 2: two",
          "sheet 3: three|four", "finish"}},
        {"streamed, cancelled after a sheet",
         Device::Streams,
         cancelled,
         {"drew one", "open", "sheet 1: one", "drew two", "cancel"}},
        {"streamed, cancelled on its first sheet",
         Device::Streams,
         {{Step::Text, "one"}, {Step::KillDoc}},
         {"drew one"}},
        {"held, cancelled", Device::Holds, cancelled, {"drew one", "drew two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedSheets s(c.device);
        std::vector<std::pair<int, int>> told;
        // The callback gets the number of sheets the device has taken so far and the total. It is
        // expected only for a held document that finished, once per sheet: (1,3), (2,3), (3,3).
        s.setSheetsTaken([&](int taken, int sheets) { told.emplace_back(taken, sheets); });
        run(s, c.steps);
        EXPECT_EQ(s.log, c.log);
        EXPECT_FALSE(s.hasDocument());
        using Told = std::vector<std::pair<int, int>>;
        // A log ending in "finish" marks the cases whose document reached the device whole.
        const bool heldAndEnded = c.device == Device::Holds && c.log.endsWith("finish");
        const Told expected = heldAndEnded ? Told{{1, 3}, {2, 3}, {3, 3}} : Told{};
        EXPECT_EQ(told, expected) << "only held sheets are told as the device takes them";
    }
}

TEST(SheetTest, ASheetTheDeviceRefusesCancelsTheDocumentAndTheSurfaceGoesOn) {
    struct Case {
        const char* name;
        Device device;
        std::function<void(LoggedSheets&)> failing;  // the call that meets the refusal
        QStringList log;
    };
    const Case cases[] = {
        {"streamed: at the page after it",
         Device::Streams,
         [](LoggedSheets& s) { s.newPage(); },
         {"open", "sheet 1: one", "cancel"}},
        {"streamed: at a sheet the surface starts itself",
         Device::Streams,
         [](LoggedSheets& s) {
             // One twip above the foot, "three" can't fit, so the surface starts sheet 3 itself
             // and hands sheet 2 over.
             s.setCurrentY(s.scaleHeight() - 1);
             s.print({"three"});
         },
         {"open", "sheet 1: one", "cancel"}},
        {"held: at EndDoc",
         Device::Holds,
         [](LoggedSheets& s) {
             s.print({"three"});
             s.endDoc();
         },
         {"open", "sheet 1: one", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedSheets s(c.device);
        // The device refuses the second sheet it is given; with 0, set further down, the one-sheet
        // document goes through.
        s.refusedSheet = 2;
        s.print({"one"});
        s.newPage();
        s.print({"two"});
        // Each case's failing call is where sheet 2 reaches the device: for a streaming device
        // when the next sheet starts, whether by newPage or by printing past the foot, and for a
        // holding one at EndDoc. Each must throw PrintError, log a cancel, and leave no document
        // and page 0.
        try {
            c.failing(s);
            ADD_FAILURE() << "the refusal went unnoticed";
        } catch (const print::PrintError& e) {
            EXPECT_EQ(e.description(), "Sheet 2 refused.");
        }
        EXPECT_EQ(s.log, c.log);
        EXPECT_FALSE(s.hasDocument());
        EXPECT_EQ(s.page(), 0);

        // The same surface must take a new document after the failure and number its sheets from 1
        // again.
        s.log.clear();
        s.refusedSheet = 0;
        s.print({"again"});
        s.endDoc();
        EXPECT_EQ(s.log, (QStringList{"open", "sheet 1: again", "finish"}));
    }
}

// Everything a sheet holds, as text to compare.
QString described(const print::PageItem& item) {
    // Every PageItem field a held sheet keeps goes into one string, so comparing strings catches a
    // change in any of them. The two-string arg fills %6 and %7 at once, and the font goes in
    // through QFont::toString.
    return QStringLiteral("%1 %2,%3 %4,%5 [%6] %7 %8/%9/%10 %11 %12")
        .arg(static_cast<int>(item.kind))
        .arg(item.from.x())
        .arg(item.from.y())
        .arg(item.to.x())
        .arg(item.to.y())
        .arg(item.text, item.font.toString())
        .arg(item.ascent)
        .arg(item.width)
        .arg(item.height)
        .arg(item.opaque)
        .arg(item.drawWidth);
}

TEST(SheetTest, HeldSheetsComeBackAsTheyWereDrawn) {
    // The two fonts differ in size, weight, underline and kerning, so the spool must keep every
    // font setting, not only the family.
    QFont bold("Liberation Sans");
    bold.setPixelSize(240);
    bold.setBold(true);
    QFont underlined("Liberation Sans");
    underlined.setPixelSize(200);
    underlined.setUnderline(true);
    underlined.setKerning(false);
    // Texts share a position and metrics with fractional values; described prints those values as
    // they are, so any rounding in the spool would show.
    const auto text = [](QString t, QFont font, bool opaque) {
        print::PageItem item;
        item.text = std::move(t);
        item.font = std::move(font);
        item.from = {120.5, 3000.25};
        item.ascent = 181.25;
        item.width = 987.5;
        item.height = 230;
        item.opaque = opaque;
        return item;
    };
    const auto shape = [](print::PageItem::Kind kind, QPointF from, QPointF to, int width) {
        print::PageItem item;
        item.kind = kind;
        item.from = from;
        item.to = to;
        item.drawWidth = width;
        return item;
    };
    // Among the sheets are an empty one, a text with a tab, accented letters and trailing blanks,
    // and an empty text; each must come back unchanged and in its place.
    const QList<QList<print::PageItem>> sheets = {
        {text("Tarnwick Test Plant", bold, false),
         shape(print::PageItem::Kind::Line, {0, 10}, {15120, 10}, 1),
         text("Déjà vu\tand tabs  ", underlined, true)},
        {},
        {shape(print::PageItem::Kind::Box, {1, 2}, {3, 4}, 3),
         shape(print::PageItem::Kind::FilledBox, {5, 6}, {7, 8}, 1),
         shape(print::PageItem::Kind::Ellipse, {500, 600}, {40, 20}, 2), text("", bold, false)},
    };
    print::SheetSpool spool;
    // Three sheets are added, the empty one among them, so the count must be three.
    for (const auto& sheet : sheets) spool.add(sheet);
    EXPECT_EQ(spool.sheets(), 3);
    QStringList given;
    // The sheets come back through forEach; both sides are described the same way and joined per
    // sheet, so order and content are compared together.
    spool.forEach([&](const QList<print::PageItem>& sheet) {
        QStringList items;
        for (const print::PageItem& item : sheet) items << described(item);
        given << items.join('\n');
    });
    QStringList drawn;
    for (const auto& sheet : sheets) {
        QStringList items;
        for (const print::PageItem& item : sheet) items << described(item);
        drawn << items.join('\n');
    }
    EXPECT_EQ(given, drawn);
}

}  // namespace
