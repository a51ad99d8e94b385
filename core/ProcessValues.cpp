/*
 * Defines the process-wide values declared in the header, with their defaults before the settings
 * are read.
 */
#include "core/ProcessValues.h"

QString databasePath;
QString companyName = QStringLiteral("Company Name");
float dayLength = 7.5f;
std::uint8_t firstWeekDay = 1;
std::uint8_t firstMonthDay = 1;
db::Currency laborPerMinute{1660};
std::int16_t stationNumber = 1;
db::Workspace mainWorkspace;
db::Database mainDb;
