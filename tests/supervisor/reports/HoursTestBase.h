#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// What the tests of the two hours reports share: an office host with the
// report folder's windows and kinds registered, three employees, punches
// added one by one, the report scope and a progress toolbar of the test's
// own.
class HoursTestBase : public support::OfficeTest {
protected:
    // A week from Sunday, the default first day of the week.
    static inline const QDate kWeek{2026, 1, 4};

    void SetUp() override;
    void TearDown() override;
    std::vector<support::SeedRow> seed() const override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    // Adds a punch at day `day` of kWeek (negative or past 6 for the weeks
    // around it) and the time "hh:mm:ss". A Null value stays Null.
    void punch(const db::Value& employee, const QString& inOut, int day, const QString& time,
               const db::Value& job = db::Value("J100"),
               const db::Value& description = db::Value::null());
    void punch(const char* employee, const QString& inOut, int day, const QString& time,
               const char* job = "J100", const char* description = nullptr);
    // Employees "W01" ... named "Worker W01" ..., each with one stretch of
    // 08:00 to 08:00 + (i mod 5 + 1) hours on each of the `days` days from
    // the Monday, on job "J1", described "Seams".
    void addWorkers(int count, int days = 1);
    // The hours of worker i's stretch.
    static int workerHours(int i) { return i % 5 + 1; }
    // The start and end time texts of the detail report for a punch time.
    static QString timeText(int day, const QString& time);

    // Opens a report dialog modally as its menu item does and runs `drive`
    // while it is shown; `drive` must close it.
    void run(const QString& dialog, const std::function<void(QWidget&)>& drive);

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }

    // The texts of a detail report's page between the column heads and the
    // footer: what its rows print, blanks left out.
    static QStringList rowTexts(const QStringList& page);

    support::TestProgress progress;
    std::unique_ptr<support::ReportScope> scope;
    support::TempDir dir;
};
