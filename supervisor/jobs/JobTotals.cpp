#include "supervisor/jobs/JobTotals.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <QStringList>

#include "core/EngineError.h"
#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// The splits a message names one by one; the rest are counted.
constexpr int kListedSplits = 20;
// Figures are written when they have been gathered this long: each write
// is one short transaction of the splits computed meanwhile.
constexpr auto kWriteEvery = std::chrono::milliseconds(100);

const QString kNotUpdated = QStringLiteral("The Job Totals were not updated.");

void listSplits(QStringList& lines, const std::vector<SplitKey>& splits, int unnamed) {
    const int listed = std::min<int>(kListedSplits, static_cast<int>(splits.size()));
    for (int i = 0; i < listed; ++i) lines << splits[i].job + ' ' + splits[i].split;
    const int others = static_cast<int>(splits.size()) - listed + unnamed;
    if (others > 0) lines << QStringLiteral("and %1 other(s)").arg(others);
}

// The splits not updated and why; none when every split was.
QString notUpdatedText(const JobTotalsOutcome& outcome) {
    QStringList lines;
    const QString head =
        QStringLiteral("The Job Totals of the following split(s) were not updated:");
    if (!outcome.notUpdated.empty()) {
        lines << head;
        listSplits(lines, outcome.notUpdated, 0);
        lines << QStringLiteral("They may be in use by another user.  Please try again later.");
    }
    if (!outcome.tooLarge.empty()) {
        lines << head;
        listSplits(lines, outcome.tooLarge, 0);
        lines << figureOverflowText();
    }
    if (!outcome.unreadableSplits.empty() || outcome.unreadable > 0) {
        lines << QStringLiteral("The Job Totals of the following split(s) could not be read:");
        listSplits(lines, outcome.unreadableSplits, outcome.unreadable);
        // Why, in the reporter's plain words when the file is the trouble.
        if (outcome.readError) {
            const QString why = fileTroubleText(*outcome.readError);
            if (!why.isEmpty()) lines << why;
        }
    }
    return lines.join('\r');
}

// A closed split's figures, computed and waiting to be written.
struct SplitFigures {
    int position = 0;
    SplitKey key;
    db::Currency income;
    db::Currency cost;
};

// Reads the split at `position` and computes its figures; a split that cannot
// be read or computed is counted in the outcome instead.
std::optional<SplitFigures> computeSplit(db::Recordset& splits, int position,
                                         JobTotalsOutcome& outcome) {
    SplitFigures figures;
    figures.position = position;
    try {
        splits.setAbsolutePosition(position);
        figures.key.job = splits.field("FNUMBER").toString();
        figures.key.split = splits.field("FDUP").toString();
    } catch (const db::DbError& error) {
        // A split deleted since the run began has nothing left to update.
        if (error.number() != db::kErrNoCurrentRecord) {
            ++outcome.unreadable;
            if (!outcome.readError) outcome.readError = error;
        }
        return std::nullopt;
    }
    try {
        const JobTotals totals = jobTotals(figures.key.job, splits.field("FMONEY"));
        figures.income = totals.income;
        figures.cost = totals.cost;
    } catch (const FigureOverflow&) {
        // Figures that do not fit are the split's own trouble, said apart
        // from the splits in use.
        outcome.tooLarge.push_back(figures.key);
        return std::nullopt;
    } catch (const db::DbError& error) {
        outcome.unreadableSplits.push_back(figures.key);
        if (!outcome.readError) outcome.readError = error;
        return std::nullopt;
    }
    return figures;
}

// Writes the figures in one transaction. A split held elsewhere or refused is
// listed and left as it was; one deleted meanwhile is passed over.
void writeSplits(db::Recordset& splits, std::vector<SplitFigures>& pending,
                 JobTotalsOutcome& outcome) {
    if (pending.empty()) return;
    std::vector<SplitKey> written;
    try {
        db::Transaction transaction(mainWorkspace);
        for (const SplitFigures& figures : pending) {
            try {
                splits.setAbsolutePosition(figures.position);
                splits.edit();
                splits.setField("FINCOME", db::Value::fromCurrency(figures.income));
                splits.setField("FCOST", db::Value::fromCurrency(figures.cost));
                splits.update();
                written.push_back(figures.key);
            } catch (const db::DbError& error) {
                if (splits.editing()) splits.cancelUpdate();
                if (error.number() != db::kErrNoCurrentRecord)
                    outcome.notUpdated.push_back(figures.key);
            }
        }
        transaction.commit();
        outcome.updated += static_cast<int>(written.size());
    } catch (const db::DbError&) {
        // Nothing of this write stays: its splits are listed for the user.
        outcome.notUpdated.insert(outcome.notUpdated.end(), written.begin(), written.end());
    }
    pending.clear();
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
    std::vector<SplitFigures> pending;
    auto gathering = std::chrono::steady_clock::now();
    for (int position = 0; position < count; ++position) {
        if (pending.empty()) gathering = std::chrono::steady_clock::now();
        if (std::optional<SplitFigures> figures = computeSplit(splits, position, outcome))
            pending.push_back(*figures);
        if (std::chrono::steady_clock::now() - gathering >= kWriteEvery)
            writeSplits(splits, pending, outcome);
        progress.progressUpdate();
        ui::doEvents();
        if (keepGoing && !keepGoing() && position + 1 < count) {
            outcome.stopped = true;
            break;
        }
    }
    writeSplits(splits, pending, outcome);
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
    std::optional<db::DbError> failure;
    try {
        outcome = updateJobTotals(host, [&host] { return !host.programEnding(); });
    } catch (const db::DbError& error) {
        failure = error;
    }
    if (host.programEnding()) return;
    if (failure)
        reportEngineError(*failure, kNotUpdated);
    else if (const QString notUpdated = notUpdatedText(outcome); !notUpdated.isEmpty())
        ui::msgBox(notUpdated);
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
    if (!price.isNull()) totals.income = currencyFigure(items * price.toDouble());
    const db::Currency labour = currencyFigure(laborPerMinute.toDouble() * minutes);
    totals.cost = currencySum(labour, material);
    return totals;
}

}  // namespace supervisor
