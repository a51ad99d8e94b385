#pragma once

#include <QDateTime>
#include <QStringList>

#include "supervisor/archive/PunchArchiveRuns.h"
#include "tests/support/office/OfficeFixture.h"

namespace support {

// An office test of the punch archive: punches seeded with every field set,
// whole rows read back for comparison, and the runs driven without a window.
class PunchArchiveFixture : public OfficeTest {
protected:
    void registerWindows(supervisor::WindowRegistry& registry) override;

    // Adds a punch; each gets its own values in every field, so that whole
    // rows tell punches apart.
    void addPunch(const QString& job, const QDateTime& time, bool cleared = true,
                  const QString& table = "PUNCHES");
    // Adds `count` cleared punches one minute apart from `start`, on jobs
    // "X1".."X50" (none in INFO), in one statement.
    void addPunches(long long count, const QDateTime& start, const QString& table = "PUNCHES");
    void addJob(const QVariant& number, bool finished);

    // Every row of a table (with a condition), each field's stored text
    // joined, sorted: equal lists hold the same punches, each as often.
    QStringList rowsOf(const QString& tableAndWhere, const db::Params& params = {});
    QStringList tables();

    // A press over the range in a workspace "Archive" of its own, as a
    // window runs it; throws db::DbError after its rollback.
    long long run(supervisor::PunchArchiveRun run, QDate from, QDate to,
                  const supervisor::PunchArchiveSteps& steps = {});

private:
    int m_serial = 0;
};

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace support
