#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportPass;

// The task history report: for one job, or every job that has punches, the
// hours worked, the units reported and the units per hour by station type,
// employee and task (a clock-in with the clock-out that closes it), with the
// sums of every level and a closing total. It prints on the printer only, in
// landscape; the printer is back in portrait at 12 points after it.

// One completed task: the descriptions of its clock-outs, each followed by a
// tab, and its figures.
struct Task {
    QString text;
    double units = 0;
    double hours = 0;
};

// The figures of a level: the hours of its completed tasks and the units of
// every clock-out that had a clock-in open, a task completed or not.
struct TaskSums {
    double units = 0;
    double hours = 0;
    void add(const TaskSums& other) {
        units += other.units;
        hours += other.hours;
    }
};

struct EmployeeTasks {
    db::Value employee;  // FEMPLOYEE as stored; Null for punches without one
    std::vector<Task> tasks;
    TaskSums sums;
};

struct StationTasks {
    db::Value station;  // FSTATIONTYPE as stored, or Null
    std::vector<EmployeeTasks> employees;
    TaskSums sums;
};

struct JobTasks {
    std::vector<StationTasks> stations;
    TaskSums sums;
};

// The job numbers the report covers, in order: the one given when it has
// punches, else every one in PUNCHES (a Null one among them).
std::vector<db::Value> taskHistoryJobs(const std::optional<QString>& job);

// The punches of one job (a Null job: the punches without one) by station
// type, employee and time: the one query of a job.
db::Recordset jobPunches(const db::Value& job);

// The tasks of one job, from jobPunches: by station type, then employee (a
// Null one forming a group of its own), each employee's punches in time
// order walked with a nesting count.
JobTasks jobTasks(const db::Value& job);

// The lines a piece of task text prints on, starting at x, each ending
// before `limit` where it can: it breaks after the last blank that still
// fits, or else inside the word; each continuation begins with two blanks.
// A piece that cannot place one character prints one a line, so it always
// ends. In the surface's current font.
QStringList taskPieceLines(const print::PageSurface& surface, const QString& piece, double x,
                           double limit);

// The title its page header names: of the job, or of all jobs.
QString taskHistoryTitle(const std::optional<QString>& job);
// The print pass: false when nothing was printed (no punches for the
// choice, after saying so; a failure, after saying so). No job: all jobs.
bool TaskHistoryRep(const ReportOutput& output, const std::optional<QString>& job = std::nullopt);
// The page headers of the one-job and the all-jobs report.
void taskHistoryJobRepHeader(print::PageSurface& surface, const QString& job);
void taskHistoryAllRepHeader(print::PageSurface& surface);
// Prints one line of a level with its figures, after its page test: 1 "Job: "
// and the job number, 2 the station type, 3 "Employee:" and the id, 4 the
// task text; `job` chooses the header of a new page.
void printTaskHistoryLine(ReportPass& pass, int level, const QString& text, double units,
                          double hours, const std::optional<QString>& job);

inline constexpr const char* kNoTaskPunches = "No punches available for selected job(s)";

}  // namespace supervisor
