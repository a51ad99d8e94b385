#pragma once

#include <optional>

#include <QString>

#include "platform/db/Value.h"

class QWidget;

// The input checks of every window, on its text boxes and combo boxes.

void selectAllText(QWidget* box);
// Reads the control's text as the type ("Double", "Long", "Byte", "Integer",
// "Currency", "Date", "Time", "Date/Time") and writes it back in its normal
// form; otherwise says why, puts the focus back and gives false. Empty text
// passes.
//
// Dates are written back in the order they are read: the user's short-date
// order with a four-digit year (regional::shortDatePattern; "mm/dd/yyyy" in
// en_US), times as "hh:nn:ss AMPM". So leaving a box again never changes
// its value, whatever the locale.
bool validateField(QWidget* control, const QString& typeName, const QString& label);
// The date validateField accepts for "Date": a text that reads as a date
// without a time of day. Nothing for any other text, the empty one included.
std::optional<db::Date> fieldDate(const QString& text);
// Whether the control's text reads as the number type ("Double", "Long",
// "Byte", "Integer", "Currency") within its range, or as a date with or
// without a time of day ("Date"), leaving the text as it is; otherwise
// validateField's message ("... must be between", "Invalid Date!"), the
// focus back in the control, and false. For a value about to be stored in a
// field of that type.
bool checkFieldRange(QWidget* control, const QString& typeName, const QString& label);
// True, after "Please enter " + what, when the control holds only blanks.
bool isFieldEmpty(QWidget* control, const QString& what);
