#pragma once

#include <QString>

namespace supervisor {

class ReportPass;

// How the passes of the one-job reports begin: on the printer portrait and
// in the printer font; 10 points, not bold, at the top left corner; then the
// progress toolbar with the report's caption.
void beginOneJobPass(ReportPass& pass, const QString& caption);

}  // namespace supervisor
