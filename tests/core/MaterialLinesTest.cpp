/*
 * Checks MaterialLines, a list of material lines with one current line. It starts with a single
 * line of empty material, and add appends a line marked kNoMaterial and makes it current.
 * Removing, next and previous wrap round the list, and the last remaining line is never removed.
 */
#include <gtest/gtest.h>

#include "core/MaterialLines.h"

namespace {

// Builds lines A, B and C, with the last one, index 2, current.
MaterialLines threeLines() {
    MaterialLines lines;
    lines.currentLine().material = "A";
    lines.add();
    lines.currentLine().material = "B";
    lines.add();
    lines.currentLine().material = "C";
    return lines;
}

}  // namespace

TEST(MaterialLines, StartsWithOneEmptyLineAndAddsLinesWithoutMaterial) {
    MaterialLines lines;
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.current(), 0);
    EXPECT_EQ(lines.currentLine().material, "");
    lines.add();
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.current(), 1);
    EXPECT_EQ(lines.currentLine().material, kNoMaterial);
    // The first line's empty material is not kNoMaterial, so only the added line counts.
    EXPECT_EQ(lines.firstWithoutMaterial(), 1);
}

TEST(MaterialLines, DeleteShowsTheFollowingLineAndWrapsToTheFirst) {
    MaterialLines lines = threeLines();
    lines.setCurrent(1);
    lines.removeCurrent();
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.currentLine().material, "C");
    lines.removeCurrent();  // the last line: line 0 is shown
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.current(), 0);
    EXPECT_EQ(lines.currentLine().material, "A");
    lines.removeCurrent();  // never below one line
    EXPECT_EQ(lines.count(), 1);
}

TEST(MaterialLines, NextAndPreviousWrapAround) {
    MaterialLines lines = threeLines();
    EXPECT_EQ(lines.current(), 2);
    lines.next();
    EXPECT_EQ(lines.current(), 0);
    lines.previous();
    EXPECT_EQ(lines.current(), 2);
    lines.previous();
    EXPECT_EQ(lines.current(), 1);
}

TEST(MaterialLines, ThePlaceholderNamesNoMaterialEither) {
    MaterialLines lines = threeLines();
    lines.setCurrent(1);
    lines.currentLine().material = kNoMaterialPlaceholder;
    // With B now the placeholder and no line set to kNoMaterial, only the search that includes
    // placeholders finds one.
    EXPECT_EQ(lines.firstWithoutMaterial(), -1);
    EXPECT_EQ(lines.firstWithoutMaterialOrPlaceholder(), 1);
    lines.setCurrent(0);
    lines.currentLine().material = kNoMaterial;
    EXPECT_EQ(lines.firstWithoutMaterial(), 0);
    EXPECT_EQ(lines.firstWithoutMaterialOrPlaceholder(), 0);
}
