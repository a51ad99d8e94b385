#pragma once

#include <QDateTime>
#include <QString>

#include "platform/db/Value.h"

// Input, SQL and date helpers shared by every window. Those that act on a
// window's controls are in shared-windows/FieldChecks.h.

QString padText(const QString& text, int width);
db::Value nullToDefault(const db::Value& value, const db::Value& defaultValue);
// Throws db::DbError when the value does not convert to the type.
db::Value toFieldValue(const db::Value& value, const QString& typeName);
bool checkNoQuote(const QString& text, const QString& what);
// Doubles each apostrophe so the text can stand between single quotes.
QString sqlQuote(QString& text);
// A job number as the engine compares it: ASCII letters in capitals,
// trailing blanks removed.
QString jobKey(const QString& job);
QDateTime weekStartDate(const QDateTime& date);
QDateTime monthEndDate(const QDateTime& date);
