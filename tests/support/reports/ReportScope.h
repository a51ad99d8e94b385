#pragma once

#include <QDateTime>

namespace support {

class TestClock;

// The company name the report tests print at the top of every page, and the
// wall time their footers date.
inline constexpr const char* kTestCompany = "Tarnwick Test Plant";
inline const QDateTime kReportTime{QDate(2026, 3, 4), QTime(9, 30)};

// What a report test holds while it runs: the company name and the wall
// clock fixed (kTestCompany, kReportTime), so that headers and footers read
// the same on every run, and the program's printer as a newly chosen one.
// At its end: no preview window is left open, the printer prints to its
// device again and starts afresh, the folder of the last PDF written and the
// report kinds registered meanwhile are forgotten, so the next test
// registers its own.
class ReportScope {
public:
    explicit ReportScope(TestClock& clock);
    ~ReportScope();
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;
};

// The printer as the program starts with it (print::startingPrinter): no
// output file, the system's paper, no open document, portrait, the default
// font and scale.
void resetPrinter();

}  // namespace support
