// A second program archiving every job of a file, for the test of a run
// killed half way. It opens the file in its own workspace "Archive",
// archives all jobs of INFO in one run at 2026-03-05 16:00:00 and, once
// STOP jobs have moved, prints "inside" and waits inside the transaction
// to be killed. A run that ends prints "done" (or "error N").
//
//     archive_peer FILE STOP
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/WriteProbe.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "supervisor/archive/JobArchive.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int stop = std::atoi(argv[2]);
    int moved = 0;
    setWriteProbe([&](const char*) {
        if (++moved < stop) return;
        std::cout << "inside" << std::endl;
        for (;;) pause();
    });
    db::Workspace workspace(QStringLiteral("Archive"));
    try {
        db::Database database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
        QStringList jobs;
        for (const supervisor::LiveJob& job : supervisor::readLiveJobs(database)) jobs << job.job;
        supervisor::archiveJobs(database, jobs, QDateTime(QDate(2026, 3, 5), QTime(16, 0)));
    } catch (const db::DbError& error) {
        std::cout << "error " << error.number() << std::endl;
        return 1;
    }
    std::cout << "done" << std::endl;
    return 0;
}
