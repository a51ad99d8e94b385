/*
 * Checks how the row holding an item's values is chosen among its INVID rows, both from keys alone
 * and from the database file.
 */
#include <gtest/gtest.h>

#include "core/ItemValues.h"
#include "core/ProcessValues.h"
#include "tests/support/CoreFixtures.h"

namespace {

TEST(ItemValuesRow, TheFirstMaterialRowElseTheFirstRow) {
    struct Case {
        const char* what;
        std::vector<ItemRowKey> rows;
        int expected;
    };
    // Each key pairs a number with a material. A non-blank material wins, and a text of spaces
    // counts as none. With no material the lowest number wins, so {8, ""} gives index 1. No rows
    // give -1.
    const Case cases[] = {
        {"no rows", {}, -1},
        {"materials only", {{7, "Denim"}, {3, "Felt"}, {5, "Wool"}}, 1},
        {"a placeholder of a lower FINDEX", {{2, ""}, {4, "Felt"}, {3, ""}}, 1},
        {"blanks are no material", {{1, "  "}, {6, "Felt"}}, 1},
        {"steps only", {{9, ""}, {8, ""}}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(itemValuesRow(c.rows), c.expected) << c.what;
}

class ItemValuesTest : public support::CoreTest {};

TEST_F(ItemValuesTest, OpensTheItemValuesRowOfTheFile) {
    support::TestDatabase database(
        support::productionSchema(),
        {{"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FMONEY) VALUES "
          "('IT1', NULL, 'Sew', 1), ('IT1', 'Felt', '_', 2), ('IT1', 'Denim', '_', 3), "
          "('IT2', NULL, 'Cut', 4), ('IT2', NULL, 'Sew', 5)",
          {}}});
    support::openAsMain(database);
    struct Case {
        const char* item;
        const char* money;  // empty: no row
    };
    // Items match regardless of case. IT1 gives a material row (FMONEY 2) rather than its step
    // row, IT2, with no material, gives its Cut row, and IT3 gives no row.
    for (const Case& c : {Case{"IT1", "2"}, Case{"it1", "2"}, Case{"IT2", "4"}, Case{"IT3", ""}}) {
        db::Recordset row = openItemValuesRow(mainDb, c.item, db::RecordsetType::Snapshot);
        EXPECT_EQ(row.eof() ? QString() : row.field("FMONEY").toString(), c.money) << c.item;
        EXPECT_LE(row.recordCount(), 1);
    }
}

}  // namespace
