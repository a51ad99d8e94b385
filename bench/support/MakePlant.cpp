// Writes one plant history file: make_plant <path> [seed] [scale] [no-indexes]
#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QString>

#include "bench/support/PlantGenerator.h"

// Turns the positional arguments into PlantOptions, passes the path to generatePlant and prints
// the returned counts and seconds on one line. A missing path exits with 2, an exception from
// generation exits with 1, and success exits with 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_plant <path> [seed] [scale] [no-indexes]\n");
        return 2;
    }
    bench::PlantOptions options;
    // A seed that does not parse becomes 0, because the Qt conversion returns 0 on failure.
    if (argc > 2) options.seed = QString::fromLocal8Bit(argv[2]).toULongLong();
    if (argc > 3) options.scale = QString::fromLocal8Bit(argv[3]).toDouble();
    // Any fourth argument other than the exact word no-indexes leaves the indexes on.
    if (argc > 4) options.indexes = QString::fromLocal8Bit(argv[4]) != "no-indexes";
    try {
        const bench::PlantSummary s =
            bench::generatePlant(QString::fromLocal8Bit(argv[1]), options);
        std::printf(
            "punches %lld (open %lld), cuts %lld, jobs %lld (splits %lld), items %lld (bill rows "
            "%lld, breakdown lines %lld), materials %lld, specs %lld; %.2f s\n",
            s.punches, s.openPunches, s.cuts, s.jobs, s.splits, s.items, s.billRows,
            s.breakdownLines, s.materials, s.specs, s.seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_plant: %s\n", error.what());
        return 1;
    }
    return 0;
}
