/*
 * Registers process-wide QFont substitutions, adding each only when that family does not already
 * list its target.
 */
#include "platform/print/FontSubstitutions.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace print {

namespace {

void substitute(const char* family, const QString& target) {
    const QString name = QString::fromLatin1(family);
    if (!QFont::substitutes(name).contains(target)) QFont::insertSubstitution(name, target);
}

}  // namespace

void registerFontSubstitutions() {
    const QString sans = QStringLiteral("Liberation Sans");
    // Both spellings the reports use, and Arial, go to one sans face.
    for (const char* family : {"MS Sans Serif", "MS San Serif", "Arial"}) substitute(family, sans);
    substitute("Courier", QStringLiteral("Liberation Mono"));
}

}  // namespace print
