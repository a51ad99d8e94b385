// A second process for the lock and transaction tests. It opens the database
// named on its command line in a workspace of its own, prints "ready", then
// answers one line per command read from stdin:
//   edit TABLE ROWID      lock a row for editing     -> ok | error N
//   set FIELD VALUE       setField on the edited row -> ok | error N
//   update | cancel                                  -> ok | error N
//   begin | commit | rollback                        -> ok | error N
//   exec SQL              execute                    -> ok ROWS | error N
//   hold MS               begin, insert a row into T, answer "held",
//                         keep the transaction MS milliseconds, commit -> committed
//   exit
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // TW_PEER_UID: run as that user, with umask 077 (a second user on the share).
    if (const char* uid = std::getenv("TW_PEER_UID")) {
        ::umask(077);
        const auto id = static_cast<uid_t>(std::atoi(uid));
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) return 3;
    }
    db::Workspace workspace(QStringLiteral("Peer"));
    db::Database database;
    try {
        database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
    } catch (const db::DbError& error) {
        std::cout << "error " << error.number() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    db::Recordset edited;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        const QString rest = command.section(QLatin1Char(' '), 1);
        try {
            if (verb == QLatin1String("exit")) {
                std::cout << "bye" << std::endl;
                return 0;
            } else if (verb == QLatin1String("edit")) {
                const QString table = rest.section(QLatin1Char(' '), 0, 0);
                const qint64 rowid = rest.section(QLatin1Char(' '), 1, 1).toLongLong();
                edited = database.openRecordset(table, db::RecordsetType::Dynaset);
                edited.setBookmark(rowid);
                edited.edit();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("set")) {
                edited.setField(rest.section(QLatin1Char(' '), 0, 0),
                                db::Value(rest.section(QLatin1Char(' '), 1)));
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("update")) {
                edited.update();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("cancel")) {
                edited.cancelUpdate();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("begin")) {
                workspace.beginTrans();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("commit")) {
                workspace.commitTrans();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("rollback")) {
                workspace.rollback();
                std::cout << "ok" << std::endl;
            } else if (verb == QLatin1String("exec")) {
                const long long rows = database.execute(rest);
                std::cout << "ok " << rows << std::endl;
            } else if (verb == QLatin1String("hold")) {
                workspace.beginTrans();
                database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES ('held')"));
                std::cout << "held" << std::endl;
                // The short transaction another writer has to wait for.
                std::this_thread::sleep_for(std::chrono::milliseconds(rest.toInt()));
                workspace.commitTrans();
                std::cout << "committed" << std::endl;
            } else {
                std::cout << "unknown" << std::endl;
            }
        } catch (const db::DbError& error) {
            std::cout << "error " << error.number() << std::endl;
        }
    }
    return 0;
}
