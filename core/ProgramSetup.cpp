#include "core/ProgramSetup.h"

#include <QApplication>
#include <QFont>

#include "ProductInfo.h"
#include "platform/print/FontSubstitutions.h"

void setUpProgram() {
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    QApplication::setApplicationDisplayName(QString::fromLatin1(kProductName));
    print::registerFontSubstitutions();
    // The windows' sizes and columns are laid out for this font.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}
