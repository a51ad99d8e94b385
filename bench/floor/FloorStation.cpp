// The station beside each office run of bench_floor:
//   bench_floor_station <db> <station> <interval ms> <job> <employee>
// punches the employee in and out (a clock-out with one material line) on
// the job, one save every interval, until a line or the end of its input;
// then prints "saves N failed M longest_ms X": the saves, those that failed,
// and the longest a save took from its start to its end (waiting for the
// file included).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QDateTime>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "station/cutting/CuttingPunch.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: bench_floor_station <db> <station> <ms> <job> <employee>\n");
        return 2;
    }
    databasePath = args[1];
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "bench_floor_station: cannot open %s\n", qPrintable(args[1]));
        return 2;
    }
    stationNumber = static_cast<std::int16_t>(args[2].toInt());
    const std::chrono::milliseconds interval(args[3].toInt());
    std::atomic<bool> stop{false};
    std::thread input([&stop] {
        std::string line;
        std::getline(std::cin, line);
        stop = true;
    });
    std::printf("ready\n");
    std::fflush(stdout);

    cutting::CuttingPunch punch;
    punch.job = args[4];
    punch.employeeId = args[5];
    punch.stationnum = stationNumber;
    punch.stationtype = "Cutting";
    punch.description = "Cut panels";
    long long saves = 0, failed = 0;
    double longest = 0;
    auto next = std::chrono::steady_clock::now();
    bool in = true;
    while (!stop) {
        punch.punch = in ? station::PunchDirection::In : station::PunchDirection::Out;
        punch.punchtime = QDateTime::currentDateTime();
        punch.lines.clear();
        if (punch.clockOut()) {
            punch.units = 10;
            punch.lines.push_back({"Denim 12oz Black", 1, 60, 10, 10});
        }
        const auto start = std::chrono::steady_clock::now();
        const cutting::SaveResult result = cutting::saveCuttingPunch(punch);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        longest = std::max(longest, ms);
        ++saves;
        if (result != cutting::SaveResult::Saved) {
            ++failed;
        } else {
            in = !in;
        }
        next += interval;
        std::this_thread::sleep_until(next);
        if (std::chrono::steady_clock::now() > next) next = std::chrono::steady_clock::now();
    }
    input.join();
    std::printf("saves %lld failed %lld longest_ms %.1f\n", saves, failed, longest);
    return 0;
}
