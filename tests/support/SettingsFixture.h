#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/SettingsSandbox.h"

namespace support {

// Each test gets a configuration folder of its own, so the stores it reads
// and writes lie in a fresh folder; the environment comes back afterwards.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(configHome().isEmpty()); }
    void TearDown() override;

    QString configHome() const { return m_sandbox.configDir(); }
    QString mbkFolder() const { return configHome() + "/MBK"; }
    QString registryPath() const { return m_sandbox.settingsFile(); }
    QString oldSettingsPath() const { return m_sandbox.oldSettingsFile(); }

    // Writes the bytes, creating the MBK folder.
    void writeFile(const QString& path, const QByteArray& bytes) const;
    // The file's bytes, or an empty array when it cannot be read.
    static QByteArray readFile(const QString& path);
    static bool exists(const QString& path);
    // Files in the MBK folder, sorted.
    QStringList mbkFiles() const;
    // chmod 000 does not keep root out.
    static bool runningAsRoot();

private:
    SettingsSandbox m_sandbox;
};

}  // namespace support
