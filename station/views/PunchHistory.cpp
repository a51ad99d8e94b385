/*
 * Builds a history grid from the PUNCHES rows for one key. loadFor asks punchHistoryQuery for the
 * SQL, runs it on mainDb and writes each record as one tab-separated grid line, then finishFill
 * completes the window. The Kind passed by a subclass supplies the key field and the first column,
 * so a subclass such as JobHis gives only its Design and Kind.
 */
#include "station/views/PunchHistory.h"

#include <QStringList>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "station/views/ViewQueries.h"

namespace station {

PunchHistory::PunchHistory(StationHost& host, const Design& design, const Kind& kind,
                           QWidget* parent)
    : GridWindow(host, design, parent), m_kind(kind) {}

void PunchHistory::loadFor(const QString& key) {
    // The key is set before the query, so it is set even when nothing is found.
    setKey(key);
    // The field names are this window's own constants, never user text.
    const HistoryQuery query = punchHistoryQuery(
        m_kind.keyField,
        m_kind.firstField +
            ", FAITEMS, FBITEMS, FINOUT, FTIME, FJOBBABBLE, FTROUBLE1, FTROUBLE2, FTROUBLE3, "
            "FTROUBLE4, FSTATION, FSTATIONTYPE, FSUPERVISOR",
        key);
    db::Recordset rs = mainDb.openRecordset(query.sql, db::RecordsetType::Snapshot, query.params);
    // With no matching punch the window is marked as having found nothing, and no grid format is
    // ever set.
    if (rs.eof()) {
        rs.close();
        markNothingFound();
        return;
    }
    // Thirteen headings and thirteen widths, one for each cell written below; the first heading
    // and width come from the Kind.
    setFormat(
        m_kind.firstHeading +
            "|Firsts |Seconds |<Clocks |<Time/Date |<Description |<Bad Cuts |<Missing Cuts "
            "|<Machine Trouble |<Bad Fabric |<Station Number |<Station Type |<Supervisor",
        {m_kind.firstWidth, 800, 800, 1200, 2000, 10000, 1200, 1200, 1500, 1200, 1200, 2000, 1200});
    for (; !rs.eof(); rs.moveNext()) {
        // Field 0 is the Kind's first field because it leads the selected list; the other cells
        // are read by name.
        const QStringList cells{
            regional::plainText(rs.field(0)),
            regional::groupedCountText(rs.field("FAITEMS")),
            regional::groupedCountText(rs.field("FBITEMS")),
            regional::plainText(rs.field("FINOUT")),
            regional::generalDateText(rs.field("FTIME")),
            regional::plainText(rs.field("FJOBBABBLE")),
            regional::flagText(rs.field("FTROUBLE1")),
            regional::flagText(rs.field("FTROUBLE2")),
            regional::flagText(rs.field("FTROUBLE3")),
            regional::flagText(rs.field("FTROUBLE4")),
            regional::signedNumberText(rs.field("FSTATION")),
            regional::plainText(rs.field("FSTATIONTYPE")),
            regional::flagText(rs.field("FSUPERVISOR")),
        };
        grid()->addItem(cells.join(QLatin1Char('\t')));
    }
    rs.close();
    finishFill();
}

}  // namespace station
