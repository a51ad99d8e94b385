#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/print/PreviewPage.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// What the tests of the bill-of-materials documents and their dialogs
// share: a plant of a few jobs and items with their bills of materials,
// catalogue and material-instance lines, opened as the program's database;
// the document windows and report kinds registered; the report scope (a
// fixed company and date, the printer reset); a progress toolbar of the
// test's own; and the colour list emptied.
//
// The plant:
// - J100, splits a (order 25) and b (order 10), and J120 (order 12), make
//   IT1: Canvas (2 x 18", Red, cut sheet), Webbing (1 x 40", Black, cut and
//   strip sheets), Zipper (1 x 12", "None", strip sheet) and Thread (3, no
//   inches or colour, unmarked), in that order by FQTY and table order
//   (Webbing before Zipper). Webbing has the instance lines (Blue, 3, 40),
//   (None, 2, 9), (no colour, 1, 10) and (Red, 2, 12); Zipper has (White,
//   1, 7).
// - J200 (order 5) makes IT2, whose one material (Foam) is on no sheet.
// - JÖ'1 (order 12) makes ÏT'3: Felt and Cord, both on both sheets, each
//   with an instance line.
// - IT4 (Leather, on both sheets) is made by no job; J300 makes IT5, which
//   has no bill of materials.
// - The catalogue prices Canvas at 0.05, Webbing at 0.1 and Felt at 0.25.
class DocumentTestBase : public support::OfficeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<support::SeedRow> seed() const override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }
    // Adds `count` materials to the item, each on both sheets, with one
    // instance line each: "M01", "M02", ... (FQTY 1, 10 inches).
    void addMaterials(const QString& item, int count);

    static QStringList textsOf(const print::PreviewPage& page) { return support::pageTexts(page); }
    static QStringList textsOf(const std::vector<print::Recorded>& log, int drawing = 0) {
        return support::recordedTexts(log, drawing);
    }
    // The page shown in the preview window.
    static QStringList shownTexts() {
        return supervisor::FrmReport::loaded()
                   ? textsOf(supervisor::FrmReport::loaded()->shownPage())
                   : QStringList();
    }

    std::unique_ptr<support::ReportScope> scope;
    support::TestProgress progress;
    support::TempDir dir;
};
