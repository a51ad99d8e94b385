#pragma once

#include <QString>

#include "platform/db/Schema.h"

namespace db {

// How a result column is read back: by the declared type of the column it
// comes from, or by storage class for expressions (Untyped).
enum class ColumnKind { Untyped, Text, Bool, Byte, Integer, Long, Currency, Single, Double, Date };

ColumnKind columnKind(const char* declaredType);
// Reads a declared type back into the field type and text size.
bool fieldTypeFromDecl(const QString& declaredType, FieldType& type, int& size);
ColumnKind kindOf(FieldType type);

// The column definition of a field: its type name, collation and CHECK
// constraints. Constraint names end in " too long", " out of range" or
// " wrong type", which the error mapping relies on.
QString columnDefinition(const FieldDef& field);
// The CREATE TABLE statement of a table of typed fields.
QString tableDefinition(const TableDef& table);
// An SQL condition true for a row that breaks one of the table's CHECK constraints.
QString rowBreaksChecks(const TableDef& table);

QString quoteIdentifier(const QString& name);

}  // namespace db
