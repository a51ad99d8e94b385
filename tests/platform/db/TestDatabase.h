#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Workspace.h"

#include "tests/support/TempDir.h"

// A fresh file holding table T with a field of every type.
class TestDatabase {
public:
    TestDatabase();
    static db::TableDef tableT();
    // Creates a file holding table T at the path.
    static void makeFile(const QString& path);

    QString path() const { return m_path; }
    db::Workspace workspace;
    db::Database database;

    // Adds a row to T through SQL and returns its rowid.
    qint64 addRow(const QString& name, const QString& job = QString());
    long long count(const QString& where = QStringLiteral("1"));
    QString name(qint64 rowid);

private:
    TempDir m_dir;
    QString m_path;
};
