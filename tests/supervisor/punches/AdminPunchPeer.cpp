// An administrator punch pair written by a process of its own, for the tests
// of a write that dies half way:
//   admin_punch_peer <db> <station>
// writes a Cutting pair of E1 on J100 with two material lines and stops
// inside its transaction, after the punch rows and the first CUTS row, once
// it has written "inside" on stdout. Every failure is written to stderr.
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QDateTime>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/DbError.h"
#include "supervisor/punches/AdminPunchPair.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // a failed open tells the user in a message box
    if (argc < 3) {
        std::fprintf(stderr, "usage: admin_punch_peer <db> <station>\n");
        return 2;
    }
    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "admin punch peer: cannot open the database\n");
        return 2;
    }

    supervisor::AdminPunchPair pair;
    pair.employeeId = "E1";
    pair.job = "J100";
    pair.start = db::Date::fromDateTime(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    pair.end = db::Date::fromDateTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)));
    pair.firsts = 10;
    pair.stationType = supervisor::StationType::Cutting;
    pair.station = static_cast<std::int16_t>(QString(argv[2]).toInt());
    pair.lines = {{"Denim", 1, 2, 3, 4}, {"Lining", 5, 6, 7, 8}};
    try {
        supervisor::writeAdminPunchPair(pair, [](const char* point) {
            if (QByteArray(point) != "cut") return;
            std::fputs("inside\n", stdout);
            std::fflush(stdout);
            for (;;) pause();
        });
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "admin punch peer: %s\n", qPrintable(error.description()));
        return 1;
    }
    std::fprintf(stderr, "admin punch peer: the write ended\n");
    return 1;
}
