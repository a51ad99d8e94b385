#include "core/FigureOverflow.h"

#include <cmath>

#include "platform/ui/Dialogs.h"

namespace {

// Just inside Currency's range, so that rounding cannot carry past it.
constexpr double kLargestAmount = 922337203685477.0;

}  // namespace

void reportFigureOverflow(const QString& text) {
    ui::msgBox(text + QStringLiteral("\rA figure computed from the stored values is too large."));
}

db::Currency currencyFigure(double amount) {
    if (!(std::fabs(amount) < kLargestAmount)) throw FigureOverflow();
    return db::Currency::fromDouble(amount);
}
