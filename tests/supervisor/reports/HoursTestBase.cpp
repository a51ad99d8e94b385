/*
 * Fixture shared by the hours report tests. It seeds three employees, E3 of them inactive, and
 * registers the report windows. Its helpers insert punches at times relative to kWeek, build large
 * data sets in one SQL statement, format times as the reports print them, cut row texts from a
 * page and run a dialog through the host. SetUp builds the ReportScope after OfficeTest::SetUp,
 * and TearDown drops it before OfficeTest::TearDown.
 */
#include "tests/supervisor/reports/HoursTestBase.h"

#include "core/Regional.h"
#include "supervisor/reports/ReportWindows.h"

void HoursTestBase::SetUp() {
    OfficeTest::SetUp();
    // Needs the clock that the base SetUp has just made.
    scope = std::make_unique<support::ReportScope>(*clock);
}

void HoursTestBase::TearDown() {
    scope.reset();
    OfficeTest::TearDown();
}

std::vector<support::SeedRow> HoursTestBase::seed() const {
    return {
        {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E1', 'Adams, Ann', -1)", {}},
        {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E2', 'Brown, Bob', -1)", {}},
        {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E3', 'Clark, Cy', 0)", {}},
    };
}

void HoursTestBase::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerReportWindows(registry);
}

namespace {

// The day is an offset from week; for example, day 1 with "08:00:00" is the day after kWeek at
// 08:00.
db::Value timeValue(QDate week, int day, const QString& time) {
    db::Date date;
    db::Date::fromIso(week.addDays(day).toString("yyyy-MM-dd") + " " + time, date);
    return db::Value::fromDate(date);
}

// nullptr becomes SQL NULL, which the tests use for a missing employee, job or description.
db::Value textOrNull(const char* text) { return text ? db::Value(text) : db::Value::null(); }

}  // namespace

void HoursTestBase::punch(const db::Value& employee, const QString& inOut, int day,
                          const QString& time, const db::Value& job, const db::Value& description) {
    // Station, station type, cleared, supervisor and autolog are fixed; only the five caller
    // values are bound.
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FJOBBABBLE, FSTATION, FSTATIONTYPE, "
        "FCLEARED, FSUPERVISOR, FAUTOLOG) VALUES (?, ?, ?, ?, ?, 1, 'Cutting', -1, 0, 0)",
        {employee, job, db::Value(inOut), timeValue(kWeek, day, time), description});
}

void HoursTestBase::punch(const char* employee, const QString& inOut, int day, const QString& time,
                          const char* job, const char* description) {
    punch(textOrNull(employee), inOut, day, time, textOrNull(job), textOrNull(description));
}

// Numbers workers 1 to count and days 1 to days. Each worker gets a clock-in at 08:00 on each day
// after kWeek and a clock-out at 9 + i % 5 o'clock. For example, worker 3 clocks out at 12:00,
// giving four hours a day.
void HoursTestBase::addWorkers(int count, int days) {
    const QString workers =
        QString(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
            "d(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM d WHERE k < %2) ")
            .arg(count)
            .arg(days);
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) " + workers +
            "SELECT printf('W%02d', i), printf('Worker W%02d', i), -1 FROM n");
    // Both placeholders take kWeek, one for each half of the UNION ALL.
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FINOUT, FTIME, FJOB, FJOBBABBLE, FSTATION, "
        "FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) " +
            workers +
            "SELECT printf('W%02d', i), 'Clock In', date(?, '+' || k || ' days') || ' 08:00:00', "
            "'J1', NULL, 1, 'Cutting', -1, 0, 0 FROM n, d UNION ALL "
            "SELECT printf('W%02d', i), 'Clock Out', date(?, '+' || k || ' days') || "
            "printf(' %02d:00:00', 8 + i % 5 + 1), 'J1', 'Seams', 1, 'Cutting', -1, 0, 0 "
            "FROM n, d",
        {db::Value(kWeek.toString("yyyy-MM-dd")), db::Value(kWeek.toString("yyyy-MM-dd"))});
}

QString HoursTestBase::timeText(int day, const QString& time) {
    return regional::formatDate(timeValue(kWeek, day, time).toDate(), "ddd mm/dd hh:nn:ss");
}

// If "Hours" is absent, indexOf gives -1 and the scan starts at the first text.
QStringList HoursTestBase::rowTexts(const QStringList& page) {
    // After the last of the heads, before the footer's date and page.
    const qsizetype first = page.indexOf("Hours");
    QStringList rows;
    for (qsizetype i = first + 1; i < page.size() - 2; ++i)
        if (!page[i].trimmed().isEmpty()) rows << page[i];
    return rows;
}

// The modal is queued before opening, then the dialog is checked to have closed and settle() runs
// before the next step.
void HoursTestBase::run(const QString& dialog, const std::function<void(QWidget&)>& drive) {
    dialogs->expectModal(dialog, drive);
    host->open(dialog, supervisor::ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done()) << dialog.toStdString();
    EXPECT_EQ(host->loaded(dialog), nullptr) << dialog.toStdString();
    settle();
}
