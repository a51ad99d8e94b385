#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// The live progress figures of a job editor: the hours and working days of
// work remaining on the shown split, per person, and for all splits of the
// job together. A plain function of what the editor shows and what is
// stored, without a window, so that the job browser and the archive editor
// show the same figures.
namespace supervisor {

// Sums over every split of a job, whatever its priority. A yes/no field adds
// -1 for each split where it is true, so `tfinish` is minus the number of
// closed splits. An empty sum is 0.
struct JobSums {
    double tqty = 0.0;     // FQTY
    double trem = 0.0;     // FREM
    double tfinish = 0.0;  // FFINISH
    double tcut = 0.0;     // FCUT
};

// The sums of the INFO rows of job number `job` in `database`.
JobSums readJobSums(db::Database& database, const QString& job);
// The sums of the rows of a job's table and condition, "INFO2025 WHERE
// FNUMBER = ? AND archived = ?", with the condition's values.
JobSums readJobSums(db::Database& database, const QString& tableAndWhere, const db::Params& params);

// The shown split as stored (while an edit is open, still the stored values):
// an empty field counts as 0 or false.
struct StoredSplit {
    double qty = 0.0;     // FQTY
    double rem = 0.0;     // FREM
    bool finish = false;  // FFINISH
    bool cut = false;     // FCUT
};

// The stored values of the current row of a job's record set.
StoredSplit storedSplitOf(const db::Recordset& row);

struct FigureInputs {
    // The boxes as they stand: "Requested", "Remaining", "Time required /
    // Item", "People Assigned", and the ticks of "Closed?" and "Cut?".
    QString requested;
    QString remaining;
    QString minutesPerItem;
    QString people;
    bool closed = false;
    bool cut = false;
    StoredSplit stored;
    JobSums sums;
    // Entries of the split list (with grouping by priority, only the splits
    // of the chosen priority).
    int listedSplits = 0;
};

// The "Progress" frame. A figure that cannot be computed (an empty box, a
// number outside its type) shows "----"; the others still show.
struct JobFigures {
    // Current split: lblHrsRem, lblHrsP, lblDaysRem, lblDaysP.
    QString hoursRemaining;
    QString hoursPerPerson;
    QString daysRemaining;
    QString daysPerPerson;
    // All splits: lblTqty, lblTRem, lblTHrsRem, lblTDaysRem, chkTfinish, chkcutall.
    QString totalRequested;
    QString totalRemaining;
    QString totalHours;
    QString totalDays;
    bool allClosed = false;
    bool allCut = false;
};

// Hours are shown with two decimals ("#0.00") and the working days are
// computed from the hours as shown, so 7.504 hours make one day of 7.5.
// Never throws.
JobFigures calcFields(const FigureInputs& in);

}  // namespace supervisor
