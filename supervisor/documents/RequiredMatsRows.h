#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Value.h"

// What the two required materials reports read: the open splits' bill-of-
// materials rows of one priority, pay group or material (less up to ten
// excluded jobs), and those of one job summed by material, colour and date.
//
// The queries are built as text with `?` for every value, and read through
// the process-wide `mainDb`; a database error reaches the caller as
// db::DbError.
namespace supervisor {

// How a choice list shows a missing value (Null): 40 blanks and "null". As a
// report's condition it selects the rows whose field is missing.
inline const QString kNullMarker = QString(40, QLatin1Char(' ')) + QStringLiteral("null");

// What both reports say when they select nothing, and their progress caption.
inline constexpr const char* kNoMaterials = "Selected records do not contain materials";
inline constexpr const char* kRequiredMatsCaption = "Generating Required Materials Report";

// What the required materials report selects by (priorityreq); any other
// value selects by material.
enum RequiredMatsMode : int {
    kByMaterial = 1,
    kByPriority = 2,
    kByPayGroup = 3,
};
RequiredMatsMode requiredMatsMode(int priorityreq);

// An SQL statement and the values of its `?`, in order.
struct BoundQuery {
    QString sql;
    db::Params params;
};

// The required materials query: every open split (FFINISH 0) of the mode's
// condition, one row per bill-of-materials row of its item whose material
// is in the catalogue, in material order, then the mode's. A priority or pay
// group is bound as a number, a material as text; the marker tests the
// field for Null instead. Each non-empty entry of `pass` (its first ten)
// excludes a job number; the splits without one stay.
BoundQuery requiredMatsQuery(int priorityreq, const QString& conditionreq, const QStringList& pass);

// The one-job query: the job's open splits summed by material, colour and
// request date, with the first per-inch flag of each; the marker selects
// the splits without a job number.
BoundQuery jobMatsQuery(const QString& conditionreq);

// The heading of a material and colour: the material, five blanks and the
// colour (nothing after the blanks when it is missing).
QString materialGroupText(const db::Value& material, const db::Value& colour);

// A line of the required materials report. Texts that are Null read as
// empty; a figure is missing when a factor of it is.
struct RequiredMatsRow {
    QString job;          // FNUMBER
    QString inventoryId;  // FINVID
    QString description;  // INFO.FDESCRIPT
    db::Value date;       // FDATE, Null when missing
    QString group;        // materialGroupText
    std::optional<double> yards;
    std::optional<double> quantity;
    std::optional<double> price;
    bool perInch = false;  // MATIND.FINCHES
};
std::vector<RequiredMatsRow> requiredMatsRows(int priorityreq, const QString& conditionreq,
                                              const QStringList& pass);

// A line of the one-job report.
struct JobMatsRow {
    QString group;  // materialGroupText
    db::Value date;
    std::optional<double> yards;
    std::optional<double> quantity;
    bool perInch = false;  // a missing flag counts as per item
};
std::vector<JobMatsRow> jobMatsRows(const QString& conditionreq);

// The report figures: yards with two decimals, pieces whole, both with
// thousands separators; an amount in the currency's form.
QString yardsText(double yards);
QString quantityText(double quantity);
QString priceText(double price);

}  // namespace supervisor
