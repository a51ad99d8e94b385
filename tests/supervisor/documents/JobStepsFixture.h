#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db/Value.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"

// What the job steps tests share: a production file opened as the program's
// database, the document windows and report kinds registered, the report
// scope (fixed company and date, the printer reset), and punches and jobs
// added in table order.
class JobStepsFixture : public support::OfficeTest {
protected:
    // A punch of kDay; Null where a value is db::Value::null().
    struct Punch {
        db::Value employee;
        QString inOut;
        QTime time;
        db::Value step = db::Value::null();
        db::Value items = db::Value::null();
        QString job = QStringLiteral("J100");
    };
    static inline const QDate kDay{2026, 2, 2};

    // "hh:mm" or "hh:mm:ss".
    static Punch in(const db::Value& employee, const QString& time);
    static Punch out(const db::Value& employee, const QString& time, const db::Value& step,
                     std::optional<int> items);
    static Punch onJob(Punch punch, const QString& job);

    void SetUp() override;
    void TearDown() override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    void addPunches(const std::vector<Punch>& punches);
    // An INFO row of a job, with its inventory id (Null when not given).
    void addJob(const QString& number, const db::Value& inventoryId = db::Value::null());
    // An INVID row of an item.
    void addItem(const QString& inventoryId);
    // `count` pairs of E1 on J100, an hour each on consecutive days, with
    // steps "Step 000", "Step 001", ... and i + 1 items each.
    void addSteps(int count, const QString& employee = QStringLiteral("E1"));

    // Runs the report on a surface, with the office host as its progress.
    bool run(print::PageSurface& surface, const QString& job, bool isjob, bool detail);
    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, *host);
    }
    // Lets a deleted window go, as the event loop would.
    static void settle();

    std::unique_ptr<support::ReportScope> scope;
    support::TempDir dir;
};
