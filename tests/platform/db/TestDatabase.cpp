/*
 * Builds a fresh database file in a temporary folder holding table T, and gives tests short
 * helpers over it. The constructor creates the file through its own workspace and adds T to it;
 * makeFile does the same at any other path, with a workspace it closes before returning. addRow,
 * count and name each run SQL on the held database and read one value back through a snapshot.
 */
#include "TestDatabase.h"

#include "platform/db/Recordset.h"

using db::FieldType;

TestDatabase::TestDatabase() : workspace(QStringLiteral("Test")) {
    m_path = m_dir.file(QStringLiteral("test.twk"));
    database = workspace.createDatabase(m_path);
    database.createTable(tableT());
}

void TestDatabase::makeFile(const QString& path) {
    db::Workspace ws(QStringLiteral("Make"));
    ws.createDatabase(path).createTable(tableT());
    ws.close();
}

db::TableDef TestDatabase::tableT() {
    return {QStringLiteral("T"),
            {{QStringLiteral("FINDEX"), FieldType::Long, 0, true},
             {QStringLiteral("FNAME"), FieldType::Text, 10},
             {QStringLiteral("FJOB"), FieldType::Text, 10},
             {QStringLiteral("FBYTE"), FieldType::Byte},
             {QStringLiteral("FINT"), FieldType::Integer},
             {QStringLiteral("FLONG"), FieldType::Long},
             {QStringLiteral("FCUR"), FieldType::Currency},
             {QStringLiteral("FSINGLE"), FieldType::Single},
             {QStringLiteral("FDOUBLE"), FieldType::Double},
             {QStringLiteral("FDATE"), FieldType::Date},
             {QStringLiteral("FBOOL"), FieldType::Bool},
             {QStringLiteral("FMEMO"), FieldType::Memo}}};
}

qint64 TestDatabase::addRow(const QString& name, const QString& job) {
    // A null job is written as SQL Null, not as empty text.
    database.execute(QStringLiteral("INSERT INTO T (FNAME, FJOB) VALUES (?, ?)"),
                     {db::Value(name), job.isNull() ? db::Value::null() : db::Value(job)});
    // The new row's key is taken as the highest FINDEX now in T.
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT max(FINDEX) AS m FROM T"),
                                              db::RecordsetType::Snapshot);
    return rs.field(QStringLiteral("m")).toLong();
}

long long TestDatabase::count(const QString& where) {
    // The condition text is appended unchanged after WHERE; the default "1" counts every row.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("SELECT count(*) AS n FROM T WHERE ") + where, db::RecordsetType::Snapshot);
    return rs.field(QStringLiteral("n")).toLong();
}

QString TestDatabase::name(qint64 rowid) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT FNAME FROM T WHERE FINDEX = ?"),
                               db::RecordsetType::Snapshot, {db::Value::fromLong(rowid)});
    return rs.eof() ? QStringLiteral("<none>") : rs.field(QStringLiteral("FNAME")).toString();
}
