// Another station editing an employee: holds the lock of the employee's row
// until its standard input closes.
//   admin_peer <db> <employee id>
// Writes "locked" on stdout once the row is held; exit code 3 when the row
// could not be locked.
#include <cstdio>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: admin_peer <db> <employee id>\n");
        return 2;
    }
    try {
        db::Workspace workspace("Peer");
        db::Database database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
        db::Recordset row = database.openRecordset("SELECT FID, FNAME FROM EMPLOY WHERE FID = ?",
                                                   db::RecordsetType::Dynaset,
                                                   {db::Value(QString::fromLocal8Bit(argv[2]))});
        row.edit();
        std::puts("locked");
        std::fflush(stdout);
        char buffer[64];
        while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
        }
        row.cancelUpdate();
        row.close();
        database.close();
        workspace.close();
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "admin_peer: %s\n", qPrintable(error.description()));
        return 3;
    }
    return 0;
}
