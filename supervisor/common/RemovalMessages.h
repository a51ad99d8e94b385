#pragma once

#include <QString>

namespace db {
class DbError;
}

// Messages that the windows removing or moving chosen records (the archives,
// inventory items, materials) show in the same words, with the verb of their
// own press.
namespace supervisor {

// A press that failed and changed nothing: "Unable to <verb> records.", then
// the likely causes ("archive", "restore", "delete").
QString unableMessage(const QString& verb);
// Shows that message (OK); when the database file itself is the trouble,
// with why on a line of its own (reportEngineError).
void reportUnable(const db::DbError& error, const QString& verb);

// The caution question before rows are deleted for good: Yes or No, with the
// stop icon and No as the default. True for Yes.
bool askCaution();

}  // namespace supervisor
