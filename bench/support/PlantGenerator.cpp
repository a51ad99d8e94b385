/*
 * Fills a newly created SQLite plant database with a repeatable history of materials, items,
 * employees, clock punches, cuts and jobs. generatePlant creates and opens the file, may drop the
 * production indexes, and runs Generator inside one transaction that is committed or rolled back
 * as a whole. Generator fills its tables in a fixed order, because later stages index into vectors
 * built by earlier ones and job rows are written only after history has created the jobs. Every
 * value comes from one seeded Rng stream, so adding, removing or reordering any draw changes all
 * data drawn after it.
 */
#include "bench/support/PlantGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QFile>
#include <QStringList>

#include "core/Create.h"

namespace bench {

namespace {

// Punches at some scales (seed 1), which scaleForPunches inverts.
constexpr std::pair<double, double> kPunchesAtScale[] = {
    {0, 0},         {0.015, 9'517}, {0.1, 61'616},   {0.5, 319'578},
    {1.0, 634'128}, {1.5, 930'815}, {1.7, 1'051'995}};
// The number of days is this times the scale, rounded, with a floor of 14; scale 0.5 gives 1826.5,
// rounded to 1827 days.
constexpr int kDaysAtScaleOne = 3653;
constexpr int kNow = 11 * 3600;  // the history ends at 11:00 of its last day

// splitmix64: the same numbers on every platform and library.
class Rng {
public:
    // The seed is the whole state, so the same seed replays the same stream and the same plant.
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Reduces by modulo, and returns 0 for n <= 0 rather than dividing by zero.
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n));
    }
    // Inclusive at both ends: between(1, 4) yields 1, 2, 3 or 4. When high < low it returns low.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Keeps the high 53 bits and scales them into [0, 1), so the result never reaches 1.
    double real() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // chance(0.25) is true for about one call in four; chance(0) is never true.
    bool chance(double p) { return real() < p; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[below(static_cast<int>(items.size()))];
    }

private:
    std::uint64_t m_state;
};

const char* const kFirstNames[] = {
    "Ann", "Bob",    "Carla", "Dmitri", "Elena", "Frank", "Grace", "Hector", "Ines",  "Jamal",
    "Kim", "Luis",   "Maria", "Nadia",  "Omar",  "Paula", "Quinn", "Rosa",   "Sam",   "Tanya",
    "Uma", "Victor", "Wendy", "Xavier", "Yara",  "Zoran", "Alma",  "Bruno",  "Chloe", "Diego"};
const char* const kLastNames[] = {"Adams",  "Baker",  "Castro",  "Dunn",   "Ellis",    "Flores",
                                  "Garcia", "Hughes", "Ivanova", "Jensen", "Khan",     "Lopez",
                                  "Moreau", "Nguyen", "Okafor",  "Patel",  "Quiroga",  "Reyes",
                                  "Silva",  "Tanaka", "Usman",   "Vargas", "Walsh",    "Xu",
                                  "Young",  "Zeller", "Abbott",  "Brandt", "Cardenas", "Dubois"};
const char* const kFabrics[] = {"Denim",  "Canvas",  "Twill",   "Nylon",   "Poplin",
                                "Fleece", "Lining",  "Mesh",    "Webbing", "Cordura",
                                "Vinyl",  "Leather", "Elastic", "Foam",    "Felt"};
const char* const kWeights[] = {"4oz", "6oz", "8oz", "10oz", "12oz", "14oz", "1in", "2in"};
const char* const kHardware[] = {"Zipper #5", "Zipper #8", "Buckle 1in", "Buckle 2in",
                                 "Snap",      "Grommet",   "Velcro 1in", "Thread 69",
                                 "Thread 92", "D-Ring",    "Label",      "Cord lock"};
const char* const kColours[] = {"Black", "Navy", "Olive", "Khaki",  "Red",    "White",
                                "Grey",  "Tan",  "Royal", "Orange", "Coyote", "Forest"};
const char* const kSteps[] = {
    "Cut panels",     "Sew side seams", "Attach straps", "Hem",          "Bind edges",
    "Install zipper", "Press",          "Inspect",       "Bag",          "Box",
    "Label",          "Bartack",        "Topstitch",     "Set grommets", "Trim threads",
    "Quilt",          "Assemble",       "Pack cartons",  "Count",        "Rework"};
const char* const kWork[] = {
    "Cut panels", "Cut straps",   "Cut lining", "Recut",          "Sewing",
    "Side seams", "Straps",       "Zippers",    "Binding",        "Hemming",
    "Bartacks",   "Topstitching", "Grommets",   "Trimming",       "Pressing",
    "Inspection", "Folding",      "Bagging",    "Boxing",         "Labels",
    "Counting",   "Rework",       "Quilting",   "Machine set-up", "Training"};
const char* const kItemKinds[] = {"Tote bag", "Backpack", "Duffel", "Pouch",  "Apron",
                                  "Cover",    "Holster",  "Sling",  "Sleeve", "Case"};
const char* const kCompanies[] = {"Harbor Outfitters", "Ridge Supply Co",  "Northline Gear",
                                  "Keel & Co",         "Summit Works",     "Bluewater Marine",
                                  "Field Craft Ltd",   "Granite Tactical", "Orchard Goods",
                                  "Prairie Mercantile"};

// Every so many sheets carry an inspection log of several printed pages
// instead of the one-line note. It is made without the seeded stream, so
// the rest of the plant stays as it was.
constexpr long long kLongNoteEvery = 25;
const char* const kFindings[] = {"Seam allowance within 1/8 in on all panels",
                                 "Label placed 2 in below the top edge",
                                 "Thread tension checked on machines 3 and 7",
                                 "Two straps re-sewn, bartacks doubled",
                                 "Zipper pull tested 50 times without failure",
                                 "Stitch count 8 per inch, as specified",
                                 "Colour lot matched against the approved sample",
                                 "Loose threads trimmed before bagging",
                                 "Grommets set and pull-tested",
                                 "Carton count agrees with the packing list"};

// Lines of the log, CR LF between them, as the sheet editor stores them.
QString inspectionLog(int number) {
    QStringList lines;
    // Logs run 90 to 210 lines in steps of 30; log number 2 gets 90 + 2 * 30 = 150 lines.
    const int count = 90 + (number % 5) * 30;
    for (int line = 0; line < count; ++line)
        lines << QStringLiteral("%1. %2").arg(line + 1).arg(
            QString::fromLatin1(kFindings[(line * 7 + number) % std::size(kFindings)]));
    return lines.join(QStringLiteral("\r\n"));
}

// Both day fields are day indexes counted from the first day of the history, and both days are
// included.
struct Employee {
    QString id;
    QString name;
    int type = 0;  // 0 cutting, 1 packaging, 2 assembly
    // The station is set in employees() from the type's block of four.
    int station = 1;
    int firstDay = 0;
    int lastDay = 0;  // the last day employed
};

const char* const kStationTypes[] = {"Cutting", "Packaging", "Assembly"};
constexpr int kStationsPerType = 4;

struct Material {
    QString name;
    // False for hardware, which is priced per unit and gets FINCHES false.
    bool perInch = true;
};

struct Item {
    QString id;
    QString description;
    std::vector<int> materials;  // indexes into the materials
    double price = 0;
    double minutes = 0;
    // Empty for about one item in ten, which writes NULL into FPri on every bill row of the item.
    std::optional<int> priority;
};

struct Job {
    QString number;
    int item = 0;
    int firstDay = 0;
    // It may run past the last history day; jobs() clamps it when it makes a date.
    int lastDay = 0;
    // One to three INFO rows, lettered a, b and c.
    int splits = 1;
};

struct Punch {
    int time = 0;  // seconds from the day's midnight (may run into the next day)
    int employee = 0;
    int job = 0;
    int station = 0;
    bool clockOut = false;
    // False marks a clock-in that was never closed. Such clock-ins are counted in openPunches.
    bool cleared = true;
    bool supervisor = false;
    bool autolog = false;
    // An empty value is written as NULL.
    std::optional<int> aItems;
    std::optional<int> bItems;
    // A bit mask; bit 0 becomes FTROUBLE1, and so on up to bit 3 and FTROUBLE4.
    int troubles = 0;
    QString babble;
    bool cuts = false;  // a cutting clock-out with material lines
};

// A prepared INSERT with positional binding helpers.
class Insert {
public:
    // Throws with SQLite's message when the SQL does not compile.
    Insert(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert& text(const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when this method returns.
        sqlite3_bind_text(m_stmt, ++m_index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& text(const char* value) {
        sqlite3_bind_text(m_stmt, ++m_index, value, -1, SQLITE_TRANSIENT);
        return *this;
    }
    // Each binder takes the next placeholder, so each call chain must bind every parameter in
    // column order.
    Insert& whole(std::int64_t value) {
        sqlite3_bind_int64(m_stmt, ++m_index, value);
        return *this;
    }
    // True is stored as -1 and false as 0.
    Insert& flag(bool value) { return whole(value ? -1 : 0); }
    Insert& number(double value) {
        sqlite3_bind_double(m_stmt, ++m_index, value);
        return *this;
    }
    // Rounds to cents before binding: 3.14159 becomes 3.14.
    Insert& money(double value) { return number(std::round(value * 100.0) / 100.0); }
    Insert& null() {
        sqlite3_bind_null(m_stmt, ++m_index);
        return *this;
    }
    template <typename T>
    Insert& maybe(const std::optional<T>& value) {
        // An empty optional binds NULL.
        return value ? whole(*value) : null();
    }
    // Steps once, then resets the statement and clears the index before checking the result. A
    // failed insert therefore also leaves the statement ready for new bindings, which start again
    // at parameter 1.
    void run() {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        m_index = 0;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("insert failed: ") +
                                     sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_index = 0;
};

QString isoTime(const QDate& day, int seconds) {
    // Seconds past 86400 carry into later days: 90000 seconds on a day gives the next day at
    // 01:00:00.
    const QDate date = day.addDays(seconds / 86400);
    seconds %= 86400;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                  date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60);
    return QString::fromLatin1(buffer);
}

bool isHoliday(const QDate& day) {
    const int m = day.month(), d = day.day();
    // New Year's Day, 4 July, 24 to 31 December, and the Thursday that falls on 22 to 28 November,
    // which is the month's fourth Thursday.
    return (m == 1 && d == 1) || (m == 7 && d == 4) || (m == 12 && d >= 24) ||
           (m == 11 && day.dayOfWeek() == 4 && d >= 22 && d <= 28);
}

// Holds the single Rng and the vectors that each stage builds for the next. Generator objects hold
// indexes into one another's vectors, so all of them must come from the same instance.
class Generator {
public:
    Generator(sqlite3* db, const PlantOptions& options)
        : m_db(db), m_rng(options.seed), m_lastDay(options.lastDay) {
        m_days = std::max(14, static_cast<int>(std::lround(kDaysAtScaleOne * options.scale)));
        // Day index m_days - 1 is options.lastDay.
        m_firstDay = m_lastDay.addDays(-(m_days - 1));
    }

    PlantSummary run() {
        // Items pick from m_materials, history needs items and employees, and jobs() writes rows
        // for the jobs that history created. Any reordering would also shift the random stream.
        materials();
        items();
        employees();
        workDescriptions();
        history();
        jobs();
        return m_summary;
    }

private:
    void materials() {
        Insert insert(
            m_db, "INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES, FINSTOCK) VALUES (?, ?, ?, ?)");
        QStringList names;
        // Draws candidates until 300 distinct names exist.
        while (m_materials.size() < 300) {
            Material material;
            if (m_rng.chance(0.25)) {
                material.name = QString::fromLatin1(m_rng.pick(kHardware)) + ' ' +
                                QString::fromLatin1(m_rng.pick(kColours));
                material.perInch = false;
            } else {
                material.name = QString::fromLatin1(m_rng.pick(kFabrics)) + ' ' +
                                QString::fromLatin1(m_rng.pick(kWeights)) + ' ' +
                                QString::fromLatin1(m_rng.pick(kColours));
            }
            // Duplicates are found without regard to case. A duplicate gets no row, but its draws
            // are still spent.
            if (names.contains(material.name, Qt::CaseInsensitive)) continue;
            names << material.name;
            insert.text(material.name)
                .money(material.perInch ? 0.01 + m_rng.real() * 0.5 : 0.05 + m_rng.real() * 12)
                .flag(material.perInch)
                .number(m_rng.between(0, 5000))
                .run();
            m_materials.push_back(material);
        }
        m_summary.materials = static_cast<long long>(m_materials.size());
        Insert step(m_db, "INSERT INTO STEP (FSTEP, FMATERIAL) VALUES (?, ?)");
        // Each step name gets one random material.
        for (const char* name : kSteps) step.text(name).text(m_rng.pick(m_materials).name).run();
    }

    void items() {
        Insert inventory(
            m_db, "INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES (?, ?, ?, ?)");
        Insert bill(m_db,
                    "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FCUTSHEET, "
                    "FSTRIPCUTSHEET, FQTY, FCOLOR, FMONEY, FMINPER, FPri) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert breakdown(m_db,
                         "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
        // There are 600 items, with ids IT1000 to IT1599.
        for (int i = 0; i < 600; ++i) {
            Item item;
            item.id = QStringLiteral("IT%1").arg(1000 + i);
            item.description = QStringLiteral("%1 %2 %3")
                                   .arg(QString::fromLatin1(m_rng.pick(kItemKinds)),
                                        QString::fromLatin1(m_rng.pick(kColours)))
                                   .arg(m_rng.between(1, 99));
            item.price = 4 + m_rng.real() * 60;
            item.minutes = 3 + m_rng.between(0, 45);
            if (!m_rng.chance(0.1)) item.priority = m_rng.between(1, 9);
            inventory.text(item.id)
                .text(item.description)
                .number(m_rng.between(0, 800))
                .number(m_rng.between(0, 200))
                .run();
            // Materials are drawn independently, so an item's bill may list the same material
            // twice. Its steps may repeat too.
            const int materialCount = m_rng.between(3, 9);
            const int stepCount = m_rng.between(2, 5);
            std::vector<QString> steps;
            for (int s = 0; s < stepCount; ++s)
                steps.push_back(QString::fromLatin1(m_rng.pick(kSteps)));
            for (int m = 0; m < materialCount; ++m) {
                const int index = m_rng.below(static_cast<int>(m_materials.size()));
                item.materials.push_back(index);
                const Material& material = m_materials[static_cast<size_t>(index)];
                const bool assigned = m_rng.chance(0.7);
                // About 70 % of material rows get a step order from 1 to stepCount and that step's
                // name. The rest get order 0 and the step "_".
                const int stepOrder = assigned ? m_rng.between(1, stepCount) : 0;
                bill.text(item.id)
                    .text(material.name)
                    .text(assigned ? steps[static_cast<size_t>(stepOrder - 1)]
                                   : QStringLiteral("_"))
                    .whole(stepOrder)
                    .number(material.perInch ? m_rng.between(6, 72) : 1)
                    .flag(material.perInch && m_rng.chance(0.7))
                    .flag(m_rng.chance(0.15))
                    .whole(m_rng.between(1, 4))
                    .text(m_rng.chance(0.2) ? "None" : m_rng.pick(kColours))
                    .money(item.price)
                    .number(item.minutes)
                    .maybe(item.priority)
                    .run();
                ++m_summary.billRows;
            }
            // A placeholder row for each step without a material.
            for (int s = 0; s < stepCount; ++s) {
                // About 40 % of steps get one. Its order s + 1 matches the step's position.
                if (!m_rng.chance(0.4)) continue;
                bill.text(item.id)
                    .null()
                    .text(steps[static_cast<size_t>(s)])
                    .whole(s + 1)
                    .number(0)
                    .flag(false)
                    .flag(false)
                    .whole(0)
                    .null()
                    .money(item.price)
                    .number(item.minutes)
                    .maybe(item.priority)
                    .run();
                ++m_summary.billRows;
            }
            const int lines = m_rng.between(2, 6);
            for (int l = 1; l <= lines; ++l) {
                // FQTY, FLENGTH and FORDER are bound as text: lengths end in .5, as in "37.5", and
                // orders run 1 to lines.
                breakdown.text(item.id)
                    .text(m_materials[static_cast<size_t>(m_rng.pick(item.materials))].name)
                    .text(m_rng.pick(kColours))
                    .text(QString::number(m_rng.between(1, 6)))
                    .text(QString::number(m_rng.between(4, 80)) + ".5")
                    .text(QString::number(l))
                    .run();
                ++m_summary.breakdownLines;
            }
            m_items.push_back(std::move(item));
        }
        m_summary.items = static_cast<long long>(m_items.size());
    }

    void employees() {
        Insert insert(m_db,
                      "INSERT INTO EMPLOY (FID, FNAME, FSOC_SEC_NO, FPAYGROUP, FPHONE, FACTIVE) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
        // Sixty employees: C01 to C24 cut, P01 to P18 package and A01 to A18 assemble.
        const int counts[] = {24, 18, 18};
        const char prefixes[] = {'C', 'P', 'A'};
        for (int type = 0; type < 3; ++type) {
            for (int i = 1; i <= counts[type]; ++i) {
                Employee e;
                e.id = QStringLiteral("%1%2")
                           .arg(QLatin1Char(prefixes[type]))
                           .arg(i, 2, 10, QLatin1Char('0'));
                e.name = QStringLiteral("%1, %2").arg(QString::fromLatin1(m_rng.pick(kLastNames)),
                                                      QString::fromLatin1(m_rng.pick(kFirstNames)));
                e.type = type;
                // Each type has a block of four stations: cutting uses 1 to 4, packaging 5 to 8
                // and assembly 9 to 12. P06 gets 4 + 1 + 5 % 4 = 6.
                e.station = type * kStationsPerType + 1 + (i - 1) % kStationsPerType;
                // Most stayed the whole time; some joined late or left early.
                e.firstDay = m_rng.chance(0.2) ? m_rng.below(m_days / 2) : 0;
                // Leavers end between day m_days/2 and day m_days - 31. With the 14-day minimum,
                // m_days/2 - 30 is negative, below returns 0, and every leaver ends on day 7.
                e.lastDay =
                    m_rng.chance(0.12) ? m_days / 2 + m_rng.below(m_days / 2 - 30) : m_days - 1;
                insert.text(e.id)
                    .text(e.name)
                    .text(QStringLiteral("%1-%2-%3")
                              .arg(m_rng.between(100, 899))
                              .arg(m_rng.between(10, 99))
                              .arg(m_rng.between(1000, 9999)))
                    .whole(m_rng.between(1, 4))
                    .text(QStringLiteral("(555) %1-%2")
                              .arg(m_rng.between(200, 999))
                              .arg(m_rng.between(1000, 9999)))
                    .flag(e.lastDay == m_days - 1)
                    .run();
                m_employees.push_back(e);
            }
        }
    }

    void workDescriptions() {
        Insert insert(m_db, "INSERT INTO WORK (FDESCRIPT) VALUES (?)");
        // These are the same texts that history draws as clock-out babble.
        for (const char* work : kWork) insert.text(work).run();
    }

    int newJob(int day) {
        const QDate date = m_firstDay.addDays(day);
        // Numbering restarts at 0001 whenever the given day's calendar year differs from the year
        // last numbered. With year % 100 equal to 5, the first job is 05-0001.
        if (date.year() != m_jobYear) {
            m_jobYear = date.year();
            m_jobSequence = 0;
        }
        Job job;
        job.number = QStringLiteral("%1-%2")
                         .arg(m_jobYear % 100, 2, 10, QLatin1Char('0'))
                         .arg(++m_jobSequence, 4, 10, QLatin1Char('0'));
        job.item = m_rng.below(static_cast<int>(m_items.size()));
        job.firstDay = day;
        // A job runs 8 to 40 days after it starts.
        job.lastDay = day + m_rng.between(8, 40);
        const int splits = m_rng.below(10);
        // Rolls 0 to 5 give one split, 6 to 8 give two and 9 gives three, for 60, 30 and 10 %.
        job.splits = splits < 6 ? 1 : splits < 9 ? 2 : 3;
        m_jobs.push_back(job);
        // Punches and m_active refer to jobs by this index.
        return static_cast<int>(m_jobs.size()) - 1;
    }

    int activeJob(int day) {
        // First drops the jobs that ended before the day, then picks uniformly among those already
        // started.
        m_active.erase(
            std::remove_if(m_active.begin(), m_active.end(),
                           [&](int j) { return m_jobs[static_cast<size_t>(j)].lastDay < day; }),
            m_active.end());
        std::vector<int> started;
        for (int j : m_active)
            if (m_jobs[static_cast<size_t>(j)].firstDay <= day) started.push_back(j);
        // If none has started, a job starting today is made and kept active, so every punch has a
        // job.
        if (started.empty()) {
            started.push_back(newJob(day));
            m_active.push_back(started.back());
        }
        return m_rng.pick(started);
    }

    void history() {
        Insert punch(m_db,
                     "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, "
                     "FTROUBLE1, FTROUBLE2, FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, "
                     "FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert cut(m_db,
                   "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, "
                   "FIN_PLY, FTOT_PLY, FTOT_UNITS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        std::vector<Punch> carried;  // automatic clock-outs of the next working morning
        for (int day = 0; day < m_days; ++day) {
            const QDate date = m_firstDay.addDays(day);
            // Each Monday, and also the first day whatever its weekday, queues 3 to 7 jobs that
            // start 0 to 4 days later. This runs before the working-day test, so holiday Mondays
            // still add jobs.
            if (date.dayOfWeek() == 1 || day == 0) {
                const int count = m_rng.between(3, 7);
                for (int j = 0; j < count; ++j) m_active.push_back(newJob(day + m_rng.below(5)));
            }
            const bool saturday = date.dayOfWeek() == 6;
            const bool working = date.dayOfWeek() <= 5 && !isHoliday(date);
            // Weekdays that are not holidays always work, a Saturday works with a 15 % chance, and
            // Sundays and holidays never work. The Saturday roll is drawn only on Saturdays that
            // are not working days.
            if (!working && !(saturday && m_rng.chance(0.15))) continue;
            const bool last = day == m_days - 1;

            // The previous working day's automatic clock-outs start this list. Their times of 6:40
            // to 6:55 come before the earliest clock-in at 6:55.
            std::vector<Punch> punches = std::move(carried);
            carried.clear();
            for (size_t e = 0; e < m_employees.size(); ++e) {
                const Employee& employee = m_employees[e];
                if (day < employee.firstDay || day > employee.lastDay) continue;
                // An employee is absent with an 80 % chance on a Saturday and a 5 % chance on a
                // weekday.
                if (saturday ? !m_rng.chance(0.2) : m_rng.chance(0.05)) continue;
                dayOf(static_cast<int>(e), day, saturday, last, punches, carried);
            }
            // The stable sort keeps punches with equal times in the order they were made.
            std::stable_sort(punches.begin(), punches.end(),
                             [](const Punch& a, const Punch& b) { return a.time < b.time; });
            for (const Punch& p : punches)
                if (!last || p.time <= kNow) write(punch, cut, date, p);
        }
    }

    // One employee's punches of one day.
    void dayOf(int e, int day, bool saturday, bool last, std::vector<Punch>& punches,
               std::vector<Punch>& nextMorning) {
        const Employee& employee = m_employees[static_cast<size_t>(e)];
        const int roll = m_rng.below(100);
        // A Saturday gives one pair. Other days give one pair at 15 %, two at 35 % and three at 50
        // %.
        const int pairs = saturday ? 1 : roll < 15 ? 1 : roll < 50 ? 2 : 3;
        // The first clock-in falls between 6:55:00 and 7:09:59.
        int t = 7 * 3600 - 300 + m_rng.below(900);
        // The day's work is 8 hours (4 on a Saturday) plus or minus 30 minutes, shared among the
        // pairs. Three pairs in a 28800-second day get 9600 plus or minus 1200 seconds each.
        const int workSeconds = (saturday ? 4 : 8) * 3600 + m_rng.between(-1800, 1800);
        const bool supervisorDay = m_rng.chance(0.01);
        int previousOut = -1;
        int previousStation = employee.station;
        for (int k = 0; k < pairs; ++k) {
            const int length = workSeconds / pairs + m_rng.between(-1200, 1200);
            Punch in;
            in.employee = e;
            in.job = activeJob(day);
            in.station = employee.station;
            in.time = t;
            in.supervisor = supervisorDay;
            // Now and then a clock-in at a second station before the first clock-out.
            if (k > 0 && previousOut > 0 && m_rng.chance(0.04)) {
                // Moves to the next station in the same block, wrapping: cutting station 4 gives
                // 1, and packaging station 8 gives 5. The clock-in then moves 10 to 40 minutes
                // before the previous clock-out, so the two overlap.
                in.station =
                    employee.type * kStationsPerType + 1 +
                    (previousStation - employee.type * kStationsPerType) % kStationsPerType;
                in.time = previousOut - m_rng.between(600, 2400);
            }
            Punch out = in;
            out.clockOut = true;
            out.time = in.time + length;
            out.babble = QString::fromLatin1(m_rng.pick(kWork));
            // Cutting clock-outs carry cut lines, packaging clock-outs may carry a second item
            // count, and assembly clock-outs set each of four troubles with a 2 % chance.
            switch (employee.type) {
                case 0:
                    out.aItems = m_rng.between(10, 400);
                    out.cuts = true;
                    break;
                case 1:
                    out.aItems = m_rng.between(20, 600);
                    out.bItems = m_rng.chance(0.6) ? 0 : m_rng.between(1, 12);
                    break;
                default:
                    out.aItems = m_rng.between(5, 150);
                    for (int bit = 0; bit < 4; ++bit)
                        if (m_rng.chance(0.02)) out.troubles |= 1 << bit;
                    break;
            }
            punches.push_back(in);
            // A clock-out after 11:00 on the last day keeps only its clock-in. The clock-in is
            // counted as open if it is already past, and history drops a clock-in later than
            // 11:00.
            if (last && out.time > kNow) {
                // Still at work when the history ends: clocked in now.
                if (in.time <= kNow) {
                    punches.back().cleared = false;
                    ++m_summary.openPunches;
                }
            } else if (m_rng.chance(0.012)) {
                // Forgotten: the station clocks the punch out when it starts next morning.
                if (last) {
                    punches.back().cleared = false;
                    ++m_summary.openPunches;
                    continue;
                }
                // The copy comes from the clock-in, so bItems stays empty and cuts stays false,
                // and it writes no cut lines.
                Punch autolog = in;
                autolog.clockOut = true;
                autolog.autolog = true;
                autolog.supervisor = false;
                autolog.aItems = 0;
                autolog.babble = QStringLiteral("Autolog");
                autolog.time = 6 * 3600 + 40 * 60 + m_rng.below(900);
                nextMorning.push_back(autolog);
            } else if (m_rng.chance(0.004)) {
                // About 0.4 % of clock-outs are replaced by a supervisor modification with no
                // items, no troubles and no cut lines.
                Punch admin = out;
                admin.supervisor = true;
                admin.aItems = 0;
                admin.bItems.reset();
                admin.troubles = 0;
                admin.cuts = false;
                admin.babble = QStringLiteral("AdministratorMod");
                punches.push_back(admin);
            } else {
                punches.push_back(out);
            }
            // This is set even when the clock-out went to the next morning, so the next pair still
            // follows this pair's planned end.
            previousOut = out.time;
            previousStation = in.station;
            // The next clock-in comes 0 to 15 minutes after this clock-out.
            t = out.time + m_rng.between(0, 900);
        }
    }

    void write(Insert& punch, Insert& cut, const QDate& date, const Punch& p) {
        const Employee& employee = m_employees[static_cast<size_t>(p.employee)];
        const Job& job = m_jobs[static_cast<size_t>(p.job)];
        const QString time = isoTime(date, p.time);
        // Binds the 16 PUNCHES columns in the order of the INSERT.
        punch.text(employee.id)
            .text(job.number)
            .maybe(p.aItems)
            .maybe(p.bItems)
            .text(p.clockOut ? "Clock Out" : "Clock In")
            .text(time);
        for (int bit = 0; bit < 4; ++bit) punch.flag((p.troubles >> bit) & 1);
        // Clock-ins have no babble, so they store NULL.
        if (p.babble.isEmpty())
            punch.null();
        else
            punch.text(p.babble);
        punch.whole(p.station)
            .text(kStationTypes[employee.type])
            .flag(p.cleared)
            .flag(p.supervisor)
            .flag(p.autolog)
            .run();
        ++m_summary.punches;
        // Only ordinary cutting clock-outs have cut lines; autolog and administrator copies have
        // cuts false.
        if (!p.cuts) return;
        const Item& item = m_items[static_cast<size_t>(job.item)];
        // One to four lines, capped at the item's material count, which is at least 3. The lines
        // use the item's materials in order from the front.
        const int lines =
            std::min<int>(m_rng.between(1, 4), static_cast<int>(item.materials.size()));
        for (int l = 0; l < lines; ++l) {
            const Material& material =
                m_materials[static_cast<size_t>(item.materials[static_cast<size_t>(l)])];
            const int unitsPerPly = m_rng.between(1, 12);
            const int plies = m_rng.between(1, 60);
            cut.text(employee.id)
                .text(job.number)
                .text(time)
                .whole(p.station)
                .text(material.name)
                .number(unitsPerPly)
                .number(material.perInch ? m_rng.between(18, 144) + 0.5 : 0)
                .number(plies)
                .number(unitsPerPly * plies)
                .run();
            ++m_summary.cuts;
        }
    }

    void jobs() {
        // Runs over the jobs in the order they were made. Each split writes one INFO row, about 40
        // % of jobs get a SPECS row, and about 2 % of closed jobs get a CUTMOD correction.
        Insert info(m_db,
                    "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, "
                    "FPERSONS, FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN, FCUT, FCOST, FINCOME, "
                    "FCLOSDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert spec(m_db,
                    "INSERT INTO SPECS (FJOB, FCOMPANY, FCOMMENTS, FCALC1, FCALC2, FCALC3, "
                    "FINSPECT, FDATE, FPASS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert correction(
            m_db,
            "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, "
            "FIN_PLY, FTOT_PLY, FTOT_UNITS) VALUES ('CUTMOD', ?, ?, 1, ?, 0, ?, ?, ?)");
        const char* const splitCodes[] = {"a", "b", "c"};
        for (const Job& job : m_jobs) {
            const Item& item = m_items[static_cast<size_t>(job.item)];
            // A job is closed when it ended more than 10 days before the last day.
            const bool closed = job.lastDay < m_days - 10;
            // Clamped to the last day, because jobs can be queued to start or end after it.
            const QDate begin = m_firstDay.addDays(std::min(job.firstDay, m_days - 1));
            const QDate end = m_firstDay.addDays(std::min(job.lastDay, m_days - 1));
            for (int s = 0; s < job.splits; ++s) {
                const int quantity = m_rng.between(50, 2000);
                // About 85 % of closed splits get cost and income.
                const bool totals = closed && !m_rng.chance(0.15);
                info.text(job.number)
                    .text(splitCodes[s])
                    .text(item.id)
                    .text(item.description)
                    .money(item.price)
                    .number(item.minutes);
                // FPRI is NULL at 15 %, FPERSONS is 1 to 6, and FGROUP is NULL at 20 %.
                if (m_rng.chance(0.15))
                    info.null();
                else
                    info.whole(m_rng.between(1, 9));
                info.whole(m_rng.between(1, 6));
                if (m_rng.chance(0.2))
                    info.null();
                else
                    info.whole(m_rng.between(1, 4));
                info.number(quantity)
                    .number(closed ? 0 : m_rng.between(0, quantity))
                    .flag(closed)
                    .text(isoTime(begin.addDays(30), 0))
                    .text(isoTime(begin, 0))
                    .flag(m_rng.chance(0.5));
                if (totals)
                    info.money(quantity * item.price * 0.4).money(quantity * item.price);
                else
                    info.null().null();
                if (closed)
                    info.text(isoTime(end, 16 * 3600 + m_rng.below(3600)));
                else
                    info.null();
                info.run();
                ++m_summary.splits;
            }
            ++m_summary.jobs;
            if (m_rng.chance(0.4)) {
                // A roll of 0 writes FPASS as NULL and 1 writes FAIL, both 5 %; the other 90 %
                // write PASS.
                const int pass = m_rng.below(20);
                // In the order the stream had them: the company, then the note's count.
                const char* const company = m_rng.pick(kCompanies);
                const QString note = QStringLiteral("Check seams and label placement; %1 samples.")
                                         .arg(m_rng.between(2, 12));
                spec.text(job.number)
                    .text(company)
                    .text(m_summary.specs % kLongNoteEvery == 0
                              ? inspectionLog(static_cast<int>(m_summary.specs / kLongNoteEvery))
                              : note)
                    .text(QString::number(m_rng.between(10, 99)))
                    .text(QString::number(m_rng.between(10, 99)))
                    .text(QString::number(m_rng.between(10, 99)))
                    .text(QString::fromLatin1(m_rng.pick(kFirstNames)) + ' ' +
                          QString::fromLatin1(m_rng.pick(kLastNames)))
                    .text(isoTime(end, 14 * 3600));
                if (pass == 0)
                    spec.null();
                else
                    spec.text(pass == 1 ? "FAIL" : "PASS");
                spec.run();
                ++m_summary.specs;
            }
            if (closed && m_rng.chance(0.02)) {
                // The correction uses the item's first material. It changes FIN_PLY for per-inch
                // materials and FTOT_UNITS otherwise, and plies always change by -5 to 5.
                const Material& material = m_materials[static_cast<size_t>(item.materials.front())];
                correction.text(job.number)
                    .text(isoTime(end, 15 * 3600))
                    .text(material.name)
                    .number(material.perInch ? m_rng.between(-10, 10) : 0)
                    .number(m_rng.between(-5, 5))
                    .number(material.perInch ? 0 : m_rng.between(-20, 20))
                    .run();
                ++m_summary.cuts;
            }
        }
    }

    sqlite3* m_db;
    Rng m_rng;
    QDate m_lastDay;
    QDate m_firstDay;
    int m_days = 0;
    std::vector<Material> m_materials;
    std::vector<Item> m_items;
    std::vector<Employee> m_employees;
    std::vector<Job> m_jobs;
    // These are the job indexes that activeJob may still hand out. activeJob removes each one once
    // the day passes its lastDay.
    std::vector<int> m_active;
    // The calendar year that newJob last numbered, and the last sequence number used in that year.
    int m_jobYear = 0;
    int m_jobSequence = 0;
    // The counters that generatePlant returns.
    PlantSummary m_summary;
};

}  // namespace

PlantSummary generatePlant(const QString& path, const PlantOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    // createDatabase must make a new file; when it fails, this throws before anything is opened.
    if (!createDatabase(path)) throw std::runtime_error("the file exists");
    sqlite3* db = nullptr;
    // The file is opened read-write without create, so only the file just made is used. The handle
    // is closed on failure because SQLite can return one even when opening fails.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the new file");
    }
    PlantSummary summary;
    try {
        // Drops the indexes before any insert. Failures of DROP INDEX are ignored.
        if (!options.indexes) {
            for (const db::IndexDef& index : productionIndexes())
                sqlite3_exec(db, ("DROP INDEX " + index.name.toStdString()).c_str(), nullptr,
                             nullptr, nullptr);
        }
        // All inserts share one transaction, so the whole plant is either committed or rolled
        // back.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        summary = Generator(db, options).run();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    // The seconds include creating the file, dropping the indexes and committing.
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

double scaleForPunches(long long punches) {
    const double wanted = static_cast<double>(punches);
    const std::size_t last = std::size(kPunchesAtScale) - 1;
    std::size_t i = 1;
    while (i < last && kPunchesAtScale[i].second < wanted) ++i;
    const auto [s0, p0] = kPunchesAtScale[i - 1];
    const auto [s1, p1] = kPunchesAtScale[i];
    // Linear in the segment, and extrapolated along the end segments outside the table. For 100000
    // punches the segment runs from 61616 to 319578, so the scale is 0.1 + 38384 * 0.4 / 257962,
    // about 0.16; exactly 634128 gives 1.0.
    return s0 + (wanted - p0) * (s1 - s0) / (p1 - p0);
}

}  // namespace bench
