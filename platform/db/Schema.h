#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Value.h"

namespace db {

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters, Text fields only
    bool autoIncrement = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

// An index on fields of a table; with a condition, of the rows that meet it only.
struct IndexDef {
    QString name;
    QString table;
    QStringList fields;
    QString where;  // SQL over the table's fields, or empty
};

// What a stored field declares about itself, read back from the file.
struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    bool autoIncrement = false;
};

}  // namespace db
