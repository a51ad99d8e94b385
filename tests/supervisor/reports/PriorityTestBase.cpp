/*
 * Gives the priority-summary tests their fixture. SetUp and TearDown wrap the office host with a
 * report scope on the fixture's clock, and addSplit and addSplits seed INFO rows. The two linesOf
 * overloads turn a recording surface's log or a preview page's items into Marks, and linesFrom
 * folds those Marks into Lines lying between the column-head rule and the footer rule. shapeOf,
 * textsOf and listed then reduce those Lines to short strings the tests compare.
 */
#include "tests/supervisor/reports/PriorityTestBase.h"

#include <cmath>

#include "supervisor/reports/ReportWindows.h"

void PriorityTestBase::SetUp() {
    // The base set-up runs first because the scope is built on its clock.
    OfficeTest::SetUp();
    scope = std::make_unique<support::ReportScope>(*clock);
}

void PriorityTestBase::TearDown() {
    // The scope is released before the base tear-down, the reverse of set-up.
    scope.reset();
    OfficeTest::TearDown();
}

void PriorityTestBase::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerReportWindows(registry);
}

namespace {

db::Value textOrNull(const char* text) { return text ? db::Value(text) : db::Value::null(); }

// What a page drew, from either source, in drawing order.
struct Mark {
    bool text = false;
    QString content;
    double x = 0;
    double y = 0;
    double height = 0;
    bool bold = false;
    double fontSize = 0;
};

// Needs a mark whose content is "Expected $" and, after it, a plain 10-point text; without either
// it returns no lines. The height of that head is the unit in which blank lines are counted.
std::vector<PriorityTestBase::Line> linesFrom(const std::vector<Mark>& marks) {
    using Line = PriorityTestBase::Line;
    std::vector<Line> lines;
    // From the rule under the column heads ("Expected $" ends them) to the
    // footer's rule, the one before its 10-point date.
    std::size_t first = 0;
    while (first < marks.size() && marks[first].content != "Expected $") ++first;
    const double unit = first < marks.size() ? marks[first].height : 1;
    while (first < marks.size() && marks[first].text) ++first;
    std::size_t end = first + 1;
    while (end < marks.size() &&
           !(marks[end].text && marks[end].fontSize == 10 && !marks[end].bold))
        ++end;
    if (end >= marks.size()) return lines;
    --end;                           // the footer's rule
    double cursor = marks[first].y;  // the foot of the last text line
    for (std::size_t i = first + 1; i < end; ++i) {
        const Mark& m = marks[i];
        if (!m.text) {
            lines.push_back({Line::Kind::Rule, {}, m.x, m.y, false, 0});
            continue;
        }
        // A text within 1 of the last text line's y is another column of that line, not a new
        // line.
        if (!lines.empty() && lines.back().kind == Line::Kind::Text &&
            std::abs(lines.back().y - m.y) < 1) {
            lines.back().texts << m.content.trimmed();
            continue;
        }
        // Gaps are rounded to whole units. With a unit of 14, a cursor at 200 and a text at 228,
        // two Blank lines come first; a text at 206 rounds to 0 and adds none.
        for (long blank = std::lround((m.y - cursor) / unit); blank > 0; --blank)
            lines.push_back({Line::Kind::Blank, {}, 0, 0, false, 0});
        Line line{Line::Kind::Text, {}, m.x, m.y, m.bold, m.fontSize};
        line.texts << m.content.trimmed();
        lines.push_back(line);
        // The next gap is measured from this text's foot, not its top.
        cursor = m.y + m.height;
    }
    return lines;
}

}  // namespace

void PriorityTestBase::addSplit(const Split& s) {
    // Numbers are pasted in as literals so a field can be given as "NULL"; the four texts and two
    // flags fill the ? marks in that order.
    execute(
        QString("INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FPRI, FGROUP, FREM, "
                "FMINPER, FMONEY, FQTY, FCUT, FFINISH, FDATE) "
                "VALUES (?, ?, ?, ?, %1, %2, %3, %4, %5, %6, ?, ?, '2026-01-05 00:00:00')")
            .arg(s.pri, s.group, s.rem, s.minper, s.money, s.qty),
        {textOrNull(s.number), textOrNull(s.dup), textOrNull(s.invno), textOrNull(s.description),
         db::Value::fromBool(s.cut), db::Value::fromBool(s.finished)});
}

void PriorityTestBase::addSplits(int count, const QString& prefix, const char* pri,
                                 const char* group) {
    // The recursive CTE yields i from 1 to count. Row i is the prefix plus i in four digits, with
    // i % 5 + 1 remaining, so i = 7 leaves 3 and i = 5 leaves 1.
    execute(QString("INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FPRI, FGROUP, FREM, "
                    "FMINPER, FMONEY, FQTY, FCUT, FFINISH) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT ? || printf('%04d', i), 'a', 'I' || i, 'Item ' || i, %2, %3, "
                    "i % 5 + 1, 6, 1, 10, 0, 0 FROM n")
                .arg(count)
                .arg(pri, group),
            {db::Value(prefix)});
}

std::vector<PriorityTestBase::Line> PriorityTestBase::linesOf(
    const print::RecordingSurface& surface, int drawing, int page) {
    std::vector<Mark> marks;
    for (const print::Recorded& r : surface.log()) {
        // A drawing or page of 0 lets every entry through; entries other than Text and Line are
        // dropped.
        if ((drawing && r.drawing != drawing) || (page && r.page != page)) continue;
        if (r.kind == print::Recorded::Kind::Text)
            marks.push_back({true, r.text, r.at.x(), r.at.y(), r.height, r.bold, r.fontSize});
        else if (r.kind == print::Recorded::Kind::Line)
            marks.push_back({false, {}, r.at.x(), r.at.y(), 0, false, 0});
    }
    return linesFrom(marks);
}

std::vector<PriorityTestBase::Line> PriorityTestBase::linesOf(const print::PreviewPage& page) {
    std::vector<Mark> marks;
    for (const print::PageItem& item : page.items()) {
        // The font's pixel size is divided by 20 to give the size that linesFrom compares with 10.
        if (item.kind == print::PageItem::Kind::Text)
            marks.push_back({true, item.text, item.from.x(), item.from.y(), item.height,
                             item.font.bold(), item.font.pixelSize() / 20.0});
        else if (item.kind == print::PageItem::Kind::Line)
            marks.push_back({false, {}, item.from.x(), item.from.y(), 0, false, 0});
    }
    return linesFrom(marks);
}

std::string PriorityTestBase::shapeOf(const std::vector<Line>& lines, double width) {
    QStringList shape;
    for (const Line& line : lines) {
        switch (line.kind) {
            case Line::Kind::Blank:
                shape << "_";
                break;
            case Line::Kind::Rule:
                // With a width of 12000, a rule at x 100 is "=" (under 120) and one at 600 is "-";
                // a plain text starting under 960 is a sub-group head.
                shape << (line.x < 0.01 * width ? "=" : "-");
                break;
            case Line::Kind::Text: {
                // Boldness is tested before position, so a bold line is a group head wherever it
                // starts.
                if (line.bold)
                    shape << "G" + line.texts.value(0);
                else if (line.x < 0.08 * width)
                    shape << "S" + line.texts.value(0);
                else
                    shape << "D" + line.texts.value(0);
                break;
            }
        }
    }
    return shape.join(' ').toStdString();
}

QStringList PriorityTestBase::textsOf(const std::vector<Line>& lines) {
    QStringList texts;
    for (const Line& line : lines)
        if (line.kind == Line::Kind::Text) texts << line.texts.join(" | ");
    return texts;
}

std::string PriorityTestBase::listed(const QStringList& texts) {
    // The leading and trailing newlines put the first and last texts on lines of their own in a
    // failure message.
    return ("\n" + texts.join('\n') + "\n").toStdString();
}
