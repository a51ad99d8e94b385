/*
 * Checks the supervisor's per-job figures against small tables written into a fresh
 * production-schema test database: labour minutes and items paired from punches, packaged counts,
 * cut-material and bill-of-materials costs, and days for hours. Each case goes through seed, which
 * empties the tables, writes rows of a neighbouring job J10 and then the case's own rows, all
 * inside one transaction, before the computation under test is called. The helpers turn null
 * pointers and empty optionals into NULL columns, so each case can say exactly which fields are
 * empty. The last two tests require overflowing figures to raise FigureOverflow and database
 * failures to raise db::DbError, so that one is never reported as the other.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"
#include "tests/support/CoreFixtures.h"

namespace {

using supervisor::LaborFigure;
using supervisor::Period;

// A null pointer becomes a NULL column rather than an empty string, which is how the cases express
// an empty station type, employee, material or direction.
db::Value text(const char* value) { return value ? db::Value(value) : db::Value::null(); }

// The overload chosen by the optional's type picks the column's storage type: int goes in as a
// long, float as a single and double as a double, so struct field types decide what is written.
db::Value number(std::optional<int> value) {
    return value ? db::Value::fromLong(*value) : db::Value::null();
}
db::Value number(std::optional<float> value) {
    return value ? db::Value::fromSingle(*value) : db::Value::null();
}
db::Value number(std::optional<double> value) {
    return value ? db::Value::fromDouble(*value) : db::Value::null();
}

// Prices are stored as db::Currency built from the double, so catalogue prices round the way
// Currency rounds.
db::Value money(std::optional<double> value) {
    return value ? db::Value::fromCurrency(db::Currency::fromDouble(*value)) : db::Value::null();
}

// "08:00" and "08:00:50" fall on Wednesday 2026-01-07; "2026-01-04 22:00"
// names its day.
db::Value when(const char* time) {
    // With no time, the row gets a NULL time, which the cases use for punches that must count in
    // no span and lie in no period.
    if (!time) return db::Value::null();
    QString iso = QString::fromLatin1(time);
    // A bare time has no '-', so it gets the fixed Wednesday; "08:00:50" becomes "2026-01-07
    // 08:00:50".
    if (!iso.contains('-')) iso.prepend("2026-01-07 ");
    // Sixteen characters means "YYYY-MM-DD HH:MM", so seconds are added; a time that already has
    // seconds is 19 long and is left alone.
    if (iso.size() == 16) iso += ":00";
    db::Date date;
    // A string that does not parse fails the current test and reports the raw input.
    EXPECT_TRUE(db::Date::fromIso(iso, date)) << time;
    return db::Value::fromDate(date);
}

// Both ends are set to midnight; the labour and packaging cases expect the last day to count
// whole, so a punch at 23:59 on the last day still lies inside.
Period days(QDate first, QDate last) {
    return Period{QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0))};
}

// Monday 2026-01-05 to Sunday 2026-01-11.
const Period kWeek = days(QDate(2026, 1, 5), QDate(2026, 1, 11));

// One PUNCHES row: type goes to FSTATIONTYPE, inOut to FINOUT, firsts to FAITEMS and seconds to
// FBITEMS; station defaults to 1, so only the nesting case sets it.
struct Punch {
    const char* type;
    const char* employee;
    const char* time;
    const char* inOut;
    std::optional<int> firsts = std::nullopt;
    std::optional<int> seconds = std::nullopt;
    int station = 1;
};

// One MATIND catalogue row; perInch goes to FINCHES and decides, in the material cost, whether a
// price is multiplied by inches or by units.
struct Material {
    const char* name;
    std::optional<double> price;
    bool perInch = false;
};

// One CUTS row; the numeric fields are floats, so the brace-initialised whole numbers in the cases
// convert to float before they are written.
struct Cut {
    const char* material;
    std::optional<float> inchesPerPly;
    std::optional<float> plies;
    std::optional<float> units;
    const char* employee = "E1";
};

// One INVID bill-of-materials row, keyed by an inventory item rather than a job.
struct BillRow {
    const char* material;
    std::optional<double> inches;
    std::optional<int> quantity;
};

class JobComputationsTest : public support::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The database is kept as a member so it lives for the whole test.
        file = std::make_unique<support::TestDatabase>(support::productionSchema());
        support::openAsMain(*file);
    }

    void clear() {
        // PUNCHES, CUTS, MATIND and INVID are the only tables the helpers write, so emptying these
        // four leaves no rows from an earlier case.
        for (const char* table : {"PUNCHES", "CUTS", "MATIND", "INVID"})
            mainDb.execute(QString("DELETE FROM %1").arg(table));
    }

    void addPunch(const QString& job, const Punch& p) {
        mainDb.execute(
            "INSERT INTO PUNCHES (FJOB, FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FAITEMS, FBITEMS, "
            "FSTATION) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {db::Value(job), text(p.type), text(p.employee), when(p.time), text(p.inOut),
             number(p.firsts), number(p.seconds), db::Value::fromInteger(p.station)});
    }

    void addMaterial(const Material& m) {
        mainDb.execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES (?, ?, ?)",
                       {text(m.name), money(m.price), db::Value::fromBool(m.perInch)});
    }

    // Every cut is written at 09:00 on the fixed Wednesday; no material case depends on the time.
    void addCut(const QString& job, const Cut& c) {
        mainDb.execute(
            "INSERT INTO CUTS (FJOB, FEMPLOYEE, FTIME, FMATERIAL, FIN_PLY, FTOT_PLY, FTOT_UNITS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {db::Value(job), text(c.employee), when("09:00"), text(c.material),
             number(c.inchesPerPly), number(c.plies), number(c.units)});
    }

    void addBillRow(const QString& item, const BillRow& r) {
        mainDb.execute("INSERT INTO INVID (FINVID, FMATERIAL, FINCHES, FQTY) VALUES (?, ?, ?, ?)",
                       {db::Value(item), text(r.material), number(r.inches), number(r.quantity)});
    }

    // Rows of a job whose number begins like the tested one's; a filter that
    // let them through would change every figure.
    void addNeighbourJob() {
        // The 1000 counts, lengths and quantities are large enough that any J10 row leaking into a
        // J1 total would show at once.
        addPunch("J10", {"Cutting", "E1", "07:00", "Clock In"});
        addPunch("J10", {"Packaging", "E1", "07:00", "Clock In"});
        addPunch("J10", {"Cutting", "E1", "23:00", "Clock Out", 1000, 1000});
        addPunch("J10", {"Packaging", "E1", "23:00", "Clock Out", 1000, 1000});
        addCut("J10", {"Button", 1000, 1000, 1000});
        addCut("J10", {"Denim", 1000, 1000, 1000});
        addBillRow("INV10", {"Thread", 1000, 1000});
    }

    // Empties the tables and adds the neighbour job and the given rows, in
    // one transaction (one write to the file instead of one per row).
    template <class Rows>
    void seed(Rows&& rows) {
        // The order matters: clear runs inside the transaction first, so the neighbour rows and
        // the case's rows are the only ones present when the computation runs.
        mainWorkspace.beginTrans();
        clear();
        addNeighbourJob();
        rows();
        mainWorkspace.commitTrans();
    }

    std::unique_ptr<support::TestDatabase> file;
};

// A period of nullopt means the computation is called without restricting dates; minutes and items
// are the expected totals for job J1.
struct LaborCase {
    const char* name;
    std::vector<Punch> punches;
    std::optional<Period> period;
    double minutes;
    double items;
};

TEST_F(JobComputationsTest, LaborTotalsPairClockInsAndClockOutsPerStationTypeAndEmployee) {
    const std::vector<LaborCase> cases = {
        {"one span: its minutes and its clock-out's items",
         {{"Cutting", "E1", "08:00", "Clock In"}, {"Cutting", "E1", "12:00", "Clock Out", 40, 2}},
         std::nullopt,
         240,
         42},
        {"clock-ins at two stations of one type nest into one span",
         {{"Cutting", "E1", "08:00", "Clock In", {}, {}, 1},
          {"Cutting", "E1", "09:00", "Clock In", {}, {}, 2},
          {"Cutting", "E1", "10:00", "Clock Out", 5, 0, 1},
          {"Cutting", "E1", "11:00", "Clock Out", 7, {}, 2}},
         std::nullopt,
         180,
         12},
        {"a clock-out without a clock-in counts nothing",
         {{"Cutting", "E1", "07:00", "Clock Out", 99, 1},
          {"Cutting", "E1", "09:00", "Clock In"},
          {"Cutting", "E1", "10:00", "Clock Out", 3}},
         std::nullopt,
         60,
         3},
        {"a span still open at the end counts nothing",
         {{"Cutting", "E1", "08:00", "Clock In"},
          {"Cutting", "E1", "09:00", "Clock Out", 1},
          {"Cutting", "E1", "10:00", "Clock In"}},
         std::nullopt,
         60,
         1},
        {"two employees at the same times both count",
         {{"Cutting", "E1", "08:00", "Clock In"},
          {"Cutting", "E2", "08:00", "Clock In"},
          {"Cutting", "E1", "10:00", "Clock Out", 4},
          {"Cutting", "E2", "10:00", "Clock Out", 6}},
         std::nullopt,
         240,
         10},
        {"one employee on two station types at the same times counts both",
         {{"Cutting", "E1", "08:00", "Clock In"},
          {"Packaging", "E1", "08:00", "Clock In"},
          {"Cutting", "E1", "10:00", "Clock Out", 1},
          {"Packaging", "E1", "10:00", "Clock Out", 2, 1}},
         std::nullopt,
         240,
         4},
        {"minutes count the minute boundaries crossed",
         {{"Cutting", "E1", "08:00:50", "Clock In"},
          {"Cutting", "E1", "08:01:10", "Clock Out"},
          {"Cutting", "E1", "09:01:10", "Clock In"},
          {"Cutting", "E1", "09:01:50", "Clock Out"}},
         std::nullopt,
         1,
         0},
        {"a span across midnight",
         {{"Cutting", "E1", "2026-01-07 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-08 02:00", "Clock Out"}},
         std::nullopt,
         240,
         0},
        {"an empty station type forms a group of its own",
         {{nullptr, "E1", "08:00", "Clock In"},
          {"Cutting", "E1", "08:30", "Clock In"},
          {nullptr, "E1", "09:00", "Clock Out", 1},
          {"Cutting", "E1", "09:30", "Clock Out", 2}},
         std::nullopt,
         120,
         3},
        {"an empty employee forms a group of its own",
         {{"Cutting", nullptr, "08:00", "Clock In"},
          {"Cutting", "E1", "09:00", "Clock In"},
          {"Cutting", nullptr, "10:00", "Clock Out"},
          {"Cutting", "E1", "11:00", "Clock Out"}},
         std::nullopt,
         240,
         0},
        {"an open span does not carry over to the next employee",
         {{"Cutting", "E1", "08:00", "Clock In"}, {"Cutting", "E2", "10:00", "Clock Out", 5}},
         std::nullopt,
         0,
         0},
        {"an open span does not carry over to the next station type",
         {{"Cutting", "E1", "08:00", "Clock In"}, {"Packaging", "E1", "10:00", "Clock Out", 5}},
         std::nullopt,
         0,
         0},
        {"punches are paired in time order, not in the order written",
         {{"Cutting", "E1", "12:00", "Clock Out", 2}, {"Cutting", "E1", "08:00", "Clock In"}},
         std::nullopt,
         240,
         2},
        {"station types and employees compare as the file compares text",
         {{"Cutting", "E1", "08:00", "Clock In"},
          {"cutting", "e1", "09:00", "Clock In"},
          {"CUTTING", "E1", "10:00", "Clock Out", 1},
          {"Cutting", "e1", "11:00", "Clock Out", 1}},
         std::nullopt,
         180,
         2},
        {"only exactly \"Clock In\" and \"Clock Out\" count",
         {{"Cutting", "E1", "08:00", "Clock In"},
          {"Cutting", "E1", "09:00", "Break", 50},
          {"Cutting", "E1", "09:30", "clock out", 50},
          {"Cutting", "E1", "09:40", nullptr, 50},
          {"Cutting", "E1", "09:50", "CLOCK IN"},
          {"Cutting", "E1", "10:00", "Clock Out", 2}},
         std::nullopt,
         120,
         2},
        {"a punch without a time counts nothing",
         {{"Cutting", "E1", nullptr, "Clock In"},
          {"Cutting", "E1", "08:00", "Clock In"},
          {"Cutting", "E1", nullptr, "Clock Out", 50},
          {"Cutting", "E1", "09:00", "Clock Out", 1}},
         std::nullopt,
         60,
         1},
        {"no punches", {}, std::nullopt, 0, 0},
        {"a period counts its spans, its last day whole",
         {{"Cutting", "E1", "2026-01-05 00:00", "Clock In"},
          {"Cutting", "E1", "2026-01-05 01:00", "Clock Out", 1},
          {"Cutting", "E1", "2026-01-07 08:00", "Clock In"},
          {"Cutting", "E1", "2026-01-07 12:00", "Clock Out", 10},
          {"Cutting", "E1", "2026-01-11 20:00", "Clock In"},
          {"Cutting", "E1", "2026-01-11 23:59", "Clock Out", 1}},
         kWeek,
         539,
         12},
        {"a span across the period's start or end counts nothing",
         {{"Cutting", "E1", "2026-01-04 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-05 02:00", "Clock Out", 5},
          {"Cutting", "E1", "2026-01-11 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-12 00:00", "Clock Out", 5}},
         kWeek,
         0,
         0},
        {"the same spans without a period",
         {{"Cutting", "E1", "2026-01-04 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-05 02:00", "Clock Out", 5},
          {"Cutting", "E1", "2026-01-11 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-12 00:00", "Clock Out", 5}},
         std::nullopt,
         360,
         10},
        {"a period with an unset date restricts nothing",
         {{"Cutting", "E1", "2026-01-04 22:00", "Clock In"},
          {"Cutting", "E1", "2026-01-05 02:00", "Clock Out", 5}},
         Period{QDateTime(QDate(2026, 1, 5), QTime(0, 0)), QDateTime()},
         240,
         5},
    };
    // Every case reseeds the tables, so no punch from an earlier case reaches the next.
    for (const LaborCase& c : cases) {
        SCOPED_TRACE(c.name);
        seed([&] {
            for (const Punch& p : c.punches) addPunch("J1", p);
        });
        // The figures are compared exactly; every expected value is a whole number.
        EXPECT_EQ(supervisor::jobLaborTotals("J1", LaborFigure::Minutes, c.period), c.minutes);
        EXPECT_EQ(supervisor::jobLaborTotals("J1", LaborFigure::Items, c.period), c.items);
    }
}

TEST_F(JobComputationsTest, PackagedSumsCountPackagingRowsOfBothDirections) {
    // Both directions count, and the lower-case "packaging" row counts too; the Cutting row must
    // be left out.
    const std::vector<Punch> punches = {
        {"Packaging", "E1", "2026-01-07 10:00", "Clock Out", 10, 1},
        {"Packaging", "E1", "2026-01-07 11:00", "Clock Out", 5, {}},
        {"Packaging", "E1", "2026-01-08 12:00", "Clock Out", {}, 2},
        {"Packaging", "E1", "2026-01-08 13:00", "Clock Out", {}, {}},
        {"Packaging", "E1", "2026-01-06 08:00", "Clock In", 1, 1},
        {"packaging", "E2", "2026-01-12 09:00", "Clock Out", 3, 0},
        {"Packaging", "E2", nullptr, "Clock Out", 7, 7},
        {"Cutting", "E1", "2026-01-07 12:00", "Clock Out", 100, 100},
    };
    seed([&] {
        for (const Punch& p : punches) addPunch("J1", p);
    });

    struct Expected {
        const char* name;
        std::optional<Period> period;
        double firsts, seconds, items;
    };
    const std::vector<Expected> cases = {
        {"no period; a row with either count empty adds nothing to the items", std::nullopt, 26, 11,
         30},
        {"a week; punches without a time lie in no period", kWeek, 16, 4, 13},
        {"one day", days(QDate(2026, 1, 7), QDate(2026, 1, 7)), 15, 1, 11},
        {"a period without rows", days(QDate(2025, 1, 1), QDate(2025, 1, 31)), 0, 0, 0},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(supervisor::sumPackagedFirsts("J1", c.period), c.firsts);
        EXPECT_EQ(supervisor::sumPackagedSeconds("J1", c.period), c.seconds);
        EXPECT_EQ(supervisor::sumPackagedItems("J1", c.period), c.items);
    }
    // J3 has no rows and is called without a period, which must give 0.
    EXPECT_EQ(supervisor::sumPackagedItems("J3"), 0);
}

struct MaterialCase {
    const char* name;
    std::vector<Material> catalogue;
    std::vector<Cut> cuts;
    double cost;
};

TEST_F(JobComputationsTest, MaterialCostPricesEachCutRowByItsCatalogueRows) {
    const Material denim{"Denim", 0.10, true};
    const Material button{"Button", 2.50, false};
    const std::vector<MaterialCase> cases = {
        {"per inch: plies x inches per ply x price", {denim}, {{"Denim", 50, 4, 100}}, 20.00},
        {"per item: units x price", {button}, {{"Button", 50, 4, 3}}, 7.50},
        {"a material missing from the catalogue, or none at all, adds nothing",
         {button},
         {{"Unknown", 1, 1, 5}, {nullptr, 1, 1, 5}, {"Button", {}, {}, 1}},
         2.50},
        {"two catalogue rows of one name add their prices, per inch when one is",
         {{"Felt", 0.10, true}, {"Felt", 0.05, false}},
         {{"Felt", 10, 2, 7}},
         3.00},
        {"two per-item catalogue rows of one name",
         {{"Tape", 1.00}, {"Tape", 0.50}},
         {{"Tape", 10, 2, 2}},
         3.00},
        {"empty quantities and prices count as 0",
         {denim, button, {"Free", std::nullopt}},
         {{"Denim", {}, 4, 1}, {"Button", 1, 1, {}}, {"Free", 1, 1, 5}, {"Button", {}, {}, 1}},
         2.50},
        {"material names compare as the file compares text", {denim}, {{"DENIM", 50, 4, 0}}, 20.00},
        {"correction rows count like any other",
         {button},
         {{"Button", {}, {}, 3}, {"Button", {}, {}, -1, "CUTMOD"}},
         5.00},
        {"the total is rounded to four decimals after each row (down)",
         {{"Pin", 0.0001}},
         {{"Pin", {}, {}, 0.4f}, {"Pin", {}, {}, 0.4f}, {"Pin", {}, {}, 0.4f}},
         0.0000},
        {"the total is rounded to four decimals after each row (up)",
         {{"Pin", 0.0001}},
         {{"Pin", {}, {}, 0.6f}, {"Pin", {}, {}, 0.6f}, {"Pin", {}, {}, 0.6f}},
         0.0003},
        {"no cut rows", {denim}, {}, 0},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        seed([&] {
            for (const Material& m : c.catalogue) addMaterial(m);
            for (const Cut& cut : c.cuts) addCut("J1", cut);
        });
        // Raw Currency units are compared so the four-decimal rounding shows exactly, with no
        // floating-point tolerance.
        EXPECT_EQ(supervisor::jobMaterialCost("J1").units, db::Currency::fromDouble(c.cost).units);
    }
}

struct InventoryCase {
    const char* name;
    std::vector<Material> catalogue;
    std::vector<BillRow> bill;
    double cost;
};

TEST_F(JobComputationsTest, InventoryMaterialCostUsesTheFirstCatalogueRowOfEachMaterial) {
    const Material thread{"Thread", 0.05};
    const std::vector<InventoryCase> cases = {
        {"quantity x inches x price; a step placeholder row adds nothing",
         {thread},
         {{"Thread", 36, 2}, {nullptr, {}, {}}},
         3.6},
        {"the catalogue row added first counts (dearer first)",
         {{"Thread", 0.07}, thread},
         {{"Thread", 36, 2}},
         5.04},
        {"the catalogue row added first counts (cheaper first)",
         {thread, {"Thread", 0.07}},
         {{"Thread", 36, 2}},
         3.6},
        {"the catalogue's per-inch flag is not used",
         {{"Snap", 0.25, true}},
         {{"Snap", 1, 4}},
         1.0},
        {"a material not in the catalogue adds nothing",
         {thread},
         {{"Ghost", 10, 10}, {"Thread", 36, 2}},
         3.6},
        {"empty inches, quantities and prices count as 0",
         {thread, {"Free", std::nullopt}},
         {{"Thread", {}, 2}, {"Thread", 36, {}}, {"Free", 1, 1}},
         0},
        {"rows add up; names compare as the file compares text",
         {thread, {"Snap", 0.25}},
         {{"THREAD", 36, 2}, {"snap", 1, 4}},
         4.6},
        {"no bill of materials", {thread}, {}, 0},
        {"an empty catalogue", {}, {{"Thread", 36, 2}}, 0},
    };
    for (const InventoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        seed([&] {
            for (const Material& m : c.catalogue) addMaterial(m);
            for (const BillRow& r : c.bill) addBillRow("INV1", r);
        });
        // The inventory cost is a double, so a tolerance is used; 3.6 and 5.04 have no exact
        // binary form.
        EXPECT_NEAR(supervisor::inventoryMaterialCost("INV1"), c.cost, 1e-9);
    }
}

TEST_F(JobComputationsTest, JobNumbersAndNamesWithApostrophesOrAccentsFindTheirRows) {
    seed([&] { addMaterial({"Kid's Felt", 0.50, false}); });
    struct Names {
        QString stored;
        QString asked;  // how a caller may spell it: other letter case, a trailing blank
    };
    // Both jobs are written into one seeded database without clearing, so the second job's totals
    // also show that the first job's rows stay out.
    for (const Names& job : {Names{"O'NEIL'S", "o'neil's "}, Names{"Jöb'ß-1", "jöb'ß-1"}}) {
        SCOPED_TRACE(job.stored.toStdString());
        addPunch(job.stored, {"Packaging", "E'1", "08:00", "Clock In"});
        addPunch(job.stored, {"Packaging", "E'1", "09:00", "Clock Out", 4, 1});
        // The cut's lower-case "kid's felt" must still find the catalogue's "Kid's Felt".
        addCut(job.stored, {"kid's felt", {}, {}, 2});
        EXPECT_EQ(supervisor::jobLaborTotals(job.asked, LaborFigure::Minutes), 60);
        EXPECT_EQ(supervisor::jobLaborTotals(job.asked, LaborFigure::Items), 5);
        EXPECT_EQ(supervisor::sumPackagedItems(job.asked, kWeek), 5);
        // 2 units at 0.50 each; the result is compared in raw Currency units.
        EXPECT_EQ(supervisor::jobMaterialCost(job.asked).units, 10'000);
    }
    addBillRow("Inv'1", {"Kid's Felt", 1, 3});
    // 1 x 3 x 0.50 = 1.5, found through the lower-case "inv'1".
    EXPECT_EQ(supervisor::inventoryMaterialCost("inv'1"), 1.5);
}

TEST_F(JobComputationsTest, DaysForHoursRoundsWorkingDaysUp) {
    struct Case {
        float dayLength;
        double hours;
        std::int32_t days;
    };
    // A day of 7.5 hours: 7.6 hours need 2 days, 15.0001 need 3, and any positive part of a day,
    // such as 2.5 hours, rounds up to 1.
    const std::vector<Case> cases = {
        {7.5f, 0, 0},
        {7.5f, 7.5, 1},
        {7.5f, 7.6, 2},
        {7.5f, 15, 2},
        {7.5f, 7.4999, 1},
        {7.5f, 15.0001, 3},
        {7.5f, 2.5, 1},
        {7.5f, supervisor::hoursForItems(10, 45), 1},
        // A day length that binary fractions do not hold exactly still divides
        // its own multiples evenly.
        {7.6f, 7.6, 1},
        {7.6f, 15.2, 2},
        {7.6f, 15.21, 3},
        {8.4f, supervisor::hoursForItems(504, 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " hours at " << c.dayLength);
        // daysForHours takes no day length argument, so each case sets dayLength before the call.
        dayLength = c.dayLength;
        EXPECT_EQ(supervisor::daysForHours(c.hours), c.days);
    }
    EXPECT_EQ(supervisor::hoursForItems(10, 45), 7.5);
}

// A figure its type cannot hold is said as such, never as a database error:
// a caught db::DbError means that the file failed.
TEST_F(JobComputationsTest, FiguresTooLargeForTheirTypeAreNoDatabaseError) {
    struct Case {
        const char* name;
        std::function<void()> compute;
    };
    const Case cases[] = {
        {"days of a day length of 0",
         [] {
             dayLength = 0.0f;
             supervisor::daysForHours(8);
         }},
        {"days beyond a 32-bit count",
         [] {
             dayLength = 7.5f;
             // 1e12 hours at 7.5 hours a day is far more days than std::int32_t holds.
             supervisor::daysForHours(1e12);
         }},
        {"a material cost beyond Currency",
         [this] {
             seed([&] {
                 // 3e9 inches per ply x 1 ply x 900000 is beyond what Currency holds.
                 addMaterial({"Denim", 900000, true});
                 addCut("J1", {"Denim", 3e9f, 1, 0});
             });
             supervisor::jobMaterialCost("J1");
         }},
        {"an income beyond Currency",
         [] {
             supervisor::jobTotals(1e12, 0, {}, db::Value::fromCurrency(db::Currency{10'000'000}));
         }},
        {"a cost beyond Currency",
         [] {
             // laborPerMinute is set first because jobTotals is expected to read it when it prices
             // the minutes.
             laborPerMinute = db::Currency::fromDouble(1);
             supervisor::jobTotals(0, 1, db::Currency{INT64_MAX}, db::Value::null());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only FigureOverflow is accepted; a db::DbError or no exception fails the case.
        EXPECT_THROW(c.compute(), FigureOverflow);
    }
}

TEST_F(JobComputationsTest, DatabaseFailuresReachTheCaller) {
    support::resetProcessValues();  // no database open
    // Each computation must let the failure propagate rather than return 0.
    EXPECT_THROW(supervisor::jobLaborTotals("J1", LaborFigure::Minutes), db::DbError);
    EXPECT_THROW(supervisor::sumPackagedFirsts("J1"), db::DbError);
    EXPECT_THROW(supervisor::jobMaterialCost("J1"), db::DbError);
    EXPECT_THROW(supervisor::inventoryMaterialCost("INV1"), db::DbError);
}

}  // namespace
