/*
 * Tests the item-row helpers without any window. It checks how a row and a step are classified,
 * and which action each row that left the bill of materials gets. It also checks how held rows are
 * grouped into the step editor's lists, and how a material's pricing unit is found in MATIND. The
 * first three tests build rows in memory. The last seeds a database and opens it. Each table case
 * is named through SCOPED_TRACE, so a failure shows which row of the table broke.
 */
#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/inventory/ItemRows.h"
#include "tests/support/CoreFixtures.h"

namespace {

using supervisor::ItemRow;
using supervisor::LeftRowAction;

// One-letter aliases keep each expected action vector in the tables below short enough to read
// across a single line.
constexpr LeftRowAction K = LeftRowAction::Keep;
constexpr LeftRowAction D = LeftRowAction::Delete;
constexpr LeftRowAction P = LeftRowAction::MakePlaceholder;

class ItemRowsTest : public support::CoreTest {};

TEST_F(ItemRowsTest, TheKindOfARow) {
    EXPECT_TRUE(supervisor::isBillOfMaterialsRow("Denim"));
    EXPECT_FALSE(supervisor::isBillOfMaterialsRow(""));
    // The rule these two lists expect: once the surrounding spaces are dropped, a step that is
    // empty or a single underscore is unassigned. So " _ " and "  " count as unassigned, while
    // "__" and "_ Sew" do not.
    for (const char* step : {"_", "", " _ ", "  "}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(supervisor::isUnassignedStep(step));
    }
    for (const char* step : {"Sew", "__", "_ Sew"}) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(supervisor::isUnassignedStep(step));
    }
}

// The rule the table expects from walkLeftRows. A row whose findex is kept stays. A removed row on
// an unassigned step is deleted, and so is one whose step still has a kept material row. Otherwise
// only the last row of the step becomes its placeholder, and earlier rows of that step are
// deleted. Steps compare exactly, so "Cut " and "Cut" are different steps.
TEST_F(ItemRowsTest, TheWalkOverRowsThatLeftTheBillOfMaterials) {
    struct Case {
        const char* name;
        std::vector<ItemRow> rows;
        // findex values of the rows still in the bill; any listed row whose findex is absent has
        // left it.
        std::vector<std::int32_t> kept;
        std::vector<LeftRowAction> actions;
    };
    // Rows are written as findex, material, step, with an empty material for a placeholder. Traced
    // with "two removed materials of one step leave one placeholder": Denim and Felt both leave
    // Cut and no kept row is on Cut. Denim, the earlier row, is deleted and Felt becomes Cut's
    // placeholder, while Wool stays because 3 is kept.
    const Case cases[] = {
        {"a line of the bill stays", {{1, "Denim", "Cut"}}, {1}, {K}},
        {"removed unassigned material", {{1, "Denim", "_"}, {2, "Felt", "_"}}, {2}, {D, K}},
        {"removed material with an empty step", {{1, "Denim", ""}, {2, "Felt", "_"}}, {2}, {D, K}},
        {"removed material whose step keeps another",
         {{1, "Denim", "Cut"}, {2, "Felt", "Cut"}},
         {2},
         {D, K}},
        {"removed last material of its step", {{1, "Denim", "Cut"}, {2, "Felt", "_"}}, {2}, {P, K}},
        {"placeholder beside a material row", {{1, "", "Sew"}, {2, "Felt", "Sew"}}, {2}, {D, K}},
        {"placeholder beside another placeholder", {{1, "", "Sew"}, {2, "", "Sew"}}, {}, {D, P}},
        {"placeholder alone stays", {{1, "", "Sew"}, {2, "Felt", "_"}}, {2}, {P, K}},
        {"two removed materials of one step leave one placeholder",
         {{1, "Denim", "Cut"}, {2, "Felt", "Cut"}, {3, "Wool", "_"}},
         {3},
         {D, P, K}},
        {"a placeholder and the step's removed material",
         {{1, "", "Cut"}, {2, "Denim", "Cut"}, {3, "Wool", "_"}},
         {3},
         {D, P, K}},
        {"steps match exactly", {{1, "Denim", "Cut"}, {2, "Felt", "Cut "}}, {2}, {P, K}},
        {"a placeholder with the unassigned mark", {{1, "", "_"}, {2, "Felt", "_"}}, {2}, {D, K}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(supervisor::walkLeftRows(c.rows, c.kept), c.actions);
    }
}

// stepLists is expected to split the held rows in two. The unbroken run of unassigned rows at the
// start goes to unassigned. The remaining rows give the step list, with each run of one step name
// collapsed to a single entry, placeholders included. A later unassigned row appears as its own
// "_" entry, and a name in two separated runs is listed twice.
TEST_F(ItemRowsTest, TheStepsEditorsListsOfTheHeldRows) {
    struct Case {
        const char* name;
        std::vector<ItemRow> held;
        std::vector<std::int32_t> unassigned;
        QStringList steps;
    };
    const Case cases[] = {
        {"no rows", {}, {}, {}},
        {"leading unassigned rows, one written without step fields",
         {{1, "Denim", ""}, {2, "Felt", "_"}, {3, "Wool", "Cut"}},
         {1, 2},
         {"Cut"}},
        {"only the leading ones are unassigned",
         {{1, "Denim", "_"}, {2, "Felt", "Cut"}, {3, "Wool", "_"}},
         {1},
         {"Cut", "_"}},
        {"runs of one name, a placeholder among them",
         {{1, "Denim", "Cut"}, {2, "Felt", "Cut"}, {3, "", "Sew"}, {4, "Wool", "Pack"}},
         {},
         {"Cut", "Sew", "Pack"}},
        {"a name in two separated runs",
         {{1, "Denim", "Cut"}, {2, "", "Sew"}, {3, "Felt", "Cut"}},
         {},
         {"Cut", "Sew", "Cut"}},
        {"names match exactly", {{1, "Denim", "Cut"}, {2, "Felt", "cut"}}, {}, {"Cut", "cut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const supervisor::StepLists lists = supervisor::stepLists(c.held);
        std::vector<std::int32_t> keys;
        for (const ItemRow& row : lists.unassigned) keys.push_back(row.findex);
        EXPECT_EQ(keys, c.unassigned);
        EXPECT_EQ(lists.steps, c.steps);
    }

    // Row 2 is Sew's only row and is a placeholder. stepMaterials is expected to return only
    // material rows of a step, so Cut yields findex 1 and 3 and Sew yields nothing.
    const std::vector<ItemRow> held = {
        {1, "Denim", "Cut"}, {2, "", "Sew"}, {3, "Felt", "Cut"}, {4, "Wool", "Pack"}};
    std::vector<std::int32_t> cut;
    for (const ItemRow& row : supervisor::stepMaterials(held, "Cut")) cut.push_back(row.findex);
    EXPECT_EQ(cut, std::vector<std::int32_t>({1, 3}));
    EXPECT_TRUE(supervisor::stepMaterials(held, "Sew").empty());  // its placeholder only
    const QStringList steps = supervisor::stepLists(held).steps;
    // Positions count from 1 and 0 means the step is not listed. With the list Cut, Sew, Cut,
    // Pack, Cut gives 1 and Pack gives 4.
    EXPECT_EQ(supervisor::stepPosition(steps, "Cut"), 1);  // the first of its two entries
    EXPECT_EQ(supervisor::stepPosition(steps, "Sew"), 2);
    EXPECT_EQ(supervisor::stepPosition(steps, "Pack"), 4);
    EXPECT_EQ(supervisor::stepPosition(steps, "Glue"), 0);
}

// The seeded FINCHES values expect -1 to mean per inch and 0 or NULL to mean per item. A name with
// no catalogue row, including the empty name, gives NotInCatalogue. 'O''Neil' in the SQL stores
// O'Neil, so the lookup must find a name holding an apostrophe.
TEST_F(ItemRowsTest, APricingUnitIsFoundByNameWithLetterCaseIgnored) {
    support::TestDatabase database(
        support::productionSchema(),
        {{"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Denim', 2, -1), "
          "('Button', 1, 0), ('Snap', 1, NULL), ('Twill', 1, 0), ('Twill', 2, -1), "
          "('O''Neil', 1, -1)",
          {}}});
    support::openAsMain(database);
    using supervisor::PricingUnit;
    // Twill has two rows, FINCHES 0 then -1, and the expected unit is per inch. "DENIM" must match
    // the row stored as Denim.
    const std::pair<const char*, PricingUnit> cases[] = {
        {"Denim", PricingUnit::PerInch},       {"DENIM", PricingUnit::PerInch},
        {"Button", PricingUnit::PerItem},      {"Snap", PricingUnit::PerItem},
        {"Twill", PricingUnit::PerInch},       {"O'Neil", PricingUnit::PerInch},
        {"Wool", PricingUnit::NotInCatalogue}, {"", PricingUnit::NotInCatalogue},
    };
    for (const auto& [name, unit] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(supervisor::pricingUnit(mainDb, name), unit);
    }
}

}  // namespace
