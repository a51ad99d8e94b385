#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

namespace station {

// The direction of a punch. It becomes the text "Clock In" or "Clock Out"
// only where a punch is written or shown.
enum class PunchDirection { In, Out };

// FINOUT of a punch row, and the confirmation's "Punches:" value.
QString punchText(PunchDirection direction);

// What Accept hands to a station's confirmation window; the confirmation
// keeps it as its public members.
struct PunchEntry {
    QString employee;  // the employee list entry: name padded to 60, then the id
    QString job;
    PunchDirection punch = PunchDirection::In;
    double units = 0;
    QString description;
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;

    bool clockOut() const { return punch == PunchDirection::Out; }
};

}  // namespace station
