#pragma once

class FigureOverflow;
namespace db {
class DbError;
}
namespace print {
class PrintError;
}

namespace supervisor {

// Tells the user that a report's print pass, or the preview's drawing of a
// page, failed: "The report could not be completed." and, for a database
// error, why the database file is in trouble in plain words
// (reportEngineError), never the engine's own text; for a printer error, on
// a line of its own, its description; for a figure too large, that
// (reportFigureOverflow).
void reportNotCompleted(const db::DbError& error);
void reportNotCompleted(const print::PrintError& error);
void reportNotCompleted(const FigureOverflow& overflow);

}  // namespace supervisor
