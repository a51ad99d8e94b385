#include "supervisor/documents/StripCutRep.h"

#include "core/Regional.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const StopMessages kStops{kNoSelectedJobs, kNoStripCutMaterials, kNoStripCutMaterials};
const QString kTitle = QString::fromLatin1(kStripCutTitle);
// The header has a preview page of its own.
constexpr int kFirstBlockPage = 2;

void stripHeader(print::PageSurface& s, const JobValues& job, const QString& Customer,
                 const QString& descript) {
    using print::Tab;
    const ReportTable table = headerTable(s, job);
    table.print(s,
                {Tab{5}, "Project #:  ", job.project, Tab{57}, "Beginning Date:  ", job.beginning});
    gap(s, 300);
    table.print(s, {Tab{5}, "Customer:  ", Customer, Tab{57}, "Inventory ID:  ", job.inventoryId});
    gap(s, 150);
    table.print(s, {Tab{5}, "User Description:  ", descript});
    gap(s, 150);
    table.print(s, {Tab{5}, "Job Description:  ", job.description});
    gap(s, 300);
    table.print(s, {Tab{5}, "Quantity:  ", numberItem(job.quantity)});
    if (!printColorLines(table, s, 5)) gap(s, 300);
    table.print(s, {Tab{5}, "Required Completion Date:  ", job.required});
    gap(s, 300);
    table.print(s, {Tab{5}, "Date Cut Completed: _______/_______/_______  "});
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

// The material blocks' table: its heads and the count's write-in line fix
// its width.
ReportTable blockTable(const print::PageSurface& s) {
    return ReportTable(s, kDocumentMargin, {blockHeads(), countWriteIn()});
}

void columnHeads(print::PageSurface& s) {
    blockTable(s).print(s, blockHeads());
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
    const DocumentMaterial& material;
    const JobValues& job;
    std::vector<BreakdownLine> lines;

    MaterialBlock(const DocumentMaterial& m, const JobValues& j)
        : material(m), job(j), lines(breakdownLines(j.inventoryId, m.material)) {}

    qsizetype size() const { return static_cast<qsizetype>(lines.size()); }

    // Breakdown lines from `from` up to `to`, the name with the first; the
    // blanks where `to` is past the last.
    void draw(print::PageSurface& s, qsizetype from, qsizetype to) const {
        using print::Tab;
        const ReportTable table = blockTable(s);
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

// Where a preview page of blocks ends: before a block (pageEndsBefore), or
// within one before its breakdown line `line` (a negative entry).
constexpr qint32 kLinesPerBlock = 1 << 16;
constexpr qint32 blockRunsOnBefore(qsizetype position, qsizetype line) {
    return -static_cast<qint32>(position * kLinesPerBlock + line);
}
struct BlockPlace {
    qsizetype position = 0;
    qsizetype line = 0;
};
BlockPlace placeOf(qint32 entry) {
    if (entry >= 0) return {entry, 0};
    const qint64 place = -static_cast<qint64>(entry);
    return {static_cast<qsizetype>(place / kLinesPerBlock),
            static_cast<qsizetype>(place % kLinesPerBlock)};
}
bool operator<(const BlockPlace& a, const BlockPlace& b) {
    return a.position < b.position || (a.position == b.position && a.line < b.line);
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
        const bool preview = !pass.isPrinter();
        documentTitle(s, kTitle);
        stripHeader(s, document.job, Customer, descript);
        gap(s, 800);
        if (preview) {
            pass.pageBreak(kWholePage);
            documentTitle(s, kTitle);
        }
        pass.progressUpdate();
        columnHeads(s);
        const auto count = static_cast<qint32>(document.materials.size());
        if (!preview) {
            for (const DocumentMaterial& material : document.materials)
                MaterialBlock(material, document.job).draw(s);
        } else {
            PreviewRoom room(s);
            const double pageTop = s->currentY();
            const auto newPage = [&](qint32 entry) {
                pass.pageBreak(entry);
                documentTitle(s, kTitle);
                columnHeads(s);
            };
            bool pageEmpty = true;
            for (qint32 position = 0; position < count; ++position) {
                const MaterialBlock block(document.materials[static_cast<std::size_t>(position)],
                                          document.job);
                const auto whole = [&block](print::PageSurface& p) { block.draw(p); };
                if (room.fits(s, whole)) {
                    block.draw(s);
                    pageEmpty = false;
                    continue;
                }
                const double height = room.reach(s, whole) - s->currentY();
                if (!pageEmpty && height <= room.footerTop() - pageTop) {
                    newPage(pageEndsBefore(position));
                    block.draw(s);
                    continue;
                }
                // Taller than a page: it runs on from the line that does not fit.
                for (qsizetype line = 0; line < block.end(); ++line) {
                    const auto piece = [&](print::PageSurface& p) {
                        block.draw(p, line, line + 1);
                    };
                    if ((line > 0 || !pageEmpty) && !room.fits(s, piece))
                        newPage(line > 0 ? blockRunsOnBefore(position, line)
                                         : pageEndsBefore(position));
                    piece(s);
                    pageEmpty = false;
                }
            }
        }
        pass.finish(pageEndsBefore(count),
                    [=](FrmReport& window) { window.strip_load(job, Customer, descript, byjob); });
    });
}

void stripCutRepPart(ReportSurface& s, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob) {
    const JobDocument document = startJobPage(s, job, byjob, MaterialMark::StripCutSheet, kStops);
    documentTitle(s, kTitle);
    const int page = s.currentPage();
    if (page == 1) {
        stripHeader(s, document.job, Customer, descript);
    } else {
        columnHeads(s);
        const auto count = static_cast<qsizetype>(document.materials.size());
        const BlockPlace from =
            page == kFirstBlockPage ? BlockPlace{} : placeOf(s.pageStarts(page - 1));
        const BlockPlace to = placeOf(s.pageStarts(page));
        for (qsizetype position = from.position; position < count; ++position) {
            if (!(BlockPlace{position, 0} < to)) break;
            const MaterialBlock block(document.materials[static_cast<std::size_t>(position)],
                                      document.job);
            const qsizetype first = position == from.position ? from.line : 0;
            const qsizetype last = position == to.position ? to.line : block.end();
            block.draw(s, std::min(first, block.end()), std::min(last, block.end()));
        }
    }
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
