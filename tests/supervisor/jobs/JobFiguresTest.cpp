/*
 * Checks calcFields, which turns a job split's typed boxes, its stored values and the sums over
 * all the job's splits into the job window's display strings. The split helper fixes the stored
 * side, so each case varies only the typed text. Results are strings with two decimals for hours
 * and whole numbers for days, and "----" wherever a figure cannot be worked out. Later tests cover
 * the all-closed and all-cut flags, the locale's decimal comma and the dayLength setting.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/jobs/JobFigures.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/LocaleScope.h"

namespace {

using supervisor::FigureInputs;
using supervisor::JobFigures;

class JobFiguresTest : public support::CoreTest {};

// The shown split of a job: boxes, stored split, sums, listed splits.
FigureInputs split(const char* requested, const char* remaining, const char* minutes,
                   const char* people) {
    FigureInputs in;
    in.requested = requested;
    in.remaining = remaining;
    in.minutesPerItem = minutes;
    in.people = people;
    // The shown split is stored with 50 requested and 10 remaining, neither closed nor cut. The
    // sums cover all the job's splits, so the other split holds 100 requested and 20 remaining.
    in.stored = {50, 10, false, false};
    in.sums = {150, 30, 0, 0};
    in.listedSplits = 2;
    return in;
}

TEST_F(JobFiguresTest, CurrentSplitHoursAndDays) {
    struct Case {
        const char* what;
        FigureInputs in;
        const char* hours;
        const char* hoursEach;
        const char* days;
        const char* daysEach;
    };
    // 10 remaining items at 45 minutes are 7.50 hours, or 2.50 for each of 3 people. With the
    // fixture's day length, 7.50 hours make one day and 7.60 make two, so days round up. That is
    // why 7.504 must be rounded to 7.50 first to stay at one day.
    const Case cases[] = {
        {"10 items of 45 minutes, 3 people", split("50", "10", "45", "3"), "7.50", "2.50", "1",
         "1"},
        {"hours rounded before the days", split("50", "7.504", "60", "1"), "7.50", "7.50", "1",
         "1"},
        {"a little more than a day", split("50", "7.6", "60", "2"), "7.60", "3.80", "2", "1"},
        {"nothing remaining", split("50", "0", "45", "3"), "0.00", "0.00", "0", "0"},
        {"people 0", split("50", "10", "45", "0"), "7.50", "----", "1", "----"},
        {"people empty", split("50", "10", "45", ""), "7.50", "----", "1", "----"},
        {"people rounding to none", split("50", "10", "45", "0.4"), "7.50", "----", "1", "----"},
        {"people beyond a Long", split("50", "10", "45", "3000000000"), "7.50", "----", "1",
         "----"},
        {"remaining empty", split("50", "", "45", "3"), "----", "----", "----", "----"},
        {"minutes empty", split("50", "10", "", "3"), "----", "----", "----", "----"},
        {"days beyond a Long", split("50", "1e12", "60", "1"), "1000000000000.00",
         "1000000000000.00", "----", "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A people count that is empty, zero, rounds to zero or exceeds a Long makes only the
        // per-person figures "----". An empty remaining or minutes box blanks all four figures,
        // and days beyond a Long blank only the days.
        const JobFigures f = supervisor::calcFields(c.in);
        EXPECT_EQ(f.hoursRemaining, c.hours);
        EXPECT_EQ(f.hoursPerPerson, c.hoursEach);
        EXPECT_EQ(f.daysRemaining, c.days);
        EXPECT_EQ(f.daysPerPerson, c.daysEach);
    }
}

TEST_F(JobFiguresTest, AllSplitsFromTheStoredSumsAndTheTypedValues) {
    struct Case {
        const char* what;
        FigureInputs in;
        const char* requested;
        const char* remaining;
        const char* hours;
        const char* days;
    };
    // Remaining is worked the same way as requested, 30 − 10 + 25 = 45, and 45 items at 30 minutes
    // give 22.50 hours and 3 days. In the fractions case, 30.5 hours round up to 5 days.
    const Case cases[] = {
        // Stored 150 of which the shown split holds 50: typed 80 makes 180.
        {"typed values replace the stored ones", split("80", "25", "30", "1"), "180", "45", "22.50",
         "3"},
        {"requested empty", split("", "25", "30", "1"), "----", "45", "22.50", "3"},
        {"remaining empty", split("80", "", "30", "1"), "180", "----", "----", "----"},
        {"minutes empty", split("80", "25", "", "1"), "180", "45", "----", "----"},
        {"fractions", split("50.25", "10.5", "60", "1"), "150.25", "30.5", "30.50", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobFigures f = supervisor::calcFields(c.in);
        EXPECT_EQ(f.totalRequested, c.requested);
        EXPECT_EQ(f.totalRemaining, c.remaining);
        EXPECT_EQ(f.totalHours, c.hours);
        EXPECT_EQ(f.totalDays, c.days);
    }
}

TEST_F(JobFiguresTest, AllClosedAndAllCutCountTheListedSplits) {
    struct Case {
        const char* what;
        bool ticked;
        bool storedFlag;
        double sum;  // -1 for each split stored with the flag
        int listed;
        bool all;
    };
    // A flag sums as −1, so the all-closed test holds when the sum, with the shown split's stored
    // flag swapped for its ticked box, equals −1 times the listed splits. In the first case, −1 −
    // 0 − 1 = −2 for two listed gives true, while −2 + 1 + 0 = −1 gives false. The grouped case
    // lists one split, so 0 − 0 − 1 = −1 is enough.
    const Case cases[] = {
        {"the other split stored closed, the shown one ticked now", true, false, -1, 2, true},
        {"the same, unticked", false, false, -1, 2, false},
        {"the shown one stored closed and still ticked", true, true, -2, 2, true},
        {"the shown one stored closed, unticked now", false, true, -2, 2, false},
        {"the other split open", true, false, 0, 2, false},
        // Grouped: one split listed, the sums covering two (display only).
        {"grouped, the other priority's split open", true, false, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureInputs in = split("50", "10", "45", "1");
        // Closed and cut are driven together, so allClosed and allCut are expected to agree in
        // every case.
        in.closed = in.cut = c.ticked;
        in.stored.finish = in.stored.cut = c.storedFlag;
        in.sums.tfinish = in.sums.tcut = c.sum;
        in.listedSplits = c.listed;
        const JobFigures f = supervisor::calcFields(in);
        EXPECT_EQ(f.allClosed, c.all);
        EXPECT_EQ(f.allCut, c.all);
    }
}

TEST_F(JobFiguresTest, FiguresFollowTheDecimalComma) {
    // Under the German locale, input is read and figures are written with a decimal comma. 10,5
    // items at 60 minutes give 10,50 hours, 5,25 each for 2 people, and 150 − 50 + 50,5 = 150,5
    // requested.
    support::LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    const JobFigures f = supervisor::calcFields(split("50,5", "10,5", "60", "2"));
    EXPECT_EQ(f.hoursRemaining, "10,50");
    EXPECT_EQ(f.hoursPerPerson, "5,25");
    EXPECT_EQ(f.daysRemaining, "2");
    EXPECT_EQ(f.totalRequested, "150,5");
    EXPECT_EQ(f.totalRemaining, "30,5");
    EXPECT_EQ(f.totalHours, "30,50");
}

TEST_F(JobFiguresTest, TheDayLengthOfTheSettings) {
    // With 8-hour days, 16 hours make exactly 2 days, where the fixture's default day length would
    // round them up to 3.
    dayLength = 8.0f;
    const JobFigures f = supervisor::calcFields(split("50", "16", "60", "1"));
    EXPECT_EQ(f.daysRemaining, "2");
}

}  // namespace
