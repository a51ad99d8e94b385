#pragma once

#include <array>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Value.h"
#include "tests/support/office/OfficeFixture.h"

namespace ui {
class Grid;
}

namespace supervisor {
struct PunchSelection;
}

namespace support {

// A punch to add; each field has a plain default.
struct PunchRow {
    QString employee = "E1";
    QString job = "J100";
    QString inout = "Clock Out";
    QString time = "2024-03-04 10:00:00";
    db::Value station = db::Value::fromInteger(1);
    QString type = "Cutting";
    bool cleared = true;
    db::Value firsts = db::Value::fromLong(0);
    db::Value seconds = db::Value::fromLong(0);
    db::Value description = db::Value("Cut panels");
    std::array<bool, 4> trouble{};
};

// A plant for the punch selection and the punch editor: employees E1 and E3
// of one name ("Adams, Ann") and E2 ("Baker, Bob"), jobs J100 (two splits)
// and J200, no punch; the windows of supervisor/punches registered, and the
// program's punch selection empty.
class PunchEditFixture : public OfficeTest {
protected:
    void SetUp() override;
    std::vector<SeedRow> seed() const override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    // Adds a punch; its row id.
    qint64 addPunch(const PunchRow& row);
    // Adds `count` cleared punches of E1 on `job`, a minute apart from `first`.
    void addPunches(int count, const QString& job, const QString& first);
    // Every row of PUNCHES, field by field: what a test compares to see that
    // nothing else changed.
    QString punchesAsText();

    // Opens the editor on a choice, as the selection window does; nullptr
    // when it did not open.
    QWidget* openEditor(const supervisor::PunchSelection& selection);
    static db::Date day(int year, int month, int dayOfMonth) {
        return db::Date::fromDate(QDate(year, month, dayOfMonth));
    }

    static ui::Grid* grid(const QWidget& editor);
    // The cells of a data row (1-based, row 0 the headings).
    static QStringList rowOf(const QWidget& editor, int row);
    // One column of every data row.
    static QStringList column(const QWidget& editor, int col);
    // A user's click on a heading, and on a data row (1-based).
    static void clickHeading(const QWidget& editor, int col);
    static void clickRow(const QWidget& editor, int row);
};

}  // namespace support
