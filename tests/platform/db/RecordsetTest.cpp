// What a record set keeps from one row to the next (the names it was asked
// for, the statements it runs again, the texts it read) never shows in what
// a row reads or writes.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

#include "EngineFile.h"
#include "tests/support/ErrorOf.h"

using support::errorOf;

using db::Recordset;
using db::RecordsetType;
using db::Value;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    // The stored values of a row of T, fields by name; "<null>" for Null.
    QStringList stored(qint64 rowid, const QStringList& fields) {
        Recordset rs = t.database.openRecordset(QStringLiteral("SELECT %1 FROM T WHERE FINDEX = ?")
                                                    .arg(fields.join(QStringLiteral(", "))),
                                                RecordsetType::Snapshot, {Value::fromLong(rowid)});
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
        return values;
    }

    EngineFile t;
};

const QString kName = QStringLiteral("FNAME");
const QString kJob = QStringLiteral("FJOB");
const QString kLong = QStringLiteral("FLONG");
const QString kMemo = QStringLiteral("FMEMO");

}  // namespace

// A name spelt as a column is stored finds that column; another spelling finds
// the first column it matches without regard to letter case; a name of no
// column fails each time it is asked for. Asked again, in any order, a
// spelling finds the same column.
TEST_F(RecordsetTest, EachSpellingOfAFieldNameFindsTheSameColumnEveryTime) {
    t.addRow(QStringLiteral("Ann"), QStringLiteral("J1"));
    struct Lookup {
        const char* name;
        const char* value;  // nullptr: no such field
    };
    const Lookup lookups[] = {
        {"Nm", "Ann"},    {"NM", "J1"}, {"nm", "Ann"}, {"nM", "Ann"},     {"FNAME", "Ann"},
        {"fname", "Ann"}, {"NM", "J1"}, {"Nm", "Ann"}, {"NOPE", nullptr}, {"NOPE", nullptr},
    };
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        SCOPED_TRACE(static_cast<int>(type));
        Recordset rs = t.database.openRecordset(
            QStringLiteral("SELECT FNAME AS nm, FJOB AS NM, FNAME FROM T"), type);
        for (int round = 0; round < 2; ++round) {
            for (const Lookup& lookup : lookups) {
                SCOPED_TRACE(lookup.name);
                const QString name = QString::fromLatin1(lookup.name);
                if (!lookup.value) {
                    EXPECT_EQ(errorOf([&] { rs.field(name); }), db::kErrNoSuchField);
                    continue;
                }
                EXPECT_EQ(rs.field(name).toString(), QString::fromLatin1(lookup.value));
            }
        }
    }
}

// Rows added or changed one after another with different fields hold exactly
// the fields set for each: a field left out is Null on a new row and keeps its
// value on a changed one, whatever the row before set.
TEST_F(RecordsetTest, EveryWrittenRowHoldsOnlyTheFieldsSetForIt) {
    struct Write {
        std::optional<QString> name, job;
        std::optional<int> number;
    };
    const Write writes[] = {
        {QStringLiteral("a1"), QStringLiteral("J1"), 11},
        {QStringLiteral("a2"), std::nullopt, std::nullopt},
        {QStringLiteral("a3"), QStringLiteral("J3"), 33},
        {std::nullopt, QStringLiteral("J4"), std::nullopt},
        {QStringLiteral("a5"), QStringLiteral("J5"), 55},
        {QStringLiteral("a6"), QStringLiteral("J6"), 66},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    auto setFields = [](Recordset& rs, const Write& write) {
        if (write.name) rs.setField(kName, Value(*write.name));
        if (write.job) rs.setField(kJob, Value(*write.job));
        if (write.number) rs.setField(kLong, Value::fromLong(*write.number));
    };
    auto expected = [](const Write& write, const QStringList& before) {
        return QStringList{write.name.value_or(before[0]), write.job.value_or(before[1]),
                           write.number ? QString::number(*write.number) : before[2]};
    };
    const QStringList fields{kName, kJob, kLong};
    const QStringList nothing{QStringLiteral("<null>"), QStringLiteral("<null>"),
                              QStringLiteral("<null>")};

    Recordset added = t.database.openRecordset(QStringLiteral("T"), RecordsetType::AppendOnly);
    std::vector<qint64> rows;
    for (const Write& write : writes) {
        added.addNew();
        setFields(added, write);
        added.update();
        rows.push_back(added.lastModified());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored(rows[i], fields), expected(writes[i], nothing));
    }

    // The same writes as changes, each to the row after the one it added.
    Recordset changed = t.database.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY FINDEX"));
    std::vector<QStringList> before;
    for (qint64 row : rows) before.push_back(stored(row, fields));
    for (size_t i = 0; i < rows.size(); ++i) {
        changed.setAbsolutePosition(static_cast<int>((i + 1) % rows.size()));
        changed.edit();
        setFields(changed, writes[i]);
        changed.update();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const size_t writer = (i + rows.size() - 1) % rows.size();
        EXPECT_EQ(stored(rows[i], fields), expected(writes[writer], before[i]));
    }
}

// Sets on two tables with the same field names, written in turn, each write
// their own table, at their own columns; a row held by another workspace
// fails its edit and keeps its value while the rows around it change.
TEST_F(RecordsetTest, SetsOnTwoTablesWriteTheirOwnRowsInTurn) {
    t.database.createTable({QStringLiteral("U"),
                            {{QStringLiteral("FJOB"), db::FieldType::Text, 10},
                             {QStringLiteral("FLONG"), db::FieldType::Long},
                             {QStringLiteral("FNAME"), db::FieldType::Text, 10}}});
    Recordset onT = t.database.openRecordset(QStringLiteral("T"));
    Recordset onU = t.database.openRecordset(QStringLiteral("U"));
    for (int i = 0; i < 4; ++i) {
        for (Recordset* rs : {&onT, &onU}) {
            const QString tag = rs == &onT ? QStringLiteral("t") : QStringLiteral("u");
            rs->addNew();
            rs->setField(kName, Value(tag + QString::number(i)));
            rs->setField(kJob, Value(QStringLiteral("J%1").arg(tag)));
            rs->setField(kLong, Value::fromLong(i));
            rs->update();
        }
    }
    const QString rowsOf =
        QStringLiteral("SELECT group_concat(FNAME || '/' || FJOB || '/' || FLONG, ' ') FROM %1");
    EXPECT_EQ(t.value(rowsOf.arg(QStringLiteral("T"))).toString(),
              QStringLiteral("t0/Jt/0 t1/Jt/1 t2/Jt/2 t3/Jt/3"));
    EXPECT_EQ(t.value(rowsOf.arg(QStringLiteral("U"))).toString(),
              QStringLiteral("u0/Ju/0 u1/Ju/1 u2/Ju/2 u3/Ju/3"));

    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    Recordset holder = otherDb.openRecordset(QStringLiteral("SELECT * FROM U WHERE FLONG = 2"));
    holder.edit();
    for (Recordset* rs : {&onT, &onU}) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const int number = rs->field(kLong).toLong();
            if (rs == &onU && number == 2) {
                EXPECT_EQ(errorOf([&] { rs->edit(); }), db::kErrRowLocked);
                continue;
            }
            rs->edit();
            rs->setField(kJob, Value(QStringLiteral("E%1").arg(number)));
            rs->update();
        }
    }
    holder.cancelUpdate();
    const QString jobsOf = QStringLiteral("SELECT group_concat(FJOB, ' ') FROM %1");
    EXPECT_EQ(t.value(jobsOf.arg(QStringLiteral("T"))).toString(), QStringLiteral("E0 E1 E2 E3"));
    EXPECT_EQ(t.value(jobsOf.arg(QStringLiteral("U"))).toString(), QStringLiteral("E0 E1 Ju E3"));
}

// A field added to a table, by this workspace or another, is read and written
// by a set opened afterwards; a set opened before goes on with its own fields.
TEST_F(RecordsetTest, AFieldAddedToATableIsUsedBySetsOpenedAfterIt) {
    const qint64 first = t.addRow(QStringLiteral("first"));
    const QString extra = QStringLiteral("FEXTRA");
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "added by another workspace" : "added here");
        const QString field = extra + (elsewhere ? QStringLiteral("2") : QStringLiteral("1"));
        const Value start = t.value(QStringLiteral("SELECT max(FINDEX) FROM T"));
        Recordset before = t.database.openRecordset(QStringLiteral("SELECT * FROM T"));
        before.addNew();
        before.setField(kName, Value("old set"));
        before.update();

        const QString alter =
            QStringLiteral("ALTER TABLE T ADD COLUMN %1 VARCHAR(10) COLLATE NOCASE").arg(field);
        if (elsewhere) {
            db::Workspace other(QStringLiteral("Other"));
            other.openDatabase(t.path()).execute(alter);
        } else {
            t.database.execute(alter);
        }

        Recordset after = t.database.openRecordset(QStringLiteral("SELECT * FROM T"));
        EXPECT_TRUE(after.fieldNames().contains(field));
        after.addNew();
        after.setField(kName, Value("new set"));
        after.setField(field, Value("added"));
        after.update();
        after.setBookmark(first);
        after.edit();
        after.setField(field.toLower(), Value("edited"));
        after.update();
        EXPECT_EQ(after.field(field).toString(), QStringLiteral("edited"));

        before.setBookmark(first);
        EXPECT_EQ(before.field(kName).toString(), QStringLiteral("first"));
        EXPECT_EQ(errorOf([&] { before.field(field); }), db::kErrNoSuchField);
        before.addNew();
        before.setField(kName, Value("old again"));
        before.update();

        EXPECT_EQ(t.value(QStringLiteral("SELECT group_concat(FNAME || '=' || coalesce(%1, '-'), "
                                         "'|') FROM T WHERE FINDEX > ?")
                              .arg(field),
                          {start})
                      .toString(),
                  QStringLiteral("old set=-|new set=added|old again=-"));
        EXPECT_EQ(t.value(QStringLiteral("SELECT %1 FROM T WHERE FINDEX = ?").arg(field),
                          {Value::fromLong(first)})
                      .toString(),
                  QStringLiteral("edited"));
    }
}

// A snapshot reads back every text as it was stored, in every row: texts that
// repeat, texts of the same length, long ones, letters beyond ASCII, the
// empty text and Null each stay what they are.
TEST_F(RecordsetTest, ASnapshotReadsBackEveryTextOfEveryRow) {
    QStringList names, memos;
    for (int i = 0; i < 300; ++i) {
        names << (i % 7 == 3 ? QString()
                             : QStringLiteral("N%1").arg(i % 97, 3, 10, QLatin1Char('0')));
        memos
            << QStringLiteral("a memo that is longer than thirty-two bytes, number %1").arg(i % 5);
    }
    const QString others[] = {QString(""),
                              QStringLiteral("Müller"),
                              QStringLiteral("日本語"),
                              QString::fromUcs4(U"\U0001F600x"),
                              QStringLiteral("J1"),
                              QStringLiteral("j1"),
                              QStringLiteral("J2"),
                              QString()};
    for (int i = 0; i < 300; ++i) {
        const QString& job = others[i % std::size(others)];
        t.execute(QStringLiteral("INSERT INTO T (FNAME, FJOB, FMEMO) VALUES (?, ?, ?)"),
                  {names[i].isNull() ? Value::null() : Value(names[i]),
                   job.isNull() ? Value::null() : Value(job), Value(memos[i])});
    }
    Recordset rs = t.database.openRecordset(
        QStringLiteral("SELECT FNAME, FJOB, FMEMO, FJOB || '.' AS joined FROM T ORDER BY FINDEX"),
        RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 300);
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i) {
        SCOPED_TRACE(i);
        const QString& job = others[i % std::size(others)];
        EXPECT_EQ(rs.field(kName), names[i].isNull() ? Value::null() : Value(names[i]));
        EXPECT_EQ(rs.field(kJob), job.isNull() ? Value::null() : Value(job));
        EXPECT_EQ(rs.field(kMemo), Value(memos[i]));
        EXPECT_EQ(rs.field(QStringLiteral("joined")),
                  job.isNull() ? Value::null() : Value(job + QLatin1Char('.')));
    }
}

// The sets of one query share what their columns read lately; a set opened
// after the rows changed reads the texts they hold now, in a snapshot and in
// a dynaset alike, however alike the old and new texts are.
TEST_F(RecordsetTest, ASetOfAQueryReadBeforeReadsTheTextsTheRowsHoldNow) {
    const qint64 row = t.addRow(QStringLiteral("Ann"), QStringLiteral("J1"));
    const QString query = QStringLiteral("SELECT FNAME, FJOB FROM T WHERE FINDEX = ?");
    for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        for (const char* job : {"J2", "j2", "J1", "J12345678"}) {
            SCOPED_TRACE(job);
            t.execute(QStringLiteral("UPDATE T SET FJOB = ? WHERE FINDEX = ?"),
                      {Value(job), Value::fromLong(row)});
            Recordset rs = t.database.openRecordset(query, type, {Value::fromLong(row)});
            EXPECT_EQ(rs.field(kJob), Value(job));
            EXPECT_EQ(rs.field(kName), Value("Ann"));
        }
    }
}
