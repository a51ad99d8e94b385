/*
 * Shared station fixture. SetUp builds a fresh database from the subclass's seed and queues
 * scripted dialogs. TearDown destroys windows before it checks those scripts and closes the
 * database. It also has query helpers on the main database, and process helpers for tests that run
 * a peer station executable and follow its stdout until a word appears or it exits.
 */
#include "StationTestBase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "station/StationQueries.h"

namespace stationtest {

void StationTestBase::SetUp() {
    coretest::CoreTest::SetUp();
    // seed() is virtual and is called here rather than in a constructor, so the derived fixture's
    // rows are used.
    database = std::make_unique<coretest::TestDatabase>(seed());
    database->openAsMain();
    stationNumber = 1;
    dialogs = std::make_unique<uitest::TestDialogs>();
}

void StationTestBase::TearDown() {
    main.reset();
    // Objects scheduled with deleteLater by the closed windows are destroyed now, while the
    // database and dialog script still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialogs) {
        // Any scripted dialog that never appeared fails the test. The message gives how many
        // remain.
        EXPECT_TRUE(dialogs->done()) << dialogs->pending() << " scripted dialogs not shown";
    }
    dialogs.reset();
    database.reset();
    coretest::CoreTest::TearDown();
}

MainForm& StationTestBase::startMain() {
    main = std::make_unique<MainForm>(program());
    main->startStation();
    main->show();
    return *main;
}

PunchWindow& StationTestBase::punchin() {
    // Throws rather than returning null, so a test that skipped startMain fails clearly.
    PunchWindow* window = main ? main->punchWindow() : nullptr;
    if (!window) throw std::runtime_error("no punch window");
    return *window;
}

void StationTestBase::expectSupervisorPassword(const QString& typed) {
    dialogs->expectModal("FrmPass", [typed](QWidget& w) {
        uitest::setText(w, "TxtPass", typed);
        uitest::click(w, "CmbOk");
    });
}

void StationTestBase::expectConfirm(const QString& button) {
    dialogs->expectModal("Confirm", [button](QWidget& w) { uitest::click(w, button); });
}

void StationTestBase::chooseEmployee(const QString& name, const QString& id) {
    ASSERT_TRUE(uitest::choose(punchin(), "CmbEmployee", employeeEntry(name, id)));
}

long long StationTestBase::count(const QString& sqlWhere, const db::Params& params) {
    // The SELECT COUNT(*) FROM prefix is added here. sqlWhere starts at the table name, as in
    // "PUNCHES WHERE FEMPLOYEE = ?".
    return value("SELECT COUNT(*) FROM " + sqlWhere, params).toLong();
}

db::Value StationTestBase::value(const QString& sql, const db::Params& params) {
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // A query with no rows gives a null Value instead of failing.
    const db::Value v = rs.eof() ? db::Value::null() : rs.field(0);
    rs.close();
    return v;
}

void StationTestBase::execute(const QString& sql, const db::Params& params) {
    mainDb.execute(sql, params);
}

void StationTestBase::addOpenPunch(const QString& id, const QString& job, int station,
                                   const QString& type, const QString& time) {
    db::Date when;
    // The time arrives as ISO text and becomes a database date.
    db::Date::fromIso(time, when);
    // Without a type, the row takes the program's own station type. Cleared and supervisor are
    // both false, so the punch counts as open.
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, FCLEARED, "
        "FSUPERVISOR) VALUES (?, ?, 'Clock In', ?, ?, ?, ?, ?)",
        {db::Value(id), db::Value(job), db::Value::fromDate(when),
         db::Value::fromInteger(static_cast<std::int16_t>(station)),
         db::Value(type.isEmpty() ? program().stationType() : type), db::Value::fromBool(false),
         db::Value::fromBool(false)});
}

bool pumpUntil(const std::function<bool()>& done) {
    // A one-minute limit. Each round blocks for at most 50 ms waiting for events, so the loop does
    // not spin.
    QDeadlineTimer deadline(60'000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

QString peerPath(const QString& name) {
    // An environment variable can point to another folder. Otherwise the folder of the test binary
    // is used.
    const QString dir =
        qEnvironmentVariable("TARNWICK_BIN_DIR", QCoreApplication::applicationDirPath());
    return dir + "/" + name;
}

void startPeer(QProcess& peer, const QString& name, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The peer gets the offscreen platform, so it needs no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    peer.setProcessEnvironment(env);
    peer.start(peerPath(name), args);
    ASSERT_TRUE(peer.waitForStarted()) << peerPath(name).toStdString();
}

bool waitForWord(QProcess& peer, const QByteArray& word) {
    QByteArray said;
    // Output is gathered across reads because the word may arrive split over chunks. The wait
    // fails after 60 seconds with no new output.
    while (!said.contains(word)) {
        if (!peer.waitForReadyRead(60'000)) return false;
        said += peer.readAllStandardOutput();
    }
    return true;
}

void expectCleanExit(QProcess& peer) {
    // Waits up to ten minutes. A nonzero exit code reports the peer's stderr.
    ASSERT_TRUE(peer.waitForFinished(600'000));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
}

}  // namespace stationtest
