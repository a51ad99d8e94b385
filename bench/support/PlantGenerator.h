#pragma once

#include <cstdint>

#include <QDate>
#include <QString>

// A seeded, realistic production history for benchmarks: one seed and one
// scale always give the same file.
//
// At scale 1 the file holds ten years of a plant: 60 employees of the three
// station types (cutting C01-C24, packaging P01-P18, assembly A01-A18), each
// at its own station number, one to three punch pairs a working day each,
// with overlapping clock-ins at two stations, forgotten clock-outs closed by
// automatic clock-outs the next morning, administrator clock-outs, supervisor
// punches, cut records with correction rows and packaging counts; about five
// jobs a week of one to three splits, some with empty priority or pay group,
// some closed without totals; 600 items with bills of materials, steps and
// breakdown lines; 300 materials; specification sheets, one in 25 with an
// inspection log of several printed pages. The history ends at
// 11:00 of its last day, with most employees clocked in (open punches) and
// the jobs of the last weeks open. The scale stretches or shrinks the
// history's length; the plant stays the same.
namespace bench {

struct PlantOptions {
    std::uint64_t seed = 1;
    double scale = 1.0;
    QDate lastDay = QDate(2025, 11, 14);  // a Friday
    bool indexes = true;  // false: the production indexes are dropped before filling
};

struct PlantSummary {
    long long punches = 0;
    long long openPunches = 0;
    long long cuts = 0;
    long long jobs = 0;
    long long splits = 0;
    long long items = 0;
    long long billRows = 0;
    long long breakdownLines = 0;
    long long materials = 0;
    long long specs = 0;
    double seconds = 0;  // generation time
};

// Creates the file with createDatabase (so with the production tables and
// indexes) and fills it in one transaction. Throws db::DbError or
// std::runtime_error on failure.
PlantSummary generatePlant(const QString& path, const PlantOptions& options = {});

// The scale that gives about `punches` PUNCHES rows.
double scaleForPunches(long long punches);

}  // namespace bench
