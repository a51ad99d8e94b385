#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/print/PreviewPage.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "tests/support/TempDir.h"
#include "tests/support/office/OfficeFixture.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

// What the tests of the two priority summaries share: an office host with
// the report folder's windows and kinds registered, splits added one by one
// or in runs, the report scope, a progress toolbar of the test's own, and
// the read-back of a page as its lines.
class PriorityTestBase : public support::OfficeTest {
public:
    // One INFO row. Texts are bound (nullptr is Null); numbers are SQL
    // literals ("NULL" for an empty field).
    struct Split {
        const char* number = "J1";
        const char* dup = "a";
        const char* invno = "I1";
        const char* description = "Chair";
        const char* pri = "1";
        const char* group = "10";
        const char* rem = "4";
        const char* minper = "30";
        const char* money = "10";
        const char* qty = "10";
        bool cut = false;
        bool finished = false;
    };

    // A line of a drawn page, between the rule under the column heads and
    // the footer.
    struct Line {
        enum class Kind { Blank, Text, Rule };
        Kind kind = Kind::Blank;
        QStringList texts;  // Text: the line's texts in order, blanks trimmed (empty ones too)
        double x = 0;       // Text: where its first text starts; Rule: where it starts
        double y = 0;
        bool bold = false;
        double fontSize = 0;
    };

protected:
    void SetUp() override;
    void TearDown() override;
    void registerWindows(supervisor::WindowRegistry& registry) override;

    void addSplit(const Split& split);
    // `count` splits "<prefix>0001" ... of one priority and pay group, each
    // with 1 to 5 items remaining at 6 minutes and 1.00 each.
    void addSplits(int count, const QString& prefix, const char* pri = "1",
                   const char* group = "10");

    supervisor::ReportOutput to(print::PageSurface& surface) {
        return supervisor::ReportOutput(surface, progress);
    }
    supervisor::ReportOutput toPreview() {
        return supervisor::ReportOutput::previewWindow(progress);
    }

    // The lines of one preview drawing (or printed page) of a recording
    // surface, and of a preview page shown by the window.
    static std::vector<Line> linesOf(const print::RecordingSurface& surface, int drawing,
                                     int page = 0);
    static std::vector<Line> linesOf(const print::PreviewPage& page);
    // The lines in short: "_" a blank line, "=" a rule from the left edge,
    // "-" a rule from 0.05 of the width, "G<key>" a group head (bold),
    // "S<key>" a sub-group head, "D<job>" a detail line.
    static std::string shapeOf(const std::vector<Line>& lines, double width);
    // The text lines only, each as its texts joined by " | ".
    static QStringList textsOf(const std::vector<Line>& lines);
    // A list as the failures of these tests show it: one text a line.
    static std::string listed(const QStringList& texts);

    support::TestProgress progress;
    std::unique_ptr<support::ReportScope> scope;
    support::TempDir dir;
};
