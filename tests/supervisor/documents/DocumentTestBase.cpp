/*
 * Builds the small plant the document tests open as their database, and resets shared state around
 * each test. The helpers turn one job, bill-of-materials line, instance line or catalogue price
 * into a SeedRow: an INSERT with placeholders and the values bound to them in the same order.
 * seed() lists the whole plant through them. SetUp and TearDown wrap the fixture's own steps, and
 * addMaterials writes extra rows straight to the opened database.
 */
#include "tests/supervisor/documents/DocumentTestBase.h"

#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/DocumentWindows.h"

namespace {

// FQTY and FREM both take the quantity. FFINISH 0 makes every seeded split open, with fixed due
// and begin dates and priority 1.
support::SeedRow job(const char* number, const char* split, const char* item, double quantity,
                     const char* description = "Blue tote") {
    // Job number and item go through fromUtf8, so names such as "JÖ'1" keep their accented
    // characters; the apostrophe is safe because it is a bound value.
    return {
        "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FQTY, FREM, FFINISH, FDATE, "
        "FBEGIN, FPRI) VALUES (?, ?, ?, ?, ?, ?, 0, '2026-03-03 00:00:00', "
        "'2026-02-20 00:00:00', 1)",
        {db::Value(QString::fromUtf8(number)), db::Value(split), db::Value(QString::fromUtf8(item)),
         db::Value(description), db::Value::fromDouble(quantity), db::Value::fromDouble(quantity)}};
}

// Missing inches (nullopt) and a missing colour (nullptr) are bound as NULL rather than as zero or
// an empty string.
support::SeedRow material(const char* item, const char* name, int quantity,
                          std::optional<double> inches, const char* color, bool cut, bool strip) {
    return {
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FCUTSHEET, "
        "FSTRIPCUTSHEET, FQTY, FCOLOR) VALUES (?, ?, '_', 0, ?, ?, ?, ?, ?)",
        {db::Value(QString::fromUtf8(item)), db::Value(name),
         inches ? db::Value::fromDouble(*inches) : db::Value::null(), db::Value::fromBool(cut),
         db::Value::fromBool(strip), db::Value::fromLong(quantity),
         color ? db::Value(color) : db::Value::null()}};
}

// Quantity and length are bound as text, not numbers; a nullptr colour becomes NULL.
support::SeedRow instance(const char* item, const char* name, const char* color,
                          const char* quantity, const char* length) {
    return {
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
        "VALUES (?, ?, ?, ?, ?, '1')",
        {db::Value(QString::fromUtf8(item)), db::Value(name),
         color ? db::Value(color) : db::Value::null(), db::Value(quantity), db::Value(length)}};
}

// Catalogue rows get FINCHES -1 and FINSTOCK 0; the price is bound as a currency value.
support::SeedRow price(const char* name, double amount) {
    return {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES, FINSTOCK) VALUES (?, ?, -1, 0)",
            {db::Value(name), db::Value::fromCurrency(db::Currency::fromDouble(amount))}};
}

}  // namespace

std::vector<support::SeedRow> DocumentTestBase::seed() const {
    // Table order inside each item matters: Webbing is seeded before Zipper, and instance lines
    // follow this list's order.
    return {
        job("J100", "a", "IT1", 25),
        job("J100", "b", "IT1", 10, "Second split"),
        job("J120", "a", "IT1", 12),
        job("J200", "a", "IT2", 5, "Foam bag"),
        job("JÖ'1", "a", "ÏT'3", 12, "Felt case"),
        job("J300", "a", "IT5", 3, "No bill"),
        material("IT1", "Canvas", 2, 18, "Red", true, false),
        material("IT1", "Thread", 3, std::nullopt, nullptr, false, false),
        material("IT1", "Webbing", 1, 40, "Black", true, true),
        material("IT1", "Zipper", 1, 12, "None", false, true),
        material("IT2", "Foam", 4, 10, "Grey", false, false),
        material("ÏT'3", "Felt", 1, 20, "Green", true, true),
        material("ÏT'3", "Cord", 2, 30, "Tan", true, true),
        material("IT4", "Leather", 2, 5, "Brown", true, true),
        instance("IT1", "Webbing", "Blue", "3", "40"),
        instance("IT1", "Webbing", "None", "2", "9"),
        instance("IT1", "Webbing", nullptr, "1", "10"),
        instance("IT1", "Webbing", "Red", "2", "12"),
        instance("IT1", "Zipper", "White", "1", "7"),
        instance("ÏT'3", "Felt", "Green", "2", "20"),
        instance("ÏT'3", "Cord", "Tan", "1", "30"),
        price("Canvas", 0.05),
        price("Webbing", 0.1),
        price("Felt", 0.25),
    };
}

void DocumentTestBase::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerDocumentWindows(registry);
}

void DocumentTestBase::SetUp() {
    OfficeTest::SetUp();
    // Comes after the base SetUp because it dereferences the fixture's clock.
    scope = std::make_unique<support::ReportScope>(*clock);
    // Empties the process-wide colour list so no colours leak in from an earlier test.
    supervisor::colorUnits() = supervisor::ColorUnits();
}

void DocumentTestBase::TearDown() {
    // Releases the scope before the base TearDown, the reverse of SetUp.
    scope.reset();
    supervisor::colorUnits() = supervisor::ColorUnits();
    OfficeTest::TearDown();
}

void DocumentTestBase::addMaterials(const QString& item, int count) {
    for (int i = 1; i <= count; ++i) {
        // Pads to two digits: i = 7 gives "M07", i = 12 gives "M12"; a count of 0 adds nothing.
        const QString name = QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
        // FCUTSHEET and FSTRIPCUTSHEET of -1 put each material on both sheets, with 10 inches and
        // colour Olive.
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FCUTSHEET, "
            "FSTRIPCUTSHEET, FQTY, FCOLOR) VALUES (?, ?, '_', 0, 10, -1, -1, 1, 'Olive')",
            {db::Value(item), db::Value(name)});
        // One matching instance line per material, quantity "1" and length "10".
        execute(
            "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
            "VALUES (?, ?, 'Olive', '1', '10', '1')",
            {db::Value(item), db::Value(name)});
    }
}
