/*
 * Implements the shared report procedures: number items, centred and broken lines, the page header
 * of company name, titles and double rules, the footer with its rule, date and page number, and
 * small layout helpers. They all work through the surface's CurrentX, CurrentY, font size and
 * print calls. Several of them leave that state changed for the next call, so their order on a
 * page matters.
 */
#include "supervisor/reporting/Reports.h"

#include <algorithm>

#include <QLocale>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/ui/Clock.h"
#include "platform/ui/LineFit.h"

namespace supervisor {

namespace {

// The share of the page height between the two rules of a double rule.
constexpr double kDoubleRuleGap = 0.0014;

// Only the zero of a number below one in size is dropped, and a minus is kept. With a point of
// ".", "0.25" becomes " .25 " and "-0.5" becomes "-.5 "; any other text only gains its blanks.
QString asItem(QString text) {
    const QString point = QLocale().decimalPoint();
    if (text.startsWith(QLatin1Char('0') + point))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0") + point))
        text.remove(1, 1);
    if (!text.startsWith(QLatin1Char('-'))) text.prepend(QLatin1Char(' '));
    return text + QLatin1Char(' ');
}

void printCenteredLine(print::PageSurface& surface, const QString& text) {
    // Centred by half its width. The line is printed with its line end, so CurrentY moves down
    // after each line.
    surface.setCurrentX(surface.scaleWidth() / 2 - surface.textWidth(text) / 2);
    surface.print({text});
}

}  // namespace

QString numberItem(double value) { return asItem(regional::numberText(value)); }
QString numberItem(float value) { return asItem(regional::numberText(value)); }
QString numberItem(std::int64_t value) { return asItem(regional::numberText(value)); }
// int goes through the 64-bit overload, so both share one text.
QString numberItem(int value) { return numberItem(static_cast<std::int64_t>(value)); }
QString numberItem(db::Currency value) { return asItem(regional::numberText(value)); }

void printCentered(print::PageSurface& surface, const QString& text) {
    const double width = surface.scaleWidth();
    // The test is strict: a line exactly the page width does not count as fitting and is broken.
    const auto fits = [&](QStringView start) {
        return surface.textWidth(start.toString()) < width;
    };
    QStringView rest = text;
    // The loop stops when one character is left, so the last part is always printed after it. An
    // empty text prints one empty centred line.
    for (qsizetype length = 0; rest.size() > 1;) {
        const qsizetype fitting = ui::fittingLength(rest, fits, length);
        // The whole rest fits, so it becomes the last line.
        if (fitting == rest.size()) break;
        // The line ends with the last blank at position 2 or later whose
        // line fits, else with the longest start that fits, one character
        // at the least.
        length = std::max<qsizetype>(ui::lengthAtBlank(rest, fitting), 1);
        printCenteredLine(surface, rest.first(length).toString());
        rest = rest.sliced(length);
    }
    printCenteredLine(surface, rest.toString());
}

void setUpSurface(print::PageSurface& surface, double fontSize) {
    // Only the printer is switched to portrait and the printer font; a preview keeps its own
    // orientation and font.
    if (surface.isPrinter()) {
        surface.setOrientation(print::kPortrait);
        surface.setFontName(kPrinterFont);
    }
    topOfPage(surface, fontSize);
}

double footerRuleY(print::PageSurface& s, bool preview) {
    // The footer font is set first because the rule's height is measured in it.
    s.setFontBold(false);
    s.setFontSize(10);
    // On paper 15840 units high, with "Page: " h high, the rule stands at 15830 - h; on the
    // preview it stands at 15330 - h.
    const double lift = preview ? ReportSurface::kPreviewFooterLift : 0;
    return s.scaleHeight() - lift - s.textHeight(QStringLiteral("Page: ")) - 10;
}

void printFooter(const ReportSurface& report, int) {
    print::PageSurface& s = report.surface();
    const double rule = footerRuleY(s, !report.isPrinter());
    s.setCurrentX(0);
    s.setCurrentY(rule);
    s.lineRelative({0, 0}, {s.scaleWidth(), 0});

    const QString date = regional::shortDateText(db::Date::fromDate(ui::today()));
    s.setCurrentY(s.currentY() - s.textHeight(date) + 10);
    // The position is past column 3, so the date goes to the line below the
    // rule: the last text line of the page area.
    s.print({print::Tab{3}, date});
    // Back one line, so that the page text prints on the line the date was printed on.
    s.setCurrentY(s.currentY() - s.textHeight(date));

    QString pageText = QStringLiteral("Page: ");
    if (report.isPrinter()) {
        pageText += QString::number(s.page());
    } else {
        const int page = report.currentPage();
        // A page of 0 or more gets a second blank, as in "Page:  3"; a negative page gets none, as
        // in "Page: -1".
        pageText += (page >= 0 ? QStringLiteral(" ") : QString()) + QString::number(page);
    }
    s.setCurrentX(s.scaleWidth() - s.textWidth(pageText));
    s.print({pageText});
    // The body's 12 points are set back for what follows the footer.
    s.setFontSize(12);
}

void printHeader(print::PageSurface& surface, const QStringList& titles) {
    // An empty list gives an empty title and no title lines, but still both double rules.
    surface.setTitle(titles.value(0));
    surface.setFontSize(24);
    printCentered(surface, companyName);
    surface.setFontSize(18);
    doubleRule(surface);
    for (const QString& title : titles) printCentered(surface, title);
    doubleRule(surface);
}

void doubleRule(print::PageSurface& surface) {
    // On a page 15840 units high, the gap is about 22 units.
    const double gap = kDoubleRuleGap * surface.scaleHeight();
    rule(surface);
    surface.setCurrentX(0);
    surface.lineRelative({0, gap}, {surface.scaleWidth(), 0});
    surface.setCurrentY(surface.currentY() + gap);
}

void rule(print::PageSurface& surface) {
    // The width less CurrentX makes the rule end at the right edge wherever it starts.
    surface.lineRelative({0, 0}, {surface.scaleWidth() - surface.currentX(), 0});
}

void topOfPage(print::PageSurface& surface, double bodyFontSize) {
    surface.setFontSize(bodyFontSize);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
}

void lineBack(print::PageSurface& surface) {
    // The same height of "P" that pastLines measures with.
    surface.setCurrentY(surface.currentY() - surface.textHeight(QStringLiteral("P")));
}

void printRightAt(print::PageSurface& surface, double fraction, const QString& text) {
    surface.setCurrentX(fraction * surface.scaleWidth() - surface.textWidth(text));
    surface.print({text});
}

void printFitted(print::PageSurface& surface, const QString& text, double room,
                 const std::function<void()>& draw) {
    const double size = surface.fontSize();
    const double top = surface.currentY();
    const double height = surface.textHeight(QStringLiteral("P"));
    // The font shrinks a whole point at a time and stops at 6 points, even if the text is still
    // too wide.
    while (surface.textWidth(text) > room && surface.fontSize() > 6)
        surface.setFontSize(surface.fontSize() - 1);
    // The text is lowered by what the line lost in height: if "P" is 240 high at 12 points and 180
    // at 9, it is drawn 60 lower.
    surface.setCurrentY(top + height - surface.textHeight(QStringLiteral("P")));
    draw();
    // The size and the line's top are restored, so the next column of the line prints as if the
    // text had fit.
    surface.setFontSize(size);
    surface.setCurrentY(top);
}

}  // namespace supervisor
