/*
 * Helpers shared by the one-job report tests. The seed adds two active employees, registerWindows
 * adds the document windows, and SetUp and TearDown manage the report scope. addSplit and addCut
 * insert INFO and CUTS rows from the fields of Split and Cut, and the plural helpers fill many
 * rows for multi-page reports. textsOn collects recorded text by page, and buttons reads which
 * preview navigation buttons are enabled.
 */
#include "tests/supervisor/documents/OneJobFixture.h"

#include <QPushButton>

#include "supervisor/documents/DocumentWindows.h"

std::vector<support::SeedRow> OneJobFixture::seed() const {
    return {
        {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E1', 'Adams, Ann', -1), "
         "('E2', 'Brown, Bob', -1)",
         {}}};
}

void OneJobFixture::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerDocumentWindows(registry);
}

void OneJobFixture::SetUp() {
    OfficeTest::SetUp();
    scope = std::make_unique<support::ReportScope>(*clock);
}

void OneJobFixture::TearDown() {
    scope.reset();
    OfficeTest::TearDown();
}

void OneJobFixture::addSplit(const Split& s) {
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPERSONS, FGROUP, "
        "FQTY, FREM, FFINISH, FCUT, FDATE, FBEGIN, FPRI) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {db::Value(s.job), s.dup, s.inventory, s.description, s.money, s.minutes, s.persons,
         s.group, s.quantity, s.remaining, s.closed, s.cut, s.requested, s.start});
}

// Gives each index its own letters, in the order a to z, then aa, ab and so on. For 26: the first
// digit is 'a'+0, then n = 26/26-1 = 0 adds 'a', giving "aa". 27 gives "ab".
QString OneJobFixture::splitCode(int i) {
    QString code;
    for (int n = i;; n = n / 26 - 1) {
        code.prepend(QChar('a' + n % 26));
        if (n < 26) break;
    }
    return code;
}

void OneJobFixture::addSplits(int count, const QString& job) {
    for (int i = 0; i < count; ++i) {
        Split split;
        split.job = job;
        split.dup = db::Value(splitCode(i));
        // Each split gets its own group, equal to its index.
        split.group = db::Value::fromLong(i);
        addSplit(split);
    }
}

void OneJobFixture::addCut(const Cut& c) {
    execute(
        "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
        "FTOT_PLY, FTOT_UNITS, FPRICE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {c.employee, db::Value(c.job), c.time, c.station, c.material, c.unitsPerPly, c.inchesPerPly,
         c.totalPly, c.totalUnits});
}

void OneJobFixture::addCuts(int count, const QString& material, const QString& job) {
    for (int i = 0; i < count; ++i) {
        Cut cut;
        cut.job = job;
        cut.material = db::Value(material);
        // Cuts are one minute apart from 08:00, so cut i is at 08:00 plus i minutes.
        cut.time =
            db::Value::fromDateTime(QDateTime(QDate(2026, 2, 3), QTime(8, 0)).addSecs(60LL * i));
        addCut(cut);
    }
}

QStringList OneJobFixture::textsOn(const print::RecordingSurface& surface, int page) {
    QStringList texts;
    for (const print::Recorded& e : surface.entries(print::Recorded::Kind::Text)) {
        // Printer entries count by page number, preview entries by drawing number.
        const int on = surface.isPrinter() ? e.page : e.drawing;
        if (on == page) texts << e.text;
    }
    return texts;
}

// Returns four digits for First, Previous, Next and Last, with 1 where a button is enabled. It
// reads them from FrmReport::loaded(), so a preview must be open.
QString OneJobFixture::buttons() {
    QString states;
    for (const char* name : {"CmdFst", "CmdPrev", "CmdNext", "CmdLast"})
        states += support::find<QPushButton>(*supervisor::FrmReport::loaded(), name)->isEnabled()
                      ? "1"
                      : "0";
    return states;
}
