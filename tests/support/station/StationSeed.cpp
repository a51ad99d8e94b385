/*
 * Builds the station seed as parameterized INSERT rows. Small helpers each produce one row for the
 * employee, job or bill-of-materials table, and stationSeed lists them in a fixed order. entry
 * forwards to station::employeeEntry, so tests format employee entries the same way the station
 * code does.
 */
#include "tests/support/station/StationSeed.h"

#include "station/StationQueries.h"

namespace support {

namespace {

SeedRow employee(const QString& id, const QString& name, bool active) {
    return {"INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, ?)",
            {db::Value(id), db::Value(name), db::Value::fromBool(active)}};
}

// FDUP holds the split letter, which lets two rows share one job number, as J400 "a" and "b" do.
SeedRow job(const QString& number, const QString& split, const QString& item, bool finished) {
    return {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FFINISH) VALUES (?, ?, ?, ?)",
            {db::Value(number), db::Value(split), db::Value(item), db::Value::fromBool(finished)}};
}

SeedRow bom(const QString& item, const QString& material) {
    return {"INSERT INTO INVID (FINVID, FMATERIAL) VALUES (?, ?)",
            {db::Value(item), db::Value(material)}};
}

}  // namespace

std::vector<SeedRow> stationSeed() {
    // The WORK text with an apostrophe is passed as a bound parameter, so the quote needs no
    // escaping in the statement.
    return {
        employee("E1", "Adams, Ann", true),
        employee("E2", "Baker, Bob", true),
        employee("E3", "Cole, Cy", false),
        employee("E4", "Dunn, Dora", true),
        job("J100", "a", "INV1", false),
        job("J400", "a", "INV1", false),
        job("J400", "b", "INV1", false),
        job("J200", "a", "INV2", false),
        job("J300", "a", "INV1", true),
        bom("INV1", "Denim"),
        bom("INV1", "Lining"),
        bom("INV1", "Thread"),
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Cut panels")}},
        {"INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Sew O'Hara's order")}},
    };
}

// Tests get expected strings from the same formatter as the code under test, so any format change
// shows up on both sides.
QString entry(const QString& name, const QString& id) { return station::employeeEntry(name, id); }

}  // namespace support
