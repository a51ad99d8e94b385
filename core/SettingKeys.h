#pragma once

// Every setting the programs keep: its section below the program's key and
// its value name (names compare without regard to letter case). Read and
// write them with getRegSetting / saveRegSetting.
struct SettingKey {
    const char* section;
    const char* name;
};

inline constexpr SettingKey kDatabaseSetting{"Config", "data"};
inline constexpr SettingKey kCompanySetting{"Company", "Name"};
inline constexpr SettingKey kDayLengthSetting{"Config", "day"};
inline constexpr SettingKey kWeekStartSetting{"Config", "weekStart"};
inline constexpr SettingKey kMonthStartSetting{"Config", "monthStart"};
inline constexpr SettingKey kPaySetting{"Config", "Pay"};
inline constexpr SettingKey kStationNumberSetting{"Config", "StationNumber"};
// The station programs' supervisor password (a digest, or the older plain form).
inline constexpr SettingKey kSupervisorPasswordSetting{"Config", "Super"};

// The administrator password's digest as last read from a database's side
// file, for when that file cannot be reached: one value per database in
// this section, named after the database path (AdminPassword.cpp). Empty
// when nothing is remembered.
inline constexpr const char* kAdminDigestSection = "AdminPassword";
