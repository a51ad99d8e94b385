#include "supervisor/documents/JobDocuments.h"

#include <algorithm>
#include <utility>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/ReportInputs.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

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

QVariantList HeaderDocumentInputs::toInputs() const {
    return {job, Customer, Po, descript, Special, byjob};
}

HeaderDocumentInputs HeaderDocumentInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toString(), in[2].toString(), in[3].toString(),
            in[4].toString(), in[5].toString(), in[6].toBool()};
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
    pass.progressUpdate();
    return document;
}

BlockPages::BlockPages(ReportPass& pass, PreviewRoom::Drawing closing)
    : m_pass(pass), m_closing(std::move(closing)) {
    if (!pass.isPrinter()) m_room.emplace(pass.surface());
}

bool BlockPages::breakBefore(qint32 position, const PreviewRoom::Drawing& block) {
    if (!m_room || position == m_pageFirst) return false;
    print::PageSurface& s = m_pass.surface();
    if (m_room->fits(s, [&](print::PageSurface& probe) {
            block(probe);
            if (m_closing) m_closing(probe);
        }))
        return false;
    if (m_closing) m_closing(s);
    m_pass.pageBreak(pageEndsBefore(position));
    m_pageFirst = position;
    return true;
}

ReportSurface::Rows blockRows(const ReportSurface& surface, std::size_t materials,
                              int firstBlockPage) {
    ReportSurface::Rows rows = surface.pageRows(static_cast<qsizetype>(materials));
    if (surface.currentPage() == firstBlockPage) rows.from = 0;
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

namespace {

// Special instructions of 110 characters or more print in pieces of 110
// under their label; shorter ones on the label's line.
QStringList specialPieces(const QString& special) {
    QStringList pieces;
    if (special.size() < kSpecialPiece) return pieces;
    for (qsizetype from = 0; from < special.size(); from += kSpecialPiece)
        pieces << special.mid(from, kSpecialPiece);
    return pieces;
}

void headerLines(print::PageSurface& s, const JobValues& job, const DocumentTexts& texts) {
    using print::Tab;
    const ReportTable table = headerTable(s, job);
    table.print(s,
                {Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning});
    gap(s, 300);
    table.print(
        s, {Tab{5}, "Customer PO #:  ", texts.po, Tab{57}, "Inventory ID:  ", job.inventoryId});
    gap(s, 150);
    table.print(s, {Tab{5}, "User Description:  ", texts.descript});
    gap(s, 150);
    table.print(s, {Tab{5}, "Job Description:  ", job.description});
    gap(s, 300);
    table.print(s, {Tab{5}, "Customer:  ", texts.customer});
    gap(s, 300);
    table.print(s, {Tab{5}, "Required Completion Date:  ", job.required});
    gap(s, 300);
    if (texts.special.size() < kSpecialPiece) {
        table.print(s, {Tab{5}, "Special Instructions:  ", texts.special});
        return;
    }
    table.print(s, {Tab{5}, "Special Instructions:  "});
}

void specialPiece(print::PageSurface& s, const QString& piece) {
    documentLines(s).print(s, {print::Tab{10}, piece});
}

void projectHeader(print::PageSurface& s, const JobValues& job, const DocumentTexts& texts) {
    headerLines(s, job, texts);
    for (const QString& piece : specialPieces(texts.special)) specialPiece(s, piece);
}

}  // namespace

void projectHeaderPages(ReportPass& pass, const std::function<void()>& headPage,
                        const JobValues& job, const DocumentTexts& texts) {
    ReportSurface& s = pass.surface();
    if (pass.isPrinter()) {
        projectHeader(s, job, texts);
        return;
    }
    headerLines(s, job, texts);
    PreviewRoom room(s);
    const QStringList pieces = specialPieces(texts.special);
    qsizetype pageFirst = 0;
    for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
        if (piece > pageFirst &&
            !room.fits(s, [&](print::PageSurface& probe) { specialPiece(probe, pieces[piece]); })) {
            pass.pageBreak(headerRunsOnBefore(piece));
            headPage();
            pageFirst = piece;
        }
        specialPiece(s, pieces[piece]);
    }
}

namespace {

bool headerRunsOn(qint32 entry) { return entry <= -kHeaderRunsOn; }
qsizetype pieceOf(qint32 entry) { return -static_cast<qsizetype>(entry) - kHeaderRunsOn; }

}  // namespace

bool drawHeaderPage(ReportSurface& s, const JobValues& job, const DocumentTexts& texts) {
    const int page = s.currentPage();
    const QStringList pieces = specialPieces(texts.special);
    const auto within = [&pieces](qsizetype piece) {
        return std::clamp<qsizetype>(piece, 0, pieces.size());
    };
    if (page < 1) return false;
    qsizetype from = 0;
    if (page == 1) {
        headerLines(s, job, texts);
    } else {
        const qint32 before = s.pageStarts(page - 1);
        if (!headerRunsOn(before)) return false;
        from = within(pieceOf(before));
    }
    const qint32 entry = s.pageStarts(page);
    const qsizetype to = headerRunsOn(entry) ? within(pieceOf(entry)) : pieces.size();
    for (qsizetype piece = from; piece < to; ++piece) specialPiece(s, pieces[piece]);
    return true;
}

namespace {

const print::PrintList& equalsRuleLine() {
    static const print::PrintList line{print::Tab{5}, QString(67, QLatin1Char('='))};
    return line;
}

const print::PrintList& materialsHeads() {
    using print::Tab;
    static const print::PrintList heads{Tab{19}, "Qty",   Tab{29}, "Size (In Inches)",
                                        Tab{50}, "Color", Tab{70}, "Material"};
    return heads;
}

// The materials table: its rules and heads fix its width.
ReportTable materialsTable(const print::PageSurface& s) {
    return ReportTable(s, kDocumentMargin, {equalsRuleLine(), materialsHeads()});
}

}  // namespace

void equalsRule(print::PageSurface& s) { materialsTable(s).print(s, equalsRuleLine()); }

namespace {

void tableHeads(print::PageSurface& s) {
    equalsRule(s);
    gap(s, 400);
    materialsTable(s).print(s, materialsHeads());
}

void materialLine(print::PageSurface& s, const DocumentMaterial& m, double quantity,
                  bool missingInchesAsText) {
    using print::Tab;
    const QString inches = m.inches ? numberItem(*m.inches)
                                    : (missingInchesAsText ? QStringLiteral("0") : numberItem(0));
    materialsTable(s).print(s, {Tab{19}, numberItem(m.quantity * quantity), Tab{29}, inches,
                                Tab{50}, m.color, Tab{70}, m.material});
}

void materialsTable(print::PageSurface& s, std::span<const DocumentMaterial> materials,
                    double quantity, bool missingInchesAsText) {
    tableHeads(s);
    for (const DocumentMaterial& m : materials) materialLine(s, m, quantity, missingInchesAsText);
}

}  // namespace

void materialsTablePages(ReportPass& pass, const std::function<void()>& headPage,
                         const std::vector<DocumentMaterial>& materials, double quantity,
                         bool missingInchesAsText, const PreviewRoom::Drawing& closing) {
    ReportSurface& s = pass.surface();
    if (pass.isPrinter()) {
        materialsTable(s, materials, quantity, false);
        return;
    }
    PreviewRoom room(s);
    tableHeads(s);
    std::size_t pageFirst = 0;
    for (std::size_t row = 0; row < materials.size(); ++row) {
        const bool last = row + 1 == materials.size();
        if (row > pageFirst && !room.fits(s, [&](print::PageSurface& probe) {
                materialLine(probe, materials[row], quantity, missingInchesAsText);
                if (last && closing) closing(probe);
            })) {
            pass.pageBreak(tableRunsOnBefore(static_cast<qsizetype>(row)));
            headPage();
            tableHeads(s);
            pageFirst = row;
        }
        materialLine(s, materials[row], quantity, missingInchesAsText);
    }
}

namespace {

int firstTablePage(const ReportSurface& surface) {
    int page = 1;
    while (page < PageTable::kLastEntry && headerRunsOn(surface.pageStarts(page))) ++page;
    return page + 1;
}

// The table lines a table page shows.
struct TablePage {
    qsizetype from = 0;
    qsizetype to = 0;
    bool last = false;  // the page closes the table
};

std::optional<TablePage> tablePage(const ReportSurface& surface, std::size_t materials) {
    const int page = surface.currentPage();
    const int first = firstTablePage(surface);
    if (page < first) return std::nullopt;
    const auto count = static_cast<qsizetype>(materials);
    const auto within = [count](qint32 entry) {
        return std::clamp<qsizetype>(-static_cast<qsizetype>(entry), 0, count);
    };
    TablePage table;
    for (int before = first; before < page; ++before) {
        const qint32 entry = surface.pageStarts(before);
        if (entry >= 0) return std::nullopt;  // the table ended on an earlier page
        table.from = within(entry);
    }
    const qint32 entry = surface.pageStarts(page);
    table.last = entry >= 0;
    table.to = table.last ? count : within(entry);
    table.from = std::min(table.from, table.to);
    return table;
}

}  // namespace

bool drawTablePage(ReportSurface& s, const std::vector<DocumentMaterial>& materials,
                   double quantity, bool missingInchesAsText, const PreviewRoom::Drawing& closing) {
    const std::optional<TablePage> table = tablePage(s, materials.size());
    if (!table) return false;
    materialsTable(s,
                   std::span(materials).subspan(static_cast<std::size_t>(table->from),
                                                static_cast<std::size_t>(table->to - table->from)),
                   quantity, missingInchesAsText);
    if (table->last && closing) closing(s);
    return true;
}

int firstPageAfterTable(const ReportSurface& surface) {
    int page = firstTablePage(surface);
    while (page < PageTable::kLastEntry && surface.pageStarts(page) < 0) ++page;
    return page + 1;
}

bool printColorLines(const ReportTable& table, print::PageSurface& s, int column) {
    const ColorUnits& list = colorUnits();
    if (list.isNoColorMarker()) return false;
    for (const QString& line : list.lines()) table.print(s, {print::Tab{column}, line});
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

ReportTable documentLines(const print::PageSurface& s) {
    return ReportTable(s, kDocumentMargin, {});
}

ReportTable headerTable(const print::PageSurface& s, const JobValues& job) {
    using print::Tab;
    return ReportTable(
        s, kDocumentMargin,
        {{Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning},
         {Tab{57}, "Inventory ID:  ", job.inventoryId}});
}

}  // namespace supervisor
