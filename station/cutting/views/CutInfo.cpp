/*
 * Lists the catalogue materials of a job's inventory item. The job number leads through INFO to
 * the item's INVID lines, which are joined with MATIND for each material's per-inch flag. The
 * caller sets job before load(); with no matching line the window shows its empty message when
 * activated.
 */
#include "station/cutting/views/CutInfo.h"

#include <QStringList>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

namespace cutting {

CutInfo::CutInfo(station::StationHost& host, QWidget* parent)
    : GridWindow(host,
                 {"CutInfo", "Cutting Information-", 5010, 3615, "CndClose", 1350, 850,
                  "No records are available for the selected job!"},
                 parent) {}

void CutInfo::load() {
    setKey(job);
    // The item's lines once each, however many splits the job has; lines
    // whose material is not in the catalogue are left out.
    db::Recordset rs = mainDb.openRecordset(
        "SELECT INVID.FMATERIAL, INVID.FINCHES, INVID.FQTY, INVID.FCOLOR, "
        "MATIND.FINCHES AS FPERINCH FROM MATIND INNER JOIN INVID "
        "ON MATIND.FMATERIAL = INVID.FMATERIAL "
        "WHERE INVID.FINVID IN (SELECT FINVNO FROM INFO WHERE FNUMBER = ?) "
        "ORDER BY INVID.FMATERIAL",
        db::RecordsetType::Snapshot, {db::Value(job)});
    if (rs.eof()) {
        rs.close();
        markNothingFound();
        return;
    }
    setFormat("<Material |<Inches |<Quantity |<Color", {2000, 800, 800, 1200});
    const QStringList headings{"Material", "Inches", "Quantity", "Color"};
    // Row 0 gets the four heading texts cell by cell, in addition to the format string.
    for (int col = 0; col < headings.size(); ++col) grid()->setTextMatrix(0, col, headings[col]);
    for (; !rs.eof(); rs.moveNext()) {
        // Field 4 is MATIND.FINCHES read as the per-inch flag. A null flag counts as false, so
        // that line's Inches cell is left blank.
        const db::Value perInchFlag = rs.field(4);
        const bool perInch = !perInchFlag.isNull() && perInchFlag.toBool();
        const QStringList cells{
            regional::plainText(rs.field(0)),
            perInch ? regional::numberText(
                          nullToDefault(rs.field(1), db::Value::fromDouble(0)).toDouble())
                    : QString(),
            regional::signedNumberText(rs.field(2)),
            regional::plainText(rs.field(3)),
        };
        grid()->addItem(cells.join(QLatin1Char('\t')));
    }
    rs.close();
    // Called only after the last row, so the grid's initial empty row is removed once.
    finishFill();
}

}  // namespace cutting
