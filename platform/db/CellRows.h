#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/TypeNames.h"
#include "platform/db/Value.h"

struct sqlite3_stmt;

namespace db {

class TextMemory;

// Rows of a statement's cells kept as SQLite gives them: a number, or the
// bytes of a text. A cell becomes a Value only when it is read, so a row
// costs no more than copying it, and a cell nobody reads costs nothing more.
class CellRows {
public:
    // One cell as SQLite gave it. `text` stays valid while its rows (or its
    // statement's current row) do.
    struct Cell {
        int type = 5;  // SQLite's storage class; 5 is Null
        std::int64_t integer = 0;
        double real = 0.0;
        const char* text = nullptr;
        int size = 0;

        static Cell of(sqlite3_stmt* stmt, int column);  // of the statement's current row
        // The cell as a field of the given kind reads it. With `memory`, a
        // text is shared with the earlier cells that held it.
        Value value(ColumnKind kind, TextMemory* memory = nullptr) const;
    };

    // No rows; each row to come holds `columns` cells. What the rows took is
    // kept for the rows to come.
    void reset(int columns);
    void append(sqlite3_stmt* stmt);  // the statement's current row
    int size() const { return m_rows; }
    Cell cell(int row, int column) const;

private:
    void nextBlock(std::size_t bytes);

    int m_columns = 0;
    int m_rows = 0;
    std::size_t m_count = 0;             // cells held; the arrays may be longer
    std::vector<unsigned char> m_types;  // row after row
    // A number's bits, or where a text's bytes stand: its block (high half)
    // and its place in the block, behind the count of its bytes.
    std::vector<std::uint64_t> m_cells;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    std::vector<Block> m_blocks;
    std::size_t m_block = 0;  // the block being filled
    char* m_bytes = nullptr;  // its bytes
    std::size_t m_used = 0;
    std::size_t m_room = 0;  // its size
};

}  // namespace db
