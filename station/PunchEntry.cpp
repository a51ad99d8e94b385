/*
 * Turns a punch direction into its text: Out gives "Clock Out", and In gives "Clock In".
 */
#include "station/PunchEntry.h"

namespace station {

QString punchText(PunchDirection direction) {
    return direction == PunchDirection::Out ? QStringLiteral("Clock Out")
                                            : QStringLiteral("Clock In");
}

}  // namespace station
