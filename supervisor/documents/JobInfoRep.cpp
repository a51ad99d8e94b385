#include "supervisor/documents/JobInfoRep.h"

#include <algorithm>
#include <optional>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/documents/PreviewRoom.h"
#include "supervisor/documents/StoredValueTexts.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/reporting/FrmReport.h"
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

constexpr double kPrinterBreak = 0.8;
constexpr double kGap = 0.0014;
// Heads line 1 starts here on the first printed page, at the later column on
// every other page and on the preview.
constexpr int kFirstHeads = 41;
constexpr int kLaterHeads = 36;

}  // namespace

db::Recordset jobInfoSplits(const QString& job) {
    return mainDb.openRecordset(
        "SELECT FINVNO, FMONEY, FMINPER, FDESCRIPT, FDUP, FGROUP, FDATE, FBEGIN, FQTY, FREM, "
        "FPERSONS, FFINISH, FCUT FROM INFO WHERE FNUMBER = ? ORDER BY FDUP, rowid",
        db::RecordsetType::Snapshot, {db::Value(job)});
}

db::Recordset jobInfoTotals(const QString& job) {
    return mainDb.openRecordset(
        "SELECT SUM(FQTY) AS tqty, SUM(FPERSONS) AS tpersons, AVG(FMINPER) AS tminper, "
        "SUM(FREM) AS trem FROM INFO WHERE FNUMBER = ?",
        db::RecordsetType::Snapshot, {db::Value(job)});
}

namespace {

void gap(print::PageSurface& s) {
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + kGap * s.scaleHeight());
}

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
    if (items.isNull() || minutesPerItem.isNull()) return {};
    const double hours = hoursForItems(items.toDouble(), minutesPerItem.toDouble());
    const double days = daysForHours(hours);
    WorkLeft work{regional::formatNumber(hours, kWork), regional::formatNumber(days, kWork)};
    const double people = persons.isNull() ? 0 : persons.toDouble();
    if (people != 0) {
        work.hours += " / " + regional::formatNumber(hours / people, kWork);
        work.days += " / " + regional::formatNumber(days / people, kWork);
    }
    return work;
}

// The item data of the job, the same on all its splits.
void jobDataBlock(print::PageSurface& s, const db::Recordset& split) {
    s.setFontSize(14);
    s.setFontBold(false);
    const db::Value money = split["FMONEY"];
    s.print({"Inventory Number:  ", regional::plainText(split["FINVNO"])});
    s.print({"Selling Price / Item:  ",
             money.isNull()
                 ? QString()
                 : regional::formatNumber(money.toDouble(), regional::NumberFormat::Currency)});
    s.print({"Time Required / Item:  ", pictureText(split["FMINPER"], kPerItem)});
    s.print({"Description:  ", regional::plainText(split["FDESCRIPT"])});
    s.print({" "});
}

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
    const auto mark = [&split](const char* field) {
        const db::Value flag = split[field];
        return !flag.isNull() && flag.toBool() ? QStringLiteral("X") : QString();
    };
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
    const WorkLeft work = workLeft(totals["trem"], totals["tminper"], persons);
    rule(s);
    gap(s);
    s.print({"TOTALS:", Tab{45}, pictureText(totals["tqty"], kCount), Tab{57},
             pictureText(totals["trem"], kCount), Tab{68}, personsText(persons), Tab{75},
             work.hours, Tab{90}, work.days});
    rule(s);
    gap(s);
}

// The preview's page breaks: the drawer repeats the job data block, the heads
// and the totals on every page, so a page holds the split lines that, with
// the totals under them, end above its footer. Its heads end where the first
// page's do; the split lines and the totals are measured as drawn, since a
// long figure takes its line's next column onto a line of its own.
class PreviewBreaks {
public:
    PreviewBreaks(const print::PageSurface& s, const db::Recordset& totals, bool withTotals)
        : m_room(s), m_headsEnd(s.currentY()) {
        if (withTotals)
            m_totals = m_room.reach(s, [&totals](print::PageSurface& p) {
                totalsBlock(p, totals);
            }) - s.currentY();
        m_end = m_headsEnd;
    }

    // Before the split at the recordset's row: whether the page ends, the
    // split going to the next one.
    bool pageEndsBefore(const print::PageSurface& s, const db::Recordset& split, bool first) {
        const double line = m_room.reach(s, [&split](print::PageSurface& p) {
            splitLine(p, split);
        }) - s.currentY();
        const bool ends = !first && m_end + line + m_totals > m_room.footerTop();
        m_end = (ends ? m_headsEnd : m_end) + line;
        return ends;
    }

private:
    PreviewRoom m_room;
    double m_headsEnd;
    double m_totals = 0;
    double m_end;
};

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
        jobInfoRepHeader(s, job);
        pass.progressUpdate();
        jobDataBlock(s, splits);
        gap(s);
        pass.progressUpdate();
        headsBlock(s, kFirstHeads);
        std::optional<PreviewBreaks> previewBreaks;
        if (!pass.isPrinter()) previewBreaks.emplace(s, totals, count > 1);
        for (int first = 0; !splits.eof(); splits.moveNext()) {
            const int row = splits.absolutePosition();
            const bool pageEnds = previewBreaks
                                      ? previewBreaks->pageEndsBefore(s, splits, row == first)
                                      : pass.pageFull(kPrinterBreak, kPrinterBreak);
            if (pageEnds) {
                pass.pageBreak(pageEndsBefore(row));
                first = row;
                jobInfoRepHeader(s, job);
                headsBlock(s, kLaterHeads);
            }
            splitLine(s, splits);
            pass.progressUpdate();
        }
        if (count > 1) totalsBlock(s, totals);
        pass.progressUpdate();
        pass.finish(pageEndsBefore(count), [job](FrmReport& window) { window.info_load(job); });
    });
}

void jobInfoRepPart(ReportSurface& report, QString job) {
    print::PageSurface& s = report;
    s.setFontSize(10);
    s.setCurrentX(0);
    s.setCurrentY(0);
    db::Recordset splits = jobInfoSplits(job);
    if (splits.eof()) report.nothingToDraw(kNoJob);
    const ReportSurface::Rows rows = report.pageRows(splits.recordCount());
    splits.setAbsolutePosition(static_cast<int>(rows.from));
    const db::Recordset totals = jobInfoTotals(job);
    jobInfoRepHeader(s, job);
    jobDataBlock(s, splits);
    rule(s);
    gap(s);
    headsBlock(s, kLaterHeads);
    for (; !splits.eof() && splits.absolutePosition() < rows.to; splits.moveNext())
        splitLine(s, splits);
    if (splits.recordCount() > 1) totalsBlock(s, totals);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
