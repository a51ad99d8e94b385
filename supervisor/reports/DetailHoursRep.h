#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVariantList>

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The employee hours detail (report kind 6): for one week, every clock-in of
// every employee (or of one), under the employee's name line, with its job,
// and the earliest later clock-out of the same employee and job in the week:
// its work description, the start and end times and the hours between
// them. A clock-in without one ends "Unknown", its hours empty. A preview
// page that begins inside an employee's punches begins with the name line.

// What the preview keeps of the report (detail_load): input 1 the week,
// input 2 the employee or Null for all employees.
struct DetailHoursInputs {
    QDate week;
    std::optional<QString> employee;

    QVariantList toInputs() const;
    static DetailHoursInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const DetailHoursInputs&) const = default;
};

// The title its page header names, with the week.
QString detailHoursTitle(QDate week);
// The print pass; `employee` an EMPLOY id, none for all employees. False
// when nothing was printed or shown (no punches, after saying so; a
// failure, after saying so).
bool DetailHoursRep(const ReportOutput& output, QDate week,
                    const std::optional<QString>& employee = std::nullopt);
// The page drawer of the preview window.
void detailHoursRepPart(ReportSurface& report, QDate week,
                        const std::optional<QString>& employee = std::nullopt);
// The page header: company, title with the week, the three lines of heads.
void detailHoursRepHeader(print::PageSurface& surface, QDate week);

}  // namespace supervisor
