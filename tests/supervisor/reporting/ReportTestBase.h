#pragma once

#include <memory>

#include <QDate>
#include <QStringList>

#include "platform/print/PreviewPage.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTest.h"
#include "tests/support/reports/PunchList.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// What the report tests share: a production file with three employees, made
// the program's database, punches added on demand, the test report
// registered under its own kind, scripted dialogs, a progress toolbar of the
// test's own, and the report scope (a fixed company and date for the headers
// and footers, the printer reset).
class ReportTestBase : public support::CoreTest {
protected:
    static constexpr int kKind = support::kPunchListKind;
    // The first punch; punches follow every ten minutes.
    static inline const QDate kFirstDay{2026, 1, 5};

    void SetUp() override;
    void TearDown() override;

    // Adds `count` punches, every ten minutes from 08:00 of kFirstDay, of E1,
    // E2 and E3 in turn, with i mod 7 units each.
    void addPunches(int count);
    // The punches of the first `days` days.
    support::PunchList period(int days = 1000) const;
    // The time text of punch i, as the report prints it.
    static QString timeText(int i);
    // How many rows the report fits on one preview page of the window.
    int rowsPerPreviewPage();
    // Enough punches for exactly `pages` preview pages.
    void addPreviewPages(int pages);

    // Runs the test report on the preview window and returns the window.
    supervisor::FrmReport* preview(const support::PunchList& list);
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }
    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }

    // The texts drawn on a page, in order.
    static QStringList textsOf(const print::PreviewPage& page) { return support::pageTexts(page); }
    static QStringList textsOf(const std::vector<print::Recorded>& log, int drawing = 0) {
        return support::recordedTexts(log, drawing);
    }

    std::unique_ptr<support::TestDatabase> database;
    std::unique_ptr<support::ReportScope> scope;
    std::unique_ptr<support::TestDialogs> dialogs;
    support::TestProgress progress;
    support::TempDir dir;
    int punches = 0;
};
