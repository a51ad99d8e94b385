#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "platform/db/Value.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportSurface.h"

// The shared procedures of the reports: number items, the centred text, the
// page header and footer, and the layout idioms every report draws with.
namespace supervisor {

// The font the print passes set on the printer.
inline constexpr const char* kPrinterFont = "MS San Serif";

// A number printed as an item: its default text (regional::numberText), with
// no 0 before the decimal point, a blank before it (the minus of a negative
// number in its place) and a blank after it: " 12 ", "-12.5 ", " .25 ".
QString numberItem(double value);
QString numberItem(float value);
QString numberItem(std::int64_t value);
QString numberItem(int value);
QString numberItem(db::Currency value);

// Prints the text centred at CurrentY, breaking it after the last blank whose
// line fits (the blank ends the first line), or inside a word when none
// fits, into further centred lines; each line ends. A surface too narrow for
// even one character gets one character a line, so it always ends.
void printCentered(print::PageSurface& surface, const QString& text);

// The start of a report's drawing: on the printer portrait and the printer
// font; then topOfPage.
void setUpSurface(print::PageSurface& surface, double fontSize);

// The footer of every page: 10 points, not bold; a rule across the page one
// text line and 10 units above the foot of the page area (on the preview
// ReportSurface::kPreviewFooterLift higher), today's short date at print
// column 3 and "Page: " with the page number right-aligned on the line below
// it. The number is the printer's own page on the printer and currentPage on
// the preview; the page argument is not read. Leaves 12 points, not bold,
// CurrentX 0 and CurrentY at the foot of the footer line.
void printFooter(const ReportSurface& surface, int page);
// Where printFooter draws its rule, on the printer or the preview; sets the
// surface to the footer's font (10 points, not bold) to measure it.
double footerRuleY(print::PageSurface& surface, bool preview);

// The top of every page header: the company name at 24 points, a double rule,
// the title lines at 18 points, each centred, and a second double rule. The
// report's column heads follow. The first title line is the document's title
// (PageSurface::title); a header of its own names it so as well.
void printHeader(print::PageSurface& surface, const QStringList& titles);

// A rule from the current position to the right edge; a second across the
// page 0.0014 of the page height below it; CurrentY then lies as far again
// below the second.
void doubleRule(print::PageSurface& surface);

// A rule from the current position to the right edge.
void rule(print::PageSurface& surface);

// The start of a pass's first page and of a page drawer's page: the report's
// body font size and the position 0, 0; the page header follows.
void topOfPage(print::PageSurface& surface, double bodyFontSize);

// Back up one text line (the height of "P"), so that the next value prints on
// the line just printed.
void lineBack(print::PageSurface& surface);

// Prints the text, with its line end, so that it ends at the fraction of the
// page width.
void printRightAt(print::PageSurface& surface, double fraction, const QString& text);

// Draws a text that may be too wide for the room its column leaves it: one
// that fits is drawn as it stands; one that does not is drawn at the largest
// font size, down to 6 points, at which it fits, on the foot of the current
// line, so that it runs into no neighbour and the line keeps its height.
// Afterwards the font size is back and CurrentY is the line's top.
void printFitted(print::PageSurface& surface, const QString& text, double room,
                 const std::function<void()>& draw);

}  // namespace supervisor
