/*
 * Checks the grid control from outside: the shape of a new grid, filling it from a format string
 * and tab-separated rows, the alignment each column mark gives, rows inserted and removed by
 * index, and a grid that follows its parent's size. Row 0 of textMatrix is the heading, so data
 * rows start at 1.
 */
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/Grid.h"

TEST(Grid, NewGridHoldsAHeadingAndOneEmptyRow) {
    ui::Grid grid;
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.textMatrix(1, 0), "");
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(Grid, FillsLikeTheStationViews) {
    ui::Grid grid;
    grid.setFormatString("<Employee |Firsts |>Units|^Flag");
    ASSERT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.textMatrix(0, 0), "Employee ");  // blanks kept, mark removed
    EXPECT_EQ(grid.textMatrix(0, 2), "Units");
    // colWidth returns the value set, and columnWidth returns a fifteenth of it: 1500 gives 100,
    // and 800 gives 53.3, which comes back as 53.
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 800);
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.columnWidth(1), 53);
    EXPECT_EQ(grid.colWidth(0), 1500);

    grid.addItem("E1\t12\t3\tYes");
    grid.addItem("E2\tabc\t4\tNo\textra field");
    grid.addItem("E3");
    grid.removeItem(1);  // the empty row the grid held before filling
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(1, 0), "E1");
    EXPECT_EQ(grid.textMatrix(2, 1), "abc");
    EXPECT_EQ(grid.textMatrix(3, 0), "E3");
    EXPECT_EQ(grid.textMatrix(3, 3), "");

    const auto align = [&](int row, int col) {
        // item() counts from the first data row and not from the heading, hence row - 1, so
        // item(0, 0) below is the first cell of row 1.
        return Qt::Alignment(grid.item(row - 1, col)->textAlignment()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(1, 0), Qt::AlignLeft);
    EXPECT_EQ(align(1, 1), Qt::AlignRight);  // unmarked: a number goes right
    EXPECT_EQ(align(2, 1), Qt::AlignLeft);   // unmarked: a text goes left
    EXPECT_EQ(align(1, 2), Qt::AlignRight);
    EXPECT_EQ(align(1, 3), Qt::AlignHCenter);
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);

    // Single heading cells, and rows inserted or removed by index.
    grid.setTextMatrix(0, 0, "Employee");
    EXPECT_EQ(grid.textMatrix(0, 0), "Employee");
    grid.addItem("E0\t1\t1\t", 1);
    EXPECT_EQ(grid.textMatrix(1, 0), "E0");
    // After E0 is inserted the rows are heading, E0, E1, E2, E3; removing row 2 drops E1, E2 moves
    // up and the count is back to 4.
    grid.removeItem(2);
    EXPECT_EQ(grid.textMatrix(2, 0), "E2");
    EXPECT_EQ(grid.rows(), 4);
    grid.removeItem(0);  // the heading row stays
    grid.removeItem(9);
    EXPECT_EQ(grid.rows(), 4);
}

TEST(Grid, FillsItsParent) {
    QWidget window;
    window.resize(400, 300);
    auto* grid = new ui::Grid(&window);
    // The margins come off the right and bottom: 400 by 300 gives 380 by 240, and a window resized
    // to 500 by 200 gives 480 by 140.
    grid->fillParent(QMargins(0, 0, 20, 60));
    window.show();
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 380, 240));
    window.resize(500, 200);
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 480, 140));
}
