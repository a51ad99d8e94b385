/*
 * Builds the seed rows shared by the station-variant tests as parameterised INSERT statements,
 * which the fixture's seed() returns. Two local helpers shape the employee and job-split rows. The
 * inventory, bill-of-materials and work-description rows are written inline.
 */
#include "VariantSeed.h"

namespace varianttest {

namespace {

support::SeedRow employee(const QString& id, const QString& name) {
    return {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, ?)",
            {db::Value(id), db::Value(name), db::Value::fromBool(true)}};
}

support::SeedRow split(const QString& number, const QString& dup, const QString& item, int pri,
                       double rem) {
    // FQTY and FREM both take rem, so each split starts with its whole quantity still to make. pri
    // is cast to one byte for FPRI.
    return {
        "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FPRI, FQTY, FREM, FFINISH) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {db::Value(number), db::Value(dup), db::Value(item),
         db::Value::fromByte(static_cast<std::uint8_t>(pri)), db::Value::fromDouble(rem),
         db::Value::fromDouble(rem), db::Value::fromBool(false)}};
}

}  // namespace

std::vector<support::SeedRow> variantSeed() {
    return {
        employee("E1", "Adams, Ann"),
        employee("E2", "Baker, Bob"),
        employee("E3", "Cole, Cy"),
        split("J100", "a", "INV1", 1, 1000),
        split("J100", "b", "INV1", 2, 1000),
        split("J200", "a", "INV2", 1, 50),
        {"INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES (?, ?, ?, ?)",
         {db::Value("INV1"), db::Value("Jacket"), db::Value::fromDouble(0),
          db::Value::fromDouble(0)}},
        {"INSERT INTO INVID (FINVID, FMATERIAL) VALUES (?, ?)",
         {db::Value("INV1"), db::Value("Denim")}},
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Packed")}},
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Assembled")}},
    };
}

}  // namespace varianttest
