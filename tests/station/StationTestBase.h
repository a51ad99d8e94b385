#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationProgram.h"
#include "tests/support/core/CoreFixtures.h"
#include "tests/support/ui/UiTest.h"

namespace stationtest {

// A station program on a fresh seeded database (station number 1), with
// scripted dialogs that fail the test when something unscripted shows. The
// cutting and the packaging and assembly fixtures differ in program and seed.
class StationTestBase : public coretest::CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual StationProgram& program() = 0;
    virtual std::vector<coretest::SeedRow> seed() const = 0;

    // The main window after start-up (the clocked-in check, the punch window).
    MainForm& startMain();
    PunchWindow& punchin();

    // Scripts the supervisor password prompt: types `typed`, presses OK.
    void expectSupervisorPassword(const QString& typed = QString());
    // Scripts the confirmation: presses `button`.
    void expectConfirm(const QString& button);
    // Scripts the confirmation: presses Ok (it must close).
    void expectConfirmOk() { expectConfirm("CmdOk"); }
    void chooseEmployee(const QString& name, const QString& id);

    // Rows on the file.
    long long count(const QString& sqlWhere, const db::Params& params = {});
    // The first field of the first row of a query.
    db::Value value(const QString& sql, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});
    // An open punch-in; without a type, one of this station's type.
    void addOpenPunch(const QString& id, const QString& job, int station,
                      const QString& type = QString(), const QString& time = "2026-01-05 08:00:00");

    std::unique_ptr<coretest::TestDatabase> database;
    std::unique_ptr<uitest::TestDialogs> dialogs;
    std::unique_ptr<MainForm> main;
};

// Runs window events until `done` holds (or a minute has passed).
bool pumpUntil(const std::function<bool()>& done);

// A peer executable beside the test binary.
QString peerPath(const QString& name);
void startPeer(QProcess& peer, const QString& name, const QStringList& args);
// Reads the peer's output until it has written `word`.
bool waitForWord(QProcess& peer, const QByteArray& word);
// Waits for the peer to end by itself with exit code 0.
void expectCleanExit(QProcess& peer);

}  // namespace stationtest
