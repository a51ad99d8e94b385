#include "station/views/HistoryChoosers.h"

#include "station/MainForm.h"
#include "station/StationQueries.h"
#include "station/views/ChildWindows.h"
#include "station/views/EmployeeHis.h"
#include "station/views/EmployeeList.h"
#include "station/views/JobHis.h"
#include "station/views/JobList.h"

void openEmployeeHistory(MainForm& main, QAbstractButton* cmdEmphis,
                         const QStringList& employeeEntries) {
    EmployeeList chooser(&main);
    chooser.setEntries(employeeEntries);
    views::openThroughChooser(main, cmdEmphis, chooser, {}, [&main](const QString& choice) {
        auto* history = new EmployeeHis(main);
        history->employee = employeeIdOf(choice);
        return history;
    });
}

void openJobHistory(MainForm& main, QAbstractButton* cmdJobhis, const QStringList& ownJobs) {
    JobList chooser(&main);
    views::openThroughChooser(
        main, cmdJobhis, chooser,
        [&chooser, &ownJobs] {
            chooser.load();
            chooser.appendEntries(ownJobs);
        },
        [&main](const QString& choice) {
            auto* history = new JobHis(main);
            history->job = choice;
            return history;
        });
}
