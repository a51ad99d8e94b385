/*
 * Turns computed amounts into Currency and adds Currency values, throwing FigureOverflow instead
 * of letting a figure leave the type's range; the report helpers put the overflow line under a
 * window's own message.
 */
#include "core/FigureOverflow.h"

#include <cmath>

#include "platform/ui/Dialogs.h"

namespace {

// Just inside Currency's range, so that rounding cannot carry past it.
constexpr double kLargestAmount = 922337203685477.0;

}  // namespace

QString figureOverflowText() {
    return QStringLiteral("A figure computed from the stored values is too large.");
}

void reportFigureOverflow(const QString& text) { ui::msgBox(text + '\r' + figureOverflowText()); }

db::Currency currencyFigure(double amount) {
    // Written as a negated less-than so that a NaN amount, which fails every comparison, also
    // throws.
    if (!(std::fabs(amount) < kLargestAmount)) throw FigureOverflow();
    return db::Currency::fromDouble(amount);
}

db::Currency currencySum(db::Currency a, db::Currency b) {
    db::Currency total;
    // The sum is taken on the raw units, so only a carry past the integer's range throws, and
    // total is returned only when it fits.
    if (__builtin_add_overflow(a.units, b.units, &total.units)) throw FigureOverflow();
    return total;
}
