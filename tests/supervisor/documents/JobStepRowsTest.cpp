/*
 * Checks supervisor::jobStepRows, which pairs the clock-ins and clock-outs in PUNCHES into step
 * rows for a job, along with sortSteps, the three texts of a report line and the round trip of
 * rows through stepRowsList and stepRowsFrom. Each pairing case empties PUNCHES, writes its
 * punches through the fixture in the order given and compares the rows read for J100 with the
 * expected StepRow values. PrintTo lets a failed comparison show each row as step, minutes, items
 * and employee.
 */
#include <vector>

#include <gtest/gtest.h>

#include "supervisor/documents/JobStepRows.h"
#include "tests/supervisor/documents/JobStepsFixture.h"

// The figures of the job steps report: which clock-out ends which clock-in,
// the rows they sum into, their order, and the texts of a line.
namespace supervisor {

// A row as a failed expectation shows it.
void PrintTo(const StepRow& row, std::ostream* os) {
    *os << "{" << row.step.toStdString() << ", " << row.minutes << ", " << row.items << ", "
        << row.employee.toStdString() << "}";
}

}  // namespace supervisor

namespace {

using supervisor::StepRow;

// Adds nothing to JobStepsFixture: the Punch helpers, addPunches and execute all come from it.
class JobStepRowsTest : public JobStepsFixture {};

// The cases fix the pairing rules. Minutes come from whole clock minutes, not elapsed seconds:
// 08:00:59 to 08:01:00 counts 1 and 09:00:00 to 09:00:59 counts 0. Each clock-out is taken at most
// once, so the 08:30 clock-in in the second pairing case gets nothing. A Null employee matches
// only Null. Only "Clock In" and "Clock Out" take part, so "clock in", "Break" and "Clock Off" are
// passed over. A Null step reads as "" and Null items as 0.
TEST_F(JobStepRowsTest, EachClockOutEndsOnePeriodOfItsOwnEmployeeAndJob) {
    struct Case {
        const char* name;
        std::vector<Punch> punches;  // in table order
        std::vector<StepRow> rows;   // broken down by employee, in creation order
    };
    // In the Null-employee case the Null clock-in at 08:00 takes the Null clock-out at 08:30 (30
    // minutes). The E1 clock-out at 08:10 stands before E1's clock-in at 08:20, so that clock-in
    // takes the one at 08:50 (30 minutes, 2 items).
    const Case cases[] = {
        {"a single pair",
         {in("E1", "08:00"), out("E1", "09:30", "Cut", 5)},
         {{"Cut", 90, 5, "E1"}}},
        {"a clock-out at the second of its clock-in",
         {in("E1", "08:00:10"), out("E1", "08:00:10", "Cut", 3)},
         {{"Cut", 0, 3, "E1"}}},
        {"minute boundaries passed, seconds dropped",
         {in("E1", "08:00:59"), out("E1", "08:01:00", "Cut", 1), in("E1", "09:00:00"),
          out("E1", "09:00:59", "Sew", 1)},
         {{"Cut", 1, 1, "E1"}, {"Sew", 0, 1, "E1"}}},
        {"no clock-out at or after the clock-in",
         {out("E1", "07:00", "Early", 4), in("E1", "08:00")},
         {}},
        {"two clock-ins before one clock-out count it once",
         {in("E1", "08:00"), in("E1", "08:30"), out("E1", "09:00", "Sew", 10)},
         {{"Sew", 60, 10, "E1"}}},
        {"overlapping periods take one clock-out each",
         {in("E1", "08:30"), out("E1", "09:45", "Hem", 2), in("E1", "08:00"),
          out("E1", "09:00", "Sew", 1)},
         {{"Hem", 75, 2, "E1"}, {"Sew", 60, 1, "E1"}}},
        {"clock-ins of one second in table order",
         {in("E1", "08:00"), in("E1", "08:00"), out("E1", "08:30", "A", 1),
          out("E1", "08:30", "B", 2)},
         {{"A", 30, 1, "E1"}, {"B", 30, 2, "E1"}}},
        {"another employee's and another job's clock-outs are never taken",
         {in("E1", "08:00"), out("E2", "08:30", "Theirs", 1),
          onJob(out("E1", "08:40", "Other job", 2), "J200"), out("E1", "09:00", "Mine", 3)},
         {{"Mine", 60, 3, "E1"}}},
        {"several periods of one employee on one step make one line",
         {in("E1", "08:00"), out("E1", "09:00", "Cut", 2), in("E2", "08:00"),
          out("E2", "08:20", "Cut", 7), in("E1", "10:00"), out("E1", "10:30", "Cut", 3)},
         {{"Cut", 90, 5, "E1"}, {"Cut", 20, 7, "E2"}}},
        {"ids as the file compares them, rows as they are written",
         {in("e1", "08:00"), out("E1", "08:10", "Cut", 1), in("E1", "09:00"),
          out("e1", "09:10", "cut", 1)},
         {{"Cut", 10, 1, "e1"}, {"cut", 10, 1, "E1"}}},
        {"a Null employee is one of its own",
         {in(db::Value::null(), "08:00"), out("E1", "08:10", "E1's", 1), in("E1", "08:20"),
          out(db::Value::null(), "08:30", "Nobody's", 1), out("E1", "08:50", "E1's", 2)},
         {{"Nobody's", 30, 1, ""}, {"E1's", 30, 2, "E1"}}},
        {"Null step and items, and punches neither in nor out",
         {in("E1", "08:00"), out("E1", "08:15", db::Value::null(), std::nullopt),
          Punch{"E1", "Break", QTime(8, 20)}, Punch{"E1", "clock in", QTime(8, 30)},
          in("E1", "09:00"), Punch{"E1", "Clock Off", QTime(9, 5), "Lunch", db::Value::fromLong(4)},
          out("E1", "09:10", "Sew", 2)},
         {{"", 15, 0, "E1"}, {"Sew", 10, 2, "E1"}}},
    };
    // Each case starts from an empty PUNCHES, so no case's punches can pair with another's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM PUNCHES");
        addPunches(c.punches);
        // The true argument asks for the rows broken down by employee.
        EXPECT_EQ(supervisor::jobStepRows("J100", true), c.rows);
    }
}

// Without the break-down the employee is "" and figures add up per step: Cut is 60 + 20 = 80
// minutes and 2 + 5 = 7 items. A job that has no punches gives no rows.
TEST_F(JobStepRowsTest, WithoutTheBreakDownEachStepIsOneRowOverAllEmployees) {
    addPunches({in("E2", "08:00"), out("E2", "09:00", "Cut", 2), in("E1", "08:00"),
                out("E1", "08:30", "Sew", 1), in("E1", "09:00"), out("E1", "09:20", "Cut", 5)});
    const std::vector<StepRow> rows{{"Cut", 80, 7, ""}, {"Sew", 30, 1, ""}};
    EXPECT_EQ(supervisor::jobStepRows("J100", false), rows);
    EXPECT_EQ(supervisor::jobStepRows("j100", false), rows) << "the job as the file compares it";
    EXPECT_TRUE(supervisor::jobStepRows("J999", false).empty());
}

// sortSteps orders by character code, so every upper-case step comes before every lower-case one
// and "Ärmel", whose first code is above the ASCII letters, comes last. The three "apple" rows
// keep the order jobStepRows gave them, E3 first because its clock-in is first in the table.
TEST_F(JobStepRowsTest, StepsSortByCharacterCodeAndEqualStepsKeepTheirOrder) {
    addPunches({in("E3", "07:00"), out("E3", "07:10", "apple", 1), in("E1", "08:00"),
                out("E1", "08:10", QString::fromUtf8("Ärmel"), 1), in("E2", "08:00"),
                out("E2", "08:10", "apple", 1), in("E1", "09:00"), out("E1", "09:10", "Zebra", 1),
                in("E1", "10:00"), out("E1", "10:10", "Apple", 1), in("E1", "11:00"),
                out("E1", "11:10", "apple", 1), in("E1", "12:00"),
                out("E1", "12:10", "O'Brien's hem", 1)});
    std::vector<StepRow> rows = supervisor::jobStepRows("J100", true);
    supervisor::sortSteps(rows);
    QStringList order;
    // Each entry is "step/employee", so the expected list checks both the step order and the order
    // of equal steps.
    for (const StepRow& row : rows) order << row.step + "/" + row.employee;
    EXPECT_EQ(order, (QStringList{"Apple/E1", "O'Brien's hem/E1", "Zebra/E1", "apple/E3",
                                  "apple/E2", "apple/E1", QString::fromUtf8("Ärmel/E1")}));
}

// The hours text is a space, the hours, a colon and the minutes, with no padding: 125 minutes
// gives " 2: 5". Per item, the seconds are rounded half to even and shown as minutes:seconds: 125
// minutes over 2 items is 7500 / 2 = 3750 s, which gives "62:30". With no items, the per-item and
// items texts are both empty. With -4 items, 600 / -4 = -150 s is expected as "-3:30": the minutes
// are floored and the seconds are the remainder left over.
TEST_F(JobStepRowsTest, TheTextsOfALine) {
    struct Case {
        std::int64_t minutes;
        std::int64_t items;
        const char* hours;
        const char* perItem;
        const char* itemsText;
    };
    const Case cases[] = {
        {125, 2, " 2: 5", "62:30", "2"},  // the worked example
        {425, 0, " 7: 5", "", ""},        // no items: no time per item
        {0, 1, " 0: 0", "0:0", "1"},
        {61, 1, " 1: 1", "61:0", "1"},
        {600, 1000, " 10: 0", "0:36", "1,000"},
        {1, 120, " 0: 1", "0:0", "120"},  // half a second goes to 0
        {1, 40, " 0: 1", "0:2", "40"},    // 1.5 to 2
        {5, 120, " 0: 5", "0:2", "120"},  // 2.5 to 2
        {7, 120, " 0: 7", "0:4", "120"},  // 3.5 to 4
        {1, 7, " 0: 1", "0:9", "7"},      // 8.57 to 9
        {90, 1, " 1: 30", "90:0", "1"},
        {6000, 1234567, " 100: 0", "0:0", "1,234,567"},
        {10, -4, " 0: 10", "-3:30", "-4"},  // -150 seconds
    };
    // The trace names the minutes and items, so a failure shows which case broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " minutes, " << c.items << " items");
        EXPECT_EQ(supervisor::stepHoursText(c.minutes), c.hours);
        EXPECT_EQ(supervisor::timePerItemText(c.minutes, c.items), c.perItem);
        EXPECT_EQ(supervisor::stepItemsText(c.items), c.itemsText);
    }
}

// The rows include an empty step and employee, a zero, a negative item count and apostrophes. The
// count passed to stepRowsFrom limits how many rows come back, and a count above the number kept
// (9 against 3) gives all of them.
TEST_F(JobStepRowsTest, TheKeptRowsReadBackAsTheyWere) {
    const std::vector<StepRow> rows{{"Cut", 90, 5, "E1"}, {"", 0, 0, ""}, {"O'Hem", 7, -2, "D'A"}};
    EXPECT_EQ(supervisor::stepRowsFrom(supervisor::stepRowsList(rows), 3), rows);
    EXPECT_EQ(supervisor::stepRowsFrom(supervisor::stepRowsList(rows), 2),
              std::vector<StepRow>(rows.begin(), rows.begin() + 2));
    EXPECT_EQ(supervisor::stepRowsFrom(supervisor::stepRowsList(rows), 9), rows);
}

}  // namespace
