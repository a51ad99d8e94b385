#pragma once

#include <cstdint>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/db/Workspace.h"

// Values held for the whole process, read from the settings at start-up.
extern QString databasePath;  // empty while none is chosen or after a failed open
extern QString companyName;
extern float dayLength;             // hours per working day
extern std::uint8_t firstWeekDay;   // 1 = Sunday .. 7 = Saturday
extern std::uint8_t firstMonthDay;
extern db::Currency laborPerMinute;
extern std::int16_t stationNumber;
extern db::Workspace mainWorkspace;
extern db::Database mainDb;
