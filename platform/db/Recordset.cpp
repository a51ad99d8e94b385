/*
 * Provides record sets over a SQLite connection, in two shapes chosen by openRecordsetOn: a keyed
 * set holds only the rowids of one base table and reads each row again by rowid when it is
 * reached, while an unkeyed set reads every row of its query into CellRows when it opens. Every
 * move goes through RecordsetImpl::moveTo, which drops any pending edit and reloads the current
 * row. Changes follow edit or addNew, then setField calls, then update or cancelUpdate. edit locks
 * the row through WorkspaceImpl::lockRow; update unlocks it or passes it to the workspace's
 * releaseOrKeep. Snapshots, and queries that are not single-table selects of a base table, give
 * read-only unkeyed sets.
 */
#include "platform/db/Recordset.h"

#include <algorithm>
#include <unordered_set>

#include <QHash>

#include <sqlite3.h>

#include "platform/db/CellRows.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/TypeNames.h"
#include "platform/db/WorkspaceImpl.h"

namespace db {

namespace {

// Alias of the rowid that openKeyed appends as the last column of listSql; both the id query and
// findFirst select this name from listSql as a subquery.
const QString kRowidColumn = QStringLiteral("tw_rowid_");

// Thrown by moves, bookmarks and reads that find no row to act on.
[[noreturn]] void throwNoCurrent() {
    throw DbError(kErrNoCurrentRecord, QStringLiteral("No current record."));
}

}  // namespace

struct RecordsetImpl {
    // Edit holds the lock on editRowid's byte while its buffer fills; AddNew collects a new row
    // and holds no lock; None means no change is pending.
    enum class Mode { None, Edit, AddNew };
    struct Column {
        QString name;
        ColumnKind kind = ColumnKind::Untyped;
        // Only columns with a table field can be set through setField and come from the edit
        // buffer while editing.
        int field = -1;  // index into tableFields, -1 for an expression
    };

    std::shared_ptr<DatabaseImpl> database;
    RecordsetType type = RecordsetType::Dynaset;
    bool open = true;
    // Rows held by rowid are what make a set updatable; an unkeyed set never writes.
    bool keyed = false;  // rows held by rowid and re-read when visited
    QString table;       // the base table of an updatable set
    std::vector<FieldInfo> tableFields;
    std::vector<Column> columns;
    // Field names as callers spell them, each with its column: a set's fields
    // are named row after row, so a name is looked for in the columns once.
    mutable QHash<QString, int> spelledNames;
    QString listSql;  // the set's query; for a keyed set with the rowid as its last column
    QString rowSql;   // one row by rowid
    // Prepared statement kept for rowSql, so each row visit does not prepare it again.
    KeptStatement rowStatement;
    // The number of parameters in the select list; they are bound before the rowid in rowSql,
    // taken from the front of params.
    int rowSqlParams = 0;
    Params params;

    CellRows rows;                     // unkeyed sets
    std::vector<std::int64_t> rowids;  // keyed sets
    // Ranges from -1 (before the first row) to size() (past the last); moveTo clamps to this
    // range.
    int pos = -1;
    CellRows current;  // a keyed set's current row, read when it was reached
    bool currentDeleted = false;
    // The texts the columns read lately, shared by the sets of the query.
    std::shared_ptr<ColumnTexts> texts;
    bool erased = false;  // the current row was removed here; the next row took its index

    Mode mode = Mode::None;
    std::vector<Value> editValues;  // by table field
    // One flag per table field, set by setField; it picks both the columns writeSql names and the
    // order in which update binds values.
    std::vector<char> dirty;
    std::int64_t editRowid = 0;
    // Offset of the row's lock byte, as given by lockRow; editLockHeld says whether dropEdit still
    // has to unlock it.
    std::int64_t editLock = 0;
    bool editLockHeld = false;
    // Result of the last findFirst, kept for noMatch().
    bool noMatch = false;
    // Rowid of the row last written by update; -1 until then, when lastModified() throws.
    std::int64_t lastModified = -1;

    // The mode and dirty mask that lastWriteSql was built for; writeSql rebuilds it only when
    // either differs.
    Mode lastMode = Mode::None;
    std::vector<char> lastMask;
    QString lastWriteSql;
    KeptStatement writeStatement;

    // Dropping the edit on destruction unlocks the row of an edit never finished.
    ~RecordsetImpl() { dropEdit(); }

    int size() const { return keyed ? static_cast<int>(rowids.size()) : rows.size(); }
    // False on a keyed row that loadCurrent found gone, so reads of it throw instead of returning
    // an empty row.
    bool onRow() const { return pos >= 0 && pos < size() && !currentDeleted; }

    // Every database access of the set goes through here, so a closed set or one with no database
    // throws before any SQL runs.
    Connection& connection() const {
        if (!open) throw DbError(kErrObjectClosed, QStringLiteral("The record set is closed."));
        if (!database)
            throw DbError(kErrObjectClosed, QStringLiteral("The record set is not set."));
        return database->checked();
    }

    // Snapshot sets are never opened keyed, so they fail this test whatever their source.
    bool updatable() const { return keyed && type != RecordsetType::Snapshot; }

    void requireUpdatable() const {
        if (!updatable())
            throw DbError(kErrReadOnly,
                          QStringLiteral("Cannot update. Database or object is read-only."));
    }

    // Caches each spelling with the column found for it, a case-insensitive match included; a name
    // that is not found throws and is not cached.
    int columnIndex(const QString& name) const {
        const auto known = spelledNames.constFind(name);
        if (known != spelledNames.cend()) return *known;
        const int index = findColumn(name);
        spelledNames.insert(name, index);
        return index;
    }

    // With columns "Name" and "name", the name "name" gives 1 by the exact pass and "NAME" gives 0
    // by the case-insensitive one.
    int findColumn(const QString& name) const {
        // A name spelt as it is stored wins over one that differs in letter case.
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name == name) return static_cast<int>(i);
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        }
        throw DbError(kErrNoSuchField,
                      QStringLiteral("Item not found in this collection: '%1'.").arg(name));
    }

    // Always leaves an empty current row with one cell per column; only a keyed set within its
    // rows goes on to read, since an unkeyed set's cells are read from rows.
    void loadCurrent() {
        currentDeleted = false;
        current.reset(static_cast<int>(columns.size()));
        if (pos < 0 || pos >= size()) return;
        if (!keyed) return;
        Connection& c = connection();
        Statement stmt = c.prepare(rowSql, rowStatement);
        // The select list's parameters come first in both listSql and rowSql, so the first
        // rowSqlParams values of params are bound here, then the rowid after them.
        for (int i = 0; i < rowSqlParams; ++i) stmt.bind(i + 1, params[i]);
        stmt.bindInt64(rowSqlParams + 1, rowids[pos]);
        if (!stmt.step()) {
            currentDeleted = true;  // removed by another user since the set was opened
            return;
        }
        // The one row found becomes row 0 of current, which cellValue reads for keyed sets.
        current.append(stmt.handle());
    }

    // A column of the current row (of `row` of an unkeyed set).
    Value cellValue(int column, int row) const {
        // For a keyed set `row` is ignored: only the current row was read.
        const CellRows::Cell cell = keyed ? current.cell(0, column) : rows.cell(row, column);
        // Only text and blob cells need the column's shared text cache; others convert from the
        // cell alone.
        if (cell.type != SQLITE_TEXT && cell.type != SQLITE_BLOB)
            return cell.value(columns[column].kind);
        return cell.value(columns[column].kind, &texts->of(column));
    }

    void setColumns(std::vector<Column> read, const Statement& stmt) {
        columns = std::move(read);
        texts = stmt.columnTexts();
    }

    // Only an Edit holds a lock; it is unlocked only while the connection is still open, but the
    // edit state is cleared in every case. Every move calls this, so moving away abandons unsaved
    // changes.
    void dropEdit() {
        if (mode == Mode::Edit && editLockHeld && database && database->connection &&
            database->connection->isOpen()) {
            database->connection->locks().unlock(editLock);
        }
        editLockHeld = false;
        mode = Mode::None;
        editValues.clear();
        dirty.clear();
    }

    // With 3 rows, a position of 5 gives 3 (past the end) and -4 gives -1; no move throws here,
    // callers check bounds first.
    void moveTo(int position) {
        dropEdit();
        erased = false;
        pos = std::clamp(position, -1, size());
        loadCurrent();
    }

    // A new buffer starts all NULL and clean, so a new row's unset fields read as NULL through
    // field().
    void startBuffer() {
        editValues.assign(tableFields.size(), Value::null());
        dirty.assign(tableFields.size(), 0);
    }

    // Runs in setField before the buffer is touched, so a rejected value leaves the buffer and
    // dirty mask as they were.
    static Value checked(const FieldInfo& field, const Value& value) {
        if (field.autoIncrement)
            throw DbError(kErrFieldNotUpdatable,
                          QStringLiteral("Field '%1' cannot be updated.").arg(field.name));
        // A null or empty value is stored as NULL for every field type.
        if (value.isNull() || value.isEmpty()) return Value::null();
        if (field.type == FieldType::Text || field.type == FieldType::Memo)
            return checkedText(field, value);
        return value.convertTo(field.type);
    }

    static Value checkedText(const FieldInfo& field, const Value& value) {
        // A value of another kind is checked as its text form.
        if (value.kind() != Value::Kind::Text) return checkedText(field, Value(value.toString()));
        const QStringView given = value.textView();
        // Trailing blanks are neither counted nor stored.
        const QStringView text = trimTrailingBlanks(given);
        // Characters as the file's check counts them: code points, so that
        // one beyond the Basic Multilingual Plane counts once.
        qsizetype characters = text.size();
        // "a" followed by one emoji is 3 UTF-16 units (a, high, low); the pair counts once, so
        // characters ends at 2.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isNull())
                throw DbError(kErrTypeMismatch,
                              QStringLiteral("Data type mismatch: field '%1' cannot hold a NUL "
                                             "character.")
                                  .arg(field.name));
            // A surrogate not followed by its partner counts as one character.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                --characters;
                ++i;
            }
        }
        // Only Text has a size limit; Memo is checked for NUL alone. A Text field of size 5
        // rejects "abcdef" (6) but takes "abcde   ", trimmed to 5.
        if (field.type == FieldType::Text && characters > field.size)
            throw DbError(kErrFieldTooSmall,
                          QStringLiteral("The field '%1' is too small to accept the amount "
                                         "of data you attempted to add.")
                              .arg(field.name));
        // The given value is returned as it is when nothing was trimmed.
        return text.size() == given.size() ? value : Value(text.toString());
    }

    // For an Edit with fields A and C dirty this builds UPDATE t SET A = ?, C = ? WHERE rowid = ?,
    // names quoted, which update binds A, C, then editRowid. update calls it for an Edit only when
    // some field is dirty.
    const QString& writeSql() {
        if (mode == lastMode && dirty == lastMask && !lastWriteSql.isEmpty()) return lastWriteSql;
        QStringList names;
        for (size_t i = 0; i < tableFields.size(); ++i)
            if (dirty[i]) names << quoteIdentifier(tableFields[i].name);
        QString sql;
        if (mode == Mode::Edit) {
            sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                      .arg(quoteIdentifier(table), names.join(QStringLiteral(" = ?, ")));
        } else if (names.isEmpty()) {
            // An AddNew with no field set inserts a row of default values.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
        }
        lastMode = mode;
        lastMask = dirty;
        lastWriteSql = sql;
        return lastWriteSql;
    }
};

namespace {

// A table name rather than a query.
bool isTableName(const SqlText& text) {
    // Any text whose first keyword is none of these is taken as a table name, so other statements
    // also land here.
    const QString first = text.firstKeyword();
    return first != QLatin1String("SELECT") && first != QLatin1String("WITH") &&
           first != QLatin1String("VALUES") && first != QLatin1String("PRAGMA") &&
           first != QLatin1String("EXPLAIN");
}

// "[Order Details]" and "\"Order Details\"" both give Order Details; the size test keeps a lone
// "[" or quote as it is.
QString unquotedName(const QString& name) {
    QString trimmed = name.trimmed();
    if (trimmed.size() >= 2 &&
        ((trimmed.front() == QLatin1Char('[') && trimmed.back() == QLatin1Char(']')) ||
         (trimmed.front() == QLatin1Char('"') && trimmed.back() == QLatin1Char('"'))))
        trimmed = trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// A cached statement prepared before its table's fields changed is prepared
// again by its first step; its columns are read after that step.
bool firstStep(Statement& stmt) { return stmt.step(); }

// The field index is left -1 here; mapColumns fills it for keyed sets.
RecordsetImpl::Column columnOf(const Statement& stmt, int index) {
    RecordsetImpl::Column column;
    column.name = QString::fromUtf8(sqlite3_column_name(stmt.handle(), index));
    column.kind = stmt.declaredKind(index);
    return column;
}

// Columns are read after the first step, so even a query with no rows sets its columns; rows are
// appended until step returns false.
void readAllRows(RecordsetImpl& rs, Statement& stmt) {
    bool more = firstStep(stmt);
    const int count = stmt.columnCount();
    std::vector<RecordsetImpl::Column> columns;
    columns.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) columns.push_back(columnOf(stmt, i));
    rs.setColumns(std::move(columns), stmt);
    rs.rows.reset(count);
    for (; more; more = stmt.step()) rs.rows.append(stmt.handle());
}

// The table field each column of a keyed set reads (-1 for an expression).
void mapColumns(RecordsetImpl& rs, const Statement& stmt, const QString& realName) {
    const int count = stmt.columnCount();
    std::vector<RecordsetImpl::Column> columns;
    columns.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RecordsetImpl::Column column = columnOf(stmt, i);
        // Origin and table names are NULL for expression columns, which therefore keep -1.
        const char* origin = sqlite3_column_origin_name(stmt.handle(), i);
        const char* originTable = sqlite3_column_table_name(stmt.handle(), i);
        // Only columns drawn from the base table map to fields; columns of other tables keep -1
        // and cannot be set.
        if (origin && originTable &&
            QString::fromUtf8(originTable).compare(realName, Qt::CaseInsensitive) == 0) {
            const QString originName = QString::fromUtf8(origin);
            // The loop does not stop at a match, so among fields differing only in letter case the
            // last one wins.
            for (size_t f = 0; f < rs.tableFields.size(); ++f) {
                if (rs.tableFields[f].name.compare(originName, Qt::CaseInsensitive) == 0)
                    column.field = static_cast<int>(f);
            }
        }
        columns.push_back(column);
    }
    rs.setColumns(std::move(columns), stmt);
}

// A dynaset over one table: the rowids in the query's order, each row read
// again when it is visited. False when the query is not of that shape.
bool openKeyed(RecordsetImpl& rs, const SqlText& text, bool tableName, const QString& source) {
    Connection& c = rs.connection();
    SqlText::Select select;
    // A bare table name becomes SELECT * over the quoted name with no conditions or order.
    if (tableName) {
        select.table = unquotedName(source);
        select.list = QStringLiteral("*");
        select.from = QLatin1Char(' ') + quoteIdentifier(select.table) + QLatin1Char(' ');
    } else if (!text.splitSingleTableSelect(select)) {
        return false;
    }
    // Empty for a view or any other name that is not a base table of this schema.
    const QString realName = c.realTableName(select.table);
    if (realName.isEmpty()) {
        // A bare name that is no base table is an error, not a read-only fallback.
        if (tableName)
            throw DbError(kErrNoSuchTable,
                          QStringLiteral("Could not find table '%1'.").arg(select.table));
        return false;  // a view or a table of another schema: read it as a snapshot
    }
    rs.table = realName;
    // For list a, b, from " t " and rest WHERE a > ? ORDER BY b this gives SELECT a, b, rowid AS
    // tw_rowid_ FROM  t  WHERE a > ? ORDER BY b.
    rs.listSql = QStringLiteral("SELECT %1, rowid AS %2 FROM %3 %4")
                     .arg(select.list, kRowidColumn, select.from, select.rest);
    // rowSql leaves out the conditions and order, so a row still read by its rowid even if it no
    // longer meets them.
    rs.rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(select.list, select.from);
    // Parameters of the select list are the only ones rowSql needs.
    rs.rowSqlParams = select.listParams;
    rs.keyed = true;

    // Only the row ids, in the query's order: SQLite then sorts and reads no
    // more of a row than the query's conditions and order need.
    Statement ids = c.prepare(QStringLiteral("SELECT %1 FROM (%2)").arg(kRowidColumn, rs.listSql));
    // The set's parameters are bound in full and their count checked against the query's markers.
    ids.bindAll(rs.params);
    ids.requireAllBound(static_cast<int>(rs.params.size()));
    bool more = firstStep(ids);
    // Read after the query ran: the fields are then at least as new as the
    // table it read, whoever changed it since.
    rs.tableFields = c.fields(realName);
    {
        // Run once, finding no row, so that a row statement prepared before
        // the table changed is prepared again before its columns are read.
        Statement row = c.prepare(rs.rowSql, rs.rowStatement);
        for (int i = 0; i < rs.rowSqlParams; ++i) row.bind(i + 1, rs.params[i]);
        // No rowid equals NULL, so this step finds no row; it only makes a stale statement prepare
        // again.
        row.bind(rs.rowSqlParams + 1, Value::null());
        row.step();
        // mapColumns needs tableFields, read just above from the table as it now stands.
        mapColumns(rs, row, realName);
    }
    // An append-only set starts empty: the id query runs, but its rows are not kept.
    if (rs.type != RecordsetType::AppendOnly) {
        for (; more; more = ids.step()) rs.rowids.push_back(ids.columnInt64(0));
    }
    return true;
}

}  // namespace

// Snapshots are always unkeyed; an append-only set must open keyed, and throws when its source
// cannot.
Recordset openRecordsetOn(const std::shared_ptr<DatabaseImpl>& database, const QString& sqlOrTable,
                          RecordsetType type, const Params& params) {
    auto rs = std::make_shared<RecordsetImpl>();
    rs->database = database;
    rs->type = type;
    rs->params = params;
    Connection& c = rs->connection();
    const SqlText text(sqlOrTable);
    const bool tableName = isTableName(text);
    if (type == RecordsetType::Snapshot || !openKeyed(*rs, text, tableName, sqlOrTable)) {
        if (type == RecordsetType::AppendOnly)
            throw DbError(kErrReadOnly, QStringLiteral("Rows cannot be added to this query."));
        rs->keyed = false;
        // A bare table name is read whole; a query runs as the caller wrote it.
        rs->listSql =
            tableName
                ? QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(unquotedName(sqlOrTable)))
                : text.sql();
        Statement stmt = c.prepare(rs->listSql);
        stmt.bindAll(params);
        stmt.requireAllBound(static_cast<int>(params.size()));
        readAllRows(*rs, stmt);
    }
    rs->pos = 0;  // the first row, or past the end of an empty set
    // For a keyed set this reads the first row; an unkeyed set reads from rows directly.
    rs->loadCurrent();
    return Recordset(rs);
}

Recordset::Recordset() = default;

bool Recordset::isOpen() const { return m_impl && m_impl->open; }

// Releases any edit lock and frees the rows; later calls through checkedSet throw because open is
// false.
void Recordset::close() {
    if (!m_impl) return;
    m_impl->dropEdit();
    m_impl->open = false;
    m_impl->rows = CellRows();
    m_impl->rowids.clear();
    m_impl->current = CellRows();
}

static RecordsetImpl& checkedSet(const std::shared_ptr<RecordsetImpl>& impl) {
    if (!impl || !impl->open)
        throw DbError(kErrObjectClosed, QStringLiteral("The record set is closed."));
    return *impl;
}

// Both bof and eof are true on an empty set.
bool Recordset::bof() const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    return rs.pos < 0 || rs.size() == 0;
}

bool Recordset::eof() const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    return rs.pos >= rs.size() || rs.size() == 0;
}

// An empty set has no first row to move to.
void Recordset::moveFirst() {
    RecordsetImpl& rs = checkedSet(m_impl);
    if (rs.size() == 0) throwNoCurrent();
    rs.moveTo(0);
}

void Recordset::moveLast() {
    RecordsetImpl& rs = checkedSet(m_impl);
    if (rs.size() == 0) throwNoCurrent();
    rs.moveTo(rs.size() - 1);
}

// With rowids 10, 20, 30 at position 1, remove leaves 10, 30 with position 1 erased; moveNext then
// stays at 1 and reads 30.
void Recordset::moveNext() {
    RecordsetImpl& rs = checkedSet(m_impl);
    // After a delete the next row has already moved into the current index
    // (past the end when the last row was removed).
    if (rs.erased) {
        rs.moveTo(rs.pos);
        return;
    }
    // From -1 (before the first row) this moves to 0; past the end it throws.
    if (rs.pos >= rs.size()) throwNoCurrent();
    rs.moveTo(rs.pos + 1);
}

void Recordset::movePrevious() {
    RecordsetImpl& rs = checkedSet(m_impl);
    // From 0 the move goes to -1, where bof is true.
    if (rs.pos < 0) throwNoCurrent();
    rs.moveTo(rs.pos - 1);
}

// For keyed sets this counts rows added by update and leaves out rows removed by remove.
int Recordset::recordCount() const { return checkedSet(m_impl).size(); }

int Recordset::absolutePosition() const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    return rs.pos >= 0 && rs.pos < rs.size() ? rs.pos : -1;
}

void Recordset::setAbsolutePosition(int position) {
    RecordsetImpl& rs = checkedSet(m_impl);
    // Only positions of rows exist, so -1 and size() are rejected here though moveTo accepts them.
    if (position < 0 || position >= rs.size())
        throw DbError(kErrGeneral, QStringLiteral("Invalid record position %1.").arg(position));
    rs.moveTo(position);
}

// Always searches from the first row of the set, whatever the current position.
bool Recordset::findFirst(const QString& condition, const Params& params) {
    RecordsetImpl& rs = checkedSet(m_impl);
    Connection& c = rs.connection();
    int found = -1;
    if (rs.keyed) {
        // The condition runs in SQL over the set's own query; the set's parameters come first and
        // the condition's are numbered after them.
        Statement stmt = c.prepareFresh(QStringLiteral("SELECT %1 FROM (%2) WHERE (%3)")
                                            .arg(kRowidColumn, rs.listSql, condition));
        stmt.bindAll(rs.params);
        stmt.bindAll(params, static_cast<int>(rs.params.size()) + 1);
        stmt.requireAllBound(static_cast<int>(rs.params.size() + params.size()));
        std::unordered_set<std::int64_t> matches;
        while (stmt.step()) matches.insert(stmt.columnInt64(0));
        // The first row of the set, in its order, among the matches wins; the loop ends early when
        // nothing matched.
        for (int i = 0; i < rs.size() && !matches.empty(); ++i) {
            if (matches.count(rs.rowids[i])) {
                found = i;
                break;
            }
        }
    } else if (rs.rows.size() > 0) {
        // The condition is evaluated over each row's values, compared as the
        // file compares text (letter case ignored).
        QStringList columns;
        // Each column becomes a numbered parameter named as the column, so with 3 columns the
        // condition can use the column names and its own parameters start at ?4.
        for (size_t i = 0; i < rs.columns.size(); ++i)
            columns << QStringLiteral("?%1 COLLATE NOCASE AS %2")
                           .arg(i + 1)
                           .arg(quoteIdentifier(rs.columns[i].name));
        Statement stmt = c.prepareFresh(QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)")
                                            .arg(columns.join(QStringLiteral(", ")), condition));
        const int first = static_cast<int>(rs.columns.size()) + 1;
        Params row(rs.columns.size());
        for (int i = 0; i < rs.size(); ++i) {
            for (size_t column = 0; column < row.size(); ++column)
                row[column] = rs.cellValue(static_cast<int>(column), i);
            // The one statement is reset and bound again for each row, stopping at the first row
            // it returns.
            stmt.reset();
            stmt.bindAll(row);
            stmt.bindAll(params, first);
            stmt.requireAllBound(first - 1 + static_cast<int>(params.size()));
            if (stmt.step()) {
                found = i;
                break;
            }
        }
    }
    // When nothing matches, the position is left as it was.
    rs.noMatch = found < 0;
    if (found >= 0) rs.moveTo(found);
    return found >= 0;
}

bool Recordset::noMatch() const { return checkedSet(m_impl).noMatch; }

Bookmark Recordset::bookmark() const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    if (!rs.onRow()) throwNoCurrent();
    // A keyed set's bookmark is a rowid, an unkeyed set's a row index, so bookmarks hold only for
    // the set of the same kind.
    return rs.keyed ? rs.rowids[rs.pos] : rs.pos;
}

void Recordset::setBookmark(Bookmark mark) {
    RecordsetImpl& rs = checkedSet(m_impl);
    int index = -1;
    if (rs.keyed) {
        // A linear search of the rowids; a rowid no longer in the set is not a valid bookmark.
        auto it = std::find(rs.rowids.begin(), rs.rowids.end(), mark);
        if (it != rs.rowids.end()) index = static_cast<int>(it - rs.rowids.begin());
    } else if (mark >= 0 && mark < rs.size()) {
        index = static_cast<int>(mark);
    }
    if (index < 0) throw DbError(kErrGeneral, QStringLiteral("Not a valid bookmark."));
    rs.moveTo(index);
}

Bookmark Recordset::lastModified() const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    if (rs.lastModified < 0) throwNoCurrent();
    return rs.lastModified;
}

int Recordset::fieldCount() const { return static_cast<int>(checkedSet(m_impl).columns.size()); }

QStringList Recordset::fieldNames() const {
    QStringList names;
    for (const auto& column : checkedSet(m_impl).columns) names << column.name;
    return names;
}

Value Recordset::field(const QString& name) const {
    return field(checkedSet(m_impl).columnIndex(name));
}

Value Recordset::field(int index) const {
    const RecordsetImpl& rs = checkedSet(m_impl);
    if (index < 0 || index >= static_cast<int>(rs.columns.size()))
        throw DbError(kErrNoSuchField, QStringLiteral("Item not found in this collection."));
    // While editing, dirty fields and every table field of a new row come from the buffer;
    // expression columns and clean fields come from the current row.
    const int tableField = rs.columns[index].field;
    if (rs.mode != RecordsetImpl::Mode::None && tableField >= 0) {
        if (rs.dirty[tableField] || rs.mode == RecordsetImpl::Mode::AddNew)
            return rs.editValues[tableField];
    }
    // Reached in AddNew by an expression column, which reads the row that was current before
    // addNew.
    if (!rs.onRow()) throwNoCurrent();
    return rs.cellValue(index, rs.pos);
}

// The row is locked before it is read again, so the values read are those of the locked row; each
// failure after the lock unlocks it through dropEdit.
void Recordset::edit() {
    RecordsetImpl& rs = checkedSet(m_impl);
    rs.requireUpdatable();
    if (!rs.onRow()) throwNoCurrent();
    rs.dropEdit();
    Connection& c = rs.connection();
    c.refreshAccess();
    // rowids is valid here because requireUpdatable holds only for keyed sets.
    const std::int64_t rowid = rs.rowids[rs.pos];
    std::int64_t offset = 0;
    if (!WorkspaceImpl::lockRow(c, rs.table, rowid, offset)) throwRowLocked();
    rs.editLock = offset;
    rs.editLockHeld = true;
    rs.mode = RecordsetImpl::Mode::Edit;
    rs.editRowid = rowid;
    rs.startBuffer();
    try {
        rs.loadCurrent();  // start from the row as it stands now
    } catch (...) {
        rs.dropEdit();
        throw;
    }
    // The row went after the set read it; the lock just taken is released.
    if (rs.currentDeleted) {
        rs.dropEdit();
        throw DbError(kErrNoCurrentRecord, QStringLiteral("Record is deleted."));
    }
}

// No lock and no move: the current row stays as it was.
void Recordset::addNew() {
    RecordsetImpl& rs = checkedSet(m_impl);
    rs.requireUpdatable();
    rs.dropEdit();
    rs.mode = RecordsetImpl::Mode::AddNew;
    rs.startBuffer();
}

void Recordset::setField(const QString& name, const Value& value) {
    RecordsetImpl& rs = checkedSet(m_impl);
    if (rs.mode == RecordsetImpl::Mode::None)
        throw DbError(kErrNotEditing,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int column = rs.columnIndex(name);
    const int tableField = rs.columns[column].field;
    if (tableField < 0)
        throw DbError(kErrFieldNotUpdatable,
                      QStringLiteral("Field '%1' cannot be updated.").arg(name));
    // The value is checked against the table field's type and size before it enters the buffer.
    rs.editValues[tableField] = RecordsetImpl::checked(rs.tableFields[tableField], value);
    rs.dirty[tableField] = 1;
}

void Recordset::update() {
    RecordsetImpl& rs = checkedSet(m_impl);
    if (rs.mode == RecordsetImpl::Mode::None)
        throw DbError(kErrNotEditing,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    Connection& c = rs.connection();
    WorkspaceImpl& ws = *rs.database->workspace;
    // With nothing changed, an Edit writes nothing and an AddNew still inserts default values.
    const bool anyDirty = std::find(rs.dirty.begin(), rs.dirty.end(), 1) != rs.dirty.end();
    // Write access is checked only when something will be written and no transaction is open.
    if ((anyDirty || rs.mode == RecordsetImpl::Mode::AddNew) &&
        sqlite3_get_autocommit(c.handle())) {
        c.refreshAccess();
        c.requireWritable();
    }
    if (rs.mode == RecordsetImpl::Mode::Edit) {
        if (anyDirty) {
            Statement stmt = c.prepare(rs.writeSql(), rs.writeStatement);
            int index = 1;
            for (size_t i = 0; i < rs.tableFields.size(); ++i)
                if (rs.dirty[i]) stmt.bind(index++, rs.editValues[i]);
            stmt.bindInt64(index, rs.editRowid);
            stmt.step();
            // The row went while held, by a program that ignores record locks.
            if (sqlite3_changes(c.handle()) == 0)
                throw DbError(kErrNoCurrentRecord, QStringLiteral("Record is deleted."));
        }
        // Set even when nothing was written.
        rs.lastModified = rs.editRowid;
        // After a write the lock goes to the workspace's releaseOrKeep; with nothing written it is
        // unlocked here.
        if (anyDirty) {
            ws.releaseOrKeep(rs.database->connection, rs.editLock);
        } else {
            c.locks().unlock(rs.editLock);
        }
        rs.editLockHeld = false;
        // Mode is reset before loadCurrent, so field() reads the row as written instead of the
        // buffer.
        rs.mode = RecordsetImpl::Mode::None;
        rs.loadCurrent();
    } else {
        Statement stmt = c.prepare(rs.writeSql(), rs.writeStatement);
        int index = 1;
        for (size_t i = 0; i < rs.tableFields.size(); ++i)
            if (rs.dirty[i]) stmt.bind(index++, rs.editValues[i]);
        stmt.step();
        // The rowid of the row just inserted on this connection.
        const std::int64_t rowid = sqlite3_last_insert_rowid(c.handle());
        rs.lastModified = rowid;
        // The current row stays the one before addNew; past the end stays past the end.
        const bool atEnd = rs.pos >= rs.size();
        // The new row joins the end of the set, whatever the query's order or conditions.
        rs.rowids.push_back(rowid);
        if (atEnd) rs.pos = rs.size();
        // A new row needs no lock: no other connection sees it before the commit.
        rs.mode = RecordsetImpl::Mode::None;
        rs.editValues.clear();
        rs.dirty.clear();
    }
}

void Recordset::cancelUpdate() {
    RecordsetImpl& rs = checkedSet(m_impl);
    // Throws only on a closed set; with no edit pending it changes nothing.
    rs.dropEdit();
}

void Recordset::remove() {
    RecordsetImpl& rs = checkedSet(m_impl);
    rs.requireUpdatable();
    if (!rs.onRow()) throwNoCurrent();
    Connection& c = rs.connection();
    WorkspaceImpl& ws = *rs.database->workspace;
    // Write access is checked only outside a transaction, as in update.
    if (sqlite3_get_autocommit(c.handle())) {
        c.refreshAccess();
        c.requireWritable();
    }
    // Taken before the delete so that an edit of this row has its own lock dropped afterwards.
    const bool editingThis = rs.mode == RecordsetImpl::Mode::Edit;
    const std::int64_t rowid = rs.rowids[rs.pos];
    std::int64_t offset = 0;
    // A row another description holds cannot be removed.
    if (!WorkspaceImpl::lockRow(c, rs.table, rowid, offset)) throwRowLocked();
    try {
        Statement stmt = c.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(rs.table)));
        stmt.bindInt64(1, rowid);
        stmt.step();
    } catch (...) {
        // On failure only the lock taken here is released; an edit in progress stays.
        c.locks().unlock(offset);
        throw;
    }
    ws.releaseOrKeep(rs.database->connection, offset);
    if (editingThis) rs.dropEdit();
    // The next row takes the current index; erased tells moveNext not to advance past it.
    rs.rowids.erase(rs.rowids.begin() + rs.pos);
    rs.current.reset(static_cast<int>(rs.columns.size()));
    // onRow is now false, so reads and bookmarks of the removed row throw.
    rs.currentDeleted = true;
    rs.erased = true;
}

// False for an empty handle instead of throwing, and open is not checked.
bool Recordset::editing() const { return m_impl && m_impl->mode != RecordsetImpl::Mode::None; }

}  // namespace db
