#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Value.h"

// Queries of the station views over the process-wide database (mainDb).
namespace station {

// One open punch of the clocked-in-now view.
struct ClockedInRow {
    QString name;
    QString stationType;
    db::Value station;
    db::Value time;
    QString job;
};

// Every open punch of an employee on file, ordered by name; with a station
// type, only the punches of that type.
std::vector<ClockedInRow> clockedInNow(const QString& stationType = QString());

// The names, each once and in order, of the employees who punched on `day`
// (in or out, any station) or who are still clocked in from any day.
QStringList clockedInOn(const QDate& day);

// The punch history of one employee (keyField FEMPLOYEE) or one job (FJOB):
// the given fields (the caller's constants) of the punches whose key field
// equals `key`, newest first, punches of one second in the order written.
struct HistoryQuery {
    QString sql;
    db::Params params;
};
HistoryQuery punchHistoryQuery(const QString& keyField, const QString& fields, const QString& key);

// Every job number of INFO once, however many splits it has, ascending.
QStringList allJobNumbers();

}  // namespace station
