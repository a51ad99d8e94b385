/*
 * Turns whatever ended a report's print pass or a preview's drawing into a single message box that
 * starts with the fixed "could not be completed" line. The stored exception is rethrown and the
 * first catch clause that matches its type picks the wording. Database and figure-overflow errors
 * go to their own reporters with that line as context. Every other case goes through tell.
 */
#include "supervisor/reporting/ReportFailure.h"

#include <new>
#include <stdexcept>

#include <QString>

#include "core/EngineError.h"
#include "core/FigureOverflow.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintError.h"
#include "platform/ui/Dialogs.h"

namespace supervisor {

namespace {

const QString kNotCompleted = QStringLiteral("The report could not be completed.");

// The carriage return puts the reason on a line of its own under the fixed first line.
void tell(const QString& why) { ui::msgBox(kNotCompleted + QLatin1Char('\r') + why); }

}  // namespace

void reportNotCompleted(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const db::DbError& error) {
        reportEngineError(error, kNotCompleted);
    } catch (const print::PrintError& error) {
        tell(error.description());
    } catch (const FigureOverflow&) {
        reportFigureOverflow(kNotCompleted);
    } catch (const std::bad_alloc&) {
        tell(QStringLiteral("There is not enough memory for it."));
    } catch (const std::exception& error) {
        tell(QStringLiteral("The program met an error it did not expect: %1")
                 .arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        tell(QStringLiteral("The program met an error it did not expect."));
    }
}

}  // namespace supervisor
