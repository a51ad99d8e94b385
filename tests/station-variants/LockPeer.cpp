// Stands in for the supervisor program's job editor: holds one row of the
// database file locked until told to let it go.
//   variants_lock_peer <db> info <job> <split>   locks that INFO row
//   variants_lock_peer <db> inventory <item>     locks that INVENTORY row
// Writes "ready" once the row is locked, releases it on a line from stdin,
// then writes "released" and ends.
#include <cstdio>
#include <iostream>
#include <string>

#include <QCoreApplication>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: variants_lock_peer <db> info <job> <split> | inventory <item>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString what = argv[2];
    try {
        db::Workspace workspace("Supervisor");
        db::Database database = workspace.openDatabase(path);
        db::Recordset row;
        if (what == "info" && argc >= 5)
            row = database.openRecordset(
                "SELECT * FROM INFO WHERE FNUMBER = ? AND FDUP = ?", db::RecordsetType::Dynaset,
                {db::Value(QString(argv[3])), db::Value(QString(argv[4]))});
        else
            row = database.openRecordset("SELECT * FROM INVENTORY WHERE FINVID = ?",
                                         db::RecordsetType::Dynaset, {db::Value(QString(argv[3]))});
        if (row.eof()) {
            std::fprintf(stderr, "lock peer: no such row\n");
            return 1;
        }
        row.edit();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        row.cancelUpdate();
        row.close();
        database.close();
        workspace.close();
        std::fputs("released\n", stdout);
        std::fflush(stdout);
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "lock peer: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
