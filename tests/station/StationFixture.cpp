#include "StationFixture.h"

#include <QApplication>
#include <QWidget>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"

namespace stationtest {

void StationTest::SetUp() {
    coretest::CoreTest::SetUp();
    database = std::make_unique<coretest::TestDatabase>(stationSeed());
    database->openAsMain();
    stationNumber = 1;
    dialogs = std::make_unique<uitest::TestDialogs>();
}

void StationTest::TearDown() {
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialogs) {
        EXPECT_TRUE(dialogs->done()) << dialogs->pending() << " scripted dialogs not shown";
    }
    dialogs.reset();
    database.reset();
    coretest::CoreTest::TearDown();
}

MainForm& StationTest::startMain() {
    main = std::make_unique<MainForm>(program);
    main->startStation();
    main->show();
    // Focus moves only inside the active window.
    QApplication::setActiveWindow(main.get());
    QCoreApplication::processEvents();
    return *main;
}

cutting::Punchin& StationTest::punchin() {
    auto* window = main ? qobject_cast<cutting::Punchin*>(main->punchWindow()) : nullptr;
    if (!window) throw std::runtime_error("no punch window");
    return *window;
}

void StationTest::expectSupervisorPassword(const QString& typed) {
    dialogs->expectModal("FrmPass", [typed](QWidget& w) {
        uitest::setText(w, "TxtPass", typed);
        uitest::click(w, "CmbOk");
    });
}

void StationTest::expectConfirmOk() {
    dialogs->expectModal("Confirm", [](QWidget& w) { uitest::click(w, "CmdOk"); });
}

void StationTest::chooseEmployee(const QString& name, const QString& id) {
    ASSERT_TRUE(uitest::choose(punchin(), "CmbEmployee", entry(name, id)));
}

void StationTest::punchIn(const QString& name, const QString& id, const QString& job) {
    chooseEmployee(name, id);
    ASSERT_TRUE(uitest::click(punchin(), "OptIn"));
    ASSERT_TRUE(uitest::choose(punchin(), "CmbJob", job));
    expectConfirmOk();
    ASSERT_TRUE(uitest::click(punchin(), "CmdAccept"));
}

long long StationTest::count(const QString& sqlWhere, const db::Params& params) {
    db::Recordset rs = mainDb.openRecordset("SELECT COUNT(*) FROM " + sqlWhere,
                                            db::RecordsetType::Snapshot, params);
    const long long n = rs.field(0).toLong();
    rs.close();
    return n;
}

void StationTest::execute(const QString& sql, const db::Params& params) {
    mainDb.execute(sql, params);
}

void StationTest::addOpenPunch(const QString& id, const QString& job, int station,
                               const QString& type, const QString& time) {
    db::Date when;
    db::Date::fromIso(time, when);
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, FCLEARED, "
        "FSUPERVISOR) VALUES (?, ?, 'Clock In', ?, ?, ?, ?, ?)",
        {db::Value(id), db::Value(job), db::Value::fromDate(when),
         db::Value::fromInteger(static_cast<std::int16_t>(station)), db::Value(type),
         db::Value::fromBool(false), db::Value::fromBool(false)});
}

}  // namespace stationtest
