#pragma once

#include <ostream>

#include <QString>

namespace support {

// One cell as freexl reads it: texts, dates and times come as UTF-8 text.
struct XlsCell {
    enum class Type { Null, Integer, Double, Text, Date, DateTime, Time, Unreadable };
    Type type = Type::Null;
    int integer = 0;
    double number = 0.0;
    QString text;

    static XlsCell null() { return {}; }
    static XlsCell ofInteger(int value) { return {Type::Integer, value, 0.0, {}}; }
    static XlsCell ofDouble(double value) { return {Type::Double, 0, value, {}}; }
    static XlsCell ofText(const QString& value) { return {Type::Text, 0, 0.0, value}; }
    static XlsCell ofDate(const QString& value) { return {Type::Date, 0, 0.0, value}; }
    static XlsCell ofDateTime(const QString& value) { return {Type::DateTime, 0, 0.0, value}; }

    friend bool operator==(const XlsCell& a, const XlsCell& b) {
        return a.type == b.type && a.integer == b.integer && a.number == b.number &&
               a.text == b.text;
    }
};
void PrintTo(const XlsCell& cell, std::ostream* out);

// A .xls file opened through freexl (the tests' reader of the spreadsheet
// files), with its first worksheet selected.
class XlsReader {
public:
    explicit XlsReader(const QString& path);
    ~XlsReader();
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    // FREEXL_OK when the file opened and its first sheet could be selected.
    int status() const { return m_status; }
    unsigned info(unsigned short what) const;
    QString sheetName(unsigned short index) const;
    unsigned rows() const { return m_rows; }
    unsigned columns() const { return m_columns; }
    XlsCell cell(unsigned row, unsigned short column) const;

private:
    const void* m_handle = nullptr;
    int m_status;
    unsigned m_rows = 0;
    unsigned m_columns = 0;
};

}  // namespace support
