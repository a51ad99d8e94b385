/*
 * Builds a database file, opens it in a workspace of its own, and answers counts and single values
 * through that connection. damageTable edits the file's bytes directly, following the SQLite
 * layout: page size at offset 16, change counter at offset 24.
 */
#include "tests/support/TestDatabase.h"

#include <stdexcept>
#include <vector>

#include <QFile>
#include <QtEndian>

#include "platform/db/Recordset.h"

namespace support {

TestDatabase::TestDatabase(const MakeDatabase& make, const std::vector<SeedRow>& seed,
                           const QString& fileName)
    : workspace(QStringLiteral("Test")), m_path(m_dir.file(fileName)) {
    make(m_path);
    database = workspace.openDatabase(m_path);
    // Seed rows run in order, after the file exists and is open.
    for (const SeedRow& row : seed) database.execute(row.sql, row.params);
}

TestDatabase::~TestDatabase() {
    // The database closes before the workspace that holds it.
    if (database.isOpen()) database.close();
    workspace.close();
}

long long TestDatabase::count(const QString& tableAndWhere, const db::Params& params) {
    // For example "Parts WHERE qty > ?" becomes "SELECT COUNT(*) FROM Parts WHERE qty > ?".
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndWhere, params).toLong();
}

db::Value TestDatabase::value(const QString& sql, const db::Params& params) {
    db::Recordset rs = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
    const db::Value result = rs.eof() ? db::Value::null() : rs.field(0);
    rs.close();
    return result;
}

long long TestDatabase::execute(const QString& sql, const db::Params& params) {
    return database.execute(sql, params);
}

void TestDatabase::damageTable(const QString& table) {
    // The table and its indexes: a query served by an index alone must find
    // the damage too.
    std::vector<qint64> roots;
    {
        // rootpage > 1 leaves out page 1, which holds sqlite_master itself, and views and
        // triggers, whose rootpage is 0. The recordset closes when this block ends, before the
        // file is written.
        db::Recordset pages = database.openRecordset(
            "SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 1",
            db::RecordsetType::Snapshot, {db::Value(table)});
        for (; !pages.eof(); pages.moveNext()) roots.push_back(pages.field(0).toLong());
    }
    if (roots.empty()) throw std::runtime_error("no such table to damage");
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite)) throw std::runtime_error("cannot open the file");
    const QByteArray header = file.read(100);
    const quint16 sizeField = qFromBigEndian<quint16>(header.constData() + 16);
    // SQLite stores a 65536-byte page size as 1.
    const qint64 pageSize = sizeField == 1 ? 65536 : sizeField;
    for (const qint64 root : roots) {
        // Pages count from 1, so root 3 with 4096-byte pages starts at byte 8192.
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(pageSize, '\xff'));
    }
    // A new change counter, so that no connection keeps the pages as they were.
    const quint32 counter = qFromBigEndian<quint32>(header.constData() + 24) + 1;
    char bytes[4];
    qToBigEndian(counter, bytes);
    file.seek(24);
    file.write(bytes, 4);
}

}  // namespace support
