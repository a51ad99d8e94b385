#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "tests/support/TempDir.h"
#include "tests/support/TestVolumes.h"
#include "tests/support/office/OfficeFixture.h"

// The office fixture with the windows of data exchange registered, a folder
// of the test's own for the files it writes, and the drive list's volumes
// set by the test: "/" alone, answering.
class ExchangeTest : public support::OfficeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    // Every row of a table of a file, ordered by rowid, each as the text of
    // its stored values (quote() of every field, so types count too).
    static QStringList storedRows(const QString& path, const QString& table);
    static QStringList tableNames(const QString& path);
    // The first field of the first row of a query on a file, as text.
    static QString valueIn(const QString& path, const QString& sql);

    support::TempDir folder;
    std::unique_ptr<support::TestVolumes> volumes;
};
