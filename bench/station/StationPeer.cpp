// One cutting station of the eight-station benchmark:
//   bench_station_peer <db> <station> <seconds> <job> <employee>...
// punches each employee in and then out (two material lines) on the job, in
// turn, as fast as it can for the given time, then prints
// "saved N failed M refused K" (refused: a clock-out whose punch-in was gone).
#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "station/cutting/CuttingPunch.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: bench_station_peer <db> <station> <seconds> <job> <id>...\n");
        return 2;
    }
    databasePath = args[1];
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "bench_station_peer: cannot open %s\n", qPrintable(args[1]));
        return 2;
    }
    stationNumber = static_cast<std::int16_t>(args[2].toInt());
    const qint64 deadline = args[3].toLongLong() * 1000;
    const QStringList employees = args.mid(5);

    cutting::CuttingPunch punch;
    punch.job = args[4];
    punch.stationnum = stationNumber;
    punch.stationtype = "Cutting";
    punch.description = "Cut panels";
    long long saved = 0, failed = 0, refused = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadline) {
        for (const QString& id : employees) {
            punch.employeeId = id;
            for (station::PunchDirection direction :
                 {station::PunchDirection::In, station::PunchDirection::Out}) {
                punch.punch = direction;
                punch.punchtime = QDateTime::currentDateTime();
                punch.lines.clear();
                if (punch.clockOut()) {
                    punch.units = 10;
                    punch.lines.push_back({"Denim 12oz Black", 1, 60, 10, 10});
                    punch.lines.push_back({"Lining 4oz Grey", 2, 40, 5, 10});
                }
                switch (cutting::saveCuttingPunch(punch)) {
                    case cutting::SaveResult::Saved:
                        ++saved;
                        break;
                    case cutting::SaveResult::Failed:
                        ++failed;
                        break;
                    case cutting::SaveResult::NoOpenPunchIn:
                        ++refused;
                        break;
                }
            }
        }
    }
    std::printf("saved %lld failed %lld refused %lld\n", saved, failed, refused);
    return 0;
}
