#pragma once

#include <QString>

#include "platform/db/Value.h"

// How the station views write the values of their lists and grids.
namespace views {

// A date and time in the computer's general form: the short date in the
// regional order and the long time; the date alone at midnight, the time
// alone on day 0. Empty for a missing value.
QString generalDateText(const db::Value& value);

// A number as the sign place shows it: a blank before a non-negative value,
// the minus sign before a negative one; " 0" when missing. Always with a
// point as decimal separator, whatever the locale.
QString signedNumberText(const db::Value& value);

// A whole number with the regional thousands separators ("#,##0"); empty
// when missing.
QString groupedCountText(const db::Value& value);

// "True" or "False"; a missing flag reads "False".
QString flagText(const db::Value& value);

// A text field as stored; empty when missing.
QString plainText(const db::Value& value);

}  // namespace views
