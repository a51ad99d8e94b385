/*
 * Reads a spreadsheet file through freexl for tests. The constructor opens the file, selects
 * worksheet 0 and records its size, and keeps the first failing freexl status for status(). The
 * query methods then read through that one handle. PrintTo renders XlsCell values in test-failure
 * messages.
 */
#include "tests/support/XlsReader.h"

#include <freexl.h>

#include <QFile>

namespace support {

// Null, Integer and Double print their kind and value and return. Every text-carrying kind breaks
// out of the switch to print its text in quotes, so a Text cell "ab" prints as text "ab".
void PrintTo(const XlsCell& cell, std::ostream* out) {
    switch (cell.type) {
        case XlsCell::Type::Null:
            *out << "null";
            return;
        case XlsCell::Type::Integer:
            *out << "integer " << cell.integer;
            return;
        case XlsCell::Type::Double:
            *out << "double " << QString::number(cell.number, 'g', 17).toStdString();
            return;
        case XlsCell::Type::Text:
            *out << "text";
            break;
        case XlsCell::Type::Date:
            *out << "date";
            break;
        case XlsCell::Type::DateTime:
            *out << "date-time";
            break;
        case XlsCell::Type::Time:
            *out << "time";
            break;
        case XlsCell::Type::Unreadable:
            *out << "unreadable";
            break;
    }
    *out << " \"" << cell.text.toStdString() << '"';
}

XlsReader::XlsReader(const QString& path) {
    m_status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    // Each step returns on failure, so status() shows the first call that failed and m_rows and
    // m_columns stay 0.
    if (m_status != FREEXL_OK) return;
    m_status = freexl_select_active_worksheet(m_handle, 0);
    if (m_status != FREEXL_OK) return;
    // freexl reports the column count as unsigned short, so it is read into a local and then
    // widened into m_columns.
    unsigned short columns = 0;
    m_status = freexl_worksheet_dimensions(m_handle, &m_rows, &columns);
    m_columns = columns;
}

XlsReader::~XlsReader() {
    // Closes only when freexl_open handed back a handle.
    if (m_handle) freexl_close(m_handle);
}

unsigned XlsReader::info(unsigned short what) const {
    unsigned value = 0;
    // unsigned(-1) marks a failed query, so a test can tell it apart from a real 0.
    if (freexl_get_info(m_handle, what, &value) != FREEXL_OK) return unsigned(-1);
    return value;
}

QString XlsReader::sheetName(unsigned short index) const {
    const char* name = nullptr;
    // A failed call and a null name both give an empty QString.
    if (freexl_get_worksheet_name(m_handle, index, &name) != FREEXL_OK || !name) return {};
    return QString::fromUtf8(name);
}

XlsCell XlsReader::cell(unsigned row, unsigned short column) const {
    FreeXL_CellValue value{};
    // A failed read yields Unreadable with no text, which compares unequal to the Null of an empty
    // cell.
    if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK)
        return {XlsCell::Type::Unreadable, 0, 0.0, {}};
    // The lambda delays reading text_value so that only the text-kind branches touch that union
    // member.
    const auto text = [&] { return QString::fromUtf8(value.value.text_value); };
    switch (value.type) {
        case FREEXL_CELL_INT:
            return XlsCell::ofInteger(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return XlsCell::ofDouble(value.value.double_value);
        case FREEXL_CELL_TEXT:
        // Inline text and shared-string text both become Text, so a comparison does not depend on
        // how the file stores the string.
        case FREEXL_CELL_SST_TEXT:
            return XlsCell::ofText(text());
        case FREEXL_CELL_DATE:
            return XlsCell::ofDate(text());
        case FREEXL_CELL_DATETIME:
            return XlsCell::ofDateTime(text());
        case FREEXL_CELL_TIME:
            // XlsCell has no factory for Time, so the cell is built field by field.
            return {XlsCell::Type::Time, 0, 0.0, text()};
        default:
            // Every other freexl type, such as an empty cell, becomes Null.
            return XlsCell::null();
    }
}

}  // namespace support
