#include "supervisor/documents/JobDocuments.h"

#include <algorithm>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/reports/ReportPass.h"
#include "supervisor/reports/Reports.h"

namespace supervisor {

namespace {

const QString kNoneSet = QStringLiteral("None Set");

// Special instructions this long or longer print in pieces under their label.
constexpr qsizetype kSpecialPiece = 110;

QString markCondition(MaterialMark mark) {
    switch (mark) {
        case MaterialMark::CutSheet:
            return QStringLiteral(" AND FCUTSHEET <> 0");
        case MaterialMark::StripCutSheet:
            return QStringLiteral(" AND FSTRIPCUTSHEET <> 0");
        case MaterialMark::Any:
            break;
    }
    return {};
}

// The job's first split in table order, by job number or by inventory id.
db::Recordset firstJobRow(const QString& field, const QString& value) {
    return mainDb.openRecordset(
        QStringLiteral("SELECT FNUMBER, FINVNO, FDESCRIPT, FDATE, FBEGIN, FQTY FROM INFO "
                       "WHERE %1 = ? ORDER BY rowid LIMIT 1")
            .arg(field),
        db::RecordsetType::Snapshot, {db::Value(value)});
}

QString dateText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    return regional::shortDateText(value.toDate());
}

JobValues jobValuesOf(const db::Recordset& row) {
    JobValues job;
    job.project = regional::plainText(row.field(0));
    job.inventoryId = regional::plainText(row.field(1));
    job.description = regional::plainText(row.field(2));
    job.required = dateText(row.field(3));
    job.beginning = dateText(row.field(4));
    const db::Value quantity = row.field(5);
    job.quantity = quantity.isNull() ? 0 : quantity.toDouble();
    return job;
}

double numberOr0(const db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

std::vector<DocumentMaterial> materialsOf(db::Recordset& rows, int first) {
    std::vector<DocumentMaterial> materials;
    for (; !rows.eof(); rows.moveNext()) {
        DocumentMaterial material;
        material.material = regional::plainText(rows.field(first));
        material.color = regional::plainText(rows.field(first + 1));
        material.quantity = numberOr0(rows.field(first + 2));
        const db::Value inches = rows.field(first + 3);
        if (!inches.isNull()) material.inches = inches.toDouble();
        materials.push_back(material);
    }
    return materials;
}

}  // namespace

JobDocument readJobDocument(const QString& job, bool byjob, MaterialMark mark) {
    JobDocument document;
    const QString marked = markCondition(mark) + QStringLiteral(" ORDER BY FQTY, rowid");
    if (byjob) {
        db::Recordset jobRow = firstJobRow(QStringLiteral("FNUMBER"), job);
        if (jobRow.eof()) {
            document.stop = DocumentStop::NoJob;
            return document;
        }
        document.job = jobValuesOf(jobRow);
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ?" + marked,
            db::RecordsetType::Snapshot, {db::Value(document.job.inventoryId)});
        document.materials = materialsOf(rows, 0);
        if (document.materials.empty()) document.stop = DocumentStop::NoMaterials;
        return document;
    }
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINVID, FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ?" + marked,
        db::RecordsetType::Snapshot, {db::Value(job)});
    if (rows.eof()) {
        document.stop = DocumentStop::NoItemRows;
        return document;
    }
    const QString inventoryId = regional::plainText(rows.field(0));
    document.materials = materialsOf(rows, 1);
    db::Recordset jobRow = firstJobRow(QStringLiteral("FINVNO"), inventoryId);
    if (jobRow.eof()) {
        document.job = {kNoneSet, inventoryId, kNoneSet, kNoneSet, kNoneSet, 1};
    } else {
        document.job = jobValuesOf(jobRow);
    }
    return document;
}

JobDocument startJobPass(ReportPass& pass, const QString& caption, const QString& job, bool byjob,
                         MaterialMark mark, const StopMessages& messages) {
    pass.progressShow(caption);
    pass.progressSet(1, 7);
    JobDocument document = readJobDocument(job, byjob, mark);
    if (document.stop == DocumentStop::NoJob) pass.nothingToPrint(messages.noJob);
    if (document.stop == DocumentStop::NoItemRows) pass.nothingToPrint(messages.noItemRows);
    startJobDocument(pass.surface());
    if (document.stop == DocumentStop::NoMaterials) pass.nothingToPrint(messages.noMaterials);
    progressStep(pass);
    return document;
}

void progressStep(ReportPass& pass) {
    pass.progressUpdate();
    pass.doEvents();
}

bool breakBeforeBlock(ReportPass& pass, qint32 position) {
    if (pass.isPrinter() || !pass.surface().pastFraction(0.8)) return false;
    pass.pageBreak(position + 2);
    return true;
}

ReportSurface::Rows blockRows(const ReportSurface& surface, std::size_t materials) {
    ReportSurface::Rows rows = surface.pageRows(static_cast<qsizetype>(materials));
    rows.from = std::max<qsizetype>(rows.from - 1, 0);
    return rows;
}

JobDocument startJobPage(ReportSurface& surface, const QString& job, bool byjob, MaterialMark mark,
                         const StopMessages& messages) {
    JobDocument document = readJobDocument(job, byjob, mark);
    if (document.stop == DocumentStop::NoJob) surface.nothingToDraw(messages.noJob);
    if (document.stop == DocumentStop::NoItemRows) surface.nothingToDraw(messages.noItemRows);
    if (document.stop == DocumentStop::NoMaterials) surface.nothingToDraw(messages.noMaterials);
    startJobDocument(surface);
    return document;
}

void startJobDocument(ReportSurface& report) {
    print::PageSurface& s = report;
    if (report.isPrinter()) s.setFontName(kPrinterFont);
    s.setFontSize(18);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.reduceScaleHeight(50);
}

void documentTitle(ReportSurface& report, const QString& title) {
    print::PageSurface& s = report;
    s.setTitle(title);
    s.setFontSize(18);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.print({print::Tab{report.isPrinter() ? 35 : 25}, title});
    s.setFontSize(13);
    gap(s, 150);
}

void projectHeader(print::PageSurface& s, const JobValues& job, const DocumentTexts& texts) {
    using print::Tab;
    s.print({Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning});
    gap(s, 300);
    s.print({Tab{5}, "Customer PO #:  ", texts.po, Tab{57}, "Inventory ID:  ", job.inventoryId});
    gap(s, 150);
    s.print({Tab{5}, "User Description:  ", texts.descript});
    gap(s, 150);
    s.print({Tab{5}, "Job Description:  ", job.description});
    gap(s, 300);
    s.print({Tab{5}, "Customer:  ", texts.customer});
    gap(s, 300);
    s.print({Tab{5}, "Required Completion Date:  ", job.required});
    gap(s, 300);
    if (texts.special.size() < kSpecialPiece) {
        s.print({Tab{5}, "Special Instructions:  ", texts.special});
        return;
    }
    s.print({Tab{5}, "Special Instructions:  "});
    for (qsizetype from = 0; from < texts.special.size(); from += kSpecialPiece)
        s.print({Tab{10}, texts.special.mid(from, kSpecialPiece)});
}

void equalsRule(print::PageSurface& s) { s.print({print::Tab{5}, QString(67, QLatin1Char('='))}); }

void materialsTable(print::PageSurface& s, const std::vector<DocumentMaterial>& materials,
                    double quantity, bool missingInchesAsText) {
    using print::Tab;
    equalsRule(s);
    gap(s, 400);
    s.print({Tab{19}, "Qty", Tab{29}, "Size (In Inches)", Tab{50}, "Color", Tab{70}, "Material"});
    for (const DocumentMaterial& m : materials) {
        const QString inches = m.inches
                                   ? numberItem(*m.inches)
                                   : (missingInchesAsText ? QStringLiteral("0") : numberItem(0));
        s.print({Tab{19}, numberItem(m.quantity * quantity), Tab{29}, inches, Tab{50}, m.color,
                 Tab{70}, m.material});
    }
}

bool printColorLines(print::PageSurface& s, int column) {
    const ColorUnits& list = colorUnits();
    if (list.isNoColorMarker()) return false;
    for (const QString& line : list.lines()) s.print({print::Tab{column}, line});
    return true;
}

std::vector<BreakdownLine> breakdownLines(const QString& inventoryId, const QString& material) {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FQTY, FLENGTH, FCOLOR FROM BRKDWN WHERE FMATERIAL = ? AND FINVID = ? "
        "ORDER BY FLENGTH, rowid",
        db::RecordsetType::Snapshot, {db::Value(material.trimmed()), db::Value(inventoryId)});
    std::vector<BreakdownLine> lines;
    for (; !rows.eof(); rows.moveNext()) {
        QString color = regional::plainText(rows.field(2));
        if (color.isEmpty() || color == QLatin1String("None")) color = QString(7, QLatin1Char(' '));
        lines.push_back(
            {regional::plainText(rows.field(0)), regional::plainText(rows.field(1)), color});
    }
    return lines;
}

void gap(print::PageSurface& s, double units) { s.setCurrentY(s.currentY() + units); }

}  // namespace supervisor
