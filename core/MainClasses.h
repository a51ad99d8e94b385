#pragma once

#include <QDateTime>
#include <QString>

#include "platform/db/Value.h"

class QWidget;

// Input, SQL and date helpers shared by every window.

QString padText(const QString& text, int width);
void selectAllText(QWidget* box);
db::Value nullToDefault(const db::Value& value, const db::Value& defaultValue);
// Throws db::DbError when the value does not convert to the type.
db::Value toFieldValue(const db::Value& value, const QString& typeName);
bool checkNoQuote(const QString& text, const QString& what);
bool validateField(QWidget* control, const QString& typeName, const QString& label);
bool isFieldEmpty(QWidget* control, const QString& what);
// Doubles each apostrophe so the text can stand between single quotes.
QString sqlQuote(QString& text);
QDateTime weekStartDate(const QDateTime& date);
QDateTime monthEndDate(const QDateTime& date);
bool selectPrinter();
