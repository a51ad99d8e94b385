/*
 * Test fixture behind the required-materials tests: it starts and ends the report scope around the
 * office host, registers the document windows, and inserts rows into INFO, INVID and MATIND
 * through parameterised SQL. It also reads back a preview's pages one at a time and cuts a page's
 * text lines down to the body between the column heads and the footer.
 */
#include "tests/supervisor/documents/RequiredMatsFixture.h"

#include <QPushButton>

#include "supervisor/documents/DocumentWindows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/support/reports/ReportTexts.h"

void RequiredMatsFixture::SetUp() {
    OfficeTest::SetUp();
    // The scope is created only after the base setup, since it is built from the host's clock.
    scope = std::make_unique<support::ReportScope>(*clock);
}

void RequiredMatsFixture::TearDown() {
    // Torn down in the reverse order of SetUp: the scope ends while the office host still exists.
    scope.reset();
    OfficeTest::TearDown();
}

void RequiredMatsFixture::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerDocumentWindows(registry);
}

void RequiredMatsFixture::addSplits(const std::vector<Split>& splits) {
    // One INFO row per split, with FDUP always 'a'. The `finished` flag is stored as a Bool, and
    // Null values pass through as Null.
    for (const Split& s : splits)
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FPRI, FGROUP, FQTY, FFINISH, "
            "FDATE) VALUES (?, 'a', ?, ?, ?, ?, ?, ?, ?)",
            {s.job, s.item, s.description, s.pri, s.group, s.qty, db::Value::fromBool(s.finished),
             s.date});
}

void RequiredMatsFixture::addBill(const std::vector<BillRow>& rows) {
    // FSTEP is always 'Cut', so every bill row added here belongs to the cutting step.
    for (const BillRow& r : rows)
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FINCHES, FQTY, FCOLOR) "
            "VALUES (?, ?, 'Cut', ?, ?, ?)",
            {r.item, r.material, r.inches, r.qty, r.colour});
}

void RequiredMatsFixture::addMaterial(const QString& name, double price, bool perInch) {
    // The price is stored as currency. FINCHES holds whether the material is priced per inch, as a
    // Bool.
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES (?, ?, ?)",
            {db::Value(name), db::Value::fromCurrency(db::Currency::fromDouble(price)),
             db::Value::fromBool(perInch)});
}

void RequiredMatsFixture::addNumberedSplits(int count, const QString& item, int pri) {
    // A recursive CTE counts i from 1 up to `count`. 'J' || substr('000' || i, -3) keeps the last
    // three digits, so 7 becomes J007 and 45 becomes J045. Each split gets i pieces, group 10, the
    // open flag 0, and the same date, 2026-03-01.
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FPRI, FGROUP, FQTY, FFINISH, FDATE) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "SELECT 'J' || substr('000' || i, -3), 'a', ?, 'Split ' || i, ?, 10, i, 0, "
        "'2026-03-01 00:00:00' FROM n",
        {db::Value::fromLong(count), db::Value(item), db::Value::fromByte(pri)});
}

std::vector<QStringList> RequiredMatsFixture::previewPages(supervisor::FrmReport& window) {
    std::vector<QStringList> pages;
    // Starts from the first page so the list always begins at page 1, whatever page the window was
    // left on.
    window.CmdFst_Click();
    const int count = window.pages().pageCount();
    for (int page = 1; page <= count; ++page) {
        // Moves forward with the window's own Next button, so each page is drawn the way a user
        // would reach it.
        if (page > 1) window.findChild<QPushButton*>("CmdNext")->click();
        pages.push_back(support::textLines(window.shownPage()));
    }
    return pages;
}

// Works for either report, because it accepts the column heads of the priority report or of the
// one-job report.
QStringList RequiredMatsFixture::bodyOf(QStringList lines) {
    qsizetype heads = lines.indexOf("Job Number|Inventory ID|Job Description|Quantity|Yards|Date");
    if (heads < 0) heads = lines.indexOf("Material/Color|Quantity|Yards|Date");
    // If neither set of heads is found, the test fails with the whole page printed. Since heads is
    // then -1, remove(0, 0) below cuts nothing.
    EXPECT_GE(heads, 0) << lines.join("\n").toStdString();
    lines.remove(0, heads + 1);
    // Only a last line holding "Page: " is dropped, so a body that has no footer is returned
    // whole.
    if (!lines.isEmpty() && lines.back().contains("Page: ")) lines.removeLast();
    return lines;
}
