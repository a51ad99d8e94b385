#include "platform/db/Connection.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/CellRows.h"
#include "platform/db/DbError.h"

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Waits for the file in short, uneven steps up to the busy timeout. SQLite's
// own timeout sleeps up to 100 ms at a time, so a program that writes again
// and again takes the file back before a waiting one looks: that one fails
// after the timeout although the file was free many times.
int waitForFile(void* data, int attempt) {
    auto* wait = static_cast<Connection::BusyWait*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        wait->start = now;
    else if (now - wait->start >= std::chrono::milliseconds(kBusyTimeoutMs))
        return 0;
    wait->seed = wait->seed * 1664525u + 1013904223u;
    const std::uint32_t spread = attempt < 20 ? 1000 : 4000;  // microseconds
    ::usleep(static_cast<useconds_t>(250 + (wait->seed >> 8) % spread));
    return 1;
}

// first(x): the value of the group's first row, Null included.
struct FirstState {
    bool seen;
    sqlite3_value* value;
};

void firstStep(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, sizeof(FirstState)));
    if (!state || state->seen) return;
    state->seen = true;
    state->value = sqlite3_value_dup(argv[0]);
}

void firstFinal(sqlite3_context* context) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->seen || !state->value) {
        sqlite3_result_null(context);
    } else {
        sqlite3_result_value(context, state->value);
    }
    if (state && state->value) {
        sqlite3_value_free(state->value);
        state->value = nullptr;
    }
}

// cstr(x): the text form of a value; numbers in the C locale.
void cstrFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            sqlite3_result_null(context);
            return;
        case SQLITE_INTEGER: {
            char buffer[32];
            const int length =
                std::snprintf(buffer, sizeof buffer, "%lld", sqlite3_value_int64(value));
            sqlite3_result_text(context, buffer, length, SQLITE_TRANSIENT);
            return;
        }
        case SQLITE_FLOAT: {
            const QByteArray text =
                Value::fromDouble(sqlite3_value_double(value)).toString().toUtf8();
            sqlite3_result_text(context, text.constData(), text.size(), SQLITE_TRANSIENT);
            return;
        }
        default:
            sqlite3_result_text(context, reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                sqlite3_value_bytes(value), SQLITE_TRANSIENT);
    }
}

void registerFunctions(sqlite3* db) {
    sqlite3_create_function_v2(db, "first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, firstFinal,
                               nullptr);
    sqlite3_create_function_v2(db, "cstr", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               cstrFunction, nullptr, nullptr, nullptr);
}

[[noreturn]] void throwPlain(int number, const QString& text) { throw DbError(number, text); }

// A float stored by its shortest decimal form, so that SQL sees 0.1, not 0.100000001490116.
double singleForStorage(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// A file: URI of an absolute path, every byte but the unreserved ones and
// "/" percent-encoded, so that "?", "#" and "%" stay part of the name.
QByteArray fileUri(const QString& absolutePath, bool readOnly) {
    return QByteArrayLiteral("file:") + QFile::encodeName(absolutePath).toPercentEncoding("/") +
           (readOnly ? QByteArrayLiteral("?mode=ro") : QByteArrayLiteral("?mode=rw"));
}

// An alias is spliced into SQL, so it is a plain name of our own choosing.
bool isPlainAlias(const QString& alias) {
    if (alias.isEmpty() || alias.size() > 64 || alias.front().isDigit()) return false;
    for (QChar c : alias)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return false;
    return alias.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0 &&
           alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) != 0;
}

// The checks before a file is opened or attached: it exists, and it is not
// a folder or an empty file, which SQLite would take for an empty database.
void requireDatabaseFile(const QFileInfo& info, const QString& path) {
    if (!info.exists()) {
        if (info.absoluteDir().exists())
            throwPlain(kErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        throwPlain(kErrInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    }
    if (info.isDir() || info.size() == 0)
        throwPlain(kErrNotADatabase,
                   QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

// SQLite names the rollback journal after the path it was given: a program
// that opens the file by another name after a crash finds no journal and
// reads the half-written file as it stands. So a file that is written must
// have one name.
void requireSingleName(const QString& absolutePath) {
    struct stat st {};
    if (::stat(QFile::encodeName(absolutePath).constData(), &st) != 0 || st.st_nlink <= 1) return;
    throwPlain(kErrHardLinked,
               QStringLiteral("The database file %1 has %2 names (hard links), so that after a "
                              "failure its journal could be missed under another name and the "
                              "file damaged: it is not opened. Give it a copy of its own.")
                   .arg(QDir::toNativeSeparators(absolutePath))
                   .arg(st.st_nlink));
}

// A connection is used by one thread at a time (the programs have one), so
// SQLite need not take its mutex on every call. URIs serve attached files
// only: the path given here is absolute, never "file:...". A file that
// cannot be written is opened read-only.
int openHandleAt(const QString& absolutePath, sqlite3** handle) {
    return sqlite3_open_v2(QFile::encodeName(absolutePath).constData(), handle,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
}

}  // namespace

QStringView trimTrailingBlanks(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.first(end);
}

// --- Statement --------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept
    : m_connection(other.m_connection),
      m_stmt(other.m_stmt),
      m_ending(other.m_ending),
      m_texts(std::move(other.m_texts)) {
    other.m_stmt = nullptr;
}

Statement::~Statement() {
    if (!m_stmt) return;
    switch (m_ending) {
        case Ending::Finalize:
            sqlite3_finalize(m_stmt);
            break;
        case Ending::ResetAndClear:
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
            break;
        case Ending::Reset:
            sqlite3_reset(m_stmt);
            break;
    }
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::bindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
        case Value::Kind::Empty:
        case Value::Kind::Null:
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        case Value::Kind::Text: {
            const QByteArray text = trimTrailingBlanks(value.textView()).toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? -1 : 0);
            break;
        case Value::Kind::Byte:
        case Value::Kind::Integer:
        case Value::Kind::Long:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLong());
            break;
        case Value::Kind::Currency: {
            const std::int64_t units = value.toCurrency().units;
            rc = units % 10000 == 0 ? sqlite3_bind_int64(m_stmt, index, units / 10000)
                                    : sqlite3_bind_double(m_stmt, index, units / 10000.0);
            break;
        }
        case Value::Kind::Single:
            rc = sqlite3_bind_double(m_stmt, index, singleForStorage(value.toSingle()));
            break;
        case Value::Kind::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case Value::Kind::Date: {
            const Date date = value.toDate();
            // The engine's years 100 to 9999; outside them the ISO form means nothing.
            if (!(date.days >= -657434.0 && date.days < 2958466.0))
                throwPlain(kErrOverflow, QStringLiteral("Overflow"));
            char text[20];
            const int length = date.toIso(text);
            rc = sqlite3_bind_text(m_stmt, index, text, length, SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) m_connection->fail(rc);
}

void Statement::bindAll(const std::vector<Value>& values, int first) {
    const int count = sqlite3_bind_parameter_count(m_stmt);
    if (static_cast<int>(values.size()) + first - 1 > count) {
        throwPlain(
            kErrGeneral,
            QStringLiteral("Too many parameters: the statement takes %1.").arg(count - first + 1));
    }
    for (size_t i = 0; i < values.size(); ++i) bind(first + static_cast<int>(i), values[i]);
}

void Statement::requireAllBound(int bound) const {
    const int count = sqlite3_bind_parameter_count(m_stmt);
    // An unbound `?` would read as Null and quietly match nothing.
    if (bound < count)
        throwPlain(kErrGeneral, QStringLiteral("Too few parameters. Expected %1.").arg(count));
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int code = sqlite3_extended_errcode(sqlite3_db_handle(m_stmt));
    sqlite3_reset(m_stmt);
    m_connection->fail(code);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

std::int64_t Statement::columnInt64(int index) const { return sqlite3_column_int64(m_stmt, index); }

ColumnKind Statement::declaredKind(int index) const {
    return columnKind(sqlite3_column_decltype(m_stmt, index));
}

std::shared_ptr<ColumnTexts> Statement::columnTexts() const {
    return m_texts ? m_texts : std::make_shared<ColumnTexts>();
}

TextMemory& ColumnTexts::of(int column) {
    const auto index = static_cast<size_t>(column);
    if (index >= m_columns.size()) m_columns.resize(index + 1);
    if (!m_columns[index]) m_columns[index] = std::make_unique<TextMemory>();
    return *m_columns[index];
}

Value TextMemory::text(const char* data, int size) {
    if (size > kLongest) return Value(QString::fromUtf8(data, size));
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (int i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
    Slot& slot = m_slots[hash % kSlots];
    if (slot.value.isEmpty() || slot.utf8.size() != size ||
        std::memcmp(slot.utf8.constData(), data, static_cast<size_t>(size)) != 0) {
        slot.utf8 = QByteArray(data, size);
        slot.value = Value(QString::fromUtf8(data, size));
    }
    return slot.value;
}

Value Statement::column(int index, ColumnKind kind) const {
    return CellRows::Cell::of(m_stmt, index).value(kind);
}

// --- Connection -------------------------------------------------------------

Connection::Connection(sqlite3* db, const QString& path) : m_db(db), m_path(path) {}

Connection::~Connection() { close(); }

void Connection::close() {
    if (!m_db) return;
    for (auto& entry : m_cache) sqlite3_finalize(entry.second.stmt);
    m_cache.clear();
    for (sqlite3_stmt* stmt : m_retired) sqlite3_finalize(stmt);
    m_retired.clear();
    m_fields.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_locks.reset();  // after SQLite let go of the file; the locks go with it
}

LockFile& Connection::locks() {
    if (!m_locks) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    return *m_locks;
}

int Connection::authorize(void* data, int action, const char* name, const char*,
                          const char* database, const char*) {
    const bool userTable = name && std::strncmp(name, "sqlite_", 7) != 0;
    if (!userTable) return SQLITE_OK;
    auto* connection = static_cast<Connection*>(data);
    if (connection->m_writtenTables && database && std::strcmp(database, "main") == 0 &&
        (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
        const QString table = QString::fromUtf8(name);
        if (!connection->m_writtenTables->contains(table, Qt::CaseInsensitive))
            connection->m_writtenTables->append(table);
    }
    // Ignoring a DELETE keeps it but turns the truncation off.
    return action == SQLITE_DELETE && connection->m_deleteRowByRow ? SQLITE_IGNORE : SQLITE_OK;
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool create) {
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    const QByteArray encoded = QFile::encodeName(absolute);
    bool createdHere = false;
    if (create) {
        if (info.exists() || info.isSymLink())
            throwPlain(kErrDatabaseExists, QStringLiteral("Database already exists."));
        if (!info.absoluteDir().exists())
            throwPlain(kErrInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
        // O_EXCL: never touch a file that appeared in the meantime.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                throwPlain(kErrDatabaseExists, QStringLiteral("Database already exists."));
            throwPlain(errno == EROFS || errno == EACCES ? kErrReadOnly : kErrGeneral,
                       QStringLiteral("Cannot create '%1': %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        ::close(fd);
        createdHere = true;
    } else {
        requireDatabaseFile(info, path);
        requireSingleName(absolute);
    }

    sqlite3* handle = nullptr;
    const int rc = openHandleAt(absolute, &handle);
    std::shared_ptr<Connection> connection(new Connection(handle, absolute));
    try {
        if (rc != SQLITE_OK) connection->fail(rc, QStringLiteral("Cannot open '%1'").arg(path));
        connection->m_busyWait.seed = static_cast<std::uint32_t>(
            ::getpid() ^ reinterpret_cast<std::uintptr_t>(connection.get()));
        connection->configure(handle);
        // Writes the file header, so that the new file is a database even before its first table.
        if (create) connection->exec("PRAGMA user_version=0; VACUUM");
        // Only a file that proved to be a database carries record locks.
        connection->m_locks = std::make_unique<LockFile>(absolute);
    } catch (const DbError& error) {
        connection->close();
        if (createdHere) QFile::remove(absolute);
        if (error.number() == kErrNotADatabase || rc == SQLITE_NOTADB)
            throwPlain(kErrNotADatabase,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path));
        throw;
    }
    return connection;
}

void Connection::configure(sqlite3* handle) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_handler(handle, waitForFile, &m_busyWait);
    const auto run = [&](const char* sql) {
        const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(handle));
    };
    run("SELECT count(*) FROM sqlite_master");
    // The file may sit on a network share, where WAL is unsafe.
    run("PRAGMA journal_mode=DELETE");
    registerFunctions(handle);
    sqlite3_set_authorizer(handle, &Connection::authorize, this);
}

bool Connection::writableNow() const {
    // The effective (file-system) identity decides, as it does for the write.
    return ::faccessat(AT_FDCWD, QFile::encodeName(m_path).constData(), W_OK, AT_EACCESS) == 0;
}

void Connection::requireWritable() const {
    // In the engine's own words for the same refusal.
    if (!writableNow())
        throwPlain(kErrReadOnly, QStringLiteral("attempt to write a readonly database"));
}

void Connection::refreshAccess() {
    if (!m_db || !sqlite3_get_autocommit(m_db)) return;
    const bool handleReadOnly = sqlite3_db_readonly(m_db, "main") == 1;
    // A read-only description can hold no lock, so nothing is let go.
    const bool locksReadOnly = m_locks && !m_locks->writable() && !m_locks->holdsAny();
    if ((!handleReadOnly && !locksReadOnly) || !writableNow()) return;
    if (handleReadOnly) reopen();
    if (locksReadOnly) {
        m_locks.reset();  // its description goes back to the pool first
        m_locks = std::make_unique<LockFile>(m_path);
    }
}

void Connection::reopen() {
    // A statement still stepping, or a file attached, belongs to this handle.
    if (m_attached > 0) return;
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(m_db, nullptr); stmt;
         stmt = sqlite3_next_stmt(m_db, stmt))
        if (sqlite3_stmt_busy(stmt)) return;
    sqlite3* handle = nullptr;
    if (openHandleAt(m_path, &handle) != SQLITE_OK || sqlite3_db_readonly(handle, "main") != 0) {
        sqlite3_close_v2(handle);
        return;
    }
    try {
        configure(handle);
    } catch (const DbError&) {
        // The handle it has still reads; the write then says why it cannot.
        sqlite3_close_v2(handle);
        return;
    }
    for (const auto& entry : m_cache) m_retired.push_back(entry.second.stmt);
    m_cache.clear();
    // Stays until its retired statements are finalized.
    sqlite3_close_v2(m_db);
    m_db = handle;
}

sqlite3_stmt* Connection::compile(const QString& sql) {
    if (!m_db) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), text.size(), &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    if (!stmt) throwPlain(kErrGeneral, QStringLiteral("The SQL statement is empty."));
    return stmt;
}

const Connection::Cached& Connection::cached(const QString& sql) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) return it->second;
    sqlite3_stmt* stmt = compile(sql);
    return m_cache.emplace(sql, Cached{stmt, std::make_shared<ColumnTexts>()}).first->second;
}

Statement Connection::prepare(const QString& sql) {
    const Cached& entry = cached(sql);
    // A statement still stepping (a nested use) gets a copy of its own.
    if (sqlite3_stmt_busy(entry.stmt))
        return Statement(this, compile(sql), Statement::Ending::Finalize, entry.texts);
    return Statement(this, entry.stmt, Statement::Ending::ResetAndClear, entry.texts);
}

Statement Connection::prepare(const QString& sql, KeptStatement& kept) {
    // A handle opened again (refreshAccess) has statements of its own; the
    // kept one stays with the old handle until the connection closes.
    const bool sameSql = kept.m_sql.isSharedWith(sql) || kept.m_sql == sql;
    if (!kept.m_stmt || kept.m_handle != m_db || !sameSql) {
        const Cached& entry = cached(sql);
        kept.m_stmt = entry.stmt;
        kept.m_texts = entry.texts;
        kept.m_handle = m_db;
        kept.m_sql = sql;
    }
    if (sqlite3_stmt_busy(kept.m_stmt))
        return Statement(this, compile(sql), Statement::Ending::Finalize, kept.m_texts);
    return Statement(this, kept.m_stmt, Statement::Ending::Reset, kept.m_texts);
}

Statement Connection::prepareFresh(const QString& sql) {
    return Statement(this, compile(sql), Statement::Ending::Finalize);
}

Statement Connection::prepareWrite(const QString& sql, QStringList& writtenTables) {
    m_writtenTables = &writtenTables;
    try {
        Statement stmt(this, compile(sql), Statement::Ending::Finalize);
        m_writtenTables = nullptr;
        return stmt;
    } catch (...) {
        m_writtenTables = nullptr;
        throw;
    }
}

void Connection::exec(const char* sql) {
    if (!m_db) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(m_db));
}

QString Connection::realTableName(const QString& table, const QString& schema) {
    Statement stmt =
        prepare(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                               "AND name = ? COLLATE NOCASE")
                    .arg(quoteIdentifier(schema)));
    stmt.bind(1, Value(table));
    if (!stmt.step()) return QString();
    return stmt.column(0, ColumnKind::Text).toString();
}

std::int64_t Connection::schemaVersion(const QString& schema) {
    Statement read =
        prepare(QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(schema)));
    return read.step() ? read.columnInt64(0) : 0;
}

const std::vector<FieldInfo>& Connection::fields(const QString& table, const QString& schema) {
    const std::int64_t version = schemaVersion(schema);
    const QString key = schema.toUpper() + QLatin1Char('.') + table.toUpper();
    auto it = m_fields.find(key);
    if (it != m_fields.end() && it->second.schemaVersion == version) return it->second.fields;
    const QString name = realTableName(table, schema);
    if (name.isEmpty())
        throwPlain(kErrNoSuchTable, QStringLiteral("Could not find table '%1'.").arg(table));
    const QString quotedSchema = quoteIdentifier(schema);
    bool autoIncrementTable = false;
    {
        Statement sql = prepare(
            QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?")
                .arg(quotedSchema));
        sql.bind(1, Value(name));
        if (sql.step())
            autoIncrementTable = sql.column(0, ColumnKind::Text)
                                     .toString()
                                     .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }
    std::vector<FieldInfo> result;
    Statement info = prepareFresh(
        QStringLiteral("PRAGMA %1.table_info(%2)").arg(quotedSchema, quoteIdentifier(name)));
    while (info.step()) {
        FieldInfo field;
        field.name = info.column(1, ColumnKind::Text).toString();
        const QString decl = info.column(2, ColumnKind::Text).toString();
        const bool primaryKey = info.columnInt64(5) != 0;
        if (!fieldTypeFromDecl(decl, field.type, field.size)) {
            const QString upper = decl.toUpper();
            field.type = upper == QLatin1String("NUM") ? FieldType::Double : FieldType::Memo;
        }
        field.autoIncrement = primaryKey && autoIncrementTable &&
                              decl.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        result.push_back(field);
    }
    TableFields& cached = m_fields[key];
    cached = {version, std::move(result)};
    return cached.fields;
}

void Connection::attach(const QString& path, const QString& alias, bool readOnly) {
    if (!m_db) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    if (!isPlainAlias(alias))
        throwPlain(kErrGeneral, QStringLiteral("'%1' cannot name an attached file.").arg(alias));
    // SQLite refuses it there, and the attached file would not be in the transaction's locks.
    if (!sqlite3_get_autocommit(m_db))
        throwPlain(kErrGeneral,
                   QStringLiteral("A file cannot be attached or detached inside a transaction."));
    const QFileInfo info(path);
    requireDatabaseFile(info, path);
    if (!readOnly) requireSingleName(info.absoluteFilePath());
    Statement attach =
        prepareFresh(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(alias)));
    attach.bind(1, Value(QString::fromLatin1(fileUri(info.absoluteFilePath(), readOnly))));
    try {
        attach.step();
    } catch (const DbError& error) {
        if (error.number() == kErrNotADatabase)
            throwPlain(kErrNotADatabase,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path));
        throw;
    }
    schemaChanged();
    ++m_attached;
    try {
        // A file is a database when its table list can be read.
        Statement tables = prepareFresh(
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoteIdentifier(alias)));
        tables.step();
    } catch (const DbError& error) {
        detach(alias);
        if (error.number() == kErrNotADatabase)
            throwPlain(kErrNotADatabase,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path));
        throw;
    }
}

void Connection::attachSnapshot(const QString& path, const QString& alias) {
    if (!m_db) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    if (!isPlainAlias(alias))
        throwPlain(kErrGeneral, QStringLiteral("'%1' cannot name an attached file.").arg(alias));
    if (!sqlite3_get_autocommit(m_db))
        throwPlain(kErrGeneral,
                   QStringLiteral("A file cannot be attached or detached inside a transaction."));
    // Opened first: its checks and messages are those of any open.
    const std::shared_ptr<Connection> source = open(path, false);
    // An empty name makes a temporary file of this connection's own, gone
    // when it is detached or when the process ends, however it ends.
    Statement attach =
        prepareFresh(QStringLiteral("ATTACH DATABASE '' AS %1").arg(quoteIdentifier(alias)));
    attach.step();
    schemaChanged();
    ++m_attached;
    // Every page in one step: the source is read under one lock, so the copy
    // is one state of it; written again meanwhile, a copy in steps would start over.
    const QByteArray name = alias.toUtf8();
    sqlite3_backup* backup = sqlite3_backup_init(m_db, name.constData(), source->handle(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(m_db);
    if (backup) {
        const int finished = sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = finished;
    }
    source->close();
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return;
    std::optional<DbError> failure;
    try {
        fail(rc, QStringLiteral("Cannot read '%1'").arg(path));
    } catch (const DbError& error) {
        failure = error;
    }
    try {
        detach(alias);
    } catch (const DbError&) {
        // The copy goes with the connection all the same.
    }
    throw *failure;
}

void Connection::detach(const QString& alias) {
    if (!m_db) throwPlain(kErrObjectClosed, QStringLiteral("The database is closed."));
    if (!sqlite3_get_autocommit(m_db))
        throwPlain(kErrGeneral,
                   QStringLiteral("A file cannot be attached or detached inside a transaction."));
    schemaChanged();
    Statement detach =
        prepareFresh(QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(alias)));
    detach.step();
    if (m_attached > 0) --m_attached;
}

void Connection::fail(int rc) const { fail(rc, QString()); }

void Connection::fail(int rc, const QString& context) const {
    const QString message =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    int number = kErrGeneral;
    QString description = message;
    if (rc == SQLITE_CONSTRAINT_CHECK) {
        if (message.endsWith(QLatin1String(" too long"))) {
            number = kErrFieldTooSmall;
            description = QStringLiteral(
                "The field is too small to accept the amount of data you attempted to add.");
        } else if (message.endsWith(QLatin1String(" out of range"))) {
            number = kErrOverflow;
            description = QStringLiteral("Overflow");
        } else if (message.endsWith(QLatin1String(" wrong type"))) {
            number = kErrTypeMismatch;
            description = QStringLiteral("Data type mismatch in criteria expression.");
        }
        description += QStringLiteral(" (%1)").arg(message);
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        number = kErrFileBusy;
        description = QStringLiteral("Could not update; currently locked by another session (%1).")
                          .arg(message);
    } else if (primary == SQLITE_NOTADB) {
        number = kErrNotADatabase;
    } else if (primary == SQLITE_READONLY) {
        number = kErrReadOnly;
    } else if (message.startsWith(QLatin1String("no such table"))) {
        number = kErrNoSuchTable;
    } else if (primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN) {
        // An attached file that fails says only "unable to open database:
        // <file>"; the code says why.
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        if (!message.contains(why)) description += QStringLiteral(" (%1)").arg(why);
    }
    if (!context.isEmpty()) description = context + QStringLiteral(": ") + description;
    throw DbError(number, description);
}

}  // namespace db
