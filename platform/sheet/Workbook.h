#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace sheet {

// A legacy .xls workbook (BIFF8 in an OLE2 compound file) of one worksheet.
// Rows and columns count from 0, as the file counts them: row 0, column 0 is
// the cell a spreadsheet shows as A1.
//
// A cell the file cannot hold throws SheetError and leaves the cell as it
// was; nothing is cut to fit. save() throws files::FileError.
class Workbook {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 255;  // UTF-16 units
    static constexpr int kMaxSheetNameLength = 31;

    explicit Workbook(const QString& sheetName);

    // An empty text leaves the cell blank.
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    void setBoolean(int row, int column, bool value);
    // A date counts from 1899-12-30 and shows as a date; with a time of day
    // (to the second) it shows as date and time. A date before 1900-03-01 or
    // after 9999-12-31, which spreadsheets cannot show as a date, becomes the
    // text "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" with a time of day.
    void setDate(int row, int column, const QDate& date);
    void setDateTime(int row, int column, const QDate& date, const QTime& time);
    // Takes the date and time of day as they read, without time zone changes.
    void setDateTime(int row, int column, const QDateTime& value);
    void setBlank(int row, int column);

    // The whole file as save() writes it.
    QByteArray fileBytes() const;
    // Writes the file; an existing file of that name is replaced only by the
    // complete new one, and a failure leaves it as it was.
    void save(const QString& path) const;

private:
    enum class Kind : std::uint8_t { Blank, Text, Number, Boolean, Date, DateTime };
    struct Cell {
        Kind kind = Kind::Blank;
        double number = 0.0;
        QString text;
    };

    void checkPlace(int row, int column) const;
    Cell* place(int row, int column);
    QByteArray workbookStream() const;

    QString m_sheetName;
    std::vector<std::vector<Cell>> m_rows;
    size_t m_width = 0;
};

}  // namespace sheet
