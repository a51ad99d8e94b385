/*
 * Tests the two query builders behind the required materials reports, requiredMatsRows and
 * requiredMatsQuery, plus jobMatsQuery. A small plant of materials, bills and job splits is seeded
 * before each test. For every mode the tests check which open splits are selected and in what
 * order. They also check the statement text from its where clause on, and the values bound to it,
 * including the marker for missing values and the list of excluded jobs. A last test traces the
 * computed yards, price and quantity, and shows that a missing factor leaves a figure empty.
 */
#include <gtest/gtest.h>

#include "supervisor/documents/RequiredMatsRows.h"
#include "tests/supervisor/documents/RequiredMatsFixture.h"

// The two queries of the required materials reports: what each choice
// selects on a small plant, in what order, and the statement as built.
namespace {

using supervisor::kNullMarker;

// A material name with an apostrophe and a letter beyond ASCII, so the tests show it is bound as a
// value rather than spliced into the statement text.
const QString kZoe = QString::fromUtf8("Zoë's silk");

class RequiredMatsRowsTest : public RequiredMatsFixture {
protected:
    void SetUp() override {
        RequiredMatsFixture::SetUp();
        // Velvet and Zoë's silk are marked per inch and Button is not. The second figure is what
        // the price column multiplies by, as the figures test shows for Zoë's silk.
        addMaterial("Velvet", 0.5, true);
        addMaterial("Button", 0.25, false);
        addMaterial(kZoe, 1, true);
        // Item A uses Velvet and a Button with no inches. Lace, used by item C, is not in the
        // catalogue, so the inner join drops every split of C.
        addBill({{"A", "Velvet", db::Value::fromDouble(36), db::Value::fromLong(2), "Red"},
                 {"A", "Button", db::Value::null(), db::Value::fromLong(4), "Black"},
                 {"B", "Velvet", db::Value::fromDouble(72), db::Value::fromLong(1), "Blue"},
                 {"C", "Lace", db::Value::fromDouble(10), db::Value::fromLong(1), "White"},
                 {"D", kZoe, db::Value::fromDouble(10), db::Value::fromLong(1), "Ivory"}});
        const db::Value null = db::Value::null();
        const auto pri = [](int p) { return db::Value::fromByte(static_cast<std::uint8_t>(p)); };
        const auto group = [](int g) { return db::Value::fromLong(g); };
        // J5 is finished and is never selected. O'Neil has neither priority nor pay group, and the
        // last split has no job number. Only J1 sets a quantity, 10, which the figures test
        // multiplies by.
        addSplits({{.job = "J1",
                    .item = "A",
                    .pri = pri(1),
                    .group = group(10),
                    .qty = db::Value::fromDouble(10)},
                   {.job = "J2", .item = "B", .pri = pri(1), .group = group(20)},
                   {.job = "J3", .item = "A", .pri = pri(2), .group = group(10)},
                   {.job = "J4", .item = "C", .pri = pri(1), .group = group(10)},
                   {.job = "J5", .item = "A", .pri = pri(1), .group = group(10), .finished = true},
                   {.job = "O'Neil", .item = "D", .pri = null, .group = null},
                   {.job = "J6", .item = "B", .pri = pri(2), .group = null},
                   {.job = "J7", .item = "A", .pri = null, .group = group(20)},
                   {.job = null, .item = "D", .pri = pri(3), .group = group(30)}});
    }

    // The rows a choice selects: job and material.
    static QStringList selected(int mode, const QString& condition, const QStringList& pass) {
        // Builds one "job material" string per row, in the order the query returns them.
        QStringList rows;
        for (const supervisor::RequiredMatsRow& row :
             supervisor::requiredMatsRows(mode, condition, pass))
            rows << row.job + ' ' + row.group.section("     ", 0, 0);
        return rows;
    }
};

TEST_F(RequiredMatsRowsTest, EachChoiceSelectsItsOpenSplitsInTheReportsOrder) {
    // J1 and J2 sit third and ninth, so excluding all ten leaves no priority-1 row.
    const QString ten[] = {"X1", "X2", "J1", "X4", "X5", "X6", "X7", "X8", "J2", "X10"};
    const QStringList tenJobs(std::begin(ten), std::end(ten));
    struct Case {
        const char* name;
        int mode;
        QString condition;
        QStringList pass;
        QStringList rows;
        QString tail;  // the statement from its selection on
        db::Params params;
    };
    // The three orderings share material first; each leaves out the column its where clause
    // already fixes. Priority mode drops fpri and pay group mode drops fgroup.
    const QString byMaterial =
        " and info.ffinish = 0 order by invid.fmaterial, info.fpri, "
        "info.fgroup, info.fnumber";
    const QString byPriority =
        " and info.ffinish = 0 order by invid.fmaterial, info.fgroup, info.fnumber";
    const QString byGroup =
        " and info.ffinish = 0 order by invid.fmaterial, info.fpri, info.fnumber";
    // Velvet by material shows the order. J7 comes first because its priority is null and nulls
    // sort first, then J1 (1, 10), J2 (1, 20), J6 (2, null group) and J3 (2, 10). J5 is finished
    // and is absent.
    const Case cases[] = {
        {"a material, by priority, pay group and job",
         1,
         "Velvet",
         {},
         {"J7 Velvet", "J1 Velvet", "J2 Velvet", "J6 Velvet", "J3 Velvet"},
         " where matind.fmaterial=?" + byMaterial,
         {db::Value("Velvet")}},
        {"a material with an apostrophe and a letter beyond ASCII",
         1,
         kZoe,
         {},
         {"O'Neil " + kZoe, " " + kZoe},
         " where matind.fmaterial=?" + byMaterial,
         {db::Value(kZoe)}},
        {"any other mode selects by material",
         7,
         "Button",
         {},
         {"J7 Button", "J1 Button", "J3 Button"},
         " where matind.fmaterial=?" + byMaterial,
         {db::Value("Button")}},
        {"the marker as a material finds nothing",
         1,
         kNullMarker,
         {},
         {},
         " where matind.fmaterial is null" + byMaterial,
         {}},
        {"a material outside the catalogue finds nothing",
         1,
         "Lace",
         {},
         {},
         " where matind.fmaterial=?" + byMaterial,
         {db::Value("Lace")}},
        {"a priority, bound as a number",
         2,
         "1",
         {},
         {"J1 Button", "J1 Velvet", "J2 Velvet"},
         " where info.fpri=?" + byPriority,
         {db::Value::fromDouble(1)}},
        {"the marker as a priority: its splits without one",
         2,
         kNullMarker,
         {},
         {"J7 Button", "J7 Velvet", "O'Neil " + kZoe},
         " where info.fpri is null" + byPriority,
         {}},
        {"a pay group",
         3,
         "20",
         {},
         {"J7 Button", "J7 Velvet", "J2 Velvet"},
         " where info.fgroup=?" + byGroup,
         {db::Value::fromDouble(20)}},
        {"the marker as a pay group",
         3,
         kNullMarker,
         {},
         {"J6 Velvet", "O'Neil " + kZoe},
         " where info.fgroup is null" + byGroup,
         {}},
        {"a text that is no number matches no priority",
         2,
         "one",
         {},
         {},
         " where info.fpri=?" + byPriority,
         {db::Value("one")}},
        {"one job excluded",
         2,
         "1",
         {"J1", "", "", "", "", "", "", "", "", ""},
         {"J2 Velvet"},
         " where info.fpri=? and info.fnumber is not ?" + byPriority,
         {db::Value::fromDouble(1), db::Value("J1")}},
        {"empty entries add nothing",
         2,
         "1",
         {"", "J2", "", ""},
         {"J1 Button", "J1 Velvet"},
         " where info.fpri=? and info.fnumber is not ?" + byPriority,
         {db::Value::fromDouble(1), db::Value("J2")}},
        {"ten exclusions, in the list's order",
         2,
         "1",
         tenJobs,
         {},
         " where info.fpri=?" + QString(" and info.fnumber is not ?").repeated(10) + byPriority,
         [&] {
             // The priority is bound first as a number, then each exclusion in the order of the
             // list.
             db::Params params{db::Value::fromDouble(1)};
             for (const QString& job : tenJobs) params.push_back(db::Value(job));
             return params;
         }()},
        {"only the first ten entries count",
         2,
         "1",
         QStringList(10, "X") << "J1",
         {"J1 Button", "J1 Velvet", "J2 Velvet"},
         " where info.fpri=?" + QString(" and info.fnumber is not ?").repeated(10) + byPriority,
         [] {
             // All ten X entries are bound; the eleventh entry, J1, is dropped, so J1's rows stay
             // in the result.
             db::Params params{db::Value::fromDouble(1)};
             params.insert(params.end(), 10, db::Value("X"));
             return params;
         }()},
        {"a job with an apostrophe excluded",
         2,
         kNullMarker,
         {"O'Neil"},
         {"J7 Button", "J7 Velvet"},
         " where info.fpri is null and info.fnumber is not ?" + byPriority,
         {db::Value("O'Neil")}},
        {"an exclusion keeps the splits without a job number",
         2,
         "3",
         {"J1"},
         {" " + kZoe},
         " where info.fpri=? and info.fnumber is not ?" + byPriority,
         {db::Value::fromDouble(3), db::Value("J1")}},
        {"every matching job excluded",
         3,
         "20",
         {"J2", "J7"},
         {},
         " where info.fgroup=? and info.fnumber is not ? and info.fnumber is not ?" + byGroup,
         {db::Value::fromDouble(20), db::Value("J2"), db::Value("J7")}},
    };
    // Each case checks both the rows returned and the statement that produced them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selected(c.mode, c.condition, c.pass), c.rows);
        const supervisor::BoundQuery query =
            supervisor::requiredMatsQuery(c.mode, c.condition, c.pass);
        // Only the text from the first " where " on is compared here; the columns and join before
        // it are fixed by the next test.
        const qsizetype where = query.sql.indexOf(" where ");
        ASSERT_GT(where, 0) << query.sql.toStdString();
        EXPECT_EQ(query.sql.mid(where), c.tail);
        // Params are compared whole, so a value bound as text where a number was expected also
        // fails; the size is printed on failure.
        EXPECT_TRUE(query.params == c.params) << query.params.size();
    }
}

TEST_F(RequiredMatsRowsTest, TheStatementKeepsItsColumnsAndJoinInOrder) {
    // The shared column list and join. Note the double space before "where", which the statement
    // keeps.
    const QString columns =
        "invid.finvid, invid.fmaterial, info.fdescript, info.fdate, "
        "invid.finches*invid.fqty*info.fqty/36 as yards, fcolor, "
        "invid.finches*invid.fqty*info.fqty*fprice as price, matind.finches, "
        "invid.fqty*info.fqty as quantity "
        "from matind inner join (info inner join invid on info.finvno=invid.finvid) on "
        "matind.fmaterial=invid.fmaterial  where ";
    const struct {
        int mode;
        QString leading;
    } modes[] = {{1, "info.fgroup, info.fpri, info.fnumber, "},
                 {2, "info.fgroup, info.fnumber, "},
                 {3, "info.fpri, info.fnumber, "}};
    for (const auto& m : modes) {
        // The leading columns are the reports' group columns, the same as each mode's ordering
        // minus material; only the prefix is checked.
        const QString sql = supervisor::requiredMatsQuery(m.mode, "1", {}).sql;
        EXPECT_TRUE(sql.startsWith("Select " + m.leading + columns)) << sql.toStdString();
    }

    // The job name with an apostrophe is bound, not spliced into the text. Rows are summed per
    // material, colour and date, and finches takes the first value of each group.
    const supervisor::BoundQuery job = supervisor::jobMatsQuery("O'Neil");
    EXPECT_EQ(job.sql,
              "Select invid.fmaterial, fcolor, info.fdate, "
              "sum(invid.finches*invid.fqty*info.fqty/36) as yards, "
              "sum(invid.finches*invid.fqty*info.fqty*fprice) as price, "
              "first(matind.finches) as finches, sum(invid.fqty*info.fqty) as quantity "
              "from matind inner join (info inner join invid on info.finvno=invid.finvid) on "
              "matind.fmaterial=invid.fmaterial  where info.ffinish = 0 and info.fnumber=? "
              "group by invid.fmaterial,fcolor,fdate order by invid.fmaterial");
    EXPECT_TRUE(job.params == db::Params{db::Value("O'Neil")});
    // The marker turns the job test into "is null" with nothing bound.
    EXPECT_TRUE(supervisor::jobMatsQuery(kNullMarker)
                    .sql.contains(" where info.ffinish = 0 and info.fnumber is null group by"));
    EXPECT_TRUE(supervisor::jobMatsQuery(kNullMarker).params.empty());
}

TEST_F(RequiredMatsRowsTest, FiguresAreRealNumbersAndMissingFactorsLeaveThemOut) {
    // O'Neil's row comes first because its null priority sorts before the priority 3 of the split
    // without a job number.
    const std::vector<supervisor::RequiredMatsRow> rows = supervisor::requiredMatsRows(1, kZoe, {});
    ASSERT_EQ(rows.size(), 2u);
    // 10 inches of one piece for one item: not a whole yard.
    EXPECT_NEAR(*rows[0].yards, 10.0 / 36, 1e-12);
    // 10 inches × 1 piece × 1 item × a price figure of 1 gives a price of 10.
    EXPECT_DOUBLE_EQ(*rows[0].price, 10);
    EXPECT_DOUBLE_EQ(*rows[0].quantity, 1);
    EXPECT_TRUE(rows[0].perInch);
    // The group is the material, five spaces and the bill's colour.
    EXPECT_EQ(rows[0].group, kZoe + "     Ivory");
    EXPECT_FALSE(rows[0].date.isNull());

    // Buttons have no inches: no yards and no price, but the pieces.
    const std::vector<supervisor::RequiredMatsRow> buttons =
        supervisor::requiredMatsRows(2, "1", {"J2"});
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0].yards.has_value());
    EXPECT_FALSE(buttons[0].price.has_value());
    // 4 buttons per item × J1's 10 items = 40 pieces.
    EXPECT_DOUBLE_EQ(*buttons[0].quantity, 40);
    EXPECT_FALSE(buttons[0].perInch);
    // 36 inches × 2 pieces × 10 items / 36 = 20 yards.
    EXPECT_NEAR(*buttons[1].yards, 36.0 * 2 * 10 / 36, 1e-12);
}

}  // namespace
