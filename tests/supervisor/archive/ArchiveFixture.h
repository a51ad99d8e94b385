#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "tests/support/office/OfficeFixture.h"

class QListWidget;

// Texts as the failures of these tests show them.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Jobs J100 (three splits with every field set), J200 (no item, no
// description), J300 (two splits), O'BRIEN and Jö400 (one split each) in
// INFO, with a punch, a cutting record and a specification sheet of J100.
// The wall clock stands at kRunTime.
class ArchiveTest : public support::OfficeTest {
protected:
    static const QDateTime kRunTime;  // 2026-03-05 14:30:15

    void SetUp() override;
    std::vector<support::SeedRow> seed() const override;
    void registerWindows(supervisor::WindowRegistry& windows) override;

    // Every field of a job's rows in a table (INFO or an archive), a text
    // per row in split order, "Null" for a missing value.
    QStringList rowsOf(const QString& table, const QString& job);
    // The same for every row of a table, ordered by job and split.
    QStringList allRows(const QString& table);
    // The archive times of a job's rows in an archive table, as stored.
    QStringList archivedTimes(const QString& table, const QString& job);

    static QListWidget* archList(QWidget& window);
    // Chooses the lines for which `wanted` holds, as Ctrl+Click would.
    static void chooseLines(QWidget& window, const std::function<bool(const QString&)>& wanted);
    // Chooses the lines of these job numbers (the archive list's first column).
    static void chooseJobs(QWidget& window, const QStringList& jobs);
    // Chooses archived lines by job number (and archive time text, when given).
    static void chooseArchived(QWidget& window, const QString& job, const QString& time = {});
    static QStringList lines(QWidget& window);

    // Archives jobs through the window at `when`; the window must close.
    void archive(const QStringList& jobs, const QDateTime& when = kRunTime);
    // The rowid of a row, for the lock peer.
    qint64 rowid(const QString& table, const QString& job, const QString& split);
};
