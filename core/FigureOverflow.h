#pragma once

#include <stdexcept>

#include <QString>

#include "platform/db/Value.h"

// A figure computed from stored values that its type cannot hold: an amount
// beyond Currency, a count of days beyond 32 bits. The database did not fail,
// so it is no db::DbError, and a caught db::DbError still means that it did.
class FigureOverflow : public std::overflow_error {
public:
    FigureOverflow() : std::overflow_error("A computed figure does not fit its type.") {}
};

// Tells the user: what could not be done (`text`) and, on a line of its
// own, that a figure was too large (figureOverflowText).
void reportFigureOverflow(const QString& text);
// The line that says why: a figure was too large.
QString figureOverflowText();

// An amount as Currency, rounded to the nearest ten-thousandth; throws
// FigureOverflow beyond Currency's range.
db::Currency currencyFigure(double amount);
// The sum of two amounts; throws FigureOverflow beyond Currency's range.
db::Currency currencySum(db::Currency a, db::Currency b);
