/*
 * Drives the job-import window end to end through its widgets. Each test builds a source file with
 * makeSource and infoLike, opens the window from its menu action, and picks the source with the
 * scripted file dialog or the typed path box. It then presses Import while the dialog stub answers
 * the queued messages and questions in order. The fixture seeds the program's own INFO with A1
 * (splits a and b), B2 and o'brien, and ownRows reads them back for comparison. Every expected
 * dialog must be queued on dialogs before the click that shows it.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include "ExchangeFixture.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Workspace.h"
#include "supervisor/exchange/ExportCopy.h"
#include "supervisor/exchange/ImportJob.h"
#include "supervisor/exchange/JobImport.h"
#include "tests/support/FileContents.h"
#include "tests/support/PeerProcess.h"

namespace {

using db::FieldType;
using supervisor::ActionKind;
using ui::Answer;

// This is the default mapping expected for an INFO-shaped source, in the same order as
// supervisor::importFields(). Several tests index both lists with the same i, so reordering either
// one breaks them.
const QStringList kMappedFields = {"FNUMBER",  "FDUP",   "FINVNO", "FDESCRIPT", "FPRI",
                                   "FQTY",     "FREM",   "FDATE",  "FMONEY",    "FMINPER",
                                   "FPERSONS", "FGROUP", "FBEGIN", "FFINISH"};

// This must match the shown text exactly, including the "\r" break, because expectMessage compares
// whole texts.
QString question(const QString& job) {
    return "Job '" + job +
           "' already exists in job informatin database\rDo you wish to replace it?";
}

// A source file: tables of typed fields, then rows.
QString makeSource(const QString& path, const std::vector<db::TableDef>& tables,
                   const QStringList& rows = {}) {
    // The source is written and its workspace closed before the path is returned, so the source is
    // complete before any window opens it.
    db::Workspace workspace("Make");
    db::Database source = workspace.createDatabase(path);
    for (const db::TableDef& table : tables) source.createTable(table);
    for (const QString& sql : rows) source.execute(sql);
    workspace.close();
    return path;
}

// INFO's own definition under another name and with its fields renamed.
db::TableDef infoLike(const QString& name,
                      const std::function<QString(const QString&)>& rename = {}) {
    // Index 2 of productionTables() is taken as INFO's definition. If that list's order changes,
    // every source built from it changes shape.
    db::TableDef table = productionTables()[2];
    table.name = name;
    // An empty rename keeps all field names as they are. Otherwise each field's name is passed
    // through it.
    if (rename)
        for (db::FieldDef& field : table.fields) field.name = rename(field.name);
    return table;
}

class ImportJobTest : public ExchangeTest {
protected:
    // The seed has four own rows: A1 in two splits, B2, and o'brien with its quote doubled in SQL.
    // Tests compare against these, e.g. the final count of 4 in WhatIsNoSourceIsRefused.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT) VALUES ('A1', 'a', 'own A1'), "
             "('A1', 'b', 'own A1 b'), ('B2', 'a', 'own B2'), ('o''brien', 'a', 'own OB')",
             {}}};
    }

    // Opens the window from its menu item, as the main window does.
    supervisor::ImportJob& openWindow() {
        // The filter and file type are passed as the menu item passes them. The round-trip test
        // checks that the filter reaches the open-file dialog unchanged.
        QWidget* window = host->open("ImportJob", ActionKind::ChildWindow,
                                     {{"Filter", "Tarnwick|*.mdb|"}, {"fileType", "Access"}});
        // EXPECT is used rather than ASSERT because gtest's fatal assertions need a function
        // returning void.
        EXPECT_NE(window, nullptr);
        return *static_cast<supervisor::ImportJob*>(window);
    }

    // Chooses the source with "...".
    void chooseSource(QWidget& w, const QString& path) {
        // The path must be queued before the click, because the dialog stub returns it in place of
        // a real file dialog.
        dialogs->expectOpenFile(path);
        support::click(w, "cmdFile");
    }

    // Types a path into the path box and leaves it with Tab.
    static void typePath(QWidget& w, const QString& path) {
        // Focus changes only take effect in the active window. Moving focus from txtDir to
        // CmbTable with a Tab reason counts as leaving the box, which is what makes the window
        // open a typed source.
        QApplication::setActiveWindow(w.window());
        auto* box = support::find<QLineEdit>(w, "txtDir");
        box->setFocus(Qt::TabFocusReason);
        box->setText(path);
        support::find<QWidget>(w, "CmbTable")->setFocus(Qt::TabFocusReason);
    }

    // This collects every item of the combo box, not only its current text.
    static QStringList entries(QWidget& w, const QString& list) {
        QStringList shown;
        auto* combo = support::find<QComboBox>(w, list);
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        return shown;
    }

    // The source of the press tests: jobs A1 (capitals differ from none),
    // b2 (B2 in other capitals) and C3, with a row without a job number.
    QString pressSource(const QString& name = "jobs.mdb") {
        // A1 clashes with the own A1, b2 clashes with B2 only when capitals are ignored, and C3 is
        // new. The NULL and the blank '  ' job numbers are the two rows later reported as not
        // imported.
        return makeSource(
            folder.file(name), {infoLike("INFO")},
            {"INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT) VALUES ('A1', 'a', 'new A1'), "
             "('b2', 'a', 'new b2'), ('b2', 'b', 'new b2 b'), ('C3', 'a', 'new C3'), "
             "(NULL, 'a', 'no job'), ('  ', 'b', 'blank job')"});
    }

    // Each stored row is cut to its first four '|'-separated columns. The expectations read these
    // as job number, split, a NULL column and description, each written as an SQL literal.
    QStringList ownRows() {
        QStringList rows;
        for (const QString& row : storedRows(database->path(), "INFO"))
            rows << row.section('|', 0, 3);
        return rows;
    }
};

TEST_F(ImportJobTest, ARoundTripThroughAnExportBringsTheJobFieldsBack) {
    // A plant with jobs of several splits and odd values, exported.
    support::TestDatabase plant(
        support::productionSchema(),
        {{"INSERT INTO INFO VALUES ('J''1', 'a', 'INV-1', 'Größe «x», 5\"', "
          "19.9999, 2.5, 255, 3, 2, 10.25, 0, -1, '2025-04-01 00:00:00', "
          "'2025-03-01 08:30:00', -1, 100, 200, '2025-03-20 17:00:00')",
          {}},
         {"INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J''1', 'b'), "
          "('Z9', 'aa')",
          {}}},
        "plant.twk");
    const QString exported = folder.file("export.mdb");
    supervisor::exportDatabase(exported, plant.path(), files::Replace::Refused);
    // Emptying the own INFO means no replace question is asked and the imported rows are the only
    // ones compared.
    execute("DELETE FROM INFO");

    supervisor::ImportJob& w = openWindow();
    EXPECT_EQ(w.windowTitle(), "Import Job Record(s)");
    // The menu item is disabled while the window is open and enabled again once it has closed
    // (checked after the import).
    EXPECT_FALSE(host->item("ImportJob")->isEnabled());
    chooseSource(w, exported);
    EXPECT_EQ(dialogs->shown().back().file.filter, "Tarnwick|*.mdb|");
    EXPECT_EQ(support::textOf(w, "txtDir"), exported);
    EXPECT_EQ(support::textOf(w, "CmbTable"), "INFO");
    // With a source field of the same name, each mapping combo selects that field by default.
    for (int i = 0; i < supervisor::kImportFields; ++i)
        EXPECT_EQ(support::textOf(w, supervisor::importFields()[i].list), kMappedFields[i]);

    // QPointer becomes null when the window is deleted, so the closing can be checked without
    // touching a dangling reference.
    QPointer<QWidget> window(&w);
    support::click(w, "cmdImport");
    // settle lets the deferred deletion of the window run before the pointer is checked.
    settle();
    EXPECT_TRUE(window.isNull()) << "a finished import closes the window";
    EXPECT_TRUE(host->item("ImportJob")->isEnabled());

    const QString fields = kMappedFields.join(", ");
    const QString sql = "SELECT " + fields + " FROM INFO ORDER BY FNUMBER, FDUP";
    db::Workspace workspace("Compare");
    // Each value is prefixed with its field kind, so a changed type differs even when the text is
    // the same.
    auto rows = [&](const QString& path) {
        QStringList all;
        db::Recordset rs =
            workspace.openDatabase(path).openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << QString::number(int(rs.field(i).kind())) + ":" + rs.field(i).toString();
            all << values.join('|');
        }
        return all;
    };
    EXPECT_EQ(rows(database->path()), rows(plant.path()));
    workspace.close();
    // There are three rows: J'1 split a, J'1 split b and Z9 split aa. The unmapped columns take
    // FCUT = 0 and NULL for the cost, income and closing date.
    EXPECT_EQ(count("INFO"), 3);
    EXPECT_EQ(count("INFO WHERE FCUT = 0 AND FCOST IS NULL AND FINCOME IS NULL AND "
                    "FCLOSDATE IS NULL"),
              3);
}

TEST_F(ImportJobTest, TheTableListHidesSystemTablesAndMapsBackToStoredNames) {
    // The source has lower-case names, a system table and a counter table holding one autonumbered
    // row. These test the name handling and the filtering of the table list.
    const QString source =
        makeSource(folder.file("odd.mdb"),
                   {{"Other", {{"FX", FieldType::Text, 10}, {"FNUMBER", FieldType::Text, 10}}},
                    {"MSysObjects", {{"Id", FieldType::Long}}},
                    {"info", {{"fnumber", FieldType::Text, 10}, {"Descr", FieldType::Text, 50}}},
                    {"counter", {{"FINDEX", FieldType::Long, 0, true}}}},
                   {"INSERT INTO counter DEFAULT VALUES"});
    supervisor::ImportJob& w = openWindow();
    chooseSource(w, source);
    // Names are shown in capitals, MSysObjects is left out, and the remaining tables keep their
    // creation order.
    EXPECT_EQ(entries(w, "CmbTable"), (QStringList{"OTHER", "INFO", "COUNTER"}));
    EXPECT_EQ(support::textOf(w, "CmbTable"), "INFO");
    // CmbNumber lists the fields of the selected table, which is the lower-case "info" found as
    // INFO.
    EXPECT_EQ(entries(w, "CmbNumber"), (QStringList{"FNUMBER", "DESCR"}));
    EXPECT_EQ(support::textOf(w, "CmbNumber"), "FNUMBER");
    // Without a field of its name, a mapping takes the table's first field.
    EXPECT_EQ(support::textOf(w, "CmbDescript"), "FNUMBER");

    // A source without INFO selects its first table.
    const QString noInfo =
        makeSource(folder.file("noinfo.mdb"),
                   {{"Second", {{"A", FieldType::Text, 5}}}, {"Third", {{"B", FieldType::Long}}}});
    chooseSource(w, noInfo);
    EXPECT_EQ(entries(w, "CmbTable"), (QStringList{"SECOND", "THIRD"}));
    EXPECT_EQ(support::textOf(w, "CmbTable"), "SECOND");
    // CmbFinished has no FFINISH field in SECOND, so it falls back to the table's first field, A.
    EXPECT_EQ(support::textOf(w, "CmbFinished"), "A");

    // Without tables there is nothing to import.
    const QString empty = makeSource(folder.file("empty.mdb"), {});
    chooseSource(w, empty);
    EXPECT_TRUE(entries(w, "CmbTable").isEmpty());
    EXPECT_TRUE(entries(w, "CmbNumber").isEmpty());
    // With no tables, both lists are empty and Import reports that there are no job records.
    dialogs->expectMessage("Database does not contain any job records.");
    support::click(w, "cmdImport");
}

TEST_F(ImportJobTest, TheTypeCheckStopsAtTheFirstMismatchInItsOrder) {
    // Each mapping in turn gets a field of the wrong type: the field "WRONG"
    // of a type that is no job field's (Integer), or Memo for the texts.
    std::vector<db::TableDef> tables;
    // This builds T0 to T13, one table per mapping. In each, only that mapping's field is retyped:
    // text becomes Memo and every other type becomes Integer.
    for (int i = 0; i < supervisor::kImportFields; ++i) {
        db::TableDef table = infoLike(QString("T%1").arg(i));
        for (db::FieldDef& field : table.fields)
            if (field.name == kMappedFields[i])
                field = {field.name,
                         field.type == FieldType::Text ? FieldType::Memo : FieldType::Integer};
        tables.push_back(table);
    }
    // A 255-character text passes as the job number, only the type counts.
    db::TableDef wide = infoLike("WIDE");
    wide.fields[0].size = 255;
    tables.push_back(wide);
    // Two mismatches: the priority comes first in the check.
    db::TableDef two = infoLike("TWO");
    // Going by their names, fields[0] and fields[6] of INFO's definition are FNUMBER and FPRI.
    // Both are made Long here.
    two.fields[0] = {"FNUMBER", FieldType::Long};
    two.fields[6] = {"FPRI", FieldType::Long};
    tables.push_back(two);
    const QString source =
        makeSource(folder.file("types.mdb"), tables, {"INSERT INTO WIDE (FNUMBER) VALUES ('W1')"});

    supervisor::ImportJob& w = openWindow();
    chooseSource(w, source);
    // For each Ti, checkDatabase fails with that mapping's own message and moves the focus to its
    // combo.
    for (int i = 0; i < supervisor::kImportFields; ++i) {
        SCOPED_TRACE(kMappedFields[i].toStdString());
        support::choose(w, "CmbTable", QString("T%1").arg(i));
        dialogs->expectMessage(supervisor::importFields()[i].message);
        EXPECT_FALSE(w.checkDatabase());
        EXPECT_EQ(w.focusWidget(), support::find<QWidget>(w, supervisor::importFields()[i].list));
    }
    support::choose(w, "CmbTable", "TWO");
    // Only the priority message appears for TWO, which shows the priority is checked before the
    // job number.
    dialogs->expectMessage("Priority field must be of type Byte");
    EXPECT_FALSE(w.checkDatabase());

    // The same source field may feed several job fields; each is checked.
    support::choose(w, "CmbTable", "WIDE");
    EXPECT_TRUE(w.checkDatabase());
    // Mapping a text field to the start date fails at the Import click too, not just in
    // checkDatabase, and the focus goes to CmbBegin.
    support::choose(w, "CmbBegin", "FNUMBER");
    dialogs->expectMessage("Start Date field must be of type Date");
    support::click(w, "cmdImport");
    EXPECT_EQ(w.focusWidget(), support::find<QWidget>(w, "CmbBegin"));
    support::choose(w, "CmbBegin", "FBEGIN");
    // FNUMBER also feeds the split, so W1 is stored as both job number and split.
    support::choose(w, "CmbDup", "FNUMBER");
    support::click(w, "cmdImport");
    settle();
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'W1' AND FDUP = 'W1'"), 1);
}

TEST_F(ImportJobTest, QuestionsComeFirstAndThePressStoresAllOrNothing) {
    const QString source = pressSource();
    const QStringList before = ownRows();
    struct Case {
        std::vector<Answer> answers;  // for A1, then b2
        QStringList after;            // job numbers and descriptions after the press
    };
    // Cancel at any question imports nothing, even after an earlier Yes. No/No adds only C3.
    // Yes/No replaces both own A1 splits with the source's single A1 and keeps B2. No/Yes replaces
    // B2 with b2's two splits in the source's capitals.
    const Case cases[] = {
        {{Answer::Cancel}, before},
        {{Answer::Yes, Answer::Cancel}, before},
        {{Answer::No, Answer::No},
         {"'A1'|'a'|NULL|'own A1'", "'A1'|'b'|NULL|'own A1 b'", "'B2'|'a'|NULL|'own B2'",
          "'o''brien'|'a'|NULL|'own OB'", "'C3'|'a'|NULL|'new C3'"}},
        {{Answer::Yes, Answer::No},
         {"'B2'|'a'|NULL|'own B2'", "'o''brien'|'a'|NULL|'own OB'", "'A1'|'a'|NULL|'new A1'",
          "'C3'|'a'|NULL|'new C3'"}},
        {{Answer::No, Answer::Yes},
         {"'A1'|'a'|NULL|'own A1'", "'A1'|'b'|NULL|'own A1 b'", "'o''brien'|'a'|NULL|'own OB'",
          "'b2'|'a'|NULL|'new b2'", "'b2'|'b'|NULL|'new b2 b'", "'C3'|'a'|NULL|'new C3'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        // Each case resets the own INFO, because the previous case may have replaced or added
        // rows.
        execute("DELETE FROM INFO");
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT) VALUES ('A1', 'a', 'own A1'), "
            "('A1', 'b', 'own A1 b'), ('B2', 'a', 'own B2'), ('o''brien', 'a', 'own OB')");
        supervisor::ImportJob& w = openWindow();
        QPointer<QWidget> window(&w);
        chooseSource(w, source);
        // The skipped-rows message comes before any replace question. It counts the NULL and the
        // blank job numbers as 2.
        dialogs->expectMessage("2 record(s) without a job number were not imported.");
        const QStringList jobs = {"A1", "b2"};
        // Only as many questions as answers are queued: a Cancel ends the asking, so no later
        // question is shown.
        for (size_t i = 0; i < c.answers.size(); ++i)
            dialogs->expectMessage(question(jobs[int(i)]), c.answers[i]);
        support::click(w, "cmdImport");
        // The last dialog shown is the last question asked. Its buttons, icon and Cancel default
        // are checked.
        const ui::ShownDialog& asked = dialogs->shown().back();
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(asked.icon, ui::Icon::Warning);
        EXPECT_EQ(asked.defaultButton, Answer::Cancel);
        settle();
        // The window closes exactly when the press changed rows. A cancelled press leaves it open
        // with nothing written.
        EXPECT_EQ(window.isNull(), c.after != before);
        EXPECT_EQ(ownRows(), c.after);
        // Any window still open is closed so the next case's openWindow starts fresh.
        if (window) window->close();
        settle();
    }
}

// The press shows its progress on the toolbar, as the exports do: the
// windows repaint after the first job and between runs of jobs, while
// nothing of the window takes a click.
TEST_F(ImportJobTest, ThePressShowsItsProgressAndLetsTheWindowsRepaint) {
    const QString source = pressSource();
    supervisor::ImportJob& w = openWindow();
    chooseSource(w, source);
    // The calls made while the source was opened are dropped, so only the press's calls are
    // compared.
    host->progressCalls.clear();

    // What pending events find, as the press goes: the toolbar's last call
    // and whether the window takes input.
    std::vector<std::string> seen;
    // The queued calls target this object. Qt discards posted events for a destroyed receiver, so
    // no look outlives the test.
    QObject looking;  // the looks end with the test
    // Each run records the toolbar's last call and whether the window is enabled. It then queues
    // itself again, until it sees "hide".
    std::function<void()> look = [&] {
        const bool hidden = !host->progressCalls.empty() && host->progressCalls.back() == "hide";
        if (!host->progressCalls.empty() && !hidden)
            seen.push_back(
                (host->progressCalls.back() + (w.isEnabled() ? ", enabled" : "")).toStdString());
        if (!hidden) QMetaObject::invokeMethod(&looking, look, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&looking, look, Qt::QueuedConnection);

    dialogs->expectMessage("2 record(s) without a job number were not imported.");
    dialogs->expectMessage(question("A1"), Answer::Yes);
    dialogs->expectMessage(question("b2"), Answer::Yes);
    support::click(w, "cmdImport");
    // The range 0 to 3 counts the jobs A1, b2 and C3. The updates come after the first job and
    // after the last.
    EXPECT_EQ(host->progressCalls, (std::vector<QString>{"show Importing Job Records", "set 0 3",
                                                         "update 1", "update 3", "hide"}));
    // Every call except "hide" was seen from the event loop, so the windows could repaint. None
    // was marked enabled, so the window took no input during the press.
    EXPECT_EQ(seen, (std::vector<std::string>{"show Importing Job Records", "set 0 3", "update 1",
                                              "update 3"}));
    settle();
    EXPECT_EQ(ownRows(), (QStringList{"'o''brien'|'a'|NULL|'own OB'", "'A1'|'a'|NULL|'new A1'",
                                      "'b2'|'a'|NULL|'new b2'", "'b2'|'b'|NULL|'new b2 b'",
                                      "'C3'|'a'|NULL|'new C3'"}));
}

// The press writes all its jobs at once; a split that another program holds
// fails it whole, and the message names that split's job.
TEST_F(ImportJobTest, AHeldSplitOfAReplacedJobFailsThePressAndNamesItsJob) {
    const QString source = pressSource();
    execute("DELETE FROM INFO");
    // Only A1 and B2 are kept, so both of the source's clashing jobs are replaced.
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT) VALUES ('A1', 'a', 'own A1'), "
        "('B2', 'a', 'own B2')");
    const QStringList before = ownRows();
    // The peer process opens the same file. Its "edit" command holds B2's row, as another program
    // editing it would.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 held = value("SELECT rowid FROM INFO WHERE FNUMBER = 'B2'").toLong();
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(held)), "ok");

    supervisor::ImportJob& w = openWindow();
    chooseSource(w, source);
    dialogs->expectMessage("2 record(s) without a job number were not imported.");
    dialogs->expectMessage(question("A1"), Answer::Yes);
    dialogs->expectMessage(question("b2"), Answer::Yes);
    // The failure message is queued with an empty text. Its start is checked afterwards, because
    // the rest of it comes from the database error.
    dialogs->expectMessage(QString());
    support::click(w, "cmdImport");
    const QString said = dialogs->shown().back().text;
    // The message names b2, the source's spelling of the job whose own split B2 is held.
    EXPECT_TRUE(said.startsWith("Unable to import job 'b2'.\r")) << said.toStdString();
    // A1's replacement is undone as well: the press stores all of its jobs or none.
    EXPECT_EQ(ownRows(), before);
    EXPECT_TRUE(w.isVisible());

    // Let go, the same press goes through.
    EXPECT_EQ(peer.send("cancel"), "ok");
    dialogs->expectMessage("2 record(s) without a job number were not imported.");
    dialogs->expectMessage(question("A1"), Answer::Yes);
    dialogs->expectMessage(question("b2"), Answer::Yes);
    support::click(w, "cmdImport");
    settle();
    EXPECT_EQ(ownRows(), (QStringList{"'A1'|'a'|NULL|'new A1'", "'b2'|'a'|NULL|'new b2'",
                                      "'b2'|'b'|NULL|'new b2 b'", "'C3'|'a'|NULL|'new C3'"}));
}

TEST_F(ImportJobTest, AnOwnFileWithAnApostropheInItsPathReceivesTheRows) {
    // The own file's name holds an apostrophe, '#' and '%' to test how its path is handled.
    support::TestDatabase own(support::productionSchema(), {}, "it's #1 100% plant.twk");
    // This makes that file the program's database, so the import writes there rather than into the
    // fixture's file.
    support::openAsMain(own);
    supervisor::ImportJob& w = openWindow();
    chooseSource(w, pressSource());
    dialogs->expectMessage("2 record(s) without a job number were not imported.");
    support::click(w, "cmdImport");
    settle();
    // The own file was empty, so no question is asked. The four rows are A1, the two b2 splits and
    // C3.
    EXPECT_EQ(own.count("INFO"), 4);
    EXPECT_EQ(own.count("INFO WHERE FNUMBER = 'b2'"), 2);
    EXPECT_EQ(count("INFO"), 4);  // the fixture's file, no longer the program's, as it was
}

TEST_F(ImportJobTest, OddNamesAndJobNumbersImportWhole) {
    const QString table = "we\"ird] ;table ä";
    const QString job = "num \"x\"; ]";
    // The job-number and description fields get names with quotes, brackets, a semicolon and
    // non-ASCII letters.
    db::TableDef odd = infoLike(table, [&](const QString& name) {
        return name == "FNUMBER" ? job : name == "FDESCRIPT" ? QString("Beschreibung ö") : name;
    });
    // The source's folder and file name also hold an apostrophe, '#', '%' and '?'.
    QDir(folder.path()).mkdir("it's #1 100% ?");
    const QString path = folder.file("it's #1 100% ?/src'.mdb");
    makeSource(path, {odd});
    {
        db::Workspace workspace("Fill");
        // The identifiers are quoted with db::quoteIdentifier and the values are bound as
        // parameters, so the odd text goes in unchanged.
        workspace.openDatabase(path).execute(
            "INSERT INTO " + db::quoteIdentifier(table) + " (" + db::quoteIdentifier(job) +
                ", FDUP, \"Beschreibung ö\") VALUES (?, 'a', ?), (?, 'a', ?)",
            {"O'BRIEN", "Größe 'x'", "o'brien", "second spelling"});
        workspace.close();
    }
    supervisor::ImportJob& w = openWindow();
    chooseSource(w, path);
    EXPECT_EQ(support::textOf(w, "CmbTable"), table.toUpper());
    // No field is named FNUMBER or FDESCRIPT, so these mappings are chosen by hand, under their
    // upper-cased names.
    support::choose(w, "CmbNumber", job.toUpper());
    support::choose(w, "CmbDescript", "BESCHREIBUNG Ö");
    // O'BRIEN and o'brien are one job, which the own file has as o'brien.
    dialogs->expectMessage(question("O'BRIEN"), Answer::Yes);
    support::click(w, "cmdImport");
    settle();
    // Two rows now match o'brien, one carries the source description with quotes, and the own 'own
    // OB' is gone.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'o''brien'"), 2);
    EXPECT_EQ(count("INFO WHERE FDESCRIPT = 'Größe ''x'''"), 1);
    EXPECT_EQ(count("INFO WHERE FDESCRIPT = 'own OB'"), 0);
}

TEST_F(ImportJobTest, AValueThatDoesNotFitRollsThePressBack) {
    db::TableDef wide = infoLike("INFO");
    wide.fields[0].size = 255;
    // A 40-character job number is too long for the own file's job-number field; the message says
    // "too small".
    const QString longJob = QString(40, QChar('L'));
    const QString source =
        makeSource(folder.file("wide.mdb"), {wide},
                   {"INSERT INTO INFO (FNUMBER, FDUP) VALUES ('A1', 'x'), ('NEW', 'a'), ('" +
                    longJob + "', 'a')"});
    supervisor::ImportJob& w = openWindow();
    chooseSource(w, source);
    // Only A1 clashes, so only one question is asked; NEW and the long job are new.
    dialogs->expectMessage(question("A1"), Answer::Yes);
    dialogs->expectMessage(QString());
    support::click(w, "cmdImport");
    const QString said = dialogs->shown().back().text;
    EXPECT_TRUE(said.startsWith("Unable to import job '" + longJob + "'.\r")) << said.toStdString();
    EXPECT_TRUE(said.contains("too small")) << said.toStdString();
    EXPECT_TRUE(w.isVisible());
    // Both own A1 splits remain and NEW is absent: the failing row rolled back the whole press.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'A1'"), 2);
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'NEW'"), 0);
    EXPECT_EQ(support::textOf(w, "CmbTable"), "INFO");
}

// A source whose table list (its first page past the header) or whose job
// table is damaged.
void damagePage(const QString& path, qint64 page, qint64 from = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    // In SQLite's file format, the page size is stored big-endian in bytes 16 and 17 of the
    // 100-byte header.
    const qint64 pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    // Pages are numbered from 1. The from argument keeps the first bytes of the page, e.g. the
    // header on page 1.
    ASSERT_TRUE(file.seek((page - 1) * pageSize + from));
    file.write(QByteArray(pageSize - from, '\xff'));
}

// The source is told damaged, named as the user named it, when its path box
// is left and at Import; nothing is imported.
TEST_F(ImportJobTest, ADamagedSourceIsToldWhenTheBoxIsLeftAndAtImport) {
    const QString kUnreadable = "Unable to read the database from which to import.";
    const QString source = pressSource();
    const QStringList before = ownRows();
    // Only the header is kept, so the file still looks like a database, but its table list cannot
    // be read.
    damagePage(source, 1, 100);
    supervisor::ImportJob& w = openWindow();
    // The message gives the path as it was typed, with the file's own name.
    dialogs->expectMessage(kUnreadable + "\rThe database file " + source + " is damaged.");
    typePath(w, source);
    // done() confirms that the queued message was shown when the box was left.
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(support::textOf(w, "txtDir"), source);
    EXPECT_TRUE(entries(w, "CmbTable").isEmpty());
    dialogs->expectMessage(kUnreadable + "\rThe database file " + source + " is damaged.");
    support::click(w, "cmdImport");
    EXPECT_TRUE(dialogs->done());

    // A damaged job table opens, and Import finds the damage in the source,
    // not in the program's file.
    const QString jobs = pressSource("damaged jobs.mdb");
    // INFO's root page comes from sqlite_master. Damaging only that page leaves the schema
    // readable, so the table list still fills.
    const qint64 infoRoot = valueIn(jobs,
                                    "SELECT rootpage FROM sqlite_master "
                                    "WHERE name = 'INFO'")
                                .toLongLong();
    damagePage(jobs, infoRoot);
    chooseSource(w, jobs);
    EXPECT_EQ(support::textOf(w, "CmbTable"), "INFO");
    dialogs->expectMessage(kUnreadable + "\rThe database file " + jobs + " is damaged.");
    // The damage only surfaces when Import reads the rows, and it is blamed on the source file.
    support::click(w, "cmdImport");
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ownRows(), before);
}

TEST_F(ImportJobTest, WhatIsNoSourceIsRefused) {
    const QString good = pressSource();
    const QString text = folder.file("notes.mdb");
    ASSERT_TRUE(support::writeFile(text, "not a database"));
    const QString emptyFile = folder.file("empty.mdb");
    ASSERT_TRUE(support::writeFile(emptyFile, ""));
    QDir(folder.path()).mkdir("folder.mdb");
    // A symbolic link to the own database checks that the in-use test looks through links.
    ASSERT_TRUE(QFile::link(database->path(), folder.file("live.mdb")));

    supervisor::ImportJob& w = openWindow();
    // A text file, an empty file, a folder, a missing file and a missing folder are each refused
    // as "not a database", and the path box stays empty.
    for (const QString& path : {text, emptyFile, folder.file("folder.mdb"), folder.file("gone.mdb"),
                                folder.file("no/such/folder.mdb")}) {
        SCOPED_TRACE(path.toStdString());
        dialogs->expectOpenFile(path).expectMessage(
            "Specified file is not a database and/or does not exist.");
        support::click(w, "cmdFile");
        EXPECT_EQ(support::textOf(w, "txtDir"), "");
    }
    // The program's own file is refused, whether it is named directly or through the link.
    for (const QString& path : {database->path(), folder.file("live.mdb")}) {
        dialogs->expectOpenFile(path).expectMessage("You cannot import from the database in use.");
        support::click(w, "cmdFile");
        EXPECT_EQ(support::textOf(w, "txtDir"), "");
    }
    // Import with no source asks for one and puts the focus in txtDir.
    dialogs->expectMessage("Please select database from which to import records.");
    support::click(w, "cmdImport");
    EXPECT_EQ(w.focusWidget(), support::find<QWidget>(w, "txtDir"));

    // A typed path opens the source when the box is left; the same path in
    // other capitals does not open it again.
    typePath(w, good);
    EXPECT_EQ(support::textOf(w, "CmbTable"), "INFO");
    support::choose(w, "CmbTable", "INFO");
    // beforeOpen is called before each open of a source, so counting its calls shows whether
    // leaving the box reopened the file.
    int opened = 0;
    w.beforeOpen = [&](const QString&) { ++opened; };
    // The spaces around the path are trimmed. Since the trimmed path matches the open source, it
    // is not opened again.
    typePath(w, "  " + good + "  ");
    EXPECT_EQ(support::textOf(w, "txtDir"), good);
    EXPECT_EQ(opened, 0);

    // An open that fails says why, naming the file, and leaves no source
    // behind; Import says it again.
    const QString unreadable = folder.file("unreadable.mdb");
    ASSERT_TRUE(support::writeFile(unreadable, "no permission to read it"));
    // The hook throws instead, standing for a file the program cannot read.
    w.beforeOpen = [](const QString&) {
        throw supervisor::SourceFileError(db::kErrGeneral, "unable to open database file");
    };
    const QString cannotRead =
        "Unable to read the database from which to import.\r"
        "The database file " +
        unreadable + " cannot be read.";
    dialogs->expectOpenFile(unreadable).expectMessage(cannotRead);
    support::click(w, "cmdFile");
    // After a failed open, the path stays in the box while both lists are emptied; invalid files,
    // by contrast, clear it.
    EXPECT_EQ(support::textOf(w, "txtDir"), unreadable);
    EXPECT_TRUE(entries(w, "CmbTable").isEmpty());
    EXPECT_TRUE(entries(w, "CmbNumber").isEmpty());
    dialogs->expectMessage(cannotRead);
    support::click(w, "cmdImport");

    // Cancelled, the file-open dialog changes nothing.
    dialogs->expectOpenFile(std::nullopt);
    support::click(w, "cmdFile");
    EXPECT_EQ(support::textOf(w, "txtDir"), unreadable);
    // The own INFO still holds its four seeded rows.
    EXPECT_EQ(count("INFO"), 4);
}

}  // namespace
