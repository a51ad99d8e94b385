/*
 * Checks two ordering helpers for the material catalogue. renamedEntryPlace gives the index that a
 * renamed entry moves to in an already sorted list. compareMaterialNames must order names exactly
 * as the database engine's ORDER BY on MATIND.FMATERIAL does. The second test inserts mixed names,
 * sorts a copy with the comparator, reads the file's order back through a Workspace snapshot and
 * compares the two.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "supervisor/inventory/MaterialCatalogue.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TestDatabase.h"

namespace {

using supervisor::compareMaterialNames;
using supervisor::renamedEntryPlace;

// Sorted by compareMaterialNames; each case renames the entry at position and expects the index it
// ends at in this same four-entry list.
const QStringList kEntries = {"Button", "Denim", "Felt", "Velvet"};

TEST(MaterialCatalogueTest, ARenamedEntryTakesItsSortedPlace) {
    struct Case {
        const char* what;
        int position;
        QString name;
        int place;
    };
    // Traced with Elastic from position 0: without Button the rest is Denim, Felt, Velvet, and
    // Elastic goes after Denim, so index 1. A name equal but for case to a neighbour stays on its
    // own side of that neighbour, which is why "felt" at 3 stays at 3 rather than moving before
    // Felt.
    const Case cases[] = {
        {"to the first place", 2, "Apron", 0},
        {"to the last place", 0, "Zip", 3},
        {"between neighbours, moving down", 0, "Elastic", 1},
        {"the last entry moving up", 3, "Cord", 1},
        {"staying where it is", 1, "Cotton", 1},
        {"the first entry, equal but for case to the next: not passed", 0, "DENIM", 0},
        {"the last entry, equal but for case to the one before: not passed", 3, "felt", 3},
        {"equal but for case to an entry further on: stops before it", 0, "FELT", 1},
        {"a non-ASCII first letter sorts after every ASCII one", 0, QString::fromUtf8("Ärmel"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(renamedEntryPlace(kEntries, c.position, c.name), c.place);
    }
    // With a single entry there is nowhere to move, whatever the new name.
    EXPECT_EQ(renamedEntryPlace({"Only"}, 0, "Any"), 0);
}

TEST(MaterialCatalogueTest, NamesCompareAsTheFileOrdersThem) {
    EXPECT_EQ(compareMaterialNames("denim", "DENIM"), 0);
    EXPECT_LT(compareMaterialNames("Denim", "denims"), 0);
    // The engine folds ASCII letters only.
    EXPECT_NE(compareMaterialNames(QString::fromUtf8("ärmel"), QString::fromUtf8("Ärmel")), 0);

    // Mixed case, a hyphen, an underscore, leading digits and non-ASCII letters, so the comparator
    // is checked against each kind of character the engine orders.
    const QStringList names = {"velvet",   "Apron",  "a-line", "Zip",
                               "Denim 2",  "denim",  "_x",     QString::fromUtf8("Ärmel"),
                               "12 Twill", "2 Silk", "Ö",      QString::fromUtf8("ärmel")};
    support::TestDatabase database(support::productionSchema(), {});
    for (const QString& name : names)
        database.execute("INSERT INTO MATIND (FMATERIAL) VALUES (?)", {db::Value(name)});
    QStringList sorted = names;
    // stable_sort keeps names that the comparator calls equal in their listed order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return compareMaterialNames(a, b) < 0;
    });
    QStringList fileOrder;
    // The file is read through the platform's own Workspace and Recordset, so the order checked is
    // the one the engine gives for ORDER BY FMATERIAL.
    db::Workspace workspace("Order");
    db::Database file = workspace.openDatabase(database.path());
    db::Recordset rows = file.openRecordset("SELECT FMATERIAL FROM MATIND ORDER BY FMATERIAL",
                                            db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) fileOrder << rows.field(0).toString();
    rows.close();
    file.close();
    workspace.close();
    EXPECT_EQ(fileOrder, sorted);
}

}  // namespace
