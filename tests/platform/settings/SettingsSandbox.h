#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

// Each test gets an XDG_CONFIG_HOME of its own, so the stores it reads and
// writes lie in a fresh folder; the previous value comes back afterwards.
class SettingsSandbox : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString configHome() const { return m_home.path(); }
    QString mbkFolder() const { return m_home.path() + "/MBK"; }
    QString registryPath() const { return mbkFolder() + "/registry.ini"; }
    QString oldSettingsPath() const { return mbkFolder() + "/oldsettings.ini"; }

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
    TempDir m_home;
    QByteArray m_savedConfigHome;
    bool m_hadConfigHome = false;
};
