#pragma once

#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/print/PageItem.h"
#include "platform/print/PreviewPage.h"
#include "platform/print/RecordingSurface.h"

// Reading back what a report drew: the texts of a preview page or of a
// recording surface's log, and one text found with its place.
namespace support {

// The texts drawn on a preview page, in order.
QStringList pageTexts(const print::PreviewPage& page);
// The texts of a recording surface's log, in order: all of them, or those of
// one preview drawing (1 + the Cls before it: the preview page laid out).
QStringList recordedTexts(const std::vector<print::Recorded>& log, int drawing = 0);

// The first text item equal to `text`, or nullptr: on a preview page, and in
// a log (of one drawing, or one printed page, when given).
const print::PageItem* findText(const print::PreviewPage& page, const QString& text);
const print::Recorded* findText(const std::vector<print::Recorded>& log, const QString& text,
                                int drawing = 0, int page = 0);

// The texts of a preview page, or of one page of a log (a preview drawing or
// a printed page; the whole log of a one-page report), a line each from the
// top down: the texts that stand within a unit of one height joined by "|"
// in the order drawn ("J1|INV-A||12.50").
QStringList textLines(const print::PreviewPage& page);
QStringList textLines(const std::vector<print::Recorded>& log, int drawing = 0, int page = 0);
// The same lines of a preview page, each with whether all its texts lie
// within the area (every line, for a null area).
struct PageLine {
    QString text;
    bool within = true;
};
std::vector<PageLine> pageLines(const print::PreviewPage& page, const QRectF& area);

// Whether a box lies within an area, its edges included and half a twip of
// rounding allowed; a line is a box without height or width.
bool within(const QRectF& box, const QRectF& area);

// Where a page's footer rule stands: the last line drawn across the page's
// whole width (the foot of the page when none is). The footer's items are
// that rule and what is drawn after it, from footerStart on (the number of
// items when there is no rule).
double footerRule(const print::PreviewPage& page);
qsizetype footerStart(const print::PreviewPage& page);

// Where a text ends on the line: its left edge plus its width.
double rightEdge(const print::PageItem& text);
double rightEdge(const print::Recorded& text);

}  // namespace support
