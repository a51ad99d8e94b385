#pragma once

#include <vector>

#include <QString>

#include "platform/print/PageSurface.h"

// The Print lists every surface must lay out alike. Positions are print
// columns (1 is the left edge) and text lines below the starting line.
namespace printcases {

// A column that means "right after the text before" (or the start).
inline constexpr int kAfter = -1;

struct Placed {
    QString text;
    int column;
    int line;
};

struct PrintCase {
    const char* name;
    int startColumn;
    print::PrintList items;
    print::LineEnd end;
    std::vector<Placed> placed;
    int endColumn;
    int endLine;
};

// Numbers reach the surface as the texts the reports make of them: a blank
// or the minus before, a blank after, no 0 before the decimal point.
inline const std::vector<PrintCase>& cases() {
    using print::LineEnd;
    using print::Tab;
    static const std::vector<PrintCase> all = {
        {"a text ends its line", 1, {"Hello"}, LineEnd::NewLine, {{"Hello", 1, 0}}, 1, 1},
        {"a negative number", 1, {" -12.5 "}, LineEnd::NewLine, {{" -12.5 ", 1, 0}}, 1, 1},
        {"a fraction going on", 4, {" .25 "}, LineEnd::GoOn, {{" .25 ", 4, 0}}, kAfter, 0},
        {"items follow without separators",
         3,
         {"ab", "cd", " 7 "},
         LineEnd::GoOn,
         {{"ab", 3, 0}, {"cd", kAfter, 0}, {" 7 ", kAfter, 0}},
         kAfter,
         0},
        {"a tab ahead of the position", 1, {Tab{10}, "x"}, LineEnd::NewLine, {{"x", 10, 0}}, 1, 1},
        {"a tab at the position stays", 5, {Tab{5}, "x"}, LineEnd::GoOn, {{"x", 5, 0}}, kAfter, 0},
        {"a tab the position passed goes to the next line",
         20,
         {Tab{5}, "x"},
         LineEnd::NewLine,
         {{"x", 5, 1}},
         1,
         2},
        {"a tab after a text",
         1,
         {"Name", Tab{30}, "Value"},
         LineEnd::NewLine,
         {{"Name", 1, 0}, {"Value", 30, 0}},
         1,
         1},
        {"a tab closing a list going on", 1, {"a", Tab{12}}, LineEnd::GoOn, {{"a", 1, 0}}, 12, 0},
        {"tab 0 is column 1", 3, {Tab{0}, "a"}, LineEnd::GoOn, {{"a", 1, 1}}, kAfter, 1},
        {"an empty list ends the line", 7, {}, LineEnd::NewLine, {}, 1, 1},
        {"an empty list going on stays", 7, {}, LineEnd::GoOn, {}, 7, 0},
        {"an empty text is a line high", 1, {""}, LineEnd::NewLine, {{"", 1, 0}}, 1, 1},
    };
    return all;
}

}  // namespace printcases
