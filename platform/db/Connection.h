#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/LockFile.h"
#include "platform/db/Schema.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

// The texts a column read lately, so that a text that comes back row after
// row (a job number, a station type, an employee) is converted and stored
// once and shared by every value read of it.
class TextMemory {
public:
    Value text(const char* data, int size);

private:
    struct Slot {
        QByteArray utf8;
        Value value;
    };
    static constexpr int kSlots = 16;
    static constexpr int kLongest = 32;  // bytes; longer texts rarely repeat
    std::array<Slot, kSlots> m_slots;
};

// The text memories of a statement's columns. A cached statement keeps its
// own, so that every record set of one query shares them, however often the
// query runs; each is made when its column's first text is read.
class ColumnTexts {
public:
    TextMemory& of(int column);

private:
    std::vector<std::unique_ptr<TextMemory>> m_columns;
};

// A prepared statement in use. Cached statements go back to the cache reset,
// so that no statement stays open (and holds a read lock) between calls.
class Statement {
public:
    // What becomes of the statement when its use ends.
    enum class Ending {
        Finalize,       // a statement of its own
        ResetAndClear,  // a cached one: its bound values are let go
        Reset,          // a kept one (KeptStatement): the next run binds every value again
    };
    Statement(Connection* connection, sqlite3_stmt* stmt, Ending ending,
              std::shared_ptr<ColumnTexts> texts = {})
        : m_connection(connection), m_stmt(stmt), m_ending(ending), m_texts(std::move(texts)) {}
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    sqlite3_stmt* handle() const { return m_stmt; }
    void bind(int index, const Value& value);  // 1-based; trailing blanks of texts removed
    void bindAll(const std::vector<Value>& values, int first = 1);
    // Throws when the statement takes more parameters than the `bound` given.
    void requireAllBound(int bound) const;
    void bindInt64(int index, std::int64_t value);
    bool step();  // true: a row; throws DbError on failure
    void reset();
    int columnCount() const;
    Value column(int index, ColumnKind kind) const;
    std::int64_t columnInt64(int index) const;
    ColumnKind declaredKind(int index) const;
    // Those of the cached statement; a statement of its own has new ones.
    std::shared_ptr<ColumnTexts> columnTexts() const;

private:
    Connection* m_connection;
    sqlite3_stmt* m_stmt;
    Ending m_ending;
    std::shared_ptr<ColumnTexts> m_texts;
};

// Where a user that runs one statement again and again (a record set adding,
// changing or visiting row after row) keeps it between runs, so that it is
// not looked up by its SQL text each time. The user binds every parameter on
// each run, so the values of the last run are overwritten, not cleared.
class KeptStatement {
private:
    friend class Connection;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;  // in the connection's cache
    std::shared_ptr<ColumnTexts> m_texts;
    sqlite3* m_handle = nullptr;  // the handle it was prepared on
};

// One SQLite connection to a file, shared by the databases of one workspace
// that name that file, with the workspace's own description of the lock file.
class Connection {
public:
    static std::shared_ptr<Connection> open(const QString& path, bool create);
    ~Connection();

    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Before a write, outside a transaction: a connection that could not
    // write the file when it was opened (SQLite then opens it read-only, and
    // the record locks get a read-only description) is opened again once the
    // file can be written, so that nothing of an earlier refusal stays with it.
    void refreshAccess();
    // Before a write transaction or a write of its own: throws the read-only
    // error when the file cannot be written now, before SQLite makes a
    // journal that it could not roll back into the file.
    void requireWritable() const;
    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    LockFile& locks();

    Statement prepare(const QString& sql);  // cached
    Statement prepare(const QString& sql, KeptStatement& kept);
    Statement prepareFresh(const QString& sql);  // not cached (SQL that varies)
    // Not cached; notes the tables of the main file that the statement (or a
    // trigger it fires) may insert into, update or delete from.
    Statement prepareWrite(const QString& sql, QStringList& writtenTables);
    // While set, a DELETE of every row goes row by row rather than truncating
    // the table, so that each changed row is seen and locked.
    void setDeleteRowByRow(bool on) { m_deleteRowByRow = on; }
    void exec(const char* sql);

    // The fields of a table as declared, read again once the file's schema
    // has changed since they were read, by this connection or another
    // program; `schema` is "main" or the alias of an attached file.
    const std::vector<FieldInfo>& fields(const QString& table,
                                         const QString& schema = QStringLiteral("main"));
    // The number SQLite gives the file's schema, moved by every change to it.
    std::int64_t schemaVersion(const QString& schema = QStringLiteral("main"));
    // "" when there is none.
    QString realTableName(const QString& table, const QString& schema = QStringLiteral("main"));
    // The fields read so far are read again when next asked for: another
    // file came under an alias, or a rollback gave an earlier schema back its
    // version number.
    void schemaChanged() { m_fields.clear(); }

    // Another file under `alias`, its path bound; read-only through a URI
    // with mode=ro. Outside a transaction only.
    void attach(const QString& path, const QString& alias, bool readOnly);
    // A private temporary copy of another file's pages under `alias`, made
    // in one step of SQLite's online backup. Outside a transaction only.
    void attachSnapshot(const QString& path, const QString& alias);
    void detach(const QString& alias);

    struct BusyWait {
        std::chrono::steady_clock::time_point start;
        std::uint32_t seed = 0;
    };

    [[noreturn]] void fail(int rc) const;
    [[noreturn]] void fail(int rc, const QString& context) const;

private:
    Connection(sqlite3* db, const QString& path);
    // The settings every handle of a connection has.
    void configure(sqlite3* handle);
    bool writableNow() const;
    void reopen();
    sqlite3_stmt* compile(const QString& sql);
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<ColumnTexts> texts;
    };
    const Cached& cached(const QString& sql);
    static int authorize(void* data, int action, const char* name, const char* detail,
                         const char* database, const char* trigger);

    sqlite3* m_db = nullptr;
    QString m_path;
    std::unique_ptr<LockFile> m_locks;  // while open
    QStringList* m_writtenTables = nullptr;
    bool m_deleteRowByRow = false;
    BusyWait m_busyWait;
    // qHash of a long SQL text is slow; statements are looked up per row.
    struct SqlHash {
        size_t operator()(const QString& sql) const noexcept {
            return std::hash<std::u16string_view>()(
                std::u16string_view(reinterpret_cast<const char16_t*>(sql.utf16()), sql.size()));
        }
    };
    std::unordered_map<QString, Cached, SqlHash> m_cache;
    // Cached statements of a handle opened again: a Statement may still
    // refer to one, so they are finalized with the connection.
    std::vector<sqlite3_stmt*> m_retired;
    int m_attached = 0;  // files attached now
    struct TableFields {
        std::int64_t schemaVersion = 0;
        std::vector<FieldInfo> fields;
    };
    std::unordered_map<QString, TableFields> m_fields;
};

QStringView trimTrailingBlanks(QStringView text);

}  // namespace db
