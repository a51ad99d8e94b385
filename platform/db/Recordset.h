#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Value.h"

namespace db {

struct RecordsetImpl;

using Bookmark = std::int64_t;

// Rows from a query or a table, with a current row. No statement stays open
// between calls, so a record set may live across user interaction.
class Recordset {
public:
    Recordset();  // unset
    bool isOpen() const;
    void close();

    bool bof() const;
    bool eof() const;  // past the last row (also true when there are no rows)
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;
    int absolutePosition() const;  // 0-based, -1 at BOF/EOF
    void setAbsolutePosition(int position);

    // Moves to the first row, from the start, that meets an SQL condition over
    // the record set's fields (`?` parameters bound from params). Returns
    // false and leaves the current row where it was when none does.
    bool findFirst(const QString& condition, const Params& params = {});
    bool noMatch() const;

    Bookmark bookmark() const;
    void setBookmark(Bookmark mark);
    // The bookmark of the row last written by update() (a new row after addNew).
    Bookmark lastModified() const;

    int fieldCount() const;
    QStringList fieldNames() const;
    // Fields by name, without regard to letter case. An empty field reads Null.
    // Throws kErrNoCurrentRecord at BOF/EOF.
    Value field(const QString& name) const;
    Value field(int index) const;
    Value operator[](const QString& name) const { return field(name); }

    // Editing. edit() locks the current row at once against every other
    // workspace and process, or throws kErrRowLocked. setField() checks the
    // value against the field's type and size at once (kErrFieldTooSmall,
    // kErrOverflow, kErrTypeMismatch) and writes nothing then.
    void edit();
    void addNew();
    void setField(const QString& name, const Value& value);
    void update();        // writes; releases the lock unless in a transaction
    void cancelUpdate();  // releases without writing
    void remove();        // deletes the current row (locks it first)
    bool editing() const;

    std::shared_ptr<RecordsetImpl> impl() const { return m_impl; }
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}

private:
    std::shared_ptr<RecordsetImpl> m_impl;
};

}  // namespace db
