#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "platform/db/Value.h"
#include "platform/print/PreviewPage.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// What the tests of the job reports (job cost, manufacturing, record
// breakers) share: an office host with the report folder's windows and
// kinds, rows of jobs, punches, cuts, materials and bills added on demand,
// the report scope and a progress toolbar of the test's own, and the lines
// of a drawn page read back by where their texts stand.
class JobReportsTestBase : public support::OfficeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    // A split of INFO; every value left Empty is Null.
    struct Split {
        QString job{};
        QString dup = "a";
        db::Value price{};
        db::Value minutesPerItem{};
        db::Value item{};
        db::Value description{};
        bool closed = false;
        db::Value date{};
        db::Value income{};
        db::Value cost{};
    };
    void addSplit(const Split& split);
    // A punch at a time "yyyy-MM-dd hh:mm"; counts Null unless given.
    void addPunch(const db::Value& job, const QString& type, const QString& employee,
                  const QString& time, const QString& inOut, const db::Value& firsts = {},
                  const db::Value& seconds = {});
    // A clock-in and its clock-out; the units, firsts and seconds, at the clock-out.
    void addSpan(const db::Value& job, const QString& type, const QString& employee,
                 const QString& in, const QString& out, const db::Value& firsts = {},
                 const db::Value& seconds = {});
    void addCut(const QString& job, const QString& material, double inPly, double totPly,
                double totUnits);
    void addMaterial(const QString& name, double price, bool perInch);
    void addBill(const QString& item, const QString& material, double inches, double qty);
    static db::Value date(const QString& isoDay);

    // FINCOME and FCOST of every INFO row in table order, as "job dup income
    // cost" with "Null" for an empty total.
    QStringList storedTotals();
    // The statements that make a table and its indexes, to make it again
    // after a test dropped it.
    QStringList schemaOf(const QString& table);
    // The file's change counter: it moves with every transaction that
    // writes to the file, and with nothing else.
    quint32 fileChangeCounter() const;

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }

    // A text of a page where it stands.
    struct Drawn {
        QPointF at;
        double width = 0;
        QString text;
        double right() const { return at.x() + width; }
    };
    static std::vector<Drawn> drawnOn(const print::PreviewPage& page);
    static std::vector<Drawn> drawnOn(const std::vector<print::Recorded>& log, int page = 0);
    // The lines of a page from the first text equal to `from` on: each text
    // whose left edge is within `leftAt` (a share of the page width) of
    // that text's opens a line; the other texts on its line follow it.
    struct Line {
        QString label;
        std::vector<Drawn> values;
    };
    static std::vector<Line> linesOf(const std::vector<Drawn>& texts, const QString& from);
    // The texts on the line of the n-th text equal to `label`, after it.
    static std::vector<Drawn> lineAfter(const std::vector<Drawn>& texts, const QString& label,
                                        int occurrence = 0);

    // Opens a report dialog modally as its menu item does and runs `drive`
    // while it is shown; `drive` must close it.
    void runDialog(const QString& name, const std::function<void(QWidget&)>& drive);
    // The preview's four page buttons, enabled as 1 and 0.
    static QString pageButtons(const supervisor::FrmReport& window);
    // Through the preview's own buttons: "Save as PDF..." into a file of the
    // test's folder, the window staying; the print dialog cancelled, the
    // window staying on its page and nothing printed; "Print Report" into a
    // file, the window closing. The files written.
    QString saveFromPreview(supervisor::FrmReport& window, const QString& name);
    void cancelPrintFromPreview(supervisor::FrmReport& window);
    QString printFromPreview(supervisor::FrmReport& window, const QString& name);

    // One run of a report on bad input, on the recording printer or the
    // preview window, after every row of the job tables is gone and the
    // case's rows are added (PUNCHES made again when an earlier run dropped
    // it); PUNCHES is dropped, by another connection, at progress step
    // `dropAt` (0: never). It checks what each such run must hold: only the
    // message given (none: the report prints), the progress hidden at the
    // end, a printer document or a preview only when it printed. What the
    // run drew: the printer's texts, or the preview's page.
    struct BadInput {
        std::function<void()> arrange;
        std::function<bool(const supervisor::ReportOutput&)> report;
        QString message{};
        int dropAt = 0;
    };
    std::vector<Drawn> runOnBadInput(const BadInput& run, bool onPaper, const std::string& what);

    support::TestProgress progress;
    std::unique_ptr<support::ReportScope> scope;
    support::TempDir dir;

private:
    QStringList m_punchesSchema;
};
