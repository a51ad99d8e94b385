/*
 * Fixture for the job archive tests. It fixes the wall clock at kRunTime, seeds INFO and related
 * tables, and registers the archive windows. It provides readers that compare a job's archived
 * columns between INFO and an archive table, and helpers that select lines of the archive list by
 * the fixed-width columns of their text. archive() strings these together: set clock, open window,
 * select jobs, press Archive, check the window closed.
 */
#include "ArchiveFixture.h"

#include <QListWidget>

#include "platform/db/Recordset.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/archive/ArchiveWindows.h"

const QDateTime ArchiveTest::kRunTime(QDate(2026, 3, 5), QTime(14, 30, 15));

void ArchiveTest::SetUp() {
    OfficeTest::SetUp();
    // The base SetUp runs first, then the clock is fixed so that archive stamps and the year in
    // table names are predictable.
    clock->setWallTime(kRunTime);
}

std::vector<support::SeedRow> ArchiveTest::seed() const {
    // Five INFO rows go in one multi-row insert: J100 splits a/b/c and J300 splits a/b. O'BRIEN
    // and the UTF-8 job are bound as parameters, so nothing needs escaping. The punch, cut and
    // spec rows of J100 let tests show that only INFO rows move.
    return {
        {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FPERSONS, "
         "FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN, FCUT, FCOST, FINCOME, FCLOSDATE) VALUES "
         "('J100', 'a', 'IT1', 'Seat covers', 12.5, 45, 1, 2, 4, 100, 40, 0, "
         "'2026-03-02 00:00:00', '2026-01-12 08:15:00', -1, 10.25, 99.5, NULL), "
         "('J100', 'b', 'IT1', 'Seat covers', 12.5, 45, 2, 1, 4, 50, 0, -1, "
         "'2026-03-02 00:00:00', '2026-01-12 08:15:00', 0, 3.5, 7.75, '2026-01-20 16:45:10'), "
         "('J100', 'c', 'IT1', 'Seat covers', 12.5, 45, 1, 0, 4, 30, 30, 0, "
         "'2026-03-09 00:00:00', NULL, 0, NULL, NULL, NULL), "
         "('J300', 'a', 'IT3', 'Mats', 2, 10, 1, 1, 1, 5, 5, 0, NULL, NULL, 0, NULL, NULL, NULL), "
         "('J300', 'b', 'IT3', 'Mats', 2, 10, 3, 1, 1, 6, 6, 0, NULL, NULL, 0, NULL, NULL, NULL)",
         {}},
        {"INSERT INTO INFO (FNUMBER, FDUP, FQTY) VALUES ('J200', 'a', 20)", {}},
        {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT) VALUES (?, 'a', 'IT4', 'Quoted')",
         {db::Value("O'BRIEN")}},
        {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT) VALUES (?, 'a', 'IT5', ?)",
         {db::Value(QString::fromUtf8("Jö400")), db::Value(QString::fromUtf8("Überzüge"))}},
        {"INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME) VALUES "
         "('E1', 'J100', 'Clock In', '2026-01-12 08:00:00')",
         {}},
        {"INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FMATERIAL) VALUES "
         "('E1', 'J100', '2026-01-12 09:00:00', 'Denim')",
         {}},
        {"INSERT INTO SPECS (FJOB, FCOMPANY) VALUES ('J100', 'Acme')", {}},
    };
}

void ArchiveTest::registerWindows(supervisor::WindowRegistry& windows) {
    supervisor::registerArchiveWindows(windows);
}

namespace {

// A null field becomes "Null" so it differs from an empty string.
QString rowText(db::Recordset& rows) {
    QStringList fields;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const db::Value value = rows.field(i);
        fields << (value.isNull() ? QStringLiteral("Null") : value.toString());
    }
    return fields.join(QLatin1Char('|'));
}

// Takes the recordset by value and walks it to its end.
QStringList texts(db::Recordset rows) {
    QStringList result;
    for (; !rows.eof(); rows.moveNext()) result << rowText(rows);
    return result;
}

}  // namespace

QStringList ArchiveTest::rowsOf(const QString& table, const QString& job) {
    // Selects only archivedColumns(Job), so rows of INFO and of an archive table compare equal.
    // The table name is double-quoted and the job bound; FDUP order gives split order.
    return texts(database->database.openRecordset(
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE FNUMBER = ? ORDER BY FDUP")
            .arg(supervisor::archivedColumns(supervisor::ArchiveKind::Job), table),
        db::RecordsetType::Snapshot, {db::Value(job)}));
}

QStringList ArchiveTest::allRows(const QString& table) {
    return texts(database->database.openRecordset(
        QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY FNUMBER, FDUP")
            .arg(supervisor::archivedColumns(supervisor::ArchiveKind::Job), table),
        db::RecordsetType::Snapshot));
}

// The archived column as stored, with no formatting.
QStringList ArchiveTest::archivedTimes(const QString& table, const QString& job) {
    return texts(database->database.openRecordset(
        QStringLiteral("SELECT archived FROM \"%1\" WHERE FNUMBER = ? ORDER BY FDUP").arg(table),
        db::RecordsetType::Snapshot, {db::Value(job)}));
}

QListWidget* ArchiveTest::archList(QWidget& window) {
    return support::find<QListWidget>(window, "ArchList");
}

void ArchiveTest::chooseLines(QWidget& window, const std::function<bool(const QString&)>& wanted) {
    QListWidget* list = archList(window);
    // setSelected adds each match to the selection without clearing earlier ones, as Ctrl+Click
    // would.
    for (int row = 0; row < list->count(); ++row)
        if (wanted(list->item(row)->text())) list->item(row)->setSelected(true);
}

void ArchiveTest::chooseJobs(QWidget& window, const QStringList& jobs) {
    // The job number occupies the first ten characters of a line, for example "J100" from "J100
    // | IT1 ...".
    chooseLines(window,
                [&](const QString& line) { return jobs.contains(line.left(10).trimmed()); });
}

void ArchiveTest::chooseArchived(QWidget& window, const QString& job, const QString& time) {
    // On archived lines the archive time is in the first 22 characters and the job in the ten
    // starting at 25; an empty time matches every time.
    chooseLines(window, [&](const QString& line) {
        return line.mid(25, 10).trimmed() == job &&
               (time.isEmpty() || line.left(22).trimmed() == time);
    });
}

QStringList ArchiveTest::lines(QWidget& window) {
    QStringList result;
    QListWidget* list = archList(window);
    for (int row = 0; row < list->count(); ++row) result << list->item(row)->text();
    return result;
}

void ArchiveTest::archive(const QStringList& jobs, const QDateTime& when) {
    // The clock is set before the window opens so that the run stamps, and picks the year table
    // by, `when`.
    clock->setWallTime(when);
    QWidget* window = host->open("ArchiveJob");
    ASSERT_NE(window, nullptr);
    chooseJobs(*window, jobs);
    support::click(*window, "CmdArch");
    settle();
    // The window must have closed after the run; settle is needed so that its deferred deletion
    // has happened before the check.
    EXPECT_EQ(host->loaded("ArchiveJob"), nullptr);
}

// The rowid identifies the exact row the peer process is told to hold.
qint64 ArchiveTest::rowid(const QString& table, const QString& job, const QString& split) {
    return database
        ->value(
            QStringLiteral("SELECT rowid FROM \"%1\" WHERE FNUMBER = ? AND FDUP = ?").arg(table),
            {db::Value(job), db::Value(split)})
        .toLong();
}
