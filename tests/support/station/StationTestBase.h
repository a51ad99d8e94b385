#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "station/PunchWindow.h"
#include "station/StationMainForm.h"
#include "station/StationProgram.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace support {

// A station program on a fresh seeded database (station number 1), with
// scripted dialogs that fail the test when something unscripted shows. The
// cutting and the packaging and assembly fixtures differ in program and seed.
class StationTestBase : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual station::StationProgram& program() = 0;
    virtual std::vector<SeedRow> seed() const = 0;

    // The main window after start-up (the clocked-in check, the punch window).
    station::StationMainForm& startMain();
    station::PunchWindow& punchin();

    // Scripts the supervisor password prompt: types `typed`, presses OK.
    void expectSupervisorPassword(const QString& typed = QString());
    // Scripts the confirmation: presses `button`.
    void expectConfirm(const QString& button);
    // Scripts the confirmation: presses Ok (it must close).
    void expectConfirmOk() { expectConfirm("CmdOk"); }
    void chooseEmployee(const QString& name, const QString& id);

    // The test database's count, value and execute.
    long long count(const QString& sqlWhere, const db::Params& params = {});
    db::Value value(const QString& sql, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});
    // An open punch-in; without a type, one of this station's type.
    void addOpenPunch(const QString& id, const QString& job, int station,
                      const QString& type = QString(), const QString& time = "2026-01-05 08:00:00");

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TestDialogs> dialogs;
    std::unique_ptr<station::StationMainForm> main;
};

// Runs window events until `done` holds (or a minute has passed).
bool pumpUntil(const std::function<bool()>& done);

// Starts the station peer (StationPeer.cpp) in a process of its own, offscreen.
void startStationPeer(QProcess& peer, const QStringList& args);
// Reads the peer's output until it has written `word`.
bool waitForWord(QProcess& peer, const QByteArray& word);
// Waits for the peer to end by itself with exit code 0.
void expectCleanExit(QProcess& peer);

}  // namespace support
