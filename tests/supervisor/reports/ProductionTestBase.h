#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Value.h"
#include "tests/supervisor/reports/HoursTestBase.h"

// What the tests of the units completed summary and the task history share:
// the hours reports' office host, employees and report scope, with jobs of
// one or more splits and punches of any station, count and description.
class ProductionTestBase : public HoursTestBase {
protected:
    // A punch at day `day` of kWeek and the time "hh:mm:ss". Null stays Null.
    struct PunchRow {
        db::Value employee = "P1";
        db::Value job = "J1";
        QString inOut = "Clock Out";
        int day = 0;
        QString time = "12:00:00";
        db::Value firsts = db::Value::null();
        db::Value seconds = db::Value::null();
        db::Value station = "Packaging";
        db::Value description = db::Value::null();
    };
    void add(const PunchRow& row);
    // A packaging clock-out of a job with its counts.
    void pack(const db::Value& job, int day, const QString& time, const db::Value& firsts,
              const db::Value& seconds = db::Value::fromLong(0));
    // An INFO row: a split of a job with its inventory id.
    void split(const db::Value& job, const QString& dup, const db::Value& invId);

    static db::Value n(int count) { return db::Value::fromLong(count); }
    // The time text the reports print for a punch.
    static QString timeOf(int day, const QString& time);
};
