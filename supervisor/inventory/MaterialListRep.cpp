/*
 * Prints every MATIND row as one line with its name, price and unit, through ReportPass. The
 * company name and title open the report, and the column heads are repeated after each page break.
 */
#include "supervisor/inventory/MaterialListRep.h"

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

void materialListRepHeads(print::PageSurface& s) {
    s.setFontSize(14);
    s.print({print::Tab{3}, "Material", print::Tab{30}, "Price per Unit/Inch", print::Tab{55},
             "Material Measured in Units/Inches"});
    // The rule spans the full printable width at the current height.
    s.line({0, s.currentY()}, {s.scaleWidth(), s.currentY()});
    // The rows start at the left again, right under the rule.
    s.setCurrentX(0);
}

bool MaterialListRep(const ReportOutput& output) {
    return ReportPass::run(output, [](ReportPass& pass) {
        pass.doEvents();
        db::Recordset rows =
            mainDb.openRecordset("SELECT FMATERIAL, FPRICE, FINCHES FROM MATIND ORDER BY FMATERIAL",
                                 db::RecordsetType::Snapshot);
        if (rows.eof()) pass.nothingToPrint("There are no materials in the material list.");
        print::PageSurface& s = pass.surface();
        setUpSurface(s, 24);
        s.setFontBold(false);
        printCentered(s, companyName);
        s.setFontSize(18);
        s.setTitle(QString::fromLatin1(kMaterialListTitle));
        printCentered(s, s.title());
        materialListRepHeads(s);
        s.setFontSize(12);
        qint32 printed = 0;
        // printed counts the rows output so far. pageEndsBefore uses it to mark where each page
        // ends.
        for (; !rows.eof(); rows.moveNext(), ++printed) {
            if (pass.pageFull(0.92, 0.92)) {
                pass.pageBreak(pageEndsBefore(printed));
                // After a break the heads are printed again, and the font is set back from their
                // size 14 to 12.
                materialListRepHeads(s);
                s.setFontSize(12);
            }
            const db::Value perInch = rows.field(2);
            s.print({print::Tab{3}, rows.field(0).toString(), print::Tab{33},
                     regional::entryText(rows.field(1), "0"), print::Tab{58},
                     !perInch.isNull() && perInch.toBool() ? "Inches" : "Units"});
        }
        pass.finish(pageEndsBefore(printed), [](FrmReport&) {});
    });
}

}  // namespace supervisor
