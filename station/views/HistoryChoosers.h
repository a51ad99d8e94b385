#pragma once

#include <QStringList>

class MainForm;
class QAbstractButton;

// The punch window's history buttons. Each disables its button, shows its
// chooser modally and, for the entry double-clicked, the history window,
// which enables the button again when it closes. A chooser left without a
// choice enables the button at once.

// "Employee History" (CmdEmphis): `employeeEntries` are the entries of the
// punch window's employee list, in order.
void openEmployeeHistory(MainForm& main, QAbstractButton* cmdEmphis,
                         const QStringList& employeeEntries);

// "Job History" (CmdJobhis): the chooser lists every job number; the
// packaging and assembly punch windows pass their own job list in
// `ownJobs`, which is appended.
void openJobHistory(MainForm& main, QAbstractButton* cmdJobhis,
                    const QStringList& ownJobs = QStringList());
