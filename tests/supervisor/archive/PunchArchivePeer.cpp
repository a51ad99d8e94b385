// An office program archiving punches in a process of its own, as the
// Archive Punches window runs its press, for the tests that kill a run in
// the middle:
//   punch_archive_peer <db> <from yyyy-mm-dd> <to yyyy-mm-dd> [pause ms] [step]
// writes "batch <punches moved so far>" after each batch, inside its step's
// transaction, and "step <punches moved so far>" after each step's commit,
// and waits the pause after each batch (so that a test kills it inside a
// step) or, with a step per batch, after each step (so that a test kills it
// between steps); "done <punches>" at the end. `step` is "whole" (the run in one step) or "batch"
// (a step per batch); without it the run steps as the window's does. Exit code 0 when the run went
// through; a failure is written to stderr.
#include <cstdio>
#include <string>
#include <thread>

#include <QApplication>

#include "core/ProgressSink.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "supervisor/archive/PunchArchiveRuns.h"

namespace {

class SilentProgress : public ProgressSink {
public:
    void ProgressShow(const QString&) override {}
    void ProgressHide() override {}
    void progressSet(int, int) override {}
    void progressUpdate(std::optional<double> value) override { m_done = value.value_or(0); }
    double done() const { return m_done; }

private:
    double m_done = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: punch_archive_peer <db> <from> <to> [pause ms] [step]\n");
        return 2;
    }
    const QDate from = QDate::fromString(argv[2], Qt::ISODate);
    const QDate to = QDate::fromString(argv[3], Qt::ISODate);
    const std::chrono::milliseconds pause(argc >= 5 ? QByteArray(argv[4]).toInt() : 0);
    const QByteArray step = argc == 6 ? QByteArray(argv[5]) : QByteArray();
    try {
        db::Workspace workspace("Archive");
        db::Database database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
        SilentProgress progress;
        // The pause comes after each batch, or after each step when a step is a batch.
        const auto say = [&progress, pause, step](const char* what) {
            std::printf("%s %.0f\n", what, progress.done());
            std::fflush(stdout);
            if ((step == "batch") == (std::string(what) == "step"))
                std::this_thread::sleep_for(pause);
        };
        supervisor::PunchArchiveSteps steps;
        if (step == "whole") steps.stepTime = std::chrono::hours(1);
        if (step == "batch") steps.stepTime = std::chrono::milliseconds(0);
        steps.afterBatch = [&] { say("batch"); };
        steps.afterStep = [&] { say("step"); };
        const long long moved =
            supervisor::runPunchArchive(supervisor::PunchArchiveRun::Archive, workspace, database,
                                        supervisor::yearSlices(from, to), progress, steps);
        std::printf("done %lld\n", moved);
        std::fflush(stdout);
        workspace.close();
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "punch archive peer: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
