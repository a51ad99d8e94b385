#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

// What Accept hands to a station's confirmation window; the confirmation
// keeps it as its public members.
struct PunchEntry {
    QString employee;  // the employee list entry: name padded to 60, then the id
    QString job;
    QString punch;  // "Clock In" or "Clock Out"
    double units = 0;
    QString description;
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;
};
