#include "supervisor/documents/JobDocuments.h"

#include <algorithm>
#include <utility>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineFit.h"
#include "supervisor/documents/ColorUnits.h"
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

void documentTitle(print::PageSurface& s, const QString& title) {
    s.setTitle(title);
    s.setFontSize(18);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.print({print::Tab{s.isPrinter() ? 35 : 25}, title});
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

// The header's lines, each with the gap before it, then the pieces.
std::vector<DocumentLine> headerLines(const JobValues& job, const DocumentTexts& texts) {
    using print::Tab;
    using S = print::PageSurface;
    std::vector<DocumentLine> lines = {
        [job](S& s) {
            printWithinWidth(s, {Tab{5}, "Project #:  ", job.project, Tab{57},
                                 "Beginning Date:  ", job.beginning});
        },
        [job, texts](S& s) {
            gap(s, 300);
            printWithinWidth(s, {Tab{5}, "Customer PO #:  ", texts.po, Tab{57},
                                 "Inventory ID:  ", job.inventoryId});
        },
        [texts](S& s) {
            gap(s, 150);
            printWithinWidth(s, {Tab{5}, "User Description:  ", texts.descript});
        },
        [job](S& s) {
            gap(s, 150);
            printWithinWidth(s, {Tab{5}, "Job Description:  ", job.description});
        },
        [texts](S& s) {
            gap(s, 300);
            printWithinWidth(s, {Tab{5}, "Customer:  ", texts.customer});
        },
        [job](S& s) {
            gap(s, 300);
            printWithinWidth(s, {Tab{5}, "Required Completion Date:  ", job.required});
        },
        [special = texts.special](S& s) {
            gap(s, 300);
            if (special.size() < kSpecialPiece) {
                printWithinWidth(s, {Tab{5}, "Special Instructions:  ", special});
                return;
            }
            printWithinWidth(s, {Tab{5}, "Special Instructions:  "});
        },
    };
    for (const QString& piece : specialPieces(texts.special))
        lines.push_back([piece](S& s) { printWithinWidth(s, {Tab{10}, piece}); });
    return lines;
}

// A part of one item, its lines.
PagerPart onePart(std::vector<DocumentLine> lines) {
    PagerPart part;
    part.items = 1;
    part.item = [all = pagerLines(std::move(lines))](const PagePlace&, qsizetype) { return all; };
    return part;
}

}  // namespace

void projectHeader(print::PageSurface& s, const JobValues& job, const DocumentTexts& texts) {
    for (const DocumentLine& line : headerLines(job, texts)) line(s);
}

PagerPart projectHeaderPart(const JobValues& job, const DocumentTexts& texts) {
    return onePart(headerLines(job, texts));
}

void equalsRule(print::PageSurface& s) {
    printWithinWidth(s, {print::Tab{5}, QString(67, QLatin1Char('='))});
}

namespace {

void tableHeads(print::PageSurface& s) {
    using print::Tab;
    equalsRule(s);
    gap(s, 400);
    printWithinWidth(
        s, {Tab{19}, "Qty", Tab{29}, "Size (In Inches)", Tab{50}, "Color", Tab{70}, "Material"});
}

void materialLine(print::PageSurface& s, const DocumentMaterial& m, double quantity,
                  bool missingInchesAsText) {
    using print::Tab;
    const QString inches = m.inches ? numberItem(*m.inches)
                                    : (missingInchesAsText ? QStringLiteral("0") : numberItem(0));
    printWithinWidth(s, {Tab{19}, numberItem(m.quantity * quantity), Tab{29}, inches, Tab{50},
                         m.color, Tab{70}, m.material});
}

}  // namespace

void materialsTable(print::PageSurface& s, const std::vector<DocumentMaterial>& materials,
                    double quantity, bool missingInchesAsText) {
    tableHeads(s);
    for (const DocumentMaterial& m : materials) materialLine(s, m, quantity, missingInchesAsText);
}

PagerPart materialsTablePart(const std::vector<DocumentMaterial>& materials, double quantity,
                             bool missingInchesAsText, PagerLines end) {
    PagerPart part;
    const auto count = static_cast<qsizetype>(materials.size());
    part.items = count + 1;
    part.item = [&materials, count, quantity, missingInchesAsText, end = std::move(end)](
                    const PagePlace&, qsizetype item) -> PagerLines {
        if (item == count) return end;
        const DocumentMaterial& m = materials[static_cast<std::size_t>(item)];
        return {1, [&m, quantity, missingInchesAsText](print::PageSurface& s, qsizetype) {
                    materialLine(s, m, quantity, missingInchesAsText);
                }};
    };
    part.heads = [](print::PageSurface& s, const PagePlace&) { tableHeads(s); };
    return part;
}

std::vector<DocumentLine> colorLines(int column) {
    const ColorUnits& list = colorUnits();
    std::vector<DocumentLine> lines;
    if (list.isNoColorMarker()) return lines;
    for (const QString& line : list.lines())
        lines.push_back([line, column](print::PageSurface& s) {
            printWithinWidth(s, {print::Tab{column}, line});
        });
    return lines;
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

namespace {

// What two measures of one position may differ by.
constexpr double kEdge = 0.01;

// The texts of a line printed from one print column (0: from where the line
// stands), and their width.
struct Cell {
    int column = 0;
    QStringList texts;
    double width = 0;
};

std::vector<Cell> cellsOf(const print::PageSurface& s, const print::PrintList& items) {
    std::vector<Cell> cells(1);
    for (const print::PrintItem& item : items) {
        if (item.isTab()) {
            cells.push_back({item.column(), {}, 0});
        } else {
            cells.back().texts << item.text();
            cells.back().width += s.textWidth(item.text());
        }
    }
    return cells;
}

// The width of a print column in the current font: where Print puts column 2.
double columnWidth(print::PageSurface& s) {
    const double x = s.currentX();
    const double y = s.currentY();
    s.setCurrentX(0);
    s.print({print::Tab{2}}, print::LineEnd::GoOn);
    const double width = s.currentX();
    s.setCurrentX(x);
    s.setCurrentY(y);
    return width;
}

// Where the line's last text would end with its columns drawn in by `scale`.
double rightEdge(const std::vector<Cell>& cells, double start, double column, double scale) {
    double x = start;
    double right = x;
    for (const Cell& cell : cells) {
        if (cell.column > 0) x = (cell.column - 1) * column * scale;
        x += cell.width;
        right = std::max(right, x);
    }
    return right;
}

void nextLine(print::PageSurface& s, double x) {
    s.setCurrentY(s.currentY() + s.textHeight());
    s.setCurrentX(x);
}

// Prints the text from the current position; what passes the right edge goes
// on at `start` on the lines below, each line ending after its last blank that
// fits, or inside a word that does not fit whole.
void printBroken(print::PageSurface& s, const QString& text, double start) {
    const double width = s.scaleWidth();
    const auto fits = [&](QStringView part) {
        return s.currentX() + s.textWidth(part.toString()) <= width + kEdge;
    };
    QStringView rest = text;
    for (qsizetype fitting = 0;;) {
        fitting = ui::fittingLength(rest, fits, fitting);
        if (fitting == rest.size() && (!rest.isEmpty() || fits(rest))) break;
        if (fitting == 0 && s.currentX() > start + kEdge) {
            nextLine(s, start);
            continue;
        }
        // A character wider than the whole room still has to go somewhere.
        const qsizetype taken =
            std::min(std::max<qsizetype>(ui::lengthAtBlank(rest, fitting), 1), rest.size());
        s.print({rest.first(taken).toString()}, print::LineEnd::GoOn);
        rest = rest.sliced(taken);
        if (rest.isEmpty()) return;
        nextLine(s, start);
    }
    s.print({rest.toString()}, print::LineEnd::GoOn);
}

}  // namespace

void printWithinWidth(print::PageSurface& s, const print::PrintList& items, print::LineEnd end) {
    const double width = s.scaleWidth();
    const std::vector<Cell> cells = cellsOf(s, items);
    const double column = columnWidth(s);
    const double start = s.currentX();
    if (rightEdge(cells, start, column, 1) <= width + kEdge) {
        s.print(items, end);
        return;
    }
    double scale = 1;
    const Cell& last = cells.back();
    if (last.column > 1) {
        scale = std::clamp((width - last.width) / ((last.column - 1) * column), 0.0, 1.0);
        if (rightEdge(cells, start, column, scale) > width + kEdge) scale = 1;
    }
    for (const Cell& cell : cells) {
        if (cell.column > 0) {
            const double x = (cell.column - 1) * column * scale;
            // A column the line has passed is taken on the next line, as Print does.
            if (s.currentX() > x + kEdge) nextLine(s, x);
            s.setCurrentX(x);
        }
        const double cellStart = s.currentX();
        for (const QString& text : cell.texts) printBroken(s, text, cellStart);
    }
    if (end == print::LineEnd::NewLine) s.print();
}

}  // namespace supervisor
