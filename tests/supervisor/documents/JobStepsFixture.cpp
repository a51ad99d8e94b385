/*
 * Test helpers for the job steps report. They build Punch values and write them to PUNCHES on kDay
 * in vector order, add INFO and INVID rows, generate numbered step pairs in SQL, and run
 * JobStepsRep on a surface with the office host as progress. SetUp makes the report scope after
 * the base set-up, and TearDown drops it before the base tear-down, so the scope lives within the
 * office test.
 */
#include "tests/supervisor/documents/JobStepsFixture.h"

#include <QApplication>
#include <QDateTime>

#include "supervisor/documents/DocumentWindows.h"
#include "supervisor/documents/JobStepsRep.h"

JobStepsFixture::Punch JobStepsFixture::in(const db::Value& employee, const QString& time) {
    // The format follows the length: a five-character "08:00" is read as hh:mm and a longer
    // "08:00:10" as hh:mm:ss.
    return {employee, QStringLiteral("Clock In"),
            QTime::fromString(time, time.size() > 5 ? "hh:mm:ss" : "hh:mm")};
}

JobStepsFixture::Punch JobStepsFixture::out(const db::Value& employee, const QString& time,
                                            const db::Value& step, std::optional<int> items) {
    Punch punch{employee, QStringLiteral("Clock Out"),
                QTime::fromString(time, time.size() > 5 ? "hh:mm:ss" : "hh:mm"), step};
    // With no item count, items stays Null, which is how the tests write a clock-out without
    // items.
    if (items) punch.items = db::Value::fromLong(*items);
    return punch;
}

// Takes the punch by value and returns it with only the job replaced, so it can wrap in() or out()
// directly.
JobStepsFixture::Punch JobStepsFixture::onJob(Punch punch, const QString& job) {
    punch.job = job;
    return punch;
}

void JobStepsFixture::SetUp() {
    OfficeTest::SetUp();
    // The scope is built from the clock after OfficeTest::SetUp has run.
    scope = std::make_unique<support::ReportScope>(*clock);
}

void JobStepsFixture::TearDown() {
    // Released before the base tear-down, the reverse of the order SetUp used.
    scope.reset();
    OfficeTest::TearDown();
}

void JobStepsFixture::registerWindows(supervisor::WindowRegistry& registry) {
    // The document windows must be registered for a preview run to open its report window.
    supervisor::registerDocumentWindows(registry);
}

// Writes one row per punch, in vector order. Every row gets station 1, station type 'Cutting' and
// FCLEARED -1. FTIME is kDay at the punch's time, and the step goes into FJOBBABBLE.
void JobStepsFixture::addPunches(const std::vector<Punch>& punches) {
    for (const Punch& p : punches)
        execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FINOUT, FTIME, FJOBBABBLE, FSTATION, "
            "FSTATIONTYPE, FCLEARED) VALUES (?, ?, ?, ?, ?, ?, 1, 'Cutting', -1)",
            {p.employee, db::Value(p.job), p.items, db::Value(p.inOut),
             db::Value::fromDateTime(QDateTime(kDay, p.time)), p.step});
}

void JobStepsFixture::addJob(const QString& number, const db::Value& inventoryId) {
    // Every job gets 'a' as FDUP. A Null inventory id gives a job that no item id can find.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES (?, 'a', ?)",
            {db::Value(number), inventoryId});
}

void JobStepsFixture::addItem(const QString& inventoryId) {
    // Every item gets the same material and step; only the id varies.
    execute("INSERT INTO INVID (FINVID, FMATERIAL, FSTEP) VALUES (?, 'Velvet', 'Cut')",
            {db::Value(inventoryId)});
}

void JobStepsFixture::addSteps(int count, const QString& employee) {
    // n counts 0 to count - 1, and the seed row 0 is always there, so a count of 0 or less still
    // gives one pair. The cross join with d gives each i a clock-in and a clock-out, and ORDER BY
    // puts 'Clock In' first in each pair. Pair i falls i days after the first day, from 08:00 to
    // 09:00, with i + 1 items. The step is the last three characters of '000' and i: i = 7 gives
    // "Step 007" and i = 119 gives "Step 119".
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FINOUT, FTIME, FJOBBABBLE, FSTATION, "
        "FSTATIONTYPE, FCLEARED) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?), "
        "d(inout) AS (VALUES ('Clock In'), ('Clock Out')) "
        "SELECT ?, 'J100', CASE inout WHEN 'Clock Out' THEN i + 1 END, inout, "
        "strftime('%Y-%m-%d %H:%M:%S', '2026-01-01 08:00:00', '+' || i || ' days', "
        "CASE inout WHEN 'Clock Out' THEN '+60 minutes' ELSE '+0 minutes' END), "
        "CASE inout WHEN 'Clock Out' THEN 'Step ' || substr('000' || i, -3) END, 1, 'Cutting', -1 "
        "FROM n, d ORDER BY i, inout",
        {db::Value::fromLong(count), db::Value(employee)});
}

bool JobStepsFixture::run(print::PageSurface& surface, const QString& job, bool isjob,
                          bool detail) {
    // The isjob argument says whether job is a job number or an inventory id, and detail whether
    // to break the rows down by employee.
    return supervisor::JobStepsRep(to(surface), job, isjob, detail);
}

void JobStepsFixture::settle() {
    // Sends pending deferred deletes first, so a window released with deleteLater is destroyed
    // before the other events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}
