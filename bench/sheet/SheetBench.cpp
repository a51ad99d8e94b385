#include <vector>

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include "platform/sheet/Workbook.h"

namespace {

// A header row and 32,765 records of 16 fields, the most one exported file
// holds, in the mix of an export: 6 texts, 5 numbers, 3 dates, 2 yes/no.
constexpr int kRecords = 32765;
constexpr int kColumns = 16;

// The field values, made once, so that the figures hold only the writer's work.
struct Records {
    std::vector<QString> texts;  // kTexts per record
    static constexpr int kTexts = 6;

    Records() {
        texts.reserve(size_t(kRecords) * kTexts);
        for (int r = 1; r <= kRecords; ++r) {
            texts.push_back(QStringLiteral("J%1").arg(100000 + r));
            texts.push_back(QStringLiteral("Customer %1").arg(r % 250));
            texts.push_back(
                QStringLiteral("Part description, size %1 × %2").arg(r % 90).arg(r % 40));
            texts.push_back(r % 7 ? QStringLiteral("Oak") : QString());
            texts.push_back(QStringLiteral("Note for record %1").arg(r));
            texts.push_back(QStringLiteral("EMP%1").arg(r % 60));
        }
    }
};

const Records& records() {
    static const Records values;
    return values;
}

sheet::Workbook filledBook() {
    const Records& values = records();
    sheet::Workbook book(QStringLiteral("Sheet1"));
    for (int c = 0; c < kColumns; ++c) book.setText(0, c, QStringLiteral("FIELD%1").arg(c));
    const QDate day(2024, 1, 2);
    const QTime time(7, 30, 0);
    for (int r = 1; r <= kRecords; ++r) {
        const QString* text = &values.texts[size_t(r - 1) * Records::kTexts];
        int c = 0;
        for (int t = 0; t < Records::kTexts; ++t) book.setText(r, c++, text[t]);
        book.setNumber(r, c++, r);
        book.setNumber(r, c++, r % 500);
        book.setNumber(r, c++, (r % 1000) * 1.25);
        book.setNumber(r, c++, (r * 37 % 100000) / 10000.0);
        book.setNumber(r, c++, r % 3);
        book.setDate(r, c++, day.addDays(r % 900));
        book.setDateTime(r, c++, day.addDays(r % 700), time.addSecs(r % 36000));
        book.setDateTime(r, c++, day.addDays(r % 300), QTime(0, 0));
        book.setBoolean(r, c++, r % 2);
        book.setBoolean(r, c++, r % 5 == 0);
    }
    return book;
}

// Setting every cell of the file.
void BM_Fill(benchmark::State& state) {
    records();
    for (auto _ : state) benchmark::DoNotOptimize(filledBook());
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

// The whole save: the file built, written beside the target, put on disk and
// renamed over the older file.
void BM_Save(benchmark::State& state) {
    const sheet::Workbook book = filledBook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JobInfo.xls"));
    for (auto _ : state) book.save(path);
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
