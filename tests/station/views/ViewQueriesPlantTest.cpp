// The station views' queries against the plain queries they replace, on the
// seeded plant history: the same rows in the same order for every employee
// and every day.
#include <gtest/gtest.h>

#include "bench/support/PlantGenerator.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "station/views/ViewQueries.h"
#include "tests/support/TempDir.h"

namespace {

// Reads every row of a query as its field texts joined by '|', in result order. Two queries then
// compare as equal ordered lists only when they give the same rows in the same order.
QStringList rowsOf(const QString& sql, const db::Params& params) {
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) fields << rs.field(i).toString();
        rows << fields.join('|');
    }
    rs.close();
    return rows;
}

class ViewQueriesPlantTest : public ::testing::Test {
protected:
    // Builds the plant database once per suite in a temporary folder. lastDay is kept for the day
    // loop, and each test reopens the same file.
    static void SetUpTestSuite() {
        dir = new support::TempDir;
        bench::PlantOptions options;
        // Sized for about ten thousand punches; the test checks that it read more than that many
        // across all employees.
        options.scale = bench::scaleForPunches(10'000);
        lastDay = options.lastDay;
        bench::generatePlant(dir->file("plant.twk"), options);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        // openDatabase opens the file named by databasePath into mainDb.
        databasePath = dir->file("plant.twk");
        openDatabase();
        ASSERT_TRUE(mainDb.isOpen());
    }
    void TearDown() override {
        mainDb.close();
        databasePath.clear();
    }
    static support::TempDir* dir;
    static QDate lastDay;
};

support::TempDir* ViewQueriesPlantTest::dir = nullptr;
QDate ViewQueriesPlantTest::lastDay;

TEST_F(ViewQueriesPlantTest, TheViewsGiveWhatTheWholeTableReadGave) {
    const QString fields =
        "FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FJOBBABBLE, FTROUBLE1, FTROUBLE2, FTROUBLE3, "
        "FTROUBLE4, FSTATION, FSTATIONTYPE, FSUPERVISOR";
    // The ids as stored and in other letter cases, and one nobody has.
    QStringList employees = rowsOf("SELECT DISTINCT FEMPLOYEE FROM PUNCHES", {});
    ASSERT_GE(employees.size(), 50);
    // The reference is the plain '=' comparison, so for a lowered id and an unknown id the view
    // query must give exactly what it gives, empty results included.
    employees << employees.front().toLower() << "NOBODY";
    int punches = 0;
    for (const QString& employee : employees) {
        SCOPED_TRACE(employee.toStdString());
        const QStringList before =
            rowsOf("SELECT " + fields + " FROM PUNCHES WHERE FEMPLOYEE = ? ORDER BY FTIME DESC",
                   {db::Value(employee)});
        // The view query binds the same field list and employee as the reference, so both sides
        // must return identical rows in identical order.
        const station::HistoryQuery now = station::punchHistoryQuery("FEMPLOYEE", fields, employee);
        EXPECT_EQ(rowsOf(now.sql, now.params), before);
        punches += static_cast<int>(before.size());
    }
    EXPECT_GT(punches, 10'000);

    // Every day of the history, a day before it and one after it.
    int days = 0;
    // Runs from 70 days before lastDay to one day after, inclusive: 70 + 1 + 1 = 72 days, which is
    // the count asserted below.
    for (QDate day = lastDay.addDays(-70); day <= lastDay.addDays(1); day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // Reference: names of employees with a punch in [day, day+1) or with any uncleared punch,
        // grouped so that each name appears once, sorted by name.
        const QStringList before = rowsOf(
            "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = "
            "PUNCHES.FEMPLOYEE WHERE (PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ?) OR "
            "PUNCHES.FCLEARED = ? GROUP BY EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
            {db::Value::fromDate(db::Date::fromDate(day)),
             db::Value::fromDate(db::Date::fromDate(day.addDays(1))), db::Value::fromBool(false)});
        EXPECT_EQ(station::clockedInOn(day), before);
        ++days;
    }
    EXPECT_EQ(days, 72);
}

}  // namespace
