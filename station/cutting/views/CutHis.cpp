/*
 * Fills the cutting-history grid with every CUTS row of one job, newest first, one tab-separated
 * line per row. The caller sets job before load(). With no row the window is only marked, so it
 * shows its empty message when activated instead of a grid.
 */
#include "station/cutting/views/CutHis.h"

#include <QStringList>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

namespace cutting {

CutHis::CutHis(station::StationHost& host, QWidget* parent)
    : GridWindow(host,
                 {"CutHis", "Cutting History -", 5010, 3615, "CndClose", 1350, 850,
                  "No records are available for the selected job!"},
                 parent) {}

void CutHis::load() {
    // The caption gets the job number appended directly: job "1234" gives "Cutting History -1234".
    setKey(job);
    db::Recordset rs = mainDb.openRecordset(
        "SELECT FEMPLOYEE, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, FTOT_PLY, FTOT_UNITS "
        "FROM CUTS WHERE FJOB = ? ORDER BY FTIME DESC",
        db::RecordsetType::Snapshot, {db::Value(job)});
    // With no rows the recordset is still closed, and no format or row reaches the grid.
    if (rs.eof()) {
        rs.close();
        markNothingFound();
        return;
    }
    setFormat(
        "<Employee |<Time/Date |<Station Number |<Material |<Unit/Ply |<Inches/Ply |<Total Ply "
        "|<Total Units",
        {1500, 1700, 1500, 2000, 800, 1000, 800, 800});
    for (; !rs.eof(); rs.moveNext()) {
        // Numbers are written with a point whatever the locale.
        const QStringList cells{
            regional::plainText(rs.field("FEMPLOYEE")),
            regional::generalDateText(rs.field("FTIME")),
            regional::signedNumberText(rs.field("FSTATION")),
            regional::plainText(rs.field("FMATERIAL")),
            regional::signedNumberText(rs.field("FUN_PLY")),
            regional::signedNumberText(rs.field("FIN_PLY")),
            regional::signedNumberText(rs.field("FTOT_PLY")),
            regional::signedNumberText(rs.field("FTOT_UNITS")),
        };
        // Cells go into columns in the order of the format string above, so the eight cells must
        // stay in the order of the eight headings.
        grid()->addItem(cells.join(QLatin1Char('\t')));
    }
    rs.close();
    // Runs only after every row is in, and removes the grid's initial empty data row.
    finishFill();
}

}  // namespace cutting
