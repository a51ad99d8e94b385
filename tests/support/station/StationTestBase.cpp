/*
 * Implements the shared station fixture. SetUp builds a fresh database from the production schema
 * and the subclass's seed, opens it as the main database, sets station number 1 and installs
 * scripted dialogs. TearDown undoes this in reverse order. Helper methods script modal dialogs,
 * forward SQL to the test database and insert open punches. Free functions pump events with a
 * deadline and drive a separate peer station process through QProcess.
 */
#include "tests/support/station/StationTestBase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include "core/ProcessValues.h"
#include "station/StationQueries.h"

namespace support {

void StationTestBase::SetUp() {
    CoreTest::SetUp();
    // seed() is virtual but called from SetUp, not from a constructor, so the subclass override is
    // used.
    database = std::make_unique<TestDatabase>(productionSchema(), seed());
    openAsMain(*database);
    stationNumber = 1;
    dialogs = std::make_unique<TestDialogs>();
}

void StationTestBase::TearDown() {
    // The main form goes first, and the deferred deletes are flushed, so objects queued with
    // deleteLater are destroyed before the dialog check and the database reset.
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialogs) {
        // Any scripted dialog that never appeared fails the test and reports how many were left.
        EXPECT_TRUE(dialogs->done()) << dialogs->pending() << " scripted dialogs not shown";
    }
    dialogs.reset();
    database.reset();
    CoreTest::TearDown();
}

station::StationMainForm& StationTestBase::startMain() {
    main = std::make_unique<station::StationMainForm>(program());
    main->startStation();
    main->show();
    return *main;
}

station::PunchWindow& StationTestBase::punchin() {
    // Without a started main form there is no window. It throws because a gtest ASSERT cannot
    // return from a function that returns a reference.
    station::PunchWindow* window = main ? main->punchWindow() : nullptr;
    if (!window) throw std::runtime_error("no punch window");
    return *window;
}

void StationTestBase::expectSupervisorPassword(const QString& typed) {
    // typed is captured by value because the lambda runs later, when the prompt opens.
    dialogs->expectModal("FrmPass", [typed](QWidget& w) {
        setText(w, "TxtPass", typed);
        click(w, "CmbOk");
    });
}

void StationTestBase::expectConfirm(const QString& button) {
    dialogs->expectModal("Confirm", [button](QWidget& w) { click(w, button); });
}

void StationTestBase::chooseEmployee(const QString& name, const QString& id) {
    // A failed ASSERT here returns only from this helper.
    ASSERT_TRUE(choose(punchin(), "CmbEmployee", station::employeeEntry(name, id)));
}

long long StationTestBase::count(const QString& sqlWhere, const db::Params& params) {
    return database->count(sqlWhere, params);
}

db::Value StationTestBase::value(const QString& sql, const db::Params& params) {
    return database->value(sql, params);
}

void StationTestBase::execute(const QString& sql, const db::Params& params) {
    database->execute(sql, params);
}

void StationTestBase::addOpenPunch(const QString& id, const QString& job, int station,
                                   const QString& type, const QString& time) {
    db::Date when;
    // The default time "2026-01-05 08:00:00" is read as ISO text.
    db::Date::fromIso(time, when);
    // The row is a Clock In that is not cleared and not supervised. An empty type falls back to
    // program().stationType().
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, FCLEARED, "
        "FSUPERVISOR) VALUES (?, ?, 'Clock In', ?, ?, ?, ?, ?)",
        {db::Value(id), db::Value(job), db::Value::fromDate(when),
         db::Value::fromInteger(static_cast<std::int16_t>(station)),
         db::Value(type.isEmpty() ? program().stationType() : type), db::Value::fromBool(false),
         db::Value::fromBool(false)});
}

bool pumpUntil(const std::function<bool()>& done) {
    // Allows 60,000 ms, one minute. done is checked first, so a condition that already holds
    // returns at once.
    QDeadlineTimer deadline(60'000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void startStationPeer(QProcess& peer, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the peer create windows without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    peer.setProcessEnvironment(env);
    peer.start(QStringLiteral(TARNWICK_STATION_PEER), args);
    ASSERT_TRUE(peer.waitForStarted()) << TARNWICK_STATION_PEER;
}

bool waitForWord(QProcess& peer, const QByteArray& word) {
    QByteArray said;
    // Output is collected across reads, so a word split over two chunks is still found. Each wait
    // allows up to one minute.
    while (!said.contains(word)) {
        if (!peer.waitForReadyRead(60'000)) return false;
        said += peer.readAllStandardOutput();
    }
    return true;
}

void expectCleanExit(QProcess& peer) {
    // Allows up to 600,000 ms, ten minutes. On a nonzero exit code, stderr is attached to the
    // failure.
    ASSERT_TRUE(peer.waitForFinished(600'000));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
}

}  // namespace support
