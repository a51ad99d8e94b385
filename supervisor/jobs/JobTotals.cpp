#include "supervisor/jobs/JobTotals.h"

#include <algorithm>

#include <QStringList>

#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// The splits a message names one by one; the rest are counted.
constexpr int kListedSplits = 20;

const QString kNotUpdated = QStringLiteral("The Job Totals were not updated.");

QString notUpdatedText(const JobTotalsOutcome& outcome) {
    QStringList lines{QStringLiteral("The Job Totals of the following split(s) were not updated:")};
    const int listed = std::min<int>(kListedSplits, static_cast<int>(outcome.notUpdated.size()));
    for (int i = 0; i < listed; ++i)
        lines << outcome.notUpdated[i].job + ' ' + outcome.notUpdated[i].split;
    const int others = static_cast<int>(outcome.notUpdated.size()) - listed + outcome.unreadable;
    if (others > 0) lines << QStringLiteral("and %1 other(s)").arg(others);
    lines << QStringLiteral("They may be in use by another user.  Please try again later.");
    return lines.join('\r');
}

db::Currency sum(db::Currency a, db::Currency b) {
    db::Currency total;
    if (__builtin_add_overflow(a.units, b.units, &total.units))
        throw db::DbError(db::kErrOverflow, QStringLiteral("Overflow"));
    return total;
}

// Computes and writes the split at `position`; a failure is counted in the
// outcome and leaves the row as it was.
void storeSplit(db::Recordset& splits, int position, JobTotalsOutcome& outcome) {
    SplitKey key;
    try {
        splits.setAbsolutePosition(position);
        key.job = splits.field("FNUMBER").toString();
        key.split = splits.field("FDUP").toString();
    } catch (const db::DbError& error) {
        // A split deleted since the run began has nothing left to update.
        if (error.number() != db::kErrNoCurrentRecord) ++outcome.unreadable;
        return;
    }
    try {
        const auto [income, cost] = jobTotals(key.job, splits.field("FMONEY"));
        splits.edit();
        splits.setField("FINCOME", db::Value::fromCurrency(income));
        splits.setField("FCOST", db::Value::fromCurrency(cost));
        splits.update();
        ++outcome.updated;
    } catch (const db::DbError&) {
        // Listed for the user; the run goes on with the next split.
        if (splits.editing()) splits.cancelUpdate();
        outcome.notUpdated.push_back(key);
    }
}

}  // namespace

JobTotalsOutcome updateJobTotals(ProgressSink& progress, const std::function<bool()>& keepGoing) {
    ProgressShown shown(progress, QStringLiteral("Please Wait"));
    db::Recordset splits = mainDb.openRecordset(
        "SELECT FNUMBER, FDUP, FMONEY, FINCOME, FCOST FROM INFO WHERE FFINISH = ?",
        db::RecordsetType::Dynaset, {db::Value::fromBool(true)});
    const int count = splits.recordCount();
    progress.progressSet(0, count);
    ui::doEvents();

    JobTotalsOutcome outcome;
    for (int position = 0; position < count; ++position) {
        storeSplit(splits, position, outcome);
        progress.progressUpdate();
        ui::doEvents();
        if (keepGoing && !keepGoing() && position + 1 < count) {
            outcome.stopped = true;
            break;
        }
    }
    splits.close();
    return outcome;
}

void runJobTotals(OfficeHost& host) {
    const ui::Answer answer = ui::msgBox(
        "Please Note:  This procedure requires a number of complicated\r"
        "calculations and will take a long time to run.  It is recommended\r"
        "that you run this report overnight.  Are you sure you wish to continue?",
        ui::Buttons::YesNo, ui::Icon::Exclamation, ui::Answer::Yes);
    if (answer != ui::Answer::Yes) {
        ui::msgBox(kNotUpdated);
        return;
    }
    JobTotalsOutcome outcome;
    QString failure;
    try {
        outcome = updateJobTotals(host, [&host] { return !host.programEnding(); });
    } catch (const db::DbError& error) {
        failure = error.description();
    }
    if (host.programEnding()) return;
    if (!failure.isEmpty())
        ui::msgBox(kNotUpdated + '\r' + failure);
    else if (!outcome.notUpdated.empty() || outcome.unreadable > 0)
        ui::msgBox(notUpdatedText(outcome));
    else
        ui::msgBox("The Job Totals were successfully updated.");
}

JobTotals jobTotals(const QString& job, const db::Value& price) {
    // Without a price there is no income, so its items are not counted.
    const double items = price.isNull() ? 0 : sumPackagedItems(job);
    return jobTotals(items, jobLaborTotals(job, LaborFigure::Minutes), jobMaterialCost(job), price);
}

JobTotals jobTotals(double items, double minutes, db::Currency material, const db::Value& price) {
    JobTotals totals;
    if (!price.isNull()) totals.income = db::Currency::fromDouble(items * price.toDouble());
    const db::Currency labour = db::Currency::fromDouble(laborPerMinute.toDouble() * minutes);
    totals.cost = sum(labour, material);
    return totals;
}

}  // namespace supervisor
