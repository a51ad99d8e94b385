#include "supervisor/reports/TaskHistoryRep.h"

#include <algorithm>
#include <array>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "platform/ui/LineFit.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/WeekPunches.h"

namespace supervisor {

namespace {

// A level's look: font size, indent (in blanks of that font), the text lines
// of room it needs before the foot of the page, and the height of the bar
// under it (a share of the page height; none for tasks).
struct Level {
    double fontSize;
    int indent;
    double room;
    double bar;
};
constexpr std::array<Level, 5> kLevels = {
    {{0, 0, 0, 0}, {16, 0, 8, 0.0005}, {12, 5, 7, 0.0002}, {10, 10, 6, 0.0001}, {8, 16, 5, 0}}};
constexpr int kTaskLevel = 4;

// Task text breaks before this share of the page width.
constexpr double kTaskTextEdge = 0.7;

QString fixed(double value) { return regional::formatNumber(value, regional::NumberFormat::Fixed); }

double countOf(const db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

// Whether two stored values fall in one group as the engine groups them: Null
// apart, texts by jobKey.
bool sameGroup(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return sameId(a.toString(), b.toString());
}

// Walks the punches of the station type and employee at the current row, in
// time order; the rows move past them.
EmployeeTasks walkPunches(db::Recordset& rows) {
    const db::Value station = rows.field(0);
    EmployeeTasks walked;
    walked.employee = rows.field(1);
    int nesting = 0;
    db::Date start;
    Task task;
    for (; !rows.eof() && sameGroup(rows.field(0), station) &&
           sameGroup(rows.field(1), walked.employee);
         rows.moveNext()) {
        const QString inOut = rows.field(3).toString();
        // A punch without a time cannot be placed in a task.
        if (rows.field(2).isNull()) continue;
        const db::Date time = rows.field(2).toDate();
        if (inOut == kClockIn) {
            if (nesting == 0) start = time;
            ++nesting;
        } else if (inOut == kClockOut) {
            --nesting;
            // Also a clock-out with no clock-in open adds its description.
            if (const db::Value said = rows.field(4); !said.isNull())
                task.text += said.toString() + QLatin1Char('\t');
            if (nesting < 0) {
                nesting = 0;
                continue;
            }
            const double units = countOf(rows.field(5)) + countOf(rows.field(6));
            task.units += units;
            walked.sums.units += units;
            if (nesting == 0) {
                task.hours = static_cast<double>(regional::minutesBetween(start, time)) / 60;
                walked.sums.hours += task.hours;
                walked.tasks.push_back(std::move(task));
                task = Task();
            }
        }
    }
    return walked;
}

void printHeaderFor(print::PageSurface& s, const std::optional<QString>& job) {
    if (job)
        taskHistoryJobRepHeader(s, *job);
    else
        taskHistoryAllRepHeader(s);
}

void taskHistoryHeader(print::PageSurface& s, const QString& title) {
    printHeader(s, {title});
    s.setFontUnderline(true);
    printRightAt(s, 0.7, "Hours");
    lineBack(s);
    printRightAt(s, 0.85, "Units");
    lineBack(s);
    printRightAt(s, 1.0, "Units/Hr.");
    s.setFontUnderline(false);
    s.setCurrentX(0);
    s.setFontSize(12);
}

// The three figures of a line: hours, units, and the units an hour when
// there are hours.
void printFigures(print::PageSurface& s, double units, double hours) {
    printRightAt(s, 0.7, fixed(hours));
    lineBack(s);
    printRightAt(s, 0.85, fixed(units));
    if (hours != 0) {
        lineBack(s);
        printRightAt(s, 1.0, fixed(units / hours));
    }
}

// The task text, a piece for each description, from the figures' line down.
void printTaskText(print::PageSurface& s, const QString& text) {
    QStringList pieces = text.split(QLatin1Char('\t'));
    // What follows the last tab is never printed: every description ends in one.
    pieces.removeLast();
    if (pieces.isEmpty()) return;
    lineBack(s);
    const double indent = s.textWidth(QString(kLevels[kTaskLevel].indent, QLatin1Char(' ')));
    const double limit = kTaskTextEdge * s.scaleWidth();
    for (const QString& piece : pieces) {
        for (const QString& line : taskPieceLines(s, piece, indent, limit)) {
            s.setCurrentX(indent);
            s.print({line});
        }
    }
}

// The closing total, on a page of its own when no line is left.
void printTotal(ReportPass& pass, const TaskSums& total, const std::optional<QString>& job) {
    print::PageSurface& s = pass.surface();
    if (pass.surface().pastLines(1)) {
        pass.pageBreak(kPrintedOnly);
        printHeaderFor(s, job);
    }
    s.setFontSize(18);
    s.setCurrentX(0);
    doubleRule(s);
    s.setCurrentX(0);
    s.print({"Total:"});
    lineBack(s);
    printFigures(s, total.units, total.hours);
}

// The printer as the report leaves it, whether it printed or stopped: the
// next document is portrait at 12 points.
class BackToPortrait {
public:
    explicit BackToPortrait(print::PageSurface& surface) : m_surface(surface) {}
    ~BackToPortrait() {
        m_surface.setFontSize(12);
        m_surface.setOrientation(print::kPortrait);
    }
    BackToPortrait(const BackToPortrait&) = delete;
    BackToPortrait& operator=(const BackToPortrait&) = delete;

private:
    print::PageSurface& m_surface;
};

}  // namespace

std::vector<db::Value> taskHistoryJobs(const std::optional<QString>& job) {
    db::Recordset rows =
        job ? mainDb.openRecordset(
                  "SELECT FJOB FROM PUNCHES WHERE FJOB = ? GROUP BY FJOB "
                  "ORDER BY FJOB",
                  db::RecordsetType::Snapshot, {db::Value(*job)})
            : mainDb.openRecordset("SELECT FJOB FROM PUNCHES GROUP BY FJOB ORDER BY FJOB",
                                   db::RecordsetType::Snapshot);
    std::vector<db::Value> jobs;
    for (; !rows.eof(); rows.moveNext()) jobs.push_back(rows.field(0));
    return jobs;
}

db::Recordset jobPunches(const db::Value& job) {
    const QString columns =
        "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FJOBBABBLE, FAITEMS, FBITEMS "
        "FROM PUNCHES WHERE ";
    const QString order = " ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid";
    if (job.isNull())
        return mainDb.openRecordset(columns + "FJOB IS NULL" + order, db::RecordsetType::Snapshot);
    return mainDb.openRecordset(columns + "FJOB = ?" + order, db::RecordsetType::Snapshot, {job});
}

JobTasks jobTasks(const db::Value& job) {
    db::Recordset rows = jobPunches(job);
    JobTasks tasks;
    while (!rows.eof()) {
        StationTasks station;
        station.station = rows.field(0);
        while (!rows.eof() && sameGroup(rows.field(0), station.station)) {
            EmployeeTasks employee = walkPunches(rows);
            station.sums.add(employee.sums);
            station.employees.push_back(std::move(employee));
        }
        tasks.sums.add(station.sums);
        tasks.stations.push_back(std::move(station));
    }
    return tasks;
}

QStringList taskPieceLines(const print::PageSurface& s, const QString& piece, double x,
                           double limit) {
    const auto endsAt = [&](QStringView text) { return x + s.textWidth(text.toString()); };
    const ui::LineFits before = [&](QStringView start) { return endsAt(start) < limit; };
    const ui::LineFits atMost = [&](QStringView start) { return endsAt(start) <= limit; };
    QStringList lines;
    QString rest = piece;
    for (qsizetype fitting = 0;;) {
        fitting = ui::fittingLength(rest, before, fitting);
        if (fitting == rest.size()) {
            lines << rest;
            return lines;
        }
        // Leading blanks (the continuation's two among them) are no place to
        // break: a line of them alone would leave the rest as it was.
        qsizetype lead = 0;
        while (lead < rest.size() && rest[lead] == QLatin1Char(' ')) ++lead;
        if (lead == rest.size()) {
            lines << rest;
            return lines;
        }
        // The last blank whose line, the blank included, still fits.
        const qsizetype within = ui::fittingLength(rest, atMost, fitting);
        const qsizetype blank = QStringView(rest).first(within).lastIndexOf(QLatin1Char(' '));
        qsizetype cut = blank >= lead ? blank + 1 : 0;
        if (cut == 0) {
            // No blank fits: the longest start that does, inside the word,
            // one character at the least.
            const qsizetype firstBlank = rest.indexOf(QLatin1Char(' '), lead);
            const qsizetype word = firstBlank >= 0 ? firstBlank : rest.size() - 1;
            cut = std::max(std::min(fitting, word), lead + 1);
        }
        lines << rest.left(cut);
        rest = QStringLiteral("  ") + rest.mid(cut);
        if (rest.trimmed().isEmpty()) return lines;
    }
}

QString taskHistoryTitle(const std::optional<QString>& job) {
    return job ? "Task History Report for Job: " + *job
               : QStringLiteral("Task History Report for All Jobs");
}

void taskHistoryJobRepHeader(print::PageSurface& s, const QString& job) {
    taskHistoryHeader(s, taskHistoryTitle(job));
}

void taskHistoryAllRepHeader(print::PageSurface& s) {
    taskHistoryHeader(s, taskHistoryTitle(std::nullopt));
}

void printTaskHistoryLine(ReportPass& pass, int level, const QString& text, double units,
                          double hours, const std::optional<QString>& job) {
    const Level& look = kLevels[static_cast<std::size_t>(level)];
    print::PageSurface& s = pass.surface();
    s.setFontSize(look.fontSize);
    if (pass.surface().pastLines(look.room)) {
        pass.pageBreak(kPrintedOnly);
        printHeaderFor(s, job);
        s.setFontSize(look.fontSize);
    }
    const double indent = s.textWidth(QString(look.indent, QLatin1Char(' ')));
    if (level == kTaskLevel) {
        printFigures(s, units, hours);
        printTaskText(s, text);
        return;
    }
    s.setCurrentX(indent);
    s.print({level == 1 ? "Job: " + text : level == 3 ? "Employee:" + text : text});
    lineBack(s);
    printFigures(s, units, hours);
    // The bar runs the page's width from the indent and is cut at the edge.
    const double bar = look.bar * s.scaleHeight();
    s.setCurrentX(indent);
    s.lineRelative({0, 0}, {s.scaleWidth(), bar}, print::Shape::FilledBox);
    s.setCurrentY(s.currentY() + 0.0005 * s.scaleHeight());
}

bool TaskHistoryRep(const ReportOutput& output, const std::optional<QString>& job) {
    return ReportPass::run(output, [job](ReportPass& pass) {
        pass.progressShow("Generating Tasks Report:");
        const std::vector<db::Value> jobs = taskHistoryJobs(job);
        if (jobs.empty()) pass.nothingToPrint(kNoTaskPunches);
        pass.progressSet(0, static_cast<int>(jobs.size()));

        print::PageSurface& s = pass.surface();
        const BackToPortrait after(s);
        s.setOrientation(print::kLandscape);
        s.setFontName(kPrinterFont);
        topOfPage(s, 12);
        printHeaderFor(s, job);

        TaskSums total;
        for (const db::Value& number : jobs) {
            const JobTasks tasks = jobTasks(number);
            if (!job)
                printTaskHistoryLine(pass, 1, number.toString(), tasks.sums.units, tasks.sums.hours,
                                     std::nullopt);
            total.add(tasks.sums);
            for (const StationTasks& station : tasks.stations) {
                printTaskHistoryLine(pass, 2, station.station.toString(), station.sums.units,
                                     station.sums.hours, job);
                for (const EmployeeTasks& employee : station.employees) {
                    printTaskHistoryLine(pass, 3, employee.employee.toString(), employee.sums.units,
                                         employee.sums.hours, job);
                    for (const Task& task : employee.tasks)
                        printTaskHistoryLine(pass, kTaskLevel, task.text, task.units, task.hours,
                                             job);
                }
            }
            pass.progressUpdate();
        }
        printTotal(pass, total, job);
        pass.finish(kPrintedOnly, [](FrmReport&) {});
    });
}

}  // namespace supervisor
