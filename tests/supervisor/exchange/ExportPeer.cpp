// A second process that exports a database file, for the tests of what a
// killed export leaves behind:
//   exchange_export_peer LIVE TARGET STEP
// STEP is where it stops: "begun" (the live file read, the copy's transaction
// begun, nothing copied), "between" (after the third table) or "copied"
// (everything copied, before the rename). There it prints the step and
// waits for a line on stdin; then it finishes and prints "done", or
// "error: REASON".
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QString>

#include "platform/db/DbError.h"
#include "platform/files/FileError.h"
#include "supervisor/exchange/ExportCopy.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QString live = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const std::string stop = argv[3];
    const auto pause = [](const char* step) {
        std::cout << step << std::endl;
        std::string line;
        std::getline(std::cin, line);
    };
    try {
        supervisor::exportDatabase(
            target, live, files::Replace::Allowed, [&](supervisor::CopyStep step, int table) {
                if (step == supervisor::CopyStep::Begun && stop == "begun") pause("begun");
                if (step == supervisor::CopyStep::TableCopied && table == 2 && stop == "between")
                    pause("between");
                if (step == supervisor::CopyStep::Committed && stop == "copied") pause("copied");
            });
    } catch (const db::DbError& error) {
        std::cout << "error: " << error.description().toStdString() << std::endl;
        return 1;
    } catch (const files::FileError& error) {
        std::cout << "error: " << error.reason().toStdString() << std::endl;
        return 1;
    }
    std::cout << "done" << std::endl;
    return 0;
}
