/*
 * Administration test fixture. SetUp builds a production-schema database seeded with three
 * employees and two work descriptions, and queues scripted dialogs. mainForm() lazily creates the
 * station main window, and openChild shows an admin window in its workspace. TearDown destroys the
 * window and settles events before checking that every scripted dialog appeared. settle() is also
 * used by tests to let deferred work finish.
 */
#include "AdminFixture.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"

namespace admintest {

namespace {

// One EMPLOY insert row. The SSN and phone are passed as Values, so a row can be seeded with
// nulls.
support::SeedRow employee(const QString& id, const QString& name, const db::Value& ssn,
                          int payGroup, const db::Value& phone, bool active) {
    return {
        "INSERT INTO EMPLOY (FID, FNAME, FSOC_SEC_NO, FPAYGROUP, FPHONE, FACTIVE) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {db::Value(id), db::Value(name), ssn, db::Value::fromLong(payGroup), phone,
         db::Value::fromBool(active)}};
}

std::vector<support::SeedRow> adminSeed() {
    return {
        employee("E1", "Adams, Ann", db::Value("123-45-6789"), 1, db::Value("555-0101"), true),
        employee("E2", "Baker, Bob", db::Value::null(), 2, db::Value::null(), true),
        employee("E3", "Cole, Cy", db::Value::null(), 2, db::Value::null(), false),
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Cut panels")}},
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Sew O'Hara's order")}},
    };
}

}  // namespace

void AdminTest::SetUp() {
    support::CoreTest::SetUp();
    database = std::make_unique<support::TestDatabase>(support::productionSchema(), adminSeed());
    support::openAsMain(*database);
    stationNumber = 1;
    dialogs = std::make_unique<support::TestDialogs>();
}

void AdminTest::TearDown() {
    main.reset();
    // Deferred deletes from the destroyed main window run before the dialog script is checked and
    // the database closes.
    settle();
    if (dialogs) {
        EXPECT_TRUE(dialogs->done()) << dialogs->pending() << " scripted dialogs not shown";
    }
    dialogs.reset();
    database.reset();
    support::CoreTest::TearDown();
}

station::StationMainForm& AdminTest::mainForm() {
    // Created on first use. Later calls return the same window.
    if (!main) {
        main = std::make_unique<station::StationMainForm>(program);
        main->show();
        // Made active so that focus changes inside it take effect.
        QApplication::setActiveWindow(main.get());
        QCoreApplication::processEvents();
    }
    return *main;
}

void AdminTest::openChild(QWidget* window, const char* menuItem) {
    station::StationMainForm& form = mainForm();
    // The menu action is passed along with the window, as its menu item would show it.
    ui::showSingleChild(form.workspace(), form.findChild<QAction*>(menuItem), window);
}

long long AdminTest::count(const QString& sqlFromWhere, const db::Params& params) {
    return database->count(sqlFromWhere, params);
}

db::Value AdminTest::value(const QString& sql, const db::Params& params) {
    return database->value(sql, params);
}

void AdminTest::execute(const QString& sql, const db::Params& params) {
    database->execute(sql, params);
}

void settle() {
    // Events are processed, deferred deletes are flushed, then events are processed again. The
    // second pass handles events that the deletions posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace admintest
