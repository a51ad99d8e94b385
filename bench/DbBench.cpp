// The database layer against the same work done directly through the SQLite
// C API, on plant histories made by the seeded generator. Each benchmark runs
// the layer and the direct code in turn within every iteration (alternating
// which goes first), after one untimed round of both; its time is the
// layer's, and the counters give the direct time and the median of the
// rounds' ratios.
//
// The two sides are alike but for the layer: the direct connection is opened
// with the layer's flags and settings (checked before a case runs), and each
// case runs in a process of its own, on plants made by processes of their
// own, so that no case inherits the heap or the caches another one left.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/PlantGenerator.h"
#include "core/Create.h"
#include "platform/db/Database.h"
#include "platform/db/LockFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/db/WorkspaceImpl.h"

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

QString freshPath() {
    static int counter = 0;
    return tempDir().filePath(QStringLiteral("bench%1.twk").arg(++counter));
}

// Set for a process that runs cases itself, naming the folder of the plants
// that the cases of one run share.
const char* const kPlantsVariable = "BENCH_DB_PLANTS";
const char* const kMakePlant = "--make-plant";

QString plantsDir() {
    const QString shared = qEnvironmentVariable(kPlantsVariable);
    return shared.isEmpty() ? tempDir().path() : shared;
}

// A plant file, made by a process of its own the first time a run asks for it.
QString plantFile(const QString& name, double scale, bool indexes) {
    const QString path = QDir(plantsDir()).filePath(name);
    if (QFile::exists(path)) return path;
    const QString part = path + QStringLiteral(".part");
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kMakePlant), part, QString::number(scale, 'g', 17),
                 indexes ? QStringLiteral("1") : QStringLiteral("0")});
    if (!maker.waitForFinished(-1) || maker.exitCode() != 0 || !QFile::rename(part, path)) {
        std::fprintf(stderr, "the plant %s could not be made\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

int makePlant(const QString& path, double scale, bool indexes) {
    bench::PlantOptions options;
    options.scale = scale;
    options.indexes = indexes;
    QFile::remove(path);
    const bench::PlantSummary summary = bench::generatePlant(path, options);
    std::fprintf(stderr, "plant of %lld punches (%lld cuts) made in %.1f s\n", summary.punches,
                 summary.cuts, summary.seconds);
    return 0;
}

// One plant file per number of punches (0: the ten-year plant).
QString plant(long long punches) {
    return plantFile(QStringLiteral("plant%1.twk").arg(punches),
                     punches == 0 ? 1.0 : bench::scaleForPunches(punches), true);
}

// A copy of a plant file that a benchmark may change.
QString copyOf(const QString& path) {
    const QString copy = freshPath();
    QFile::copy(path, copy);
    return copy;
}

// A connection opened as the layer opens its own: without SQLite's mutex
// (one thread uses it), with the rollback journal and SQLite's default cache.
struct Direct {
    explicit Direct(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(handle, 5000);
        exec("PRAGMA journal_mode=DELETE");
    }
    ~Direct() { sqlite3_close_v2(handle); }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(handle));
        return stmt;
    }
    void exec(const char* sql) const { sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
    sqlite3* handle = nullptr;
};

// What decides how fast a connection reads and writes, as a text to compare.
QString settingsOf(sqlite3* handle) {
    QString settings =
        sqlite3_db_mutex(handle) ? QStringLiteral("mutex") : QStringLiteral("no mutex");
    for (const char* pragma : {"journal_mode", "synchronous", "cache_size", "cache_spill",
                               "locking_mode", "temp_store", "mmap_size", "page_size"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, (std::string("PRAGMA ") + pragma).c_str(), -1, &stmt, nullptr);
        settings += QStringLiteral(", %1=").arg(QLatin1String(pragma));
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            settings +=
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    return settings;
}

// False, and the case skipped, when the direct connection on the file is not
// set up as the layer's own.
bool alike(benchmark::State& state, const QString& path) {
    db::Workspace ws(QStringLiteral("Bench"));
    const db::Database database = ws.openDatabase(path);
    const Direct direct(path);
    const QString layer = settingsOf(database.impl()->connection->handle());
    const QString plain = settingsOf(direct.handle);
    if (layer == plain) return true;
    state.SkipWithError(QStringLiteral("the connections differ: layer %1; direct %2")
                            .arg(layer, plain)
                            .toStdString()
                            .c_str());
    return false;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// What a caller keeps of a row read directly: every column as a value.
struct Cell {
    int type = SQLITE_NULL;
    double number = 0;
    std::string text;
};
using DirectRow = std::vector<Cell>;

void readCell(sqlite3_stmt* stmt, int column, Cell& cell) {
    cell.type = sqlite3_column_type(stmt, column);
    if (cell.type == SQLITE_TEXT)
        cell.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                         sqlite3_column_bytes(stmt, column));
    else if (cell.type != SQLITE_NULL)
        cell.number = sqlite3_column_double(stmt, column);
}

// Into a row read before, whose texts' room serves again: a row visited
// and let go.
void readRow(sqlite3_stmt* stmt, DirectRow& row) {
    const int columns = sqlite3_column_count(stmt);
    row.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) readCell(stmt, c, row[static_cast<size_t>(c)]);
}

// Rows kept in memory as compactly as a caller could keep them: each cell
// as SQLite gives it, its storage class in one array, its number (or where
// its text stands) in another, the texts' bytes one after another.
struct DirectRows {
    explicit DirectRows(sqlite3_stmt* stmt) : columns(sqlite3_column_count(stmt)) {}
    void append(sqlite3_stmt* stmt) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            types.push_back(static_cast<unsigned char>(type));
            std::uint64_t value = 0;
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 integer = sqlite3_column_int64(stmt, c);
                std::memcpy(&value, &integer, sizeof value);
            } else if (type == SQLITE_FLOAT) {
                const double real = sqlite3_column_double(stmt, c);
                std::memcpy(&value, &real, sizeof value);
            } else if (type != SQLITE_NULL) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const int size = sqlite3_column_bytes(stmt, c);
                value = static_cast<std::uint64_t>(texts.size()) << 32 |
                        static_cast<std::uint32_t>(size);
                texts.append(text, static_cast<size_t>(size));
            }
            values.push_back(value);
        }
    }
    size_t size() const { return types.size() / static_cast<size_t>(columns); }
    int type(size_t row, int column) const { return types[row * columns + column]; }

    int columns;
    std::vector<unsigned char> types;
    std::vector<std::uint64_t> values;
    std::string texts;
};

// Runs the layer's and the direct work in turn. `prepare` runs untimed
// before each side (a fresh copy of a file, say).
struct Side {
    std::function<void()> prepare;
    std::function<void()> work;
};

void paired(benchmark::State& state, const Side& layer, const Side& direct) {
    auto timed = [](const Side& side) {
        if (side.prepare) side.prepare();
        const auto start = Clock::now();
        side.work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    timed(layer);  // warm-up: caches, the page cache, prepared statements
    timed(direct);
    double directTotal = 0;
    std::vector<double> ratios;  // of each round's pair, which ran under the same load
    long long round = 0;
    for (auto _ : state) {
        double l = 0, d = 0;
        if (round++ % 2 == 0) {
            l = timed(layer);
            d = timed(direct);
        } else {
            d = timed(direct);
            l = timed(layer);
        }
        directTotal += d;
        if (d > 0) ratios.push_back(l / d);
        state.SetIterationTime(l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["direct_ms"] = directTotal / n * 1000.0;
    // The median pair: a round that another program slowed on one side only
    // moves it little.
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    state.counters["ratio"] = ratios.empty()           ? 0
                              : ratios.size() % 2 == 1 ? ratios[middle]
                                                       : (ratios[middle - 1] + ratios[middle]) / 2;
}

db::Params params(std::initializer_list<db::Value> values) { return db::Params(values); }

// --- Lookups through an index ------------------------------------------------

// The job numbers of a file, to look their punches up.
QStringList jobsOf(const QString& path) {
    QStringList jobs;
    Direct d(path);
    sqlite3_stmt* stmt = d.prepare("SELECT FNUMBER FROM INFO GROUP BY FNUMBER");
    while (sqlite3_step(stmt) == SQLITE_ROW)
        jobs << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return jobs;
}

constexpr int kLookups = 1000;

void BM_LookupByJob(benchmark::State& state) {
    const QString path = plant(state.range(0));
    if (!alike(state, path)) return;
    const QStringList jobs = jobsOf(path);
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    Direct d(path);
    sqlite3_stmt* select = d.prepare("SELECT * FROM PUNCHES WHERE FJOB = ?");
    long long rows = 0;
    paired(state,
           {{},
            [&] {
                for (int i = 0; i < kLookups; ++i) {
                    db::Recordset rs = database.openRecordset(
                        QStringLiteral("SELECT * FROM PUNCHES WHERE FJOB = ?"),
                        db::RecordsetType::Snapshot,
                        params({db::Value(jobs[(i * 7) % jobs.size()])}));
                    for (; !rs.eof(); rs.moveNext()) rows += rs.field(2).isNull() ? 0 : 1;
                }
            }},
           {{}, [&] {
                // Like a snapshot: every row read into memory, then walked.
                for (int i = 0; i < kLookups; ++i) {
                    DirectRows found(select);
                    bindText(select, 1, jobs[(i * 7) % jobs.size()]);
                    while (sqlite3_step(select) == SQLITE_ROW) found.append(select);
                    sqlite3_reset(select);
                    for (size_t row = 0; row < found.size(); ++row)
                        rows += found.type(row, 2) == SQLITE_NULL ? 0 : 1;
                }
            }});
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(rows);
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// --- Bulk UPDATE and DELETE ----------------------------------------------------

const char* const kBulkUpdate = "UPDATE PUNCHES SET FCLEARED = ? WHERE FCLEARED = ?";
const char* const kBulkDelete = "DELETE FROM PUNCHES WHERE FCLEARED = ?";

// Every cleared punch rewritten as it is: the file stays the same, so every
// round changes the same rows.
void BM_BulkUpdate(benchmark::State& state) {
    const QString path = copyOf(plant(state.range(0)));
    if (!alike(state, path)) return;
    const bool inTransaction = state.range(1) != 0;
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    const Direct d(path);
    long long changed = 0;
    paired(state,
           {{},
            [&] {
                if (inTransaction) ws.beginTrans();
                changed = database.execute(
                    QString::fromLatin1(kBulkUpdate),
                    params({db::Value::fromBool(true), db::Value::fromBool(true)}));
                if (inTransaction) ws.commitTrans();
            }},
           {{}, [&] {
                if (inTransaction) d.exec("BEGIN IMMEDIATE");
                sqlite3_stmt* update = d.prepare(kBulkUpdate);
                sqlite3_bind_int(update, 1, -1);
                sqlite3_bind_int(update, 2, -1);
                sqlite3_step(update);
                sqlite3_finalize(update);
                if (inTransaction) d.exec("COMMIT");
            }});
    state.counters["rows"] = static_cast<double>(changed);
}

void BM_BulkDelete(benchmark::State& state) {
    const QString source = plant(state.range(0));
    if (!alike(state, source)) return;
    QString layerFile, directFile;
    long long deleted = 0;
    paired(state,
           {[&] {
                if (!layerFile.isEmpty()) QFile::remove(layerFile);
                layerFile = copyOf(source);
            },
            [&] {
                db::Workspace ws(QStringLiteral("Bench"));
                db::Database database = ws.openDatabase(layerFile);
                deleted = database.execute(QString::fromLatin1(kBulkDelete),
                                           params({db::Value::fromBool(true)}));
            }},
           {[&] {
                if (!directFile.isEmpty()) QFile::remove(directFile);
                directFile = copyOf(source);
            },
            [&] {
                Direct d(directFile);
                sqlite3_stmt* remove = d.prepare(kBulkDelete);
                sqlite3_bind_int(remove, 1, -1);
                sqlite3_step(remove);
                sqlite3_finalize(remove);
            }});
    state.counters["rows"] = static_cast<double>(deleted);
}

// --- Walking a dynaset ----------------------------------------------------------

// A dynaset keeps the row ids and reads each row again when it is visited;
// the direct code does the same: the ids, then one read by id per row.
void BM_DynasetWalk(benchmark::State& state) {
    const QString path = plant(state.range(0));
    if (!alike(state, path)) return;
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    Direct d(path);
    sqlite3_stmt* ids =
        d.prepare("SELECT rowid FROM PUNCHES WHERE FSTATIONTYPE = ? ORDER BY FTIME");
    sqlite3_stmt* row = d.prepare("SELECT * FROM PUNCHES WHERE rowid = ?");
    long long visited = 0;
    paired(state,
           {{},
            [&] {
                db::Recordset rs = database.openRecordset(
                    QStringLiteral("SELECT * FROM PUNCHES WHERE FSTATIONTYPE = ? ORDER BY FTIME"),
                    db::RecordsetType::Dynaset, params({db::Value("Assembly")}));
                for (; !rs.eof(); rs.moveNext()) {
                    visited += rs.field(QStringLiteral("FAITEMS")).isNull() ? 0 : 1;
                    benchmark::DoNotOptimize(rs.field(QStringLiteral("FTIME")));
                }
            }},
           {{}, [&] {
                std::vector<sqlite3_int64> rowids;
                bindText(ids, 1, QStringLiteral("Assembly"));
                while (sqlite3_step(ids) == SQLITE_ROW)
                    rowids.push_back(sqlite3_column_int64(ids, 0));
                sqlite3_reset(ids);
                DirectRow values;
                for (sqlite3_int64 rowid : rowids) {
                    sqlite3_bind_int64(row, 1, rowid);
                    if (sqlite3_step(row) == SQLITE_ROW) {
                        readRow(row, values);
                        visited += values[2].type == SQLITE_NULL ? 0 : 1;
                    }
                    sqlite3_reset(row);
                }
            }});
    sqlite3_finalize(ids);
    sqlite3_finalize(row);
    benchmark::DoNotOptimize(visited);
}

// --- A snapshot of a whole table -------------------------------------------------

void BM_Snapshot(benchmark::State& state) {
    const QString path = plant(state.range(0));
    if (!alike(state, path)) return;
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    Direct d(path);
    sqlite3_stmt* select = d.prepare("SELECT * FROM PUNCHES");
    paired(state,
           {{},
            [&] {
                db::Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM PUNCHES"),
                                                          db::RecordsetType::Snapshot);
                benchmark::DoNotOptimize(rs.recordCount());
            }},
           {{}, [&] {
                DirectRows rows(select);
                while (sqlite3_step(select) == SQLITE_ROW) rows.append(select);
                sqlite3_reset(select);
                benchmark::DoNotOptimize(rows.size());
            }});
    sqlite3_finalize(select);
}

// --- Adding rows in one transaction -------------------------------------------------

QString employee(int i) { return QStringLiteral("E%1").arg(i % 60, 2, 10, QLatin1Char('0')); }

// One punch a minute from 1 January 2024.
db::Date timeOf(int i) { return db::Date{45292.0 + i / 1440.0}; }

QString emptyFile() {
    const QString path = freshPath();
    createDatabase(path);
    return path;
}

// As many punches as the argument, added in one transaction to a new file.
void BM_AddNew(benchmark::State& state) {
    const int added = static_cast<int>(state.range(0));
    if (!alike(state, emptyFile())) return;
    QString layerFile, directFile;
    paired(state,
           {[&] { layerFile = emptyFile(); },
            [&] {
                db::Workspace ws(QStringLiteral("Bench"));
                db::Database database = ws.openDatabase(layerFile);
                db::Recordset rs = database.openRecordset(QStringLiteral("PUNCHES"),
                                                          db::RecordsetType::AppendOnly);
                const db::Value clockIn(QStringLiteral("Clock In")),
                    cutting(QStringLiteral("Cutting"));
                ws.beginTrans();
                for (int i = 0; i < added; ++i) {
                    rs.addNew();
                    rs.setField(QStringLiteral("FEMPLOYEE"), db::Value(employee(i)));
                    rs.setField(QStringLiteral("FJOB"),
                                db::Value(QStringLiteral("25-%1").arg(i / 300)));
                    rs.setField(QStringLiteral("FINOUT"), clockIn);
                    rs.setField(QStringLiteral("FTIME"), db::Value::fromDate(timeOf(i)));
                    rs.setField(QStringLiteral("FSTATION"), db::Value::fromInteger(3));
                    rs.setField(QStringLiteral("FSTATIONTYPE"), cutting);
                    rs.setField(QStringLiteral("FCLEARED"), db::Value::fromBool(i % 50 != 0));
                    rs.setField(QStringLiteral("FSUPERVISOR"), db::Value::fromBool(false));
                    rs.update();
                }
                ws.commitTrans();
            }},
           {[&] { directFile = emptyFile(); },
            [&] {
                Direct d(directFile);
                d.exec("BEGIN IMMEDIATE");
                sqlite3_stmt* insert = d.prepare(
                    "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
                    "FCLEARED, FSUPERVISOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
                for (int i = 0; i < added; ++i) {
                    bindText(insert, 1, employee(i));
                    bindText(insert, 2, QStringLiteral("25-%1").arg(i / 300));
                    bindText(insert, 3, QStringLiteral("Clock In"));
                    char iso[20];
                    sqlite3_bind_text(insert, 4, iso, timeOf(i).toIso(iso), SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 5, 3);
                    bindText(insert, 6, QStringLiteral("Cutting"));
                    sqlite3_bind_int(insert, 7, i % 50 != 0 ? -1 : 0);
                    sqlite3_bind_int(insert, 8, 0);
                    sqlite3_step(insert);
                    sqlite3_reset(insert);
                }
                sqlite3_finalize(insert);
                d.exec("COMMIT");
            }});
    state.SetItemsProcessed(state.iterations() * added);
}

// --- Edit and Update cycles --------------------------------------------------------

constexpr int kEdits = 1000;

void BM_EditUpdate(benchmark::State& state) {
    const QString path = copyOf(plant(state.range(0)));
    if (!alike(state, path)) return;
    db::Workspace ws(QStringLiteral("Bench"));
    db::Database database = ws.openDatabase(path);
    db::Recordset rs = database.openRecordset(
        QStringLiteral("SELECT * FROM PUNCHES WHERE FSTATIONTYPE = 'Cutting'"));
    const int count = rs.recordCount();
    std::vector<sqlite3_int64> rowids;
    for (int i = 0; i < kEdits; ++i) {
        rs.setAbsolutePosition((i * 97) % count);
        rowids.push_back(rs.bookmark());
    }
    Direct d(path);
    // The same visits: the row is read when reached, again at edit and after the write.
    sqlite3_stmt* read = d.prepare("SELECT * FROM PUNCHES WHERE rowid = ?");
    sqlite3_stmt* write =
        d.prepare("UPDATE PUNCHES SET FJOBBABBLE = ?, FBITEMS = ? WHERE rowid = ?");
    int round = 0;
    paired(state,
           {{},
            [&] {
                ++round;
                for (int i = 0; i < kEdits; ++i) {
                    rs.setAbsolutePosition((i * 97) % count);
                    rs.edit();
                    rs.setField(QStringLiteral("FJOBBABBLE"),
                                db::Value(QStringLiteral("Edited %1").arg(round)));
                    rs.setField(QStringLiteral("FBITEMS"), db::Value::fromLong(i));
                    rs.update();
                }
            }},
           {{}, [&] {
                ++round;
                for (int i = 0; i < kEdits; ++i) {
                    DirectRow row;
                    for (int r = 0; r < 2; ++r) {
                        sqlite3_bind_int64(read, 1, rowids[static_cast<size_t>(i)]);
                        if (sqlite3_step(read) == SQLITE_ROW) readRow(read, row);
                        sqlite3_reset(read);
                    }
                    bindText(write, 1, QStringLiteral("Edited %1").arg(round));
                    sqlite3_bind_int(write, 2, i);
                    sqlite3_bind_int64(write, 3, rowids[static_cast<size_t>(i)]);
                    sqlite3_step(write);
                    sqlite3_reset(write);
                    sqlite3_bind_int64(read, 1, rowids[static_cast<size_t>(i)]);
                    if (sqlite3_step(read) == SQLITE_ROW) readRow(read, row);
                    sqlite3_reset(read);
                }
            }});
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    state.SetItemsProcessed(state.iterations() * kEdits);
}

// --- What each index buys ---------------------------------------------------------

// The queries the indexes serve, run directly on the ten-year plant with its
// indexes and on the same plant made without them.
struct HotQuery {
    const char* name;
    const char* sql;
    std::vector<const char*> texts;  // bound as text, in order, before the numbers
    std::vector<int> numbers;
};

const std::vector<HotQuery>& hotQueries() {
    static const std::vector<HotQuery> queries = {
        {"open punches of an employee",
         "SELECT FJOB, FSTATION, FSTATIONTYPE FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = ? "
         "ORDER BY FTIME",
         {"C05"},
         {0}},
        {"punch-in a punch-out clears",
         "SELECT FCLEARED, rowid FROM PUNCHES WHERE FEMPLOYEE = ? AND FJOB = ? AND FSTATIONTYPE = "
         "? "
         "AND FCLEARED = ? AND FSTATION = ? ORDER BY FTIME",
         {"C05", "25-0400", "Cutting"},
         {0, 1}},
        {"clocked-in check of a station",
         "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FSTATIONTYPE = ? AND FCLEARED = ? "
         "AND FSTATION = ? ORDER BY FEMPLOYEE",
         {"Cutting"},
         {0, 1}},
        {"clocked in now",
         "SELECT EMPLOY.FNAME, PUNCHES.FSTATIONTYPE, PUNCHES.FSTATION, PUNCHES.FTIME, PUNCHES.FJOB "
         "FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = PUNCHES.FEMPLOYEE WHERE PUNCHES.FCLEARED "
         "= ? ORDER BY EMPLOY.FNAME",
         {},
         {0}},
        {"jobs to punch in on",
         "SELECT FNUMBER FROM INFO WHERE FFINISH = ? GROUP BY FNUMBER ORDER BY FNUMBER",
         {},
         {0}},
        {"a job's punches (history)",
         "SELECT FEMPLOYEE, FAITEMS, FBITEMS, FINOUT, FTIME FROM PUNCHES WHERE FJOB = ? ORDER BY "
         "FTIME DESC",
         {"25-0150"},
         {}},
        {"a job's labour, one employee",
         "SELECT FINOUT, FTIME, FAITEMS, FBITEMS FROM PUNCHES WHERE FJOB = ? AND FSTATIONTYPE = ? "
         "AND FEMPLOYEE = ? ORDER BY FTIME",
         {"25-0150", "Cutting", "C05"},
         {}},
        {"a job's cuts",
         "SELECT FMATERIAL, FUN_PLY, FIN_PLY, FTOT_PLY, FTOT_UNITS FROM CUTS WHERE FJOB = ?",
         {"25-0150"},
         {}},
        {"a job's splits",
         "SELECT FREM, FINVNO, FFINISH FROM INFO WHERE FNUMBER = ? ORDER BY FPRI",
         {"25-0150"},
         {}},
        {"an item's bill of materials",
         "SELECT FMATERIAL, FINCHES, FQTY FROM INVID WHERE FINVID = ?",
         {"IT1200"},
         {}},
        {"a material's price",
         "SELECT sum(FINCHES), sum(FPRICE) FROM MATIND WHERE FMATERIAL = ?",
         {"Denim 12oz Black"},
         {}},
        {"a job's material lines",
         "SELECT INVID.FMATERIAL, MATIND.FINCHES FROM MATIND INNER JOIN INVID ON MATIND.FMATERIAL "
         "= INVID.FMATERIAL WHERE INVID.FINVID IN (SELECT FINVNO FROM INFO WHERE FNUMBER = ?)",
         {"25-0150"},
         {}},
        {"an employee's punches (history)",
         "SELECT FJOB, FAITEMS, FBITEMS, FINOUT, FTIME FROM PUNCHES WHERE FEMPLOYEE = ? ORDER BY "
         "FTIME DESC",
         {"C05"},
         {}},
        {"clocked in today",
         "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = PUNCHES.FEMPLOYEE "
         "WHERE (PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ?) OR PUNCHES.FCLEARED = ? GROUP BY "
         "EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
         {"2025-11-14 00:00:00", "2025-11-15 00:00:00"},
         {0}},
        {"punches of a range counted",
         "SELECT count(*) FROM PUNCHES WHERE PUNCHES.FTIME > ? AND PUNCHES.FTIME < ?",
         {"2025-11-12 00:00:00", "2025-11-14 00:00:00"},
         {}},
        {"a range's cleared punches",
         "SELECT PUNCHES.rowid AS punch, EMPLOY.FNAME, PUNCHES.FJOB, PUNCHES.FAITEMS, "
         "PUNCHES.FBITEMS, PUNCHES.FINOUT, PUNCHES.FTIME, PUNCHES.FTROUBLE1, PUNCHES.FTROUBLE2, "
         "PUNCHES.FTROUBLE3, PUNCHES.FTROUBLE4, PUNCHES.FJOBBABBLE, PUNCHES.FSTATION, "
         "PUNCHES.FSTATIONTYPE FROM PUNCHES INNER JOIN EMPLOY ON PUNCHES.FEMPLOYEE = EMPLOY.FID "
         "WHERE PUNCHES.FTIME > ? AND PUNCHES.FTIME < ? AND PUNCHES.FCLEARED = ? "
         "ORDER BY +PUNCHES.rowid",
         {"2025-11-12 00:00:00", "2025-11-14 00:00:00"},
         {-1}},
    };
    return queries;
}

QString tenYearsWithout() { return plantFile(QStringLiteral("plain.twk"), 1.0, false); }

void BM_HotQuery(benchmark::State& state) {
    const HotQuery& query = hotQueries()[static_cast<size_t>(state.range(0))];
    const bool indexed = state.range(1) != 0;
    Direct d(indexed ? plant(0) : tenYearsWithout());
    auto bind = [&query](sqlite3_stmt* stmt) {
        int index = 1;
        for (const char* text : query.texts) bindText(stmt, index++, QString::fromUtf8(text));
        for (int number : query.numbers) sqlite3_bind_int(stmt, index++, number);
    };
    // Planned with the values bound, as the query runs: a partial index is
    // chosen only for a value its condition holds for.
    QString plan;
    sqlite3_stmt* explain = d.prepare((std::string("EXPLAIN QUERY PLAN ") + query.sql).c_str());
    bind(explain);
    while (sqlite3_step(explain) == SQLITE_ROW)
        plan += (plan.isEmpty() ? "" : "; ") +
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)));
    sqlite3_finalize(explain);
    sqlite3_stmt* stmt = d.prepare(query.sql);
    long long rows = 0;
    for (auto _ : state) {
        bind(stmt);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) ++rows;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel(std::string(query.name) + " | " + plan.toStdString());
}

void hotQueryArgs(benchmark::internal::Benchmark* b) {
    for (int q = 0; q < static_cast<int>(hotQueries().size()); ++q) {
        b->Args({q, 1});
        b->Args({q, 0});
    }
}

// --- The record locks on their own ----------------------------------------------------

// What a bulk statement adds to the work direct SQLite does: locking and
// letting go of every changed row, as ranges. Every row, or every other row
// (the gaps then locked through, at most 64 ranges).
void BM_LockRows(benchmark::State& state) {
    const QString path = plant(100'000);
    db::LockFile locks(path);
    const long long rows = state.range(0);
    const int step = static_cast<int>(state.range(1));
    const db::LockFile::Range table = db::LockFile::tableRange(QStringLiteral("PUNCHES"));
    std::vector<std::int64_t> offsets;
    for (long long i = 0; i < rows; ++i)
        offsets.push_back(db::LockFile::offsetIn(table, 1 + i * step));
    std::vector<db::LockFile::Range> taken;
    for (auto _ : state) {
        if (!locks.tryLockAll(offsets, 64, taken)) state.SkipWithError("a row was held");
        for (const db::LockFile::Range& range : taken) locks.unlockRange(range);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Runs the selected cases in this process (set for each case's own process).
const char* const kInProcessVariable = "BENCH_DB_IN_PROCESS";

// The extended regular expression that matches one case's name alone.
QString exactly(const QString& name) {
    QString pattern = QStringLiteral("^");
    for (const QChar c : name) {
        if (QStringLiteral(".[]{}()\\*+?^$|").contains(c)) pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

// Runs each case the arguments select in a process of its own, one after
// another, all on the same plants.
int runEachCaseApart(const QStringList& arguments) {
    QTemporaryDir madeHere;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInProcessVariable), QStringLiteral("1"));
    if (!environment.contains(QString::fromLatin1(kPlantsVariable)))
        environment.insert(QString::fromLatin1(kPlantsVariable), madeHere.path());
    const QString self = QCoreApplication::applicationFilePath();

    QProcess lister;
    lister.setProcessEnvironment(environment);
    lister.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lister.start(self, arguments + QStringList{QStringLiteral("--benchmark_list_tests=true")});
    if (!lister.waitForFinished(-1) || lister.exitCode() != 0) return 1;
    const QStringList cases = QString::fromUtf8(lister.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    int failed = 0;
    for (const QString& name : cases) {
        QProcess one;
        one.setProcessEnvironment(environment);
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(self,
                  arguments + QStringList{QStringLiteral("--benchmark_filter=") + exactly(name)});
        if (!one.waitForFinished(-1) || one.exitStatus() != QProcess::NormalExit ||
            one.exitCode() != 0) {
            std::fprintf(stderr, "%s did not finish\n", qPrintable(name));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

BENCHMARK(BM_LookupByJob)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
// Bulk statements at 100,000 rows are short and wait on the disk, whose
// speed other programs move: more rounds keep their median steady.
BENCHMARK(BM_BulkUpdate)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_BulkUpdate)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);
BENCHMARK(BM_BulkDelete)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_BulkDelete)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);
BENCHMARK(BM_DynasetWalk)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_DynasetWalk)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK(BM_Snapshot)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_Snapshot)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK(BM_AddNew)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
BENCHMARK(BM_AddNew)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_EditUpdate)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK(BM_HotQuery)->Apply(hotQueryArgs)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1);
BENCHMARK(BM_LockRows)
    ->Args({100'000, 1})
    ->Args({100'000, 2})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 2})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], kMakePlant) == 0)
        return makePlant(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]).toDouble(),
                         std::strcmp(argv[4], "1") == 0);
    if (!qEnvironmentVariableIsSet(kInProcessVariable))
        return runEachCaseApart(app.arguments().mid(1));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
