/*
 * Supplies the shared fixture for the engine tests. makeFile is given to the TestDatabase base
 * with the name test.twk, and it creates a file holding table T as tableT declares it. addRow and
 * name then write and read T through the base's execute, value and database members.
 */
#include "EngineFile.h"

#include "platform/db/Recordset.h"

using db::FieldType;

EngineFile::EngineFile()
    : support::TestDatabase(makeFile, {}, QStringLiteral("test.twk")) {}

void EngineFile::makeFile(const QString& path) {
    db::Workspace ws(QStringLiteral("Make"));
    // T is created through a throwaway workspace, which is closed before returning so none of its
    // connections stays open on the file.
    ws.createDatabase(path).createTable(tableT());
    ws.close();
}

// Field order matters, because the schema test compares the fields read back by index. The fourth
// entry makes FINDEX auto-increment, and the Text fields hold ten characters.
db::TableDef EngineFile::tableT() {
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

qint64 EngineFile::addRow(const QString& name, const QString& job) {
    // A null job is bound as a Null, so FJOB is left empty rather than holding an empty text.
    execute(QStringLiteral("INSERT INTO T (FNAME, FJOB) VALUES (?, ?)"),
            {db::Value(name), job.isNull() ? db::Value::null() : db::Value(job)});
    // Relies on FINDEX counting up: after rows Ann, Bob and Cy, the third call returns 3.
    return value(QStringLiteral("SELECT max(FINDEX) FROM T")).toLong();
}

QString EngineFile::name(qint64 rowid) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT FNAME FROM T WHERE FINDEX = ?"),
                               db::RecordsetType::Snapshot, {db::Value::fromLong(rowid)});
    return rs.eof() ? QStringLiteral("<none>") : rs.field(QStringLiteral("FNAME")).toString();
}
