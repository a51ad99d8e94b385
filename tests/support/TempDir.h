#pragma once

#include <QString>
#include <QTemporaryDir>

namespace support {

// A folder that lives as long as the test and is removed after it.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace support
