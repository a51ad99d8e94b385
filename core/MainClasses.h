#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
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
// The texts of a query's first column, in the order of its rows: what a
// window lists (ui::fillList). A missing value reads `missing`. Throws
// db::DbError.
QStringList firstColumnTexts(db::Database& database, const QString& sql,
                             const db::Params& params = {}, const QString& missing = {});
// A job number as the engine compares it: ASCII letters in capitals,
// trailing blanks removed.
QString jobKey(const QString& job);
QDateTime weekStartDate(const QDateTime& date);
QDateTime monthEndDate(const QDateTime& date);
