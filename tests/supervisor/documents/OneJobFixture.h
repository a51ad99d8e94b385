#pragma once

#include <memory>
#include <optional>
#include <ostream>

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

// Texts in gtest's messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// What the tests of the one-job reports and their dialogs share: an office
// host with the document windows and kinds registered, the report scope
// (company and date fixed, printer reset), a progress toolbar of the test's
// own, and rows added as the tests need them.
class OneJobFixture : public support::OfficeTest {
protected:
    // A split of a job; every field may be Null.
    struct Split {
        QString job = "J100";
        db::Value dup = db::Value("a");
        db::Value inventory = db::Value("INV1");
        db::Value description = db::Value("Cushion cover");
        db::Value money = db::Value::fromCurrency(db::Currency::fromDouble(12.5));
        db::Value minutes = db::Value::fromDouble(10);
        db::Value persons = db::Value::fromLong(1);
        db::Value group = db::Value::fromLong(3);
        db::Value quantity = db::Value::fromDouble(20);
        db::Value remaining = db::Value::fromDouble(15);
        db::Value closed = db::Value::fromBool(false);
        db::Value cut = db::Value::fromBool(false);
        db::Value requested = db::Value::fromDateTime(QDateTime(QDate(2026, 2, 27), QTime()));
        db::Value start = db::Value::fromDateTime(QDateTime(QDate(2026, 2, 2), QTime()));
    };
    // A cutting record; the employee E1 ("Adams, Ann") is on file.
    struct Cut {
        QString job = "J100";
        db::Value employee = db::Value("E1");
        db::Value time = db::Value::fromDateTime(QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)));
        db::Value station = db::Value::fromLong(7);
        db::Value material = db::Value("Velvet");
        db::Value unitsPerPly = db::Value::fromSingle(2);
        db::Value inchesPerPly = db::Value::fromSingle(36.5f);
        db::Value totalPly = db::Value::fromSingle(10);
        db::Value totalUnits = db::Value::fromSingle(20);
    };

    std::vector<support::SeedRow> seed() const override;
    void registerWindows(supervisor::WindowRegistry& registry) override;
    void SetUp() override;
    void TearDown() override;

    void addSplit(const Split& split);
    // `count` splits of the job with the codes "a", "b", ... "z", "ba", ...
    void addSplits(int count, const QString& job = "J100");
    void addCut(const Cut& cut);
    // `count` records of the job, a minute apart, all of one material.
    void addCuts(int count, const QString& material = "Velvet", const QString& job = "J100");
    // The code of split i as addSplits writes it.
    static QString splitCode(int i);

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }
    // The texts drawn on the page the preview shows.
    static QStringList shownTexts() {
        return support::pageTexts(supervisor::FrmReport::loaded()->shownPage());
    }
    // The texts printed on page `page` of a printer, or laid out on preview
    // page `page` of a layout.
    static QStringList textsOn(const print::RecordingSurface& surface, int page);
    // The button states "<<", "<", ">", ">>" of the preview, as "1010".
    static QString buttons();

    support::TestProgress progress;
    support::TempDir dir;
    std::unique_ptr<support::ReportScope> scope;
};
