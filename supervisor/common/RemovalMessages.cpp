/*
 * Builds the shared failure text for removal presses, shows it with the database error, and asks
 * the caution question before rows are deleted for good. reportUnable passes the error to
 * reportEngineError together with the message for the verb.
 */
#include "supervisor/common/RemovalMessages.h"

#include "core/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace supervisor {

QString unableMessage(const QString& verb) {
    // %1 appears twice, and arg fills both with the same verb.
    return QStringLiteral(
               "Unable to %1 records.\r"
               "  -One or more may be in use or were deleted by another user.\r"
               "  -Too many records were selected to %1 at one time.\r"
               "Please try again later or select fewer records.")
        .arg(verb);
}

void reportUnable(const db::DbError& error, const QString& verb) {
    reportEngineError(error, unableMessage(verb));
}

bool askCaution() {
    return ui::msgBox(QStringLiteral("Caution: DELETED RECORDS CANNOT BE RECOVERED\r"
                                     "Are you sure you wish to continue?"),
                      ui::Buttons::YesNo, ui::Icon::Stop, ui::Answer::No) == ui::Answer::Yes;
}

}  // namespace supervisor
