#pragma once

#include <functional>
#include <memory>

#include <QProcess>
#include <QString>

#include "VariantSeed.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationProgram.h"
#include "tests/support/core/CoreFixtures.h"
#include "tests/support/ui/UiTest.h"

namespace varianttest {

// A packaging or assembly station on a fresh seeded database (station
// number 1), with scripted dialogs that fail the test when something
// unscripted shows.
class VariantTest : public coretest::CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual StationProgram& program() = 0;

    // The main window after start-up (the clocked-in check, the punch window).
    // Open punches that the check should not list are added afterwards.
    MainForm& startMain();
    PunchWindow& punchin();

    void expectSupervisorPassword(const QString& typed = QString());
    void expectConfirm(const QString& button);
    void chooseEmployee(const QString& name, const QString& id);

    long long count(const QString& sqlWhere, const db::Params& params = {});
    // The first field of the first row of a query.
    db::Value value(const QString& sql, const db::Params& params = {});
    void execute(const QString& sql, const db::Params& params = {});
    void addOpenPunch(const QString& id, const QString& job, int station, const QString& type,
                      const QString& time = "2026-01-05 08:00:00");

    std::unique_ptr<coretest::TestDatabase> database;
    std::unique_ptr<uitest::TestDialogs> dialogs;
    std::unique_ptr<MainForm> main;
};

// Runs window events until `done` holds (or a minute has passed).
bool pumpUntil(const std::function<bool()>& done);

// A peer executable of this test folder.
QString peerPath(const QString& name);
void startPeer(QProcess& peer, const QString& name, const QStringList& args);
// Reads the peer's output until it has written `word`.
bool waitForWord(QProcess& peer, const QByteArray& word);

}  // namespace varianttest
