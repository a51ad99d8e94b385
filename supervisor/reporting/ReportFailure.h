#pragma once

#include <exception>

namespace supervisor {

// Tells the user that a report's print pass, or the preview's drawing of a
// page, failed: "The report could not be completed." and, on a line of its
// own, why. `failure` is what ended it, as the one catch-all of the pass and
// of the preview window caught it (std::current_exception), so that nothing
// a report throws ends the program:
// - a database error: the file's trouble in plain words (reportEngineError),
//   never the engine's own text;
// - a printer error: its description;
// - a figure too large: that (reportFigureOverflow);
// - memory that ran out: that;
// - anything else: that the program met an error it did not expect, and
//   what it was.
void reportNotCompleted(const std::exception_ptr& failure);

}  // namespace supervisor
