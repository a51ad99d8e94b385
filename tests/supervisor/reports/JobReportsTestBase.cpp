/*
 * Implements the shared fixture for the job report tests. SetUp and TearDown wrap the office
 * test's own setup with a report scope. The add helpers write rows into INFO, PUNCHES, CUTS,
 * MATIND and INVID, turning Empty values into Null. drawnOn, linesOf and lineAfter turn recorded
 * or previewed page items into placed texts and group them by position within one unit. The
 * preview helpers press the report window's buttons against dialogs registered in advance, and
 * runOnBadInput uses all of these to reset the tables, run one report and check how it ended.
 */
#include "tests/supervisor/reports/JobReportsTestBase.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtEndian>

#include "platform/db/Recordset.h"
#include "platform/print/PageItem.h"
#include "supervisor/reports/ReportWindows.h"
#include "tests/support/UiTest.h"

void JobReportsTestBase::SetUp() {
    OfficeTest::SetUp();
    // The scope is built on the fixture's clock, so it is made after the base SetUp; TearDown
    // releases it before the base tears down.
    scope = std::make_unique<support::ReportScope>(*clock);
}

void JobReportsTestBase::TearDown() {
    scope.reset();
    OfficeTest::TearDown();
}

void JobReportsTestBase::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerReportWindows(registry);
}

namespace {

// Empty values become SQL Null, so a Split's optional fields are stored as NULL; any other value
// passes through unchanged.
db::Value orNull(const db::Value& value) { return value.isEmpty() ? db::Value::null() : value; }

db::Value at(const QString& time) {
    db::Date date;
    // A 16-character "yyyy-MM-dd hh:mm" time gets seconds added, so "2026-01-05 08:00" becomes
    // "2026-01-05 08:00:00"; strings of any other length are parsed as given.
    const QString iso = time.size() == 16 ? time + ":00" : time;
    // A string that will not parse is reported as a test failure naming it, and the call still
    // returns a value built from date.
    EXPECT_TRUE(db::Date::fromIso(iso, date)) << iso.toStdString();
    return db::Value::fromDate(date);
}

}  // namespace

// Adding midnight with seconds makes a 19-character string, so at() parses it without appending
// anything.
db::Value JobReportsTestBase::date(const QString& isoDay) { return at(isoDay + " 00:00:00"); }

void JobReportsTestBase::addSplit(const Split& s) {
    // Job and dup skip orNull, so they are stored even when empty, while closed is always written
    // as a bool.
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FMONEY, FMINPER, FINVNO, FDESCRIPT, FFINISH, FDATE, "
        "FINCOME, FCOST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {db::Value(s.job), db::Value(s.dup), orNull(s.price), orNull(s.minutesPerItem),
         orNull(s.item), orNull(s.description), db::Value::fromBool(s.closed), orNull(s.date),
         orNull(s.income), orNull(s.cost)});
}

void JobReportsTestBase::addPunch(const db::Value& job, const QString& type,
                                  const QString& employee, const QString& time,
                                  const QString& inOut, const db::Value& firsts,
                                  const db::Value& seconds) {
    // Station, cleared, supervisor and autolog are the same fixed values for every punch; job and
    // both counts go through orNull, so a null job stays null.
    execute(
        "INSERT INTO PUNCHES (FJOB, FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FAITEMS, FBITEMS, "
        "FSTATION, FCLEARED, FSUPERVISOR, FAUTOLOG) VALUES (?, ?, ?, ?, ?, ?, ?, 1, -1, 0, 0)",
        {orNull(job), db::Value(type), db::Value(employee), at(time), db::Value(inOut),
         orNull(firsts), orNull(seconds)});
}

void JobReportsTestBase::addSpan(const db::Value& job, const QString& type, const QString& employee,
                                 const QString& in, const QString& out, const db::Value& firsts,
                                 const db::Value& seconds) {
    // The clock-in carries no counts; the firsts and seconds are stored only on the clock-out.
    addPunch(job, type, employee, in, "Clock In");
    addPunch(job, type, employee, out, "Clock Out", firsts, seconds);
}

void JobReportsTestBase::addCut(const QString& job, const QString& material, double inPly,
                                double totPly, double totUnits) {
    // The three amounts are stored as single-precision floats, so a double that a float cannot
    // hold exactly is rounded before it reaches the table.
    execute(
        "INSERT INTO CUTS (FJOB, FMATERIAL, FIN_PLY, FTOT_PLY, FTOT_UNITS) VALUES (?, ?, ?, ?, ?)",
        {db::Value(job), db::Value(material), db::Value::fromSingle(static_cast<float>(inPly)),
         db::Value::fromSingle(static_cast<float>(totPly)),
         db::Value::fromSingle(static_cast<float>(totUnits))});
}

void JobReportsTestBase::addMaterial(const QString& name, double price, bool perInch) {
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES (?, ?, ?)",
            {db::Value(name), db::Value::fromCurrency(db::Currency::fromDouble(price)),
             db::Value::fromBool(perInch)});
}

void JobReportsTestBase::addBill(const QString& item, const QString& material, double inches,
                                 double qty) {
    // Step and step order are fixed, and static_cast truncates qty toward zero, so 2.7 is stored
    // as 2.
    execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY) "
        "VALUES (?, ?, '_', 0, ?, ?)",
        {db::Value(item), db::Value(material), db::Value::fromDouble(inches),
         db::Value::fromLong(static_cast<std::int32_t>(qty))});
}

QStringList JobReportsTestBase::storedTotals() {
    QStringList rows;
    // Ordering by rowid lists the rows in the order the helpers inserted them.
    db::Recordset all = database->database.openRecordset(
        "SELECT FNUMBER, FDUP, FINCOME, FCOST FROM INFO ORDER BY rowid",
        db::RecordsetType::Snapshot);
    const auto total = [](const db::Value& v) {
        // Four decimals keep the output exact for comparison: 1500 prints as "1500.0000".
        return v.isNull() ? QString("Null") : QString::number(v.toDouble(), 'f', 4);
    };
    for (; !all.eof(); all.moveNext())
        rows << QString("%1 %2 %3 %4")
                    .arg(all.field(0).toString(), all.field(1).toString(), total(all.field(2)),
                         total(all.field(3)));
    return rows;
}

QStringList JobReportsTestBase::schemaOf(const QString& table) {
    QStringList statements;
    // Sorting by type in descending order puts "table" before "index", so replaying the statements
    // creates the table before its indexes; rows with a null sql are skipped.
    db::Recordset rows = database->database.openRecordset(
        "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL ORDER BY type DESC",
        db::RecordsetType::Snapshot, {db::Value(table)});
    for (; !rows.eof(); rows.moveNext()) statements << rows.field(0).toString();
    return statements;
}

quint32 JobReportsTestBase::fileChangeCounter() const {
    QFile file(database->path());
    // In the SQLite file format, the change counter is the 4-byte big-endian integer at offset 24;
    // if the file cannot be read, this reports a failure and returns 0.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(24)) {
        ADD_FAILURE() << "cannot read the file's header";
        return 0;
    }
    const QByteArray bytes = file.read(4);
    return qFromBigEndian<quint32>(bytes.constData());
}

std::vector<JobReportsTestBase::Drawn> JobReportsTestBase::drawnOn(const print::PreviewPage& page) {
    std::vector<Drawn> texts;
    for (const print::PageItem& item : page.items())
        if (item.kind == print::PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back({item.from, item.width, item.text});
    return texts;
}

std::vector<JobReportsTestBase::Drawn> JobReportsTestBase::drawnOn(
    const std::vector<print::Recorded>& log, int page) {
    std::vector<Drawn> texts;
    // Page 0 collects the texts of every page; any other number keeps only that page.
    for (const print::Recorded& entry : log)
        if (entry.kind == print::Recorded::Kind::Text && !entry.text.isEmpty() &&
            (page == 0 || entry.page == page))
            texts.push_back({entry.at, entry.width, entry.text});
    return texts;
}

std::vector<JobReportsTestBase::Line> JobReportsTestBase::linesOf(const std::vector<Drawn>& texts,
                                                                  const QString& from) {
    std::vector<Line> lines;
    auto first = texts.begin();
    while (first != texts.end() && first->text != from) ++first;
    if (first == texts.end()) {
        ADD_FAILURE() << "no text " << from.toStdString();
        return lines;
    }
    const double left = first->at.x();
    double y = first->at.y();
    for (auto text = first; text != texts.end(); ++text) {
        // A text within 1 unit of the starting text's x opens a new line and sets its y. For
        // example, with a label at (72,100), a text at (300,100.4) joins that line, while one at
        // (300,120) is dropped unless a label at y 120 opened a line.
        if (std::abs(text->at.x() - left) < 1) {
            lines.push_back({text->text, {}});
            y = text->at.y();
        } else if (!lines.empty() && std::abs(text->at.y() - y) < 1) {
            lines.back().values.push_back(*text);
        }
    }
    return lines;
}

std::vector<JobReportsTestBase::Drawn> JobReportsTestBase::lineAfter(
    const std::vector<Drawn>& texts, const QString& label, int occurrence) {
    std::vector<Drawn> values;
    const Drawn* found = nullptr;
    for (const Drawn& text : texts)
        if (text.text == label && occurrence-- == 0) {
            found = &text;
            break;
        }
    if (!found) {
        ADD_FAILURE() << "no text " << label.toStdString();
        return values;
    }
    // Collects the texts to the right of the label whose y is within 1 unit of it, in input order,
    // leaving out the label itself.
    for (const Drawn& text : texts)
        if (&text != found && std::abs(text.at.y() - found->at.y()) < 1 &&
            text.at.x() > found->at.x())
            values.push_back(text);
    return values;
}

void JobReportsTestBase::runDialog(const QString& name,
                                   const std::function<void(QWidget&)>& drive) {
    // The expectation is registered before opening, because the modal open returns only after
    // drive has closed the dialog; afterwards the dialog must no longer be loaded.
    dialogs->expectModal(name, drive);
    host->open(name, supervisor::ActionKind::ModalDialog);
    EXPECT_TRUE(dialogs->done()) << name.toStdString();
    EXPECT_EQ(host->loaded(name), nullptr) << name.toStdString();
    settle();
}

QString JobReportsTestBase::pageButtons(const supervisor::FrmReport& window) {
    QString states;
    for (const char* name : {"CmdFst", "CmdPrev", "CmdNext", "CmdLast"})
        states += support::find<QPushButton>(window, name)->isEnabled() ? "1" : "0";
    return states;
}

QString JobReportsTestBase::saveFromPreview(supervisor::FrmReport& window, const QString& name) {
    const QString file = dir.file(name);
    // The current page is recorded to check that saving leaves the preview on the same page.
    const int page = window.pages().currentPage();
    dialogs->expectSaveFile(file);
    support::click(window, "CmdPdf");
    EXPECT_EQ(supervisor::FrmReport::loaded(), &window);
    EXPECT_EQ(window.pages().currentPage(), page);
    return file;
}

void JobReportsTestBase::cancelPrintFromPreview(supervisor::FrmReport& window) {
    const QString none = dir.file("none.pdf");
    // The shown texts are captured first, so the page after the cancel can be compared with the
    // page before it.
    const QStringList texts = support::pageTexts(window.shownPage());
    dialogs->expectPrint(false, none);
    support::click(window, "CmdPrint");
    EXPECT_EQ(supervisor::FrmReport::loaded(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(support::pageTexts(window.shownPage()), texts);
    EXPECT_FALSE(QFileInfo::exists(none));
}

QString JobReportsTestBase::printFromPreview(supervisor::FrmReport& window, const QString& name) {
    const QString file = dir.file(name);
    dialogs->expectPrint(true, file);
    support::click(window, "CmdPrint");
    // Settling lets the window finish closing before the check that nothing is loaded.
    settle();
    EXPECT_EQ(supervisor::FrmReport::loaded(), nullptr);
    return file;
}

std::vector<JobReportsTestBase::Drawn> JobReportsTestBase::runOnBadInput(const BadInput& run,
                                                                         bool onPaper,
                                                                         const std::string& what) {
    // The schema is captured on the first call, while PUNCHES still exists, and replayed whenever
    // an earlier run has dropped the table.
    if (m_punchesSchema.isEmpty()) m_punchesSchema = schemaOf("PUNCHES");
    if (schemaOf("PUNCHES").isEmpty())
        for (const QString& statement : m_punchesSchema) execute(statement);
    for (const char* table : {"INFO", "PUNCHES", "CUTS", "MATIND", "INVID"})
        execute(QString("DELETE FROM %1").arg(table));
    run.arrange();
    progress.clearLog();
    // The handler refers to run, which exists only for this call, so it is cleared again right
    // after the report returns.
    progress.onUpdate = [&](int value) {
        if (value == run.dropAt) database->execute("DROP TABLE PUNCHES");
    };
    if (!run.message.isEmpty()) dialogs->expectMessage(run.message);
    print::RecordingSurface printer;
    const bool done = run.report(onPaper ? to(printer) : toPreview());
    progress.onUpdate = nullptr;
    EXPECT_TRUE(dialogs->done()) << what;
    EXPECT_EQ(done, run.message.isEmpty()) << what;
    EXPECT_EQ(progress.log().back(), "hide") << what;
    // The unique_ptr takes ownership of the loaded window, so the window is deleted when this call
    // ends.
    std::unique_ptr<supervisor::FrmReport> window(supervisor::FrmReport::loaded());
    EXPECT_EQ(window != nullptr, !onPaper && done) << what;
    EXPECT_EQ(printer.entries(print::Recorded::Kind::EndDoc).size(), onPaper && done ? 1u : 0u)
        << what;
    // On paper, texts from every page are gathered; a preview contributes only its shown page.
    const std::vector<Drawn> drawn =
        onPaper ? drawnOn(printer.log())
                : (window ? drawnOn(window->shownPage()) : std::vector<Drawn>());
    // A run that failed must have drawn nothing.
    if (!done) {
        EXPECT_TRUE(drawn.empty()) << what;
    }
    return drawn;
}
