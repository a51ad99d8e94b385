#pragma once

#include <QStringList>

class QAbstractButton;

namespace station {

class StationHost;

// The punch window's history buttons. Each disables its button, shows its
// chooser modally and, for the entry double-clicked, the history window,
// which enables the button again when it closes. A chooser left without a
// choice enables the button at once.

// "Employee History" (CmdEmphis): `employeeEntries` are the entries of the
// punch window's employee list, in order.
void openEmployeeHistory(StationHost& host, QAbstractButton* cmdEmphis,
                         const QStringList& employeeEntries);

// "Job History" (CmdJobhis): the chooser lists every job number; the
// packaging and assembly punch windows pass their own job list in
// `ownJobs`, which is appended.
void openJobHistory(StationHost& host, QAbstractButton* cmdJobhis,
                    const QStringList& ownJobs = QStringList());

}  // namespace station
