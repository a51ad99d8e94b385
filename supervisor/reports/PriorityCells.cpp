/*
 * Formats the cells that both priority summaries share and places them on the line being printed.
 * The cell functions turn database values into text and return empty text for Null or Empty
 * values. The placement functions set CurrentX and print without ending the line, so a caller
 * prints each cell of a line in turn and then calls endLine.
 */
#include "supervisor/reports/PriorityCells.h"

#include <cstdint>

#include "core/Regional.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportSurface.h"
#include "supervisor/reporting/ReportTable.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

constexpr qsizetype kDescriptionCharacters = 30;
constexpr double kPrinterReduction = 62;
constexpr double kPreviewReduction = 50;

}  // namespace

void priorityTopOfPage(ReportSurface& report) {
    setUpSurface(report, 12);
    // The vertical scale is reduced by 62 units on paper and 50 on the preview.
    report->reduceScaleHeight(report.isPrinter() ? kPrinterReduction : kPreviewReduction);
}

QString hoursCell(const db::Value& hours) {
    if (hours.isNull() || hours.isEmpty()) return {};
    // For example, 1234.56 hours shows as "1,234.6".
    return regional::formatNumber(hours.toDouble(), QStringLiteral("#,##0.0"));
}

QString incomeCell(const db::Value& income) {
    if (income.isNull() || income.isEmpty()) return {};
    return regional::formatNumber(income.toDouble(), regional::NumberFormat::Currency);
}

QString descriptionCell(const db::Value& description) {
    const QString text = regional::plainText(description);
    qsizetype end = 0;
    // Counts characters, not UTF-16 units: a surrogate pair moves `end` by 2 but counts once. A
    // high surrogate at the very end of the text moves it by 1.
    for (qsizetype characters = 0; end < text.size() && characters < kDescriptionCharacters;
         ++characters)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

QString numberCell(const db::Value& number) {
    // Text is kept as it is. Single, Double and Currency values go to numberItem in their own
    // type, and any other kind is read as a long.
    switch (number.kind()) {
        case db::Value::Kind::Empty:
        case db::Value::Kind::Null:
            return {};
        case db::Value::Kind::Text:
            return number.toString();
        case db::Value::Kind::Single:
            return numberItem(number.toSingle());
        case db::Value::Kind::Double:
            return numberItem(number.toDouble());
        case db::Value::Kind::Currency:
            return numberItem(number.toCurrency());
        default:
            return numberItem(static_cast<std::int64_t>(number.toLong()));
    }
}

void cellAt(print::PageSurface& s, double fraction, const QString& text) {
    s.setCurrentX(fraction * s.scaleWidth());
    s.print({text}, print::LineEnd::GoOn);
}

void cellEndingAt(print::PageSurface& s, double fraction, const QString& text) {
    // Right alignment: the text starts its own width before the end position.
    s.setCurrentX(fraction * s.scaleWidth() - s.textWidth(text));
    s.print({text}, print::LineEnd::GoOn);
}

void cellWithin(print::PageSurface& s, double fraction, double until, const QString& text) {
    const double width = s.scaleWidth();
    // The room runs from `fraction` to `until`, less the gap. For example, 0.10 to 0.18 on a width
    // of 10000 gives 800 less textGap; the lambda prints the cell.
    printFitted(s, text, (until - fraction) * width - textGap(s),
                [&] { cellAt(s, fraction, text); });
}

void endLine(print::PageSurface& s) { s.print(); }

void lineDown(print::PageSurface& s) { s.setCurrentY(s.currentY() + s.textHeight("I")); }

}  // namespace supervisor
