/*
 * Keeps a statement's result rows compactly and turns cells into Values only when read. Each
 * append copies the current row, putting every cell's storage class in m_types and one 64-bit word
 * in m_cells. That word holds an integer's or double's bits, or, for a text or blob, a block index
 * and an offset into the byte blocks, where a 32-bit length comes before the bytes. cell decodes a
 * word back into a Cell, whose value() converts it by the column's declared kind. reset sets the
 * column count before any append and keeps all storage for reuse.
 */
#include "platform/db/CellRows.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "platform/db/Connection.h"

namespace db {

namespace {

// The header defaults Cell::type to 5 without including sqlite3.h, so this ties that number to
// SQLite's Null.
static_assert(SQLITE_NULL == 5);

// Text blocks start small, so that a set of a few rows takes little, and
// double up to a size that keeps large sets in few blocks.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

}  // namespace

CellRows::Cell CellRows::Cell::of(sqlite3_stmt* stmt, int column) {
    Cell cell;
    cell.type = sqlite3_column_type(stmt, column);
    switch (cell.type) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(stmt, column);
            break;
        default:  // a text, or a blob read as one
            cell.text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            // A null text pointer gets size 0.
            cell.size = cell.text ? sqlite3_column_bytes(stmt, column) : 0;
            break;
    }
    return cell;
}

// Null stays Null under any kind, and a text stays text under every kind but Date; only numbers
// are converted by kind.
Value CellRows::Cell::value(ColumnKind kind, TextMemory* memory) const {
    if (type == SQLITE_NULL) return Value::null();
    const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    const double real = type == SQLITE_INTEGER ? static_cast<double>(integer) : this->real;
    auto asText = [&] {
        return memory ? memory->text(text, size) : Value(QString::fromUtf8(text, size));
    };
    auto asNumber = [&] {
        if (type == SQLITE_INTEGER) {
            // Anything outside 32 bits becomes a Double, e.g. 3000000000 gives 3e9.
            if (integer >= INT32_MIN && integer <= INT32_MAX)
                return Value::fromLong(static_cast<std::int32_t>(integer));
            return Value::fromDouble(real);
        }
        if (type == SQLITE_FLOAT) return Value::fromDouble(real);
        return asText();
    };
    if (!number && kind != ColumnKind::Date) return asText();
    switch (kind) {
        case ColumnKind::Untyped:
        case ColumnKind::Long:
            return asNumber();
        case ColumnKind::Text:
            return asText();
        case ColumnKind::Bool:
            // Any nonzero value is true, such as -1 or 0.5.
            return Value::fromBool(real != 0.0);
        case ColumnKind::Byte:
            // Out of range goes to asNumber, e.g. 300 comes back as Long 300.
            if (type == SQLITE_INTEGER && integer >= 0 && integer <= 255)
                return Value::fromByte(static_cast<std::uint8_t>(integer));
            return asNumber();
        case ColumnKind::Integer:
            if (type == SQLITE_INTEGER && integer >= INT16_MIN && integer <= INT16_MAX)
                return Value::fromInteger(static_cast<std::int16_t>(integer));
            return asNumber();
        case ColumnKind::Currency:
            // An integer is whole units scaled to fixed point, e.g. 12 gives 120000.
            if (type == SQLITE_INTEGER) return Value::fromCurrency(Currency{integer * 10000});
            return Value::fromCurrency(Currency::fromDouble(real));
        case ColumnKind::Single:
            return Value::fromSingle(static_cast<float>(real));
        case ColumnKind::Double:
            return Value::fromDouble(real);
        case ColumnKind::Date: {
            // A number is the day count itself; a text is parsed as ISO, and unparsable text comes
            // back as text.
            if (number) return Value::fromDate(Date{real});
            Date date;
            if (type == SQLITE_TEXT && Date::fromIso(text, size, date))
                return Value::fromDate(date);
            return asText();
        }
    }
    return asNumber();
}

// The next rows overwrite the old bytes, so Cells taken before a reset no longer hold their texts.
void CellRows::reset(int columns) {
    m_columns = columns;
    m_rows = 0;
    m_count = 0;
    m_block = 0;
    m_used = 0;
    m_bytes = m_blocks.empty() ? nullptr : m_blocks.front().bytes.get();
    m_room = m_blocks.empty() ? 0 : m_blocks.front().size;
}

// Blocks too small for `bytes` are skipped and stay idle until the next reset.
void CellRows::nextBlock(std::size_t bytes) {
    // After a reset the blocks of earlier rows serve again, in turn.
    while (!m_blocks.empty() && m_block + 1 < m_blocks.size()) {
        const Block& next = m_blocks[++m_block];
        if (next.size >= bytes) {
            m_bytes = next.bytes.get();
            m_room = next.size;
            m_used = 0;
            return;
        }
    }
    const std::size_t last = m_blocks.empty() ? 0 : m_blocks.back().size;
    // Doubles the last size within 4 KiB to 1 MiB, but never below `bytes`: after 4096 a 10-byte
    // need gives 8192, and a 3 MiB need gives 3 MiB.
    const std::size_t size = std::max(std::clamp(last * 2, kFirstBlock, kLargestBlock), bytes);
    m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size});
    m_block = m_blocks.size() - 1;
    m_bytes = m_blocks.back().bytes.get();
    m_room = size;
    m_used = 0;
}

void CellRows::append(sqlite3_stmt* stmt) {
    const std::size_t columns = static_cast<std::size_t>(m_columns);
    // The arrays grow to twice their size or to what this row needs, whichever is larger, and they
    // never shrink.
    if (m_count + columns > m_cells.size()) {
        const std::size_t size = std::max(m_cells.size() * 2, m_count + columns);
        m_types.resize(size);
        m_cells.resize(size);
    }
    // These pointers are taken after any resize, because a resize may move the arrays.
    unsigned char* types = m_types.data() + m_count;
    std::uint64_t* cells = m_cells.data() + m_count;
    for (int c = 0; c < m_columns; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        types[c] = static_cast<unsigned char>(type);
        switch (type) {
            case SQLITE_NULL:
                cells[c] = 0;
                break;
            case SQLITE_INTEGER: {
                const std::int64_t integer = sqlite3_column_int64(stmt, c);
                std::memcpy(&cells[c], &integer, sizeof integer);
                break;
            }
            case SQLITE_FLOAT: {
                const double real = sqlite3_column_double(stmt, c);
                std::memcpy(&cells[c], &real, sizeof real);
                break;
            }
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const std::uint32_t size =
                    text ? static_cast<std::uint32_t>(sqlite3_column_bytes(stmt, c)) : 0;
                // A 4-byte length comes before the bytes, with no alignment, so "abc" takes 7
                // bytes.
                const std::size_t bytes = sizeof size + size;
                // A text never spans blocks, so the block is switched before anything is written.
                if (m_room - m_used < bytes) nextBlock(bytes);
                char* at = m_bytes + m_used;
                std::memcpy(at, &size, sizeof size);
                if (size > 0) std::memcpy(at + sizeof size, text, size);
                // For example, block 2 at offset 100 gives 0x0000000200000064.
                cells[c] = (static_cast<std::uint64_t>(m_block) << 32) | m_used;
                m_used += bytes;
                break;
            }
        }
    }
    m_count += columns;
    ++m_rows;
}

// There is no bounds check: row must be below size() and column below the count given to reset.
CellRows::Cell CellRows::cell(int row, int column) const {
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                              static_cast<std::size_t>(column);
    Cell cell;
    cell.type = m_types[index];
    const std::uint64_t bits = m_cells[index];
    switch (cell.type) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            std::memcpy(&cell.integer, &bits, sizeof bits);
            break;
        case SQLITE_FLOAT:
            std::memcpy(&cell.real, &bits, sizeof bits);
            break;
        default: {
            const char* at = m_blocks[bits >> 32].bytes.get() + (bits & 0xffffffffu);
            std::uint32_t size = 0;
            // The length is copied out with memcpy because the offset need not be aligned.
            std::memcpy(&size, at, sizeof size);
            cell.text = at + sizeof size;
            cell.size = static_cast<int>(size);
            break;
        }
    }
    return cell;
}

}  // namespace db
