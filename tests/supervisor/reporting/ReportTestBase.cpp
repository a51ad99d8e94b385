/*
 * Sets up and tears down the fixture that the report tests share, and fills its database with
 * punches. addPunches generates rows with one recursive SQL query, numbering them from the running
 * count punches so that row i keeps the same index across calls and matches timeText(i).
 * rowsPerPreviewPage measures a page by running the report once on a layout of the window's size.
 * It then deletes that window and restores the punches; addPreviewPages builds on this
 * measurement.
 */
#include "tests/supervisor/reporting/ReportTestBase.h"

#include <QTime>

#include "core/Regional.h"

void ReportTestBase::SetUp() {
    CoreTest::SetUp();
    database = std::make_unique<support::TestDatabase>(
        support::productionSchema(),
        std::vector<support::SeedRow>{
            {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E1', 'Adams, Ann', -1)", {}},
            {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E2', 'Brown, Bob', -1)", {}},
            {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E3', 'Clark, Cy', -1)", {}},
        });
    support::openAsMain(*database);
    scope = std::make_unique<support::ReportScope>(*clock);
    dialogs = std::make_unique<support::TestDialogs>();
    support::registerPunchList();
}

void ReportTestBase::TearDown() {
    // The scope goes first and the database last, before the base class tears down.
    scope.reset();
    dialogs.reset();
    database.reset();
    CoreTest::TearDown();
}

void ReportTestBase::addPunches(int count) {
    // n runs from punches up to punches + count - 1; for example, punches 10 and count 5 give i =
    // 10 to 14. The query's start time must stay in step with kFirstDay and timeText.
    database->execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FSTATION, "
        "FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) "
        "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "SELECT CASE i % 3 WHEN 0 THEN 'E1' WHEN 1 THEN 'E2' ELSE 'E3' END, 'J100', i % 7, 0, "
        "CASE i % 2 WHEN 0 THEN 'Clock In' ELSE 'Clock Out' END, "
        "strftime('%Y-%m-%d %H:%M:%S', '2026-01-05 08:00:00', '+' || (i * 10) || ' minutes'), "
        "1, CASE i % 3 WHEN 2 THEN 'Packaging' ELSE 'Cutting' END, -1, 0, 0 FROM n",
        {db::Value::fromLong(punches), db::Value::fromLong(punches + count)});
    punches += count;
}

support::PunchList ReportTestBase::period(int days) const {
    // The default of 1000 days reaches past every punch the tests add; days = 1 gives kFirstDay
    // alone.
    return {kFirstDay, kFirstDay.addDays(days - 1), {}};
}

QString ReportTestBase::timeText(int i) {
    // i is widened before it is multiplied by 600 seconds, so each punch lies ten minutes after
    // the one before.
    return regional::generalDateText(db::Value::fromDateTime(
        QDateTime(kFirstDay, QTime(8, 0)).addSecs(static_cast<qint64>(i) * 600)));
}

int ReportTestBase::rowsPerPreviewPage() {
    print::RecordingSurface layout(supervisor::FrmReport::layoutSize());
    support::TestDatabase* file = database.get();
    const int saved = punches;
    // At least 200 rows, so that the first preview page fills.
    if (saved < 200) addPunches(200 - saved);
    supervisor::FrmReport* shown = supervisor::FrmReport::loaded();
    EXPECT_EQ(shown, nullptr) << "measure before a preview opens";
    EXPECT_TRUE(support::PunchListRep(to(layout), period()));
    // Entry 1 is the number of rows on the first page.
    const int rows = supervisor::FrmReport::loaded()->pages().entry(1);
    delete supervisor::FrmReport::loaded();
    // Rows are deleted and added again from 0, so numbering and times match what the test had
    // before.
    file->execute("DELETE FROM PUNCHES");
    punches = 0;
    if (saved > 0) addPunches(saved);
    return rows;
}

void ReportTestBase::addPreviewPages(int pages) {
    // For example, 30 rows a page and 3 pages give 61 rows, with the last row alone on page 3.
    addPunches(rowsPerPreviewPage() * (pages - 1) + 1);
}

supervisor::FrmReport* ReportTestBase::preview(const support::PunchList& list) {
    EXPECT_TRUE(support::PunchListRep(toPreview(), list));
    return supervisor::FrmReport::loaded();
}
