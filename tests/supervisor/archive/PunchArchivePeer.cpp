// An office program archiving punches in a process of its own, as the
// Archive Punches window runs its press, for the tests that kill a run in
// the middle:
//   punch_archive_peer <db> <from yyyy-mm-dd> <to yyyy-mm-dd> [pause ms]
// writes "batch <punches moved so far>" after each batch, inside the
// transaction (and waits the pause there, so that a test kills it inside), and "done <punches>"
// after the commit. Exit code 0 when the run went through; a failure is written to stderr.
#include <cstdio>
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
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: punch_archive_peer <db> <from> <to> [pause ms]\n");
        return 2;
    }
    const QDate from = QDate::fromString(argv[2], Qt::ISODate);
    const QDate to = QDate::fromString(argv[3], Qt::ISODate);
    const std::chrono::milliseconds pause(argc == 5 ? QByteArray(argv[4]).toInt() : 0);
    try {
        db::Workspace workspace("Archive");
        db::Database database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
        SilentProgress progress;
        const long long moved = supervisor::runPunchArchive(
            supervisor::PunchArchiveRun::Archive, workspace, database,
            supervisor::yearSlices(from, to), progress, [&progress, pause] {
                std::printf("batch %.0f\n", progress.done());
                std::fflush(stdout);
                std::this_thread::sleep_for(pause);
            });
        std::printf("done %lld\n", moved);
        std::fflush(stdout);
        workspace.close();
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "punch archive peer: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
