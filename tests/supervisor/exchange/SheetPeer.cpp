// A second process that writes JobInfo.xls as the spreadsheet export does,
// for the test of what a killed export leaves behind:
//   exchange_sheet_peer DATABASE FOLDER ROW
// After writing row ROW of the records it prints "row" and waits for a
// line on stdin; then it finishes and prints "done" or "stopped".
#include <cstdlib>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QString>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "supervisor/exchange/SheetExport.h"
#include "supervisor/reporting/ReportOutput.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) return 3;
    const int stopAt = std::atoi(argv[3]);
    int row = 0;
    const bool written =
        supervisor::exportSheet(supervisor::sheetFiles()[0], QString::fromLocal8Bit(argv[2]),
                                supervisor::noProgress(), [&] {
                                    if (++row == stopAt) {
                                        std::cout << "row" << std::endl;
                                        std::string line;
                                        std::getline(std::cin, line);
                                    }
                                    return true;
                                });
    std::cout << (written ? "done" : "stopped") << std::endl;
    return 0;
}
