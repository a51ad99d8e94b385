/*
 * Reads a job's header values and bill of materials rows from the INFO and INVID tables, and lays
 * out the parts the job documents share on a page surface. readJobDocument finds the rows by job
 * number or by inventory ID and records where it stopped. startJobPass and startJobPage turn each
 * stop into its message around setting the surface up. The tables are built once per surface as
 * DocumentTables, then drawn either straight onto paper (projectHeader, materialsTable) or as
 * PagerParts that projectPages puts behind a title head for the preview.
 */
#include "supervisor/documents/JobDocuments.h"

#include <utility>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/reporting/ReportInputs.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// Printed for the project, the description and both dates when no INFO row makes the inventory
// item.
const QString kNoneSet = QStringLiteral("None Set");

// Special instructions this long or longer print in pieces under their label.
constexpr qsizetype kSpecialPiece = 110;

// Adds a filter on the mark column for the two cut sheets; Any adds nothing, so every row of the
// item is listed. The leading space lets the text follow the WHERE clause directly.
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
    // Only the field name is spliced into the SQL; the value is bound. With several rows of the
    // same value, the lowest rowid wins.
    return mainDb.openRecordset(
        QStringLiteral("SELECT FNUMBER, FINVNO, FDESCRIPT, FDATE, FBEGIN, FQTY FROM INFO "
                       "WHERE %1 = ? ORDER BY rowid LIMIT 1")
            .arg(field),
        db::RecordsetType::Snapshot, {db::Value(value)});
}

// Null and empty dates print as nothing instead of going through toDate.
QString dateText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    return regional::shortDateText(value.toDate());
}

// Columns follow firstJobRow's SELECT: 0 FNUMBER, 1 FINVNO, 2 FDESCRIPT, 3 FDATE, 4 FBEGIN, 5
// FQTY. A Null FQTY gives 0, not the struct's default of 1.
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

// Reads from the current row to the end, leaving the recordset at eof. `first` is the FMATERIAL
// column: 0 for the by-job query, 1 when FINVID leads. A Null FINCHES leaves inches unset instead
// of 0, so materialLine can print it apart.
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
    // Both queries end with the mark filter and sort by FQTY, ties by rowid.
    const QString marked = markCondition(mark) + QStringLiteral(" ORDER BY FQTY, rowid");
    if (byjob) {
        db::Recordset jobRow = firstJobRow(QStringLiteral("FNUMBER"), job);
        // No INFO row of that number ends here with NoJob, default job values and no materials.
        if (jobRow.eof()) {
            document.stop = DocumentStop::NoJob;
            return document;
        }
        document.job = jobValuesOf(jobRow);
        // The materials are found by the job's stored FINVNO, not by the typed text.
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ?" + marked,
            db::RecordsetType::Snapshot, {db::Value(document.job.inventoryId)});
        document.materials = materialsOf(rows, 0);
        // An item with no rows, or none marked, still returns the job values along with the
        // NoMaterials stop.
        if (document.materials.empty()) document.stop = DocumentStop::NoMaterials;
        return document;
    }
    // By inventory ID the typed text is matched against FINVID directly.
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINVID, FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ?" + marked,
        db::RecordsetType::Snapshot, {db::Value(job)});
    if (rows.eof()) {
        document.stop = DocumentStop::NoItemRows;
        return document;
    }
    // Read before materialsOf moves the cursor past the first row; the stored ID then finds the
    // job.
    const QString inventoryId = regional::plainText(rows.field(0));
    document.materials = materialsOf(rows, 1);
    db::Recordset jobRow = firstJobRow(QStringLiteral("FINVNO"), inventoryId);
    if (jobRow.eof()) {
        // Field order is project, inventoryId, description, required, beginning, quantity; the
        // order of 1 makes the printed quantities per single item.
        document.job = {kNoneSet, inventoryId, kNoneSet, kNoneSet, kNoneSet, 1};
    } else {
        document.job = jobValuesOf(jobRow);
    }
    return document;
}

// fromInputs reads these back from inputs 1 to 6, so the two orders must stay in step.
QVariantList HeaderDocumentInputs::toInputs() const {
    return {job, Customer, Po, descript, Special, byjob};
}

HeaderDocumentInputs HeaderDocumentInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toString(), in[2].toString(), in[3].toString(),
            in[4].toString(), in[5].toString(), in[6].toBool()};
}

JobDocument startJobPass(ReportPass& pass, const QString& caption, const QString& job, bool byjob,
                         MaterialMark mark, const StopMessages& messages) {
    // Progress starts at step 1 of 7 before anything is read.
    pass.progressShow(caption);
    pass.progressSet(1, 7);
    JobDocument document = readJobDocument(job, byjob, mark);
    // NoJob and NoItemRows are reported before the surface is set up, NoMaterials only after
    // startJobDocument.
    if (document.stop == DocumentStop::NoJob) pass.nothingToPrint(messages.noJob);
    if (document.stop == DocumentStop::NoItemRows) pass.nothingToPrint(messages.noItemRows);
    startJobDocument(pass.surface());
    if (document.stop == DocumentStop::NoMaterials) pass.nothingToPrint(messages.noMaterials);
    pass.progressUpdate();
    return document;
}

JobDocument startJobPage(ReportSurface& surface, const QString& job, bool byjob, MaterialMark mark,
                         const StopMessages& messages) {
    // Unlike startJobPass, all three stops are reported before the surface is set up, and no
    // progress is shown; the rows are read again on each call.
    JobDocument document = readJobDocument(job, byjob, mark);
    if (document.stop == DocumentStop::NoJob) surface.nothingToDraw(messages.noJob);
    if (document.stop == DocumentStop::NoItemRows) surface.nothingToDraw(messages.noItemRows);
    if (document.stop == DocumentStop::NoMaterials) surface.nothingToDraw(messages.noMaterials);
    startJobDocument(surface);
    return document;
}

void startJobDocument(ReportSurface& report) {
    // The drawing calls go through the PageSurface base; only the printer check needs the
    // ReportSurface.
    print::PageSurface& s = report;
    if (report.isPrinter()) s.setFontName(kPrinterFont);
    s.setFontSize(18);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.reduceScaleHeight(50);
}

// Each call resets the position to 0, 0, so the title starts at the top of whatever page it is
// drawn on.
void documentTitle(print::PageSurface& s, const QString& title) {
    s.setTitle(title);
    s.setFontSize(18);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.print({print::Tab{s.isPrinter() ? 35 : 25}, title});
    s.setFontSize(kDocumentType);
    gap(s, 150);
}

PreviewPager::Head titleHead(const QString& title) {
    // The title is copied into the head and the page place is ignored, so every page gets the same
    // title line.
    return [title](print::PageSurface& s, const PagePlace&) { documentTitle(s, title); };
}

PagerPart headerPart(std::vector<DocumentLine> lines) {
    PagerPart part;
    part.items = 1;
    // The whole header is one item: pagerLines converts the lines once when the part is made, and
    // every call returns all of them whatever the place or index.
    part.item = [all = pagerLines(std::move(lines))](const PagePlace&, qsizetype) { return all; };
    return part;
}

namespace {

// Special instructions of 110 characters or more print in pieces of 110
// under their label; shorter ones on the label's line.
QStringList specialPieces(const QString& special) {
    QStringList pieces;
    // Shorter text gives no pieces and stays on the label's line; 250 characters give pieces 0 to
    // 109, 110 to 219 and 220 to 249.
    if (special.size() < kSpecialPiece) return pieces;
    for (qsizetype from = 0; from < special.size(); from += kSpecialPiece)
        pieces << special.mid(from, kSpecialPiece);
    return pieces;
}

// The header's lines, each with the gap before it, then the pieces.
std::vector<DocumentLine> headerLines(const DocumentTables& tables, const JobValues& job,
                                      const DocumentTexts& texts) {
    using print::Tab;
    const ReportTable& table = tables.header;
    // Uses the same threshold as specialPieces, so the text is either on the label line or in
    // pieces, never both.
    const print::PrintList special =
        texts.special.size() < kSpecialPiece
            ? print::PrintList{Tab{5}, "Special Instructions:  ", texts.special}
            : print::PrintList{Tab{5}, "Special Instructions:  "};
    // Each tableLine's second argument is the gap drawn before the line: 0 for the first, then 150
    // or 300 units.
    std::vector<DocumentLine> lines = {
        tableLine(
            table, 0,
            {Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning}),
        tableLine(
            table, 300,
            {Tab{5}, "Customer PO #:  ", texts.po, Tab{57}, "Inventory ID:  ", job.inventoryId}),
        tableLine(table, 150, {Tab{5}, "User Description:  ", texts.descript}),
        tableLine(table, 150, {Tab{5}, "Job Description:  ", job.description}),
        tableLine(table, 300, {Tab{5}, "Customer:  ", texts.customer}),
        tableLine(table, 300, {Tab{5}, "Required Completion Date:  ", job.required}),
        tableLine(table, 300, special),
    };
    // Pieces go to the pieces table at tab 10 with no gap, directly under the label.
    for (const QString& piece : specialPieces(texts.special))
        lines.push_back(tableLine(tables.pieces, 0, {Tab{10}, piece}));
    return lines;
}

const print::PrintList& equalsRuleLine() {
    // Built once on first use and shared by the table's design and every rule drawn.
    static const print::PrintList line{print::Tab{5}, QString(67, QLatin1Char('='))};
    return line;
}

const print::PrintList& materialsHeads() {
    using print::Tab;
    static const print::PrintList heads{Tab{19}, "Qty",   Tab{29}, "Size (In Inches)",
                                        Tab{50}, "Color", Tab{70}, "Material"};
    return heads;
}

}  // namespace

ReportTable documentTable(const print::PageSurface& s,
                          const std::vector<print::PrintList>& design) {
    // Every document table uses the body type and the margin column 5.
    return ReportTable(s, kDocumentType, kDocumentMargin, design);
}

ReportTable headerTable(const print::PageSurface& s, const JobValues& job) {
    using print::Tab;
    // The design is taken from this job's own values: the first header line and the inventory ID
    // column.
    return documentTable(
        s, {{Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning},
            {Tab{57}, "Inventory ID:  ", job.inventoryId}});
}

DocumentTables documentTables(const print::PageSurface& s, const JobValues& job) {
    // The pieces table has an empty design; the materials table is designed from the rule and the
    // heads.
    return {headerTable(s, job), documentTable(s, {}),
            documentTable(s, {equalsRuleLine(), materialsHeads()})};
}

void projectHeader(print::PageSurface& s, const DocumentTables& tables, const JobValues& job,
                   const DocumentTexts& texts) {
    // headerLines is rebuilt on each call, and each line draws its own gap first.
    for (const DocumentLine& line : headerLines(tables, job, texts)) line(s);
}

void equalsRule(print::PageSurface& s, const DocumentTables& tables) {
    tables.materials.print(s, equalsRuleLine());
}

namespace {

void tableHeads(print::PageSurface& s, const DocumentTables& tables) {
    // The rule, a 400-unit gap, then the heads; the preview repeats this at the top of each page
    // of the table.
    equalsRule(s, tables);
    gap(s, 400);
    tables.materials.print(s, materialsHeads());
}

void materialLine(print::PageSurface& s, const ReportTable& table, const DocumentMaterial& m,
                  double quantity, bool missingInchesAsText) {
    using print::Tab;
    // A missing FINCHES prints as the literal text 0 when missingInchesAsText is set, otherwise as
    // numberItem(0).
    const QString inches = m.inches ? numberItem(*m.inches)
                                    : (missingInchesAsText ? QStringLiteral("0") : numberItem(0));
    // The printed quantity is the per-item quantity times the order: 3 per item on an order of 20
    // prints 60.
    table.print(s, {Tab{19}, numberItem(m.quantity * quantity), Tab{29}, inches, Tab{50}, m.color,
                    Tab{70}, m.material});
}

}  // namespace

void materialsTable(print::PageSurface& s, const DocumentTables& tables,
                    const std::vector<DocumentMaterial>& materials, double quantity,
                    bool missingInchesAsText) {
    // On paper the heads are drawn once and every material follows with no paging here.
    tableHeads(s, tables);
    for (const DocumentMaterial& m : materials)
        materialLine(s, tables.materials, m, quantity, missingInchesAsText);
}

namespace {

PagerPart materialsTablePart(const DocumentTables& tables,
                             const std::vector<DocumentMaterial>& materials, double quantity,
                             bool missingInchesAsText, PagerLines end) {
    PagerPart part;
    const auto count = static_cast<qsizetype>(materials.size());
    // Items 0 to count-1 are the materials; the extra item, count, is `end`.
    part.items = count + 1;
    // materials is held by reference, so the vector must outlive the part and must not grow while
    // it is used.
    part.item = [table = tables.materials, &materials, count, quantity, missingInchesAsText,
                 end = std::move(end)](const PagePlace&, qsizetype item) -> PagerLines {
        if (item == count) return end;
        const DocumentMaterial& m = materials[static_cast<std::size_t>(item)];
        // Each material is one line, and m refers into materials.
        return {1, [table, &m, quantity, missingInchesAsText](print::PageSurface& s, qsizetype) {
                    materialLine(s, table, m, quantity, missingInchesAsText);
                }};
    };
    part.heads = [tables](print::PageSurface& s, const PagePlace&) { tableHeads(s, tables); };
    return part;
}

}  // namespace

PreviewPager projectPages(const QString& title, const DocumentTables& tables,
                          const JobDocument& document, const DocumentTexts& texts,
                          bool missingInchesAsText, PagerLines end, std::vector<PagerPart> more) {
    std::vector<PagerPart> parts;
    parts.reserve(2 + more.size());
    // Parts run in order: the header, the materials table ending with `end`, then `more` as given.
    parts.push_back(headerPart(headerLines(tables, document.job, texts)));
    // document.materials is referenced by the materials part, so the document must outlive the
    // pager.
    parts.push_back(materialsTablePart(tables, document.materials, document.job.quantity,
                                       missingInchesAsText, std::move(end)));
    for (PagerPart& part : more) parts.push_back(std::move(part));
    return PreviewPager(titleHead(title), std::move(parts));
}

DocumentLine tableLine(const ReportTable& table, double gapBefore, print::PrintList items) {
    // The table and the items are copied into the line, so it can be drawn later and more than
    // once.
    return [table, gapBefore, items = std::move(items)](print::PageSurface& s) {
        gap(s, gapBefore);
        table.print(s, items);
    };
}

std::vector<DocumentLine> colorLines(const ReportTable& table, int column) {
    const ColorUnits& list = colorUnits();
    std::vector<DocumentLine> lines;
    // For the no-colour marker no lines are made; otherwise each colour line goes at the given
    // column with no gap.
    if (list.isNoColorMarker()) return lines;
    for (const QString& line : list.lines())
        lines.push_back(tableLine(table, 0, {print::Tab{column}, line}));
    return lines;
}

std::vector<BreakdownLine> breakdownLines(const QString& inventoryId, const QString& material) {
    // The material is trimmed before binding, the inventory ID is bound as given, and rows of
    // equal length keep rowid order.
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FQTY, FLENGTH, FCOLOR FROM BRKDWN WHERE FMATERIAL = ? AND FINVID = ? "
        "ORDER BY FLENGTH, rowid",
        db::RecordsetType::Snapshot, {db::Value(material.trimmed()), db::Value(inventoryId)});
    std::vector<BreakdownLine> lines;
    for (; !rows.eof(); rows.moveNext()) {
        QString color = regional::plainText(rows.field(2));
        // Empty and "None" colours become seven blanks, so they do not print as a name.
        if (color.isEmpty() || color == QLatin1String("None")) color = QString(7, QLatin1Char(' '));
        lines.push_back(
            {regional::plainText(rows.field(0)), regional::plainText(rows.field(1)), color});
    }
    return lines;
}

// Moves the position down only; X is left where it was.
void gap(print::PageSurface& s, double units) { s.setCurrentY(s.currentY() + units); }

}  // namespace supervisor
