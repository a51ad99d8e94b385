#include "tests/support/TempDir.h"

#include <QDir>

TempDir::TempDir() : m_dir(QDir::tempPath() + "/tarnwick-XXXXXX") {}
