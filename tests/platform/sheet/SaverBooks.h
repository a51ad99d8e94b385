#pragma once

#include <QDate>
#include <QString>

#include "platform/sheet/Workbook.h"

// The two workbooks the saver peer writes in turn; each cell tells which one
// it came from.
inline QString saverText(int version, int row) {
    return QStringLiteral("version %1, row %2").arg(version).arg(row);
}

inline sheet::Workbook saverBook(int version, int rows) {
    sheet::Workbook book(QStringLiteral("Sheet1"));
    for (int r = 0; r < rows; ++r) {
        book.setText(r, 0, saverText(version, r));
        book.setNumber(r, 1, r + version * 0.5);
        book.setDate(r, 2, QDate(2024, 1, 1).addDays(r % 1000 + version));
    }
    return book;
}
