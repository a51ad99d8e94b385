#include "supervisor/reporting/ReportFailure.h"

#include <QString>

#include "core/EngineError.h"
#include "core/FigureOverflow.h"
#include "platform/print/PrintError.h"
#include "platform/ui/Dialogs.h"

namespace supervisor {

namespace {

const QString kNotCompleted = QStringLiteral("The report could not be completed.");

}  // namespace

void reportNotCompleted(const db::DbError& error) { reportEngineError(error, kNotCompleted); }

void reportNotCompleted(const print::PrintError& error) {
    ui::msgBox(kNotCompleted + QLatin1Char('\r') + error.description());
}

void reportNotCompleted(const FigureOverflow&) { reportFigureOverflow(kNotCompleted); }

}  // namespace supervisor
