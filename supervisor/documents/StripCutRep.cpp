#include "supervisor/documents/StripCutRep.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Regional.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const StopMessages kStops{kNoSelectedJobs, kNoStripCutMaterials, kNoStripCutMaterials};
const QString kTitle = QString::fromLatin1(kStripCutTitle);

// The header's lines under the title, each with the gap before it.
std::vector<DocumentLine> stripHeader(const ReportTable& table, const JobValues& job,
                                      const QString& Customer, const QString& descript) {
    using print::Tab;
    std::vector<DocumentLine> lines = {
        tableLine(
            table, 0,
            {Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning}),
        tableLine(table, 300,
                  {Tab{5}, "Customer:  ", Customer, Tab{57}, "Inventory ID:  ", job.inventoryId}),
        tableLine(table, 150, {Tab{5}, "User Description:  ", descript}),
        tableLine(table, 150, {Tab{5}, "Job Description:  ", job.description}),
        tableLine(table, 300, {Tab{5}, "Quantity:  ", numberItem(job.quantity)}),
    };
    std::vector<DocumentLine> colors = colorLines(table, 5);
    const DocumentLine required = tableLine(table, colors.empty() ? 300 : 0,
                                            {Tab{5}, "Required Completion Date:  ", job.required});
    for (DocumentLine& line : colors) lines.push_back(std::move(line));
    lines.push_back(required);
    lines.push_back(
        tableLine(table, 300, {Tab{5}, "Date Cut Completed: _______/_______/_______  "}));
    return lines;
}

const print::PrintList& blockHeads() {
    using print::Tab;
    static const print::PrintList heads{Tab{5},  "Material Description",
                                        Tab{38}, "Color",
                                        Tab{58}, "Quantity",
                                        Tab{72}, "Length",
                                        Tab{85}, "Count",
                                        Tab{99}, "Initials"};
    return heads;
}

const print::PrintList& countWriteIn() {
    static const print::PrintList line{print::Tab{58},
                                       "________________________________|_________"};
    return line;
}

// The strip cut sheet's tables: the header's, and the material blocks' (its
// heads and the count's write-in line fix its width).
struct StripCutTables {
    ReportTable header;
    ReportTable blocks;
};

StripCutTables stripCutTables(const print::PageSurface& s, const JobValues& job) {
    return {headerTable(s, job), documentTable(s, {blockHeads(), countWriteIn()})};
}

void columnHeads(print::PageSurface& s, const ReportTable& table) {
    table.print(s, blockHeads());
    gap(s, 300);
}

// A breakdown quantity for the whole order; a text that is no number as
// stored.
QString orderQuantity(const QString& stored, double quantity) {
    if (stored.trimmed().isEmpty()) return stored;
    // Not a number: shown as the editor kept it.
    const std::optional<double> number = regional::tryToDouble(stored);
    return number ? numberItem(*number * quantity) : stored;
}

// A material's block: its name on the line of its first breakdown line, a
// line a breakdown line, and the count and initials blanks. A block taller
// than a preview page runs on over pages from one of its lines (the blanks
// count as the line after the last).
struct MaterialBlock {
    ReportTable table;
    const DocumentMaterial& material;
    const JobValues& job;
    std::vector<BreakdownLine> lines;

    MaterialBlock(const ReportTable& t, const DocumentMaterial& m, const JobValues& j)
        : table(t), material(m), job(j), lines(breakdownLines(j.inventoryId, m.material)) {}

    qsizetype size() const { return static_cast<qsizetype>(lines.size()); }

    // Breakdown lines from `from` up to `to`, the name with the first; the
    // blanks where `to` is past the last.
    void draw(print::PageSurface& s, qsizetype from, qsizetype to) const {
        using print::Tab;
        if (from == 0) table.print(s, {Tab{5}, material.material}, print::LineEnd::GoOn);
        for (qsizetype i = from; i < std::min(to, size()); ++i) {
            const BreakdownLine& line = lines[static_cast<std::size_t>(i)];
            table.print(s, {Tab{38}, line.color, Tab{58},
                            orderQuantity(line.quantity, job.quantity), Tab{74}, line.length});
        }
        if (to <= size()) return;
        table.print(s, countWriteIn());
        gap(s, 300);
    }
    qsizetype end() const { return size() + 1; }
    void draw(print::PageSurface& s) const { draw(s, 0, end()); }
};

// The preview: the header on its pages, then the material blocks under the
// column heads, a block an item and a line a unit of it.
PreviewPager previewPages(const StripCutTables& tables, const JobDocument& document,
                          const QString& Customer, const QString& descript) {
    PagerPart blocks;
    blocks.items = static_cast<qsizetype>(document.materials.size());
    blocks.item = [table = tables.blocks, &document](const PagePlace&, qsizetype item) {
        const MaterialBlock block(table, document.materials[static_cast<std::size_t>(item)],
                                  document.job);
        return PagerLines{block.end(), [block](print::PageSurface& s, qsizetype line) {
                              block.draw(s, line, line + 1);
                          }};
    };
    blocks.heads = [table = tables.blocks](print::PageSurface& s, const PagePlace&) {
        columnHeads(s, table);
    };
    blocks.rowPositions = true;
    blocks.endEntry = pageEndsBefore(blocks.items);
    return PreviewPager(titleHead(kTitle),
                        {headerPart(stripHeader(tables.header, document.job, Customer, descript)),
                         std::move(blocks)});
}

}  // namespace

QVariantList StripCutInputs::toInputs() const { return {job, Customer, descript, byjob}; }

StripCutInputs StripCutInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toString(), in[2].toString(), in[3].toString(), in[4].toBool()};
}

bool StripCutRep(const ReportOutput& output, QString job, QString Customer, QString descript,
                 bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        const JobDocument document = startJobPass(pass, "Creating Strip Cut Sheet Report.", job,
                                                  byjob, MaterialMark::StripCutSheet, kStops);
        ReportSurface& s = pass.surface();
        const StripCutTables tables = stripCutTables(s, document.job);
        qint32 last = pageEndsBefore(static_cast<qsizetype>(document.materials.size()));
        if (pass.isPrinter()) {
            documentTitle(s, kTitle);
            for (const DocumentLine& line :
                 stripHeader(tables.header, document.job, Customer, descript))
                line(s);
            gap(s, 800);
            pass.progressUpdate();
            columnHeads(s, tables.blocks);
            for (const DocumentMaterial& material : document.materials)
                MaterialBlock(tables.blocks, material, document.job).draw(s);
        } else {
            pass.progressUpdate();
            last = previewPages(tables, document, Customer, descript).layOut(pass);
        }
        pass.finish(last,
                    [=](FrmReport& window) { window.strip_load(job, Customer, descript, byjob); });
    });
}

void stripCutRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::StripCutSheet, kStops);
    previewPages(stripCutTables(s, document.job), document, Customer, descript).drawPage(s);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
