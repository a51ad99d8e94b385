// The database layer against the same work done directly through the SQLite
// C API, on 100,000 PUNCHES rows.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Create.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

namespace {

constexpr int kRows = 100000;
constexpr int kEmployees = 1000;
constexpr int kLookups = 1000;
constexpr int kEdits = 1000;

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

QString freshPath() {
    static int counter = 0;
    return tempDir().filePath(QStringLiteral("bench%1.twk").arg(++counter));
}

QString employee(int i) {
    return QStringLiteral("E%1").arg(i % kEmployees, 4, 10, QLatin1Char('0'));
}

// One punch a minute from 1 January 2024.
db::Date timeOf(int i) { return db::Date{45292.0 + i / 1440.0}; }

QString makeEmpty() {
    const QString path = freshPath();
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.createDatabase(path);
    database.createTable(productionTables().front());  // PUNCHES
    return path;
}

void fillWithLayer(const QString& path) {
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    db::Recordset rs =
        database.openRecordset(QStringLiteral("PUNCHES"), db::RecordsetType::AppendOnly);
    const db::Value clockIn(QStringLiteral("Clock In"));
    const db::Value cutting(QStringLiteral("Cutting"));
    const db::Value job(QStringLiteral("J1000"));
    ws.beginTrans();
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs.setField(QStringLiteral("FEMPLOYEE"), db::Value(employee(i)));
        rs.setField(QStringLiteral("FJOB"), job);
        rs.setField(QStringLiteral("FAITEMS"), db::Value::fromLong(i));
        rs.setField(QStringLiteral("FBITEMS"), db::Value::fromLong(0));
        rs.setField(QStringLiteral("FINOUT"), clockIn);
        rs.setField(QStringLiteral("FTIME"), db::Value::fromDate(timeOf(i)));
        rs.setField(QStringLiteral("FTROUBLE1"), db::Value::fromBool(false));
        rs.setField(QStringLiteral("FTROUBLE2"), db::Value::fromBool(false));
        rs.setField(QStringLiteral("FTROUBLE3"), db::Value::fromBool(false));
        rs.setField(QStringLiteral("FTROUBLE4"), db::Value::fromBool(false));
        rs.setField(QStringLiteral("FJOBBABBLE"), db::Value(QStringLiteral("Sewing")));
        rs.setField(QStringLiteral("FSTATION"), db::Value::fromInteger(3));
        rs.setField(QStringLiteral("FSTATIONTYPE"), cutting);
        rs.setField(QStringLiteral("FCLEARED"), db::Value::fromBool(i % 2 == 0));
        rs.setField(QStringLiteral("FSUPERVISOR"), db::Value::fromBool(false));
        rs.setField(QStringLiteral("FAUTOLOG"), db::Value::fromBool(false));
        rs.update();
    }
    ws.commitTrans();
}

struct Direct {
    explicit Direct(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_busy_timeout(handle, 5000);
    }
    ~Direct() { sqlite3_close_v2(handle); }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        return stmt;
    }
    sqlite3* handle = nullptr;
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void fillDirect(const QString& path) {
    Direct d(path);
    sqlite3_exec(d.handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = d.prepare(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1, "
        "FTROUBLE2, "
        "FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, FSTATIONTYPE, FCLEARED, FSUPERVISOR, "
        "FAUTOLOG) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i) {
        bindText(insert, 1, employee(i));
        bindText(insert, 2, QStringLiteral("J1000"));
        sqlite3_bind_int(insert, 3, i);
        sqlite3_bind_int(insert, 4, 0);
        bindText(insert, 5, QStringLiteral("Clock In"));
        char iso[20];
        const int isoLength = timeOf(i).toIso(iso);
        sqlite3_bind_text(insert, 6, iso, isoLength, SQLITE_TRANSIENT);
        for (int b = 7; b <= 10; ++b) sqlite3_bind_int(insert, b, 0);
        bindText(insert, 11, QStringLiteral("Sewing"));
        sqlite3_bind_int(insert, 12, 3);
        bindText(insert, 13, QStringLiteral("Cutting"));
        sqlite3_bind_int(insert, 14, i % 2 == 0 ? -1 : 0);
        sqlite3_bind_int(insert, 15, 0);
        sqlite3_bind_int(insert, 16, 0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(d.handle, "COMMIT", nullptr, nullptr, nullptr);
}

const QString& filledFile() {
    static const QString path = [] {
        const QString p = makeEmpty();
        fillDirect(p);
        return p;
    }();
    return path;
}

// What a caller does with a row read directly: every column into a value.
struct DirectRow {
    std::string text[6];
    long long number[10];
};

void readRow(sqlite3_stmt* stmt, DirectRow& row) {
    int t = 0, n = 0;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
            row.text[t++ % 6].assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     sqlite3_column_bytes(stmt, c));
        } else {
            row.number[n++ % 10] = sqlite3_column_int64(stmt, c);
        }
    }
}

// --- AddNew of all rows in one transaction ----------------------------------

void BM_AddNew_Layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = makeEmpty();
        state.ResumeTiming();
        fillWithLayer(path);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_AddNew_Direct(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = makeEmpty();
        state.ResumeTiming();
        fillDirect(path);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// --- A snapshot over all rows -------------------------------------------------

void BM_Snapshot_Layer(benchmark::State& state) {
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(filledFile());
    for (auto _ : state) {
        db::Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM PUNCHES"),
                                                  db::RecordsetType::Snapshot);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Snapshot_Direct(benchmark::State& state) {
    Direct d(filledFile());
    sqlite3_stmt* select = d.prepare("SELECT * FROM PUNCHES");
    for (auto _ : state) {
        std::vector<DirectRow> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.emplace_back();
            readRow(select, rows.back());
        }
        sqlite3_reset(select);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// --- Lookups by employee id -----------------------------------------------------

void BM_Lookup_Layer(benchmark::State& state) {
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(filledFile());
    for (auto _ : state) {
        long long total = 0;
        for (int i = 0; i < kLookups; ++i) {
            db::Recordset rs =
                database.openRecordset(QStringLiteral("SELECT * FROM PUNCHES WHERE FEMPLOYEE = ?"),
                                       db::RecordsetType::Snapshot, {db::Value(employee(i * 7))});
            for (; !rs.eof(); rs.moveNext()) total += rs.field(QStringLiteral("FAITEMS")).toLong();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_Lookup_Direct(benchmark::State& state) {
    Direct d(filledFile());
    sqlite3_stmt* select = d.prepare("SELECT * FROM PUNCHES WHERE FEMPLOYEE = ?");
    for (auto _ : state) {
        long long total = 0;
        for (int i = 0; i < kLookups; ++i) {
            bindText(select, 1, employee(i * 7));
            DirectRow row;
            while (sqlite3_step(select) == SQLITE_ROW) {
                readRow(select, row);
                total += sqlite3_column_int64(select, 2);
            }
            sqlite3_reset(select);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// --- Edit/Update cycles -----------------------------------------------------------

void BM_EditUpdate_Layer(benchmark::State& state) {
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(filledFile());
    db::Recordset rs = database.openRecordset(QStringLiteral("PUNCHES"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kEdits; ++i) {
            rs.setAbsolutePosition((i * 97) % kRows);
            rs.edit();
            rs.setField(QStringLiteral("FJOBBABBLE"),
                        db::Value(QStringLiteral("Edited %1").arg(round)));
            rs.setField(QStringLiteral("FBITEMS"), db::Value::fromLong(i));
            rs.update();
        }
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void BM_EditUpdate_Direct(benchmark::State& state) {
    Direct d(filledFile());
    // The same visits: the row is read when reached, again at edit and after the write.
    sqlite3_stmt* read = d.prepare("SELECT * FROM PUNCHES WHERE rowid = ?");
    sqlite3_stmt* write =
        d.prepare("UPDATE PUNCHES SET FJOBBABBLE = ?, FBITEMS = ? WHERE rowid = ?");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kEdits; ++i) {
            const long long rowid = (i * 97) % kRows + 1;
            DirectRow row;
            for (int r = 0; r < 2; ++r) {
                sqlite3_bind_int64(read, 1, rowid);
                if (sqlite3_step(read) == SQLITE_ROW) readRow(read, row);
                sqlite3_reset(read);
            }
            bindText(write, 1, QStringLiteral("Edited %1").arg(round));
            sqlite3_bind_int(write, 2, i);
            sqlite3_bind_int64(write, 3, rowid);
            sqlite3_step(write);
            sqlite3_reset(write);
            sqlite3_bind_int64(read, 1, rowid);
            if (sqlite3_step(read) == SQLITE_ROW) readRow(read, row);
            sqlite3_reset(read);
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    state.SetItemsProcessed(state.iterations() * kEdits);
}

}  // namespace

BENCHMARK(BM_AddNew_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddNew_Direct)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Snapshot_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Snapshot_Direct)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Lookup_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Lookup_Direct)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditUpdate_Layer)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EditUpdate_Direct)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
