/*
 * Sets up the punch editor tests: it seeds three employees and three job splits, clears the
 * program-wide punch selection, and registers the punch windows with the host. It adds punches
 * with parameterized inserts and dumps PUNCHES as one string so that a test can compare the whole
 * table before and after. The editor opens by assigning the selection and then showing the child
 * window, so the window is always given the choice a test passed. The grid helpers read cell text
 * and send real mouse clicks through the header viewport and the table viewport.
 */
#include "tests/supervisor/punches/PunchEditFixture.h"

#include <QHeaderView>
#include <QTest>

#include "platform/ui/Grid.h"
#include "supervisor/punches/PunchSelection.h"
#include "supervisor/punches/PunchWindows.h"

namespace support {

namespace {

// The third bound value marks each seeded employee active.
SeedRow employee(const char* id, const char* name) {
    return {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, ?)",
            {db::Value(id), db::Value(name), db::Value::fromBool(true)}};
}

// Adds one INFO row per job and split, so J100 with "a" and "b" yields two rows for the same job
// number.
SeedRow split(const char* job, const char* dup) {
    return {"INSERT INTO INFO (FNUMBER, FDUP) VALUES (?, ?)", {db::Value(job), db::Value(dup)}};
}

// Text that does not parse as an ISO date gives a null value rather than a failure, so the punch
// is stored with a NULL FTIME.
db::Value at(const QString& iso) {
    db::Date date;
    if (!db::Date::fromIso(iso, date)) return db::Value::null();
    return db::Value::fromDate(date);
}

}  // namespace

void PunchEditFixture::SetUp() {
    OfficeTest::SetUp();
    // Runs after the base setup so that no choice left by an earlier test reaches the editor.
    supervisor::punchSelection() = {};
}

std::vector<SeedRow> PunchEditFixture::seed() const {
    return {employee("E1", "Adams, Ann"), employee("E2", "Baker, Bob"),
            employee("E3", "Adams, Ann"), split("J200", "a"),
            split("J100", "a"),           split("J100", "b")};
}

void PunchEditFixture::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerPunchWindows(registry);
}

qint64 PunchEditFixture::addPunch(const PunchRow& row) {
    // The bound values follow the column order one for one; FSUPERVISOR and FAUTOLOG are always
    // written false here, and a test sets them afterwards when it needs them.
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1, "
        "FTROUBLE2, FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, FSTATIONTYPE, FCLEARED, "
        "FSUPERVISOR, FAUTOLOG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {db::Value(row.employee), db::Value(row.job), row.firsts, row.seconds, db::Value(row.inout),
         at(row.time), db::Value::fromBool(row.trouble[0]), db::Value::fromBool(row.trouble[1]),
         db::Value::fromBool(row.trouble[2]), db::Value::fromBool(row.trouble[3]), row.description,
         row.station, db::Value(row.type), db::Value::fromBool(row.cleared),
         db::Value::fromBool(false), db::Value::fromBool(false)});
    return static_cast<qint64>(value("SELECT max(rowid) FROM PUNCHES").toDouble());
}

void PunchEditFixture::addPunches(int count, const QString& job, const QString& first) {
    // The recursive CTE yields i = 0 up to count - 1, and each punch's time is `first` plus i
    // minutes: count 3 from 10:00:00 gives 10:00:00, 10:01:00 and 10:02:00. The base row i = 0 is
    // always produced, so a count of 0 or 1 still adds one punch.
    execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, FCLEARED) "
        "SELECT 'E1', ?, 'Clock Out', datetime(?, '+' || i || ' minutes'), 1, 'Cutting', -1 "
        "FROM n",
        {db::Value::fromLong(count), db::Value(job), db::Value(first)});
}

QString PunchEditFixture::punchesAsText() {
    QStringList fields = {"FEMPLOYEE",    "FJOB",      "FAITEMS",     "FBITEMS",
                          "FINOUT",       "FTIME",     "FTROUBLE1",   "FTROUBLE2",
                          "FTROUBLE3",    "FTROUBLE4", "FJOBBABBLE",  "FSTATION",
                          "FSTATIONTYPE", "FCLEARED",  "FSUPERVISOR", "FAUTOLOG"};
    // quote() writes text in single quotes and NULL as NULL, so the dump tells a null apart from
    // an empty string or a zero.
    for (QString& field : fields) field = "quote(" + field + ")";
    // Each row becomes "rowid:field|field|…", and the rows are joined with " / " in rowid order;
    // tests split on " / " to compare row by row.
    return value("SELECT group_concat(line, ' / ') FROM (SELECT rowid || ':' || " +
                 fields.join(" || '|' || ") + " AS line FROM PUNCHES ORDER BY rowid)")
        .toString();
}

QWidget* PunchEditFixture::openEditor(const supervisor::PunchSelection& selection) {
    supervisor::punchSelection() = selection;
    // loaded() gives the window when it opened and nullptr when the editor refused to show.
    host->showChildWindow("PunchEdit");
    return host->loaded("PunchEdit");
}

ui::Grid* PunchEditFixture::grid(const QWidget& editor) { return find<ui::Grid>(editor, "Grid"); }

QStringList PunchEditFixture::rowOf(const QWidget& editor, int row) {
    const ui::Grid* cells = grid(editor);
    QStringList texts;
    // textMatrix counts the heading row as row 0, so `row` here is the same 1-based data row that
    // clickRow takes.
    for (int col = 0; col < cells->cols(); ++col) texts << cells->textMatrix(row, col);
    return texts;
}

QStringList PunchEditFixture::column(const QWidget& editor, int col) {
    const ui::Grid* cells = grid(editor);
    QStringList texts;
    // Starts at 1 to skip the headings.
    for (int row = 1; row < cells->rows(); ++row) texts << cells->textMatrix(row, col);
    return texts;
}

void PunchEditFixture::clickHeading(const QWidget& editor, int col) {
    ui::Grid* cells = grid(editor);
    // Brings the column into view first: sectionViewportPosition is measured in the visible area,
    // so a column scrolled out of view would give a point off the header.
    cells->scrollTo(cells->model()->index(0, col));
    QHeaderView* header = cells->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                    header->height() / 2);
    // Clicks the middle of the heading section, as a user would, so the grid's own header handling
    // runs.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void PunchEditFixture::clickRow(const QWidget& editor, int row) {
    ui::Grid* cells = grid(editor);
    // item() counts data rows from 0 with no heading row, hence row - 1.
    QTableWidgetItem* cell = cells->item(row - 1, 0);
    cells->scrollToItem(cell);
    // The cell is scrolled into view before its visual rectangle is taken, so the click lands
    // inside the viewport.
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->visualItemRect(cell).center());
}

}  // namespace support
