#include "shared-windows/ProgramSetup.h"

#include <QApplication>

#include "ProductInfo.h"
#include "platform/print/FontSubstitutions.h"
#include "platform/ui/DesignFont.h"

void setUpProgram() {
    // The name titles the message boxes. No display name is set: the window
    // system would append it to every caption (" — Tarnwick").
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    print::registerFontSubstitutions();
    // The windows' sizes and columns are laid out for this font.
    QApplication::setFont(ui::designFont(ui::DesignFace::SansSerif, 8));
}
