#pragma once

#include <QString>

#include "core/SettingKeys.h"

// The settings store: named text values per user, under the key path
// "Software\MBK\" + settingsAppKey [+ "\" + section].

enum class RegRoot { CurrentUser };

extern QString settingsAppKey;

void setSettingsKey(const QString& appKey);
QString getRegSetting(const QString& section, const QString& key, const QString& defaultValue);
void saveRegSetting(const QString& section, const QString& key, const QString& value);
// The same for the settings of SettingKeys.h, which the programs' code uses.
QString getRegSetting(const SettingKey& setting, const QString& defaultValue);
void saveRegSetting(const SettingKey& setting, const QString& value);
bool regReadString(RegRoot root, const QString& keyPath, const QString& valueName, QString& out);
bool regWriteString(RegRoot root, const QString& keyPath, const QString& valueName,
                    const QString& text);
// Moves settings left in the older per-application store into this one.
void migrateSettings();
