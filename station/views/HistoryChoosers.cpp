/*
 * Opens the two history windows from their buttons by handing openThroughChooser a chooser on this
 * function's stack and lambdas that fill it and build the window for the picked entry. Capturing
 * by reference holds because the chooser runs modally and both lambdas are called before
 * openThroughChooser returns.
 */
#include "station/views/HistoryChoosers.h"

#include "station/StationHost.h"
#include "station/StationQueries.h"
#include "station/views/EmployeeHis.h"
#include "station/views/EmployeeList.h"
#include "station/views/JobHis.h"
#include "station/views/JobList.h"
#include "station/views/ViewWindows.h"

namespace station {

void openEmployeeHistory(StationHost& host, QAbstractButton* cmdEmphis,
                         const QStringList& employeeEntries) {
    EmployeeList chooser(host.hostWidget());
    chooser.setEntries(employeeEntries);
    openThroughChooser(host, cmdEmphis, chooser, {}, [&host](const QString& choice) {
        auto* history = new EmployeeHis(host);
        history->employee = employeeIdOf(choice);
        return history;
    });
}

void openJobHistory(StationHost& host, QAbstractButton* cmdJobhis, const QStringList& ownJobs) {
    JobList chooser(host.hostWidget());
    openThroughChooser(
        host, cmdJobhis, chooser,
        [&chooser, &ownJobs] {
            // Reading the job numbers inside the load lambda puts that database read under
            // openThroughChooser's error handling, so a failed read enables the button again.
            chooser.load();
            chooser.appendEntries(ownJobs);
        },
        [&host](const QString& choice) {
            auto* history = new JobHis(host);
            history->job = choice;
            return history;
        });
}

}  // namespace station
