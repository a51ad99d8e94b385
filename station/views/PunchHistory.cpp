#include "station/views/PunchHistory.h"

#include <QStringList>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "station/views/ViewText.h"

PunchHistory::PunchHistory(MainForm& main, const Design& design, const Kind& kind, QWidget* parent)
    : GridWindow(main, design, parent), m_kind(kind) {}

void PunchHistory::loadFor(const QString& key) {
    setKey(key);
    // The field names are this window's own constants, never user text.
    db::Recordset rs = mainDb.openRecordset(
        "SELECT " + m_kind.firstField +
            ", FAITEMS, FBITEMS, FINOUT, FTIME, FJOBBABBLE, FTROUBLE1, FTROUBLE2, FTROUBLE3, "
            "FTROUBLE4, FSTATION, FSTATIONTYPE, FSUPERVISOR FROM PUNCHES WHERE " +
            m_kind.keyField + " = ? ORDER BY FTIME DESC",
        db::RecordsetType::Snapshot, {db::Value(key)});
    if (rs.eof()) {
        rs.close();
        markNothingFound();
        return;
    }
    setFormat(
        m_kind.firstHeading +
            "|Firsts |Seconds |<Clocks |<Time/Date |<Description |<Bad Cuts |<Missing Cuts "
            "|<Machine Trouble |<Bad Fabric |<Station Number |<Station Type |<Supervisor",
        {m_kind.firstWidth, 800, 800, 1200, 2000, 10000, 1200, 1200, 1500, 1200, 1200, 2000, 1200});
    for (; !rs.eof(); rs.moveNext()) {
        const QStringList cells{
            views::plainText(rs.field(0)),
            views::groupedCountText(rs.field("FAITEMS")),
            views::groupedCountText(rs.field("FBITEMS")),
            views::plainText(rs.field("FINOUT")),
            views::generalDateText(rs.field("FTIME")),
            views::plainText(rs.field("FJOBBABBLE")),
            views::flagText(rs.field("FTROUBLE1")),
            views::flagText(rs.field("FTROUBLE2")),
            views::flagText(rs.field("FTROUBLE3")),
            views::flagText(rs.field("FTROUBLE4")),
            views::signedNumberText(rs.field("FSTATION")),
            views::plainText(rs.field("FSTATIONTYPE")),
            views::flagText(rs.field("FSUPERVISOR")),
        };
        grid()->addItem(cells.join(QLatin1Char('\t')));
    }
    rs.close();
    finishFill();
}
