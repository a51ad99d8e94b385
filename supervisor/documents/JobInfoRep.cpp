/*
 * Builds the job information report for one job number, either straight onto paper or as preview
 * pages. Both paths read the same two queries: the job's splits in split-code order and one row of
 * totals over them. Shared helpers print the job data block, the column heads, one line per split
 * and the totals, so paper and preview lay out their columns the same way. The paper pass breaks
 * pages as it prints and records where each page ends. The preview builds a PreviewPager whose
 * page header repeats the job data of each page's first split, and jobInfoRepPart redraws one
 * preview page by running the queries again.
 */
#include "supervisor/documents/JobInfoRep.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/documents/StoredValueTexts.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

using print::Tab;

const QString kCaption = QStringLiteral("Generating Job Information Report");
const QString kNoJob = QStringLiteral("Job Number does not exist");
const QString kHeads1 =
    QStringLiteral("|     Items     |     Items    |   People   |Hours Rem /|Days Rem /|");
const QString kHeads2 = QStringLiteral(
    "Split | Group | Request Date |  Start Date |Requested|Remaining| Assigned |  per Person | "
    "per Person | Closed | Cut");
const QString kPerItem = QStringLiteral("#,##0.0 \\mi\\nu\\t\\e\\s");
const QString kWork = QStringLiteral("###.#0");
const QString kDate = QStringLiteral("mm/dd/yyyy");
const QString kCount = QStringLiteral("#,##0");

// Passed as both arguments of the paper pass's page-full test before each split line.
constexpr double kPrinterBreak = 0.8;
// gap moves down by this fraction of the surface's scale height; a scale height of 10000 gives a
// step of 14 units.
constexpr double kGap = 0.0014;
// Heads line 1 starts here on the first printed page, at the later column on
// every other page and on the preview.
constexpr int kFirstHeads = 41;
constexpr int kLaterHeads = 36;

}  // namespace

// Ties in FDUP keep the order the rows were stored in (rowid), so paper and preview list the
// splits in the same order.
db::Recordset jobInfoSplits(const QString& job) {
    return mainDb.openRecordset(
        "SELECT FINVNO, FMONEY, FMINPER, FDESCRIPT, FDUP, FGROUP, FDATE, FBEGIN, FQTY, FREM, "
        "FPERSONS, FFINISH, FCUT FROM INFO WHERE FNUMBER = ? ORDER BY FDUP, rowid",
        db::RecordsetType::Snapshot, {db::Value(job)});
}

// An aggregate without GROUP BY yields exactly one row; for a job with no splits every sum and the
// average are null. The minutes per item is a plain average over the splits, not weighted by their
// items.
db::Recordset jobInfoTotals(const QString& job) {
    return mainDb.openRecordset(
        "SELECT SUM(FQTY) AS tqty, SUM(FPERSONS) AS tpersons, AVG(FMINPER) AS tminper, "
        "SUM(FREM) AS trem FROM INFO WHERE FNUMBER = ?",
        db::RecordsetType::Snapshot, {db::Value(job)});
}

namespace {

// Returns to the left edge before stepping down, so the next print starts at column 0.
void gap(print::PageSurface& s) {
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + kGap * s.scaleHeight());
}

// A null persons count shows as 0 rather than as an empty column.
QString personsText(const db::Value& persons) {
    return persons.isNull() ? QStringLiteral("0") : QString::number(persons.toLong());
}

// The hours and working days of work left, each followed by its share per
// person where there are persons; empty where the items or minutes are
// missing.
struct WorkLeft {
    QString hours;
    QString days;
};

WorkLeft workLeft(const db::Value& items, const db::Value& minutesPerItem,
                  const db::Value& persons) {
    // Without both inputs both texts stay empty and no per-person share is added.
    if (items.isNull() || minutesPerItem.isNull()) return {};
    const double hours = hoursForItems(items.toDouble(), minutesPerItem.toDouble());
    const double days = daysForHours(hours);
    WorkLeft work{regional::formatNumber(hours, kWork), regional::formatNumber(days, kWork)};
    const double people = persons.isNull() ? 0 : persons.toDouble();
    // With null or 0 persons the share is left out, which also avoids dividing by zero; 12 hours
    // over 3 persons appends " / " and the 4-hour share.
    if (people != 0) {
        work.hours += " / " + regional::formatNumber(hours / people, kWork);
        work.days += " / " + regional::formatNumber(days / people, kWork);
    }
    return work;
}

// The item data of the job, the same on all its splits.
void jobDataBlock(print::PageSurface& s, const db::Recordset& split) {
    // Reads the recordset's current row: the first split on paper, and the page's first split in
    // the preview.
    s.setFontSize(14);
    s.setFontBold(false);
    const db::Value money = split["FMONEY"];
    s.print({"Inventory Number:  ", regional::plainText(split["FINVNO"])});
    // A null price prints an empty text rather than a zero currency amount.
    s.print({"Selling Price / Item:  ",
             money.isNull()
                 ? QString()
                 : regional::formatNumber(money.toDouble(), regional::NumberFormat::Currency)});
    s.print({"Time Required / Item:  ", pictureText(split["FMINPER"], kPerItem)});
    s.print({"Description:  ", regional::plainText(split["FDESCRIPT"])});
    s.print({" "});
}

// firstColumn only moves the first heads line; the second always starts at column 1. The font is
// left plain so the split lines after the heads are not bold.
void headsBlock(print::PageSurface& s, int firstColumn) {
    s.setFontSize(10);
    s.setFontBold(true);
    rule(s);
    s.print({Tab{firstColumn}, kHeads1});
    s.print({Tab{1}, kHeads2});
    rule(s);
    gap(s);
    s.setFontBold(false);
}

void splitLine(print::PageSurface& s, const db::Recordset& split) {
    const db::Value persons = split["FPERSONS"];
    const WorkLeft work = workLeft(split["FREM"], split["FMINPER"], persons);
    // A flag column shows X only when the value is set and true; null or false leave the column
    // blank.
    const auto mark = [&split](const char* field) {
        const db::Value flag = split[field];
        return !flag.isNull() && flag.toBool() ? QStringLiteral("X") : QString();
    };
    // Columns 45 to 90 match the ones totalsBlock uses, so the totals sit under the split figures.
    s.print({Tab{2},   regional::plainText(split["FDUP"]),
             Tab{9},   pictureText(split["FGROUP"], "#0"),
             Tab{16},  dateText(split["FDATE"], kDate),
             Tab{28},  dateText(split["FBEGIN"], kDate),
             Tab{45},  pictureText(split["FQTY"], kCount),
             Tab{57},  pictureText(split["FREM"], kCount),
             Tab{68},  personsText(persons),
             Tab{75},  work.hours,
             Tab{90},  work.days,
             Tab{105}, mark("FFINISH"),
             Tab{112}, mark("FCUT")});
}

void totalsBlock(print::PageSurface& s, const db::Recordset& totals) {
    const db::Value persons = totals["tpersons"];
    // The totals' work left is the summed remaining items at the average minutes per item, shared
    // among the summed persons.
    const WorkLeft work = workLeft(totals["trem"], totals["tminper"], persons);
    rule(s);
    gap(s);
    s.print({"TOTALS:", Tab{45}, pictureText(totals["tqty"], kCount), Tab{57},
             pictureText(totals["trem"], kCount), Tab{68}, personsText(persons), Tab{75},
             work.hours, Tab{90}, work.days});
    rule(s);
    gap(s);
}

// The preview's pages: each repeats the page header, the job data block, the
// heads and, for several splits, the totals, and holds the split lines that
// with the totals under them end above its footer, all measured as drawn
// (a long figure takes its line's next column onto a line of its own).
PreviewPager previewPages(const QString& job, db::Recordset& splits, const db::Recordset& totals,
                          const std::function<void()>& laidOut) {
    const int count = splits.recordCount();
    // Moves the shared splits recordset to the row, clamped to 0..count-1, and returns it. Every
    // drawing closure goes through this helper, so each draw reads the row it asks for.
    const auto at = [&splits, count](qsizetype row) -> db::Recordset& {
        splits.setAbsolutePosition(static_cast<int>(std::clamp<qsizetype>(row, 0, count - 1)));
        return splits;
    };
    PagerPart part;
    part.items = count;
    // Each split takes exactly one line in the pager.
    part.item = [at](const PagePlace&, qsizetype row) {
        return PagerLines{1,
                          [at, row](print::PageSurface& s, qsizetype) { splitLine(s, at(row)); }};
    };
    // The totals appear only for more than one split, as on paper.
    if (count > 1)
        part.closing = [&totals](const PagePlace&, const PagePlace&) {
            return PagerLines{
                1, [&totals](print::PageSurface& s, qsizetype) { totalsBlock(s, totals); }};
        };
    part.rowPositions = true;
    // The entry stored for the preview's last page.
    part.endEntry = pageEndsBefore(count);
    part.laidOut = laidOut;
    return PreviewPager(
        [job, at](print::PageSurface& s, const PagePlace& first) {
            s.setFontSize(10);
            s.setCurrentX(0);
            s.setCurrentY(0);
            jobInfoRepHeader(s, job);
            jobDataBlock(s, at(first.item));
            rule(s);
            gap(s);
            headsBlock(s, kLaterHeads);
        },
        {std::move(part)});
}

}  // namespace

QString jobInfoTitle(const QString& job) { return "Job Information Report for Job: " + job; }

void jobInfoRepHeader(print::PageSurface& s, const QString& job) {
    printHeader(s, {jobInfoTitle(job)});
    s.setFontSize(14);
    s.setCurrentX(0);
}

bool JobInfoRep(const ReportOutput& output, QString job) {
    return ReportPass::run(output, [job](ReportPass& pass) {
        print::PageSurface& s = pass.surface();
        beginOneJobPass(pass, kCaption);
        db::Recordset splits = jobInfoSplits(job);
        if (splits.eof()) pass.nothingToPrint(kNoJob);
        const int count = splits.recordCount();
        const db::Recordset totals = jobInfoTotals(job);
        // Setting the range lets the pending events run, after the totals.
        pass.progressSet(0, count + 3);
        // Both paths fill the count + 3 steps. Paper makes two before the splits, one per split
        // and one at the end, so 4 splits give 2 + 4 + 1 = 7. The preview makes three updates
        // itself and hands progressUpdate to the pager as its laidOut callback.
        if (!pass.isPrinter()) {
            pass.progressUpdate();
            pass.progressUpdate();
            const qint32 last =
                previewPages(job, splits, totals, [&pass] { pass.progressUpdate(); }).layOut(pass);
            pass.progressUpdate();
            // Gives the pass the last page entry and a callback that loads this job into the
            // report window.
            pass.finish(last, [job](FrmReport& window) { window.info_load(job); });
            return;
        }
        jobInfoRepHeader(s, job);
        pass.progressUpdate();
        // splits is still on its first row here, so the job data comes from the first split.
        jobDataBlock(s, splits);
        gap(s);
        pass.progressUpdate();
        headsBlock(s, kFirstHeads);
        for (; !splits.eof(); splits.moveNext()) {
            // A full page is closed before the split about to print, and that split's position is
            // stored as the page's end. The new page repeats the header and the heads but not the
            // job data block.
            if (pass.pageFull(kPrinterBreak, kPrinterBreak)) {
                pass.pageBreak(pageEndsBefore(splits.absolutePosition()));
                jobInfoRepHeader(s, job);
                headsBlock(s, kLaterHeads);
            }
            splitLine(s, splits);
            pass.progressUpdate();
        }
        if (count > 1) totalsBlock(s, totals);
        pass.progressUpdate();
        // pageEndsBefore(count) marks the last page, matching the preview pager's endEntry.
        pass.finish(pageEndsBefore(count), [job](FrmReport& window) { window.info_load(job); });
    });
}

void jobInfoRepPart(ReportSurface& report, QString job) {
    // Runs both queries again and draws the report's current page through the same pager as the
    // preview pass, this time without a progress callback.
    db::Recordset splits = jobInfoSplits(job);
    if (splits.eof()) report.nothingToDraw(kNoJob);
    const db::Recordset totals = jobInfoTotals(job);
    previewPages(job, splits, totals, nullptr).drawPage(report);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
