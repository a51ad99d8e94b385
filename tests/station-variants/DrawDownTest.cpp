/*
 * Tests how a packaging punch-out described as Packed draws its units down from the job's splits
 * in INFO and adds them to the job item's INVENTORY row. Each case inserts split rows for job T1
 * (priority, remainder, finished flag), optionally an INVENTORY row for ITM, and an open punch. It
 * then saves a PackagingPunch through savePackagingPunch and checks every split's remainder and
 * finished flag, the item's FITEMS and FUSED, and the stored clock-out. computeDrawDown is also
 * checked on its own: it takes the splits in priority order and a count, and gives back new
 * remainders, a changed mask and the two totals.
 */
#include <cmath>
#include <optional>
#include <vector>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station-variants/packaging/PackagingPunch.h"

namespace {

using varianttest::VariantTest;

struct SplitRow {
    const char* dup;
    int pri;
    std::optional<double> rem;  // nullopt: no remainder stored
    bool finished;
};

struct Expected {
    const char* dup;
    double rem;
    bool finished;
};

// after lists the expected split states by FDUP. itemsAfter and usedAfter are the expected FITEMS
// and FUSED, where nullopt means NULL.
struct DrawDownCase {
    const char* name;
    std::vector<SplitRow> splits;       // inserted in this order
    std::optional<const char*> item;    // FINVNO of every split; nullopt: none
    bool inventoryRow;                  // an INVENTORY row for "ITM"
    std::optional<double> items, used;  // its FITEMS and FUSED; nullopt: empty
    double units;
    std::vector<Expected> after;
    std::optional<double> itemsAfter, usedAfter;
};

void PrintTo(const DrawDownCase& c, std::ostream* os) { *os << c.name; }

class DrawDownTest : public VariantTest, public ::testing::WithParamInterface<DrawDownCase> {
protected:
    station::StationProgram& program() override { return m_program; }
    packaging::PackagingProgram m_program;

    // Turns nullopt into SQL NULL, so a case can leave a remainder or figure empty.
    static db::Value optionalNumber(std::optional<double> v) {
        return v ? db::Value::fromDouble(*v) : db::Value::null();
    }
};

TEST_P(DrawDownTest, PackedFirstCutsAreDrawnFromTheSplitsIntoTheItem) {
    const DrawDownCase& c = GetParam();
    for (const SplitRow& s : c.splits)
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FPRI, FREM, FFINISH) "
            "VALUES ('T1', ?, ?, ?, ?, ?)",
            {db::Value(s.dup), c.item ? db::Value(*c.item) : db::Value::null(),
             db::Value::fromByte(static_cast<std::uint8_t>(s.pri)), optionalNumber(s.rem),
             db::Value::fromBool(s.finished)});
    if (c.inventoryRow)
        execute("INSERT INTO INVENTORY (FINVID, FITEMS, FUSED) VALUES ('ITM', ?, ?)",
                {optionalNumber(c.items), optionalNumber(c.used)});
    addOpenPunch("E1", "T1", 1, "Packaging");

    packaging::PackagingPunch punch;
    punch.employeeId = "E1";
    punch.job = "T1";
    punch.punch = station::PunchDirection::Out;
    punch.units = c.units;
    punch.seconds = 2;
    punch.description = "Packed";
    punch.punchtime = QDateTime(QDate(2026, 1, 5), QTime(12, 0));
    punch.stationnum = 1;
    punch.stationtype = "Packaging";
    // The save must succeed before any figure is checked.
    ASSERT_EQ(packaging::savePackagingPunch(punch), packaging::SaveResult::Saved);

    for (const Expected& e : c.after) {
        SCOPED_TRACE(e.dup);
        EXPECT_DOUBLE_EQ(
            value("SELECT FREM FROM INFO WHERE FNUMBER = 'T1' AND FDUP = ?", {db::Value(e.dup)})
                .toDouble(),
            e.rem);
        EXPECT_EQ(
            value("SELECT FFINISH FROM INFO WHERE FNUMBER = 'T1' AND FDUP = ?", {db::Value(e.dup)})
                .toBool(),
            e.finished);
    }
    if (c.inventoryRow) {
        const db::Value items = value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'ITM'");
        const db::Value used = value("SELECT FUSED FROM INVENTORY WHERE FINVID = 'ITM'");
        if (c.itemsAfter) {
            ASSERT_FALSE(items.isNull());
            EXPECT_DOUBLE_EQ(items.toDouble(), *c.itemsAfter);
        } else {
            EXPECT_TRUE(items.isNull());
        }
        if (c.usedAfter) {
            ASSERT_FALSE(used.isNull());
            EXPECT_DOUBLE_EQ(used.toDouble(), *c.usedAfter);
        } else {
            EXPECT_TRUE(used.isNull());
        }
    }
    // The clock-out carries the counts as entered, in whole units (a half
    // rounded to even), and that is what was drawn down.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FAITEMS = ? AND FBITEMS = 2",
                    {db::Value::fromLong(static_cast<std::int32_t>(std::lrint(c.units)))}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
}

// Trace of SeveralSplitsInPriorityOrder: a (priority 1, remainder 4) takes 4 of the 7 units and
// closes at 0. b is already finished and is skipped. c takes the last 3 and drops from 10 to 7.
// FITEMS becomes 100+7 and FUSED 50+7. In MorePackedThanRemains the splits take 3+2, so FUSED
// becomes 55 while FITEMS gets all 9. In AHalfRoundsToTheEvenCount, 3.5 rounds to 4, so 55 drops
// to 51.
const DrawDownCase kCases[] = {
    {"OneSplitPartly", {{"a", 1, 10, false}}, "ITM", true, 100, 50, 4, {{"a", 6, false}}, 104, 54},
    // Rows stored out of priority order; the finished split is passed over.
    {"SeveralSplitsInPriorityOrder",
     {{"c", 3, 10, false}, {"a", 1, 4, false}, {"b", 2, 9, true}},
     "ITM",
     true,
     100,
     50,
     7,
     {{"a", 0, true}, {"b", 9, true}, {"c", 7, false}},
     107,
     57},
    {"SplitClosedWhenItsRemainderReaches0",
     {{"a", 1, 5, false}, {"b", 2, 8, false}},
     "ITM",
     true,
     100,
     50,
     5,
     {{"a", 0, true}, {"b", 8, false}},
     105,
     55},
    // What no open split needs goes into stock without counting as used.
    {"MorePackedThanRemains",
     {{"a", 1, 3, false}, {"b", 2, 2, false}},
     "ITM",
     true,
     100,
     50,
     9,
     {{"a", 0, true}, {"b", 0, true}},
     109,
     55},
    {"EverySplitFinished", {{"a", 1, 0, true}}, "ITM", true, 100, 50, 6, {{"a", 0, true}}, 106, 50},
    {"NoFirstCutsClosesOnlyASplitAlreadyAt0",
     {{"a", 1, 0, false}, {"b", 2, 4, false}},
     "ITM",
     true,
     100,
     50,
     0,
     {{"a", 0, true}, {"b", 4, false}},
     100,
     50},
    // A new item has neither figure: an addition starts from 0.
    {"EmptyItemFiguresCountAs0",
     {{"a", 1, 3, false}},
     "ITM",
     true,
     std::nullopt,
     std::nullopt,
     5,
     {{"a", 0, true}},
     5,
     3},
    {"SplitWithoutRemainderCountsAs0",
     {{"a", 1, std::nullopt, false}, {"b", 2, 10, false}},
     "ITM",
     true,
     100,
     50,
     4,
     {{"a", 0, true}, {"b", 6, false}},
     104,
     54},
    // The job's item has no inventory row: the splits are drawn down all
    // the same, and the unrelated row stays as it was.
    {"JobWithoutInventoryRow",
     {{"a", 1, 3, false}, {"b", 2, 10, false}},
     "NOPE",
     true,
     100,
     50,
     5,
     {{"a", 0, true}, {"b", 8, false}},
     100,
     50},
    {"JobWithoutItem",
     {{"a", 1, 10, false}},
     std::nullopt,
     true,
     100,
     50,
     4,
     {{"a", 6, false}},
     100,
     50},
    {"JobWithoutSplits", {}, "ITM", true, 100, 50, 4, {}, 100, 50},
    // A fraction is stored rounded, and the rounded count is drawn down.
    {"AFractionIsDrawnDownAsStored",
     {{"a", 1, 55, false}},
     "ITM",
     true,
     100,
     50,
     2.5,
     {{"a", 53, false}},
     102,
     52},
    {"AHalfRoundsToTheEvenCount",
     {{"a", 1, 55, false}},
     "ITM",
     true,
     100,
     50,
     3.5,
     {{"a", 51, false}},
     104,
     54},
};

// Each case's name becomes its test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, DrawDownTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The draw-down on its own, for the totals the table above implies.
TEST(DrawDownComputation, ItemsGrowByAllFirstCutsAndUsedByWhatTheSplitsTook) {
    // These are the SeveralSplits numbers in priority order. The first split takes 4 and closes,
    // the finished one is left unchanged, and the third takes 3 and keeps 7. Both totals are 7
    // because the splits absorbed every unit.
    const packaging::DrawDown result =
        packaging::computeDrawDown({{4, false}, {9, true}, {10, false}}, 7);
    ASSERT_EQ(result.splits.size(), 3u);
    EXPECT_DOUBLE_EQ(result.splits[0].rem, 0);
    EXPECT_TRUE(result.splits[0].finished);
    EXPECT_FALSE(result.changed[1]);
    EXPECT_DOUBLE_EQ(result.splits[2].rem, 7);
    EXPECT_FALSE(result.splits[2].finished);
    EXPECT_DOUBLE_EQ(result.itemsAdded, 7);
    EXPECT_DOUBLE_EQ(result.usedAdded, 7);

    // With no splits both totals are 0 even for 7 units, which matches JobWithoutSplits, where
    // FITEMS stays 100.
    const packaging::DrawDown none = packaging::computeDrawDown({}, 7);
    EXPECT_DOUBLE_EQ(none.itemsAdded, 0);
    EXPECT_DOUBLE_EQ(none.usedAdded, 0);
}

}  // namespace
