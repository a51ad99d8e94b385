#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Value.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"

namespace supervisor {
class FrmReport;
}

// What the required materials tests share: a production file opened as the
// program's database, the document windows and report kinds registered, the
// report scope (fixed company and date, the printer reset), and splits,
// bill-of-materials rows and catalogue materials added in table order.
class RequiredMatsFixture : public support::OfficeTest {
protected:
    static inline const QDate kDate{2026, 3, 1};

    // An INFO row; Null where a value is db::Value::null().
    struct Split {
        db::Value job;
        db::Value item;
        db::Value pri = db::Value::fromByte(1);
        db::Value group = db::Value::fromLong(10);
        db::Value qty = db::Value::fromDouble(1);
        bool finished = false;
        db::Value date = db::Value::fromDate(db::Date::fromDate(kDate));
        db::Value description = db::Value("Tote bag");
    };
    // An INVID row.
    struct BillRow {
        db::Value item;
        db::Value material;
        db::Value inches;
        db::Value qty;
        db::Value colour;
    };

    void SetUp() override;
    void TearDown() override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    void addSplits(const std::vector<Split>& splits);
    void addBill(const std::vector<BillRow>& rows);
    void addMaterial(const QString& name, double price, bool perInch);
    // `count` open splits J001, J002, ... of `item`, of 1, 2, ... pieces.
    void addNumberedSplits(int count, const QString& item, int pri = 1);

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, *host);
    }
    supervisor::ReportOutput toPreview() { return supervisor::ReportOutput::previewWindow(*host); }
    // The lines of the open preview's pages, each page's in turn, from its
    // first page on; the window is left on its last page.
    static std::vector<QStringList> previewPages(supervisor::FrmReport& window);
    // A page's lines between its column heads and its footer.
    static QStringList bodyOf(QStringList lines);

    std::unique_ptr<support::ReportScope> scope;
    support::TempDir dir;
};
