/*
 * Creates a uniquely named folder under the system temporary path, removed with the object.
 */
#include "tests/support/TempDir.h"

#include <QDir>

namespace support {

TempDir::TempDir() : m_dir(QDir::tempPath() + "/tarnwick-XXXXXX") {}

}  // namespace support
