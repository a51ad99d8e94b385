// Writes <count> distinct values into the registry store of the environment's
// XDG_CONFIG_HOME: names <prefix>0 .. <prefix><count-1> under
// Software\MBK\TWK\Load, each holding "value of <name>". Exits 1 when any
// write failed.
#include <cstdlib>

#include <QString>

#include "platform/settings/RegistryStore.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    bool allWritten = true;
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + QString::number(i);
        allWritten &= settings::RegistryStore().writeValue(
            QStringLiteral("Software\\MBK\\TWK\\Load"), name, QStringLiteral("value of ") + name);
    }
    return allWritten ? 0 : 1;
}
