#pragma once

#include <QString>

#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"

// The engine tests' file: table T with a field of every type.
class EngineFile : public support::TestDatabase {
public:
    EngineFile();
    static db::TableDef tableT();
    // Creates a file holding table T at the path.
    static void makeFile(const QString& path);

    // Adds a row to T through SQL and returns its rowid.
    qint64 addRow(const QString& name, const QString& job = QString());
    QString name(qint64 rowid);
};
