#include "platform/print/FontSubstitutions.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace print {

void registerFontSubstitutions() {
    const QString target = QStringLiteral("Liberation Sans");
    for (const char* family : {"MS Sans Serif", "MS San Serif", "Arial"}) {
        if (!QFont::substitutes(QString::fromLatin1(family)).contains(target))
            QFont::insertSubstitution(QString::fromLatin1(family), target);
    }
}

}  // namespace print
