#include "platform/sheet/Workbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files/ReplacingFile.h"
#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/SheetError.h"

namespace sheet {

namespace {

// Record identifiers of the BIFF8 records this writer uses.
enum Record : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kWindow1 = 0x003D,
    kDateMode = 0x0022,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kWindow2 = 0x023E,
};

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr std::uint16_t kUtf16Codepage = 1200;

// Readers expect fifteen style XFs before the first cell XF.
constexpr int kStyleXfCount = 15;
constexpr std::uint16_t kXfGeneral = 15;
constexpr std::uint16_t kXfDate = 16;
constexpr std::uint16_t kXfDateTime = 17;
// Built-in number formats that every reader knows as dates.
constexpr std::uint16_t kFormatGeneral = 0;
constexpr std::uint16_t kFormatDate = 14;      // m/d/yy, shown in the reader's own order
constexpr std::uint16_t kFormatDateTime = 22;  // m/d/yy h:mm

const QDate kSerialEpoch(1899, 12, 30);
// Serials below 61 are ambiguous: spreadsheets count a 29 February 1900.
const QDate kFirstSerialDate(1900, 3, 1);
const QDate kLastSerialDate(9999, 12, 31);

bool fitsOneByte(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// Appends little-endian records to one growing stream. Room for a whole
// record is made when it begins, so that the fields go straight in.
class RecordWriter {
public:
    // The largest record BIFF8 allows, with its header.
    static constexpr qsizetype kMaxRecord = 4 + 8224;

    explicit RecordWriter(qsizetype expectedSize) { m_out.resize(expectedSize + kMaxRecord); }

    void begin(std::uint16_t id) {
        if (m_size + kMaxRecord > m_out.size())
            m_out.resize(std::max(m_out.size() * 2, m_size + kMaxRecord));
        m_data = reinterpret_cast<unsigned char*>(m_out.data());
        u16(id);
        m_lengthAt = m_size;
        u16(0);
    }
    void end() {
        const qsizetype length = m_size - m_lengthAt - 2;
        m_data[m_lengthAt] = std::uint8_t(length & 0xFF);
        m_data[m_lengthAt + 1] = std::uint8_t(length >> 8);
    }
    void empty(std::uint16_t id) {
        begin(id);
        end();
    }

    void u8(std::uint8_t v) { m_data[m_size++] = v; }
    void u16(std::uint16_t v) {
        m_data[m_size++] = std::uint8_t(v & 0xFF);
        m_data[m_size++] = std::uint8_t(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v & 0xFFFF));
        u16(std::uint16_t(v >> 16));
    }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(std::uint32_t(bits));
        u32(std::uint32_t(bits >> 32));
    }
    // The characters of a string after its length: one byte each when every
    // unit fits in a byte, UTF-16 otherwise.
    void characters(QStringView text) {
        const bool narrow = fitsOneByte(text);
        u8(narrow ? 0x00 : 0x01);
        for (const QChar c : text) {
            if (narrow)
                u8(std::uint8_t(c.unicode()));
            else
                u16(c.unicode());
        }
    }
    void shortString(QStringView text) {
        u8(std::uint8_t(text.size()));
        characters(text);
    }
    void string(QStringView text) {
        u16(std::uint16_t(text.size()));
        characters(text);
    }

    qsizetype size() const { return m_size; }
    // Writes over four bytes already written.
    void patchU32(qsizetype at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m_data[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
    }
    QByteArray take() {
        m_out.truncate(m_size);
        return std::move(m_out);
    }

private:
    QByteArray m_out;
    unsigned char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_lengthAt = 0;
};

void bof(RecordWriter& w, std::uint16_t substream) {
    w.begin(kBof);
    w.u16(kBiff8);
    w.u16(substream);
    w.u16(0x0DBB);      // build
    w.u16(0x07CC);      // year
    w.u32(0);           // file history
    w.u32(0x00000006);  // lowest BIFF version that reads every record
    w.end();
}

void xf(RecordWriter& w, bool style, std::uint16_t format) {
    w.begin(kXf);
    w.u16(0);  // font
    w.u16(format);
    // Locked; a style XF has no parent, a cell XF takes the Normal style.
    w.u16(style ? 0xFFF5 : 0x0001);
    w.u8(0x20);  // general horizontal, bottom vertical alignment
    w.u8(0);     // rotation
    w.u8(0);     // indent, shrink, reading order
    // Which attribute groups this XF sets itself: the number format for the
    // date cells; style XFs mark all but the font as not their own.
    w.u8(style ? 0xF4 : format == kFormatGeneral ? 0x00 : 0x04);
    w.u32(0);       // no borders
    w.u32(0);       // border colours, no fill pattern
    w.u16(0x20C0);  // pattern colours: system foreground and background
    w.end();
}

// Returns where the sheet's stream offset goes, which is known only once the
// globals are written.
qsizetype globals(RecordWriter& w, const QString& sheetName) {
    bof(w, kGlobalsSubstream);

    w.begin(kCodepage);
    w.u16(kUtf16Codepage);
    w.end();

    w.begin(kWindow1);
    w.u16(360);     // left, in twips
    w.u16(270);     // top
    w.u16(14940);   // width
    w.u16(9150);    // height
    w.u16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
    w.u16(0);       // selected sheet
    w.u16(0);       // first sheet tab shown
    w.u16(1);       // sheets selected
    w.u16(600);     // tab bar width, per mille
    w.end();

    w.begin(kDateMode);
    w.u16(0);  // serials count from 1900
    w.end();

    // Font index 4 is never used, so readers expect at least four fonts.
    for (int i = 0; i < 4; ++i) {
        w.begin(kFont);
        w.u16(200);     // 10 points, in twips
        w.u16(0);       // no bold, italic, strike-out
        w.u16(0x7FFF);  // window text colour
        w.u16(400);     // normal weight
        w.u16(0);       // no super- or subscript
        w.u8(0);        // no underline
        w.u8(0);        // family
        w.u8(0);        // character set
        w.u8(0);
        w.shortString(u"Arial");
        w.end();
    }

    for (int i = 0; i < kStyleXfCount; ++i) xf(w, true, kFormatGeneral);
    xf(w, false, kFormatGeneral);
    xf(w, false, kFormatDate);
    xf(w, false, kFormatDateTime);

    w.begin(kStyle);
    w.u16(0x8000);  // built-in style on XF 0
    w.u8(0);        // Normal
    w.u8(0xFF);     // no outline level
    w.end();

    w.begin(kBoundSheet);
    const qsizetype sheetOffsetAt = w.size();
    w.u32(0);
    w.u8(0);  // visible
    w.u8(0);  // worksheet
    w.shortString(sheetName);
    w.end();

    w.empty(kEof);
    return sheetOffsetAt;
}

QString rowColumn(int row, int column) {
    return QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1);
}

}  // namespace

Workbook::Workbook(const QString& sheetName) : m_sheetName(sheetName) {
    static const QString kForbidden = QStringLiteral(":\\/?*[]");
    bool usable = !sheetName.isEmpty() && sheetName.size() <= kMaxSheetNameLength &&
                  !sheetName.startsWith(QLatin1Char('\'')) &&
                  !sheetName.endsWith(QLatin1Char('\''));
    for (const QChar c : sheetName)
        if (kForbidden.contains(c) || c.unicode() < 0x20) usable = false;
    if (!usable)
        throw SheetError(SheetError::Kind::SheetName,
                         QStringLiteral("'%1' cannot name a worksheet: a sheet name has 1 to 31 "
                                        "characters, none of them : \\ / ? * [ ], and neither "
                                        "begins nor ends with an apostrophe.")
                             .arg(sheetName));
}

void Workbook::checkPlace(int row, int column) const {
    if (row < 0 || row >= kMaxRows)
        throw SheetError(
            SheetError::Kind::Row,
            QStringLiteral("Row %1 is outside a worksheet, which has rows 1 to 65,536.")
                .arg(qint64(row) + 1));
    if (column < 0 || column >= kMaxColumns)
        throw SheetError(
            SheetError::Kind::Column,
            QStringLiteral("Column %1 is outside a worksheet, which has columns 1 to 256.")
                .arg(qint64(column) + 1));
}

Workbook::Cell* Workbook::place(int row, int column) {
    checkPlace(row, column);
    if (size_t(row) >= m_rows.size()) m_rows.resize(size_t(row) + 1);
    std::vector<Cell>& cells = m_rows[size_t(row)];
    // Rows tend to be as wide as the widest so far; one allocation each.
    m_width = std::max(m_width, size_t(column) + 1);
    if (cells.capacity() == 0) cells.reserve(m_width);
    if (size_t(column) >= cells.size()) cells.resize(size_t(column) + 1);
    return &cells[size_t(column)];
}

void Workbook::setText(int row, int column, const QString& text) {
    checkPlace(row, column);
    if (text.size() > kMaxTextLength)
        throw SheetError(SheetError::Kind::TextLength,
                         QStringLiteral("The text for %1 has %2 characters; a cell holds at "
                                        "most 255.")
                             .arg(rowColumn(row, column))
                             .arg(text.size()));
    // A text of no characters would be a record readers stumble over.
    if (text.isEmpty()) {
        setBlank(row, column);
        return;
    }
    *place(row, column) = Cell{Kind::Text, 0.0, text};
}

void Workbook::setNumber(int row, int column, double value) {
    checkPlace(row, column);
    if (!std::isfinite(value))
        throw SheetError(SheetError::Kind::Value,
                         QStringLiteral("The number for %1 is not a finite number.")
                             .arg(rowColumn(row, column)));
    *place(row, column) = Cell{Kind::Number, value, {}};
}

void Workbook::setBoolean(int row, int column, bool value) {
    *place(row, column) = Cell{Kind::Boolean, value ? 1.0 : 0.0, {}};
}

void Workbook::setDate(int row, int column, const QDate& date) {
    setDateTime(row, column, date, QTime(0, 0));
}

void Workbook::setDateTime(int row, int column, const QDateTime& value) {
    setDateTime(row, column, value.date(), value.time());
}

void Workbook::setDateTime(int row, int column, const QDate& date, const QTime& time) {
    checkPlace(row, column);
    if (!date.isValid() || !time.isValid())
        throw SheetError(
            SheetError::Kind::Value,
            QStringLiteral("The date for %1 is not a valid date.").arg(rowColumn(row, column)));
    const int seconds = time.msecsSinceStartOfDay() / 1000;
    const bool timeOfDay = seconds != 0;
    if (date < kFirstSerialDate || date > kLastSerialDate) {
        QString text = QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
        if (timeOfDay)
            text += QString::asprintf(" %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                                      seconds % 60);
        *place(row, column) = Cell{Kind::Text, 0.0, text};
        return;
    }
    const double serial = double(kSerialEpoch.daysTo(date)) + seconds / 86400.0;
    *place(row, column) = Cell{timeOfDay ? Kind::DateTime : Kind::Date, serial, {}};
}

void Workbook::setBlank(int row, int column) {
    checkPlace(row, column);
    if (size_t(row) < m_rows.size() && size_t(column) < m_rows[size_t(row)].size())
        m_rows[size_t(row)][size_t(column)] = Cell{};
}

QByteArray Workbook::workbookStream() const {
    int firstRow = -1, lastRow = -1;
    int firstColumn = kMaxColumns, lastColumn = -1;
    qsizetype textUnits = 0, cellCount = 0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_rows[r].size(); ++c) {
            const Cell& cell = m_rows[r][c];
            if (cell.kind == Kind::Blank) continue;
            if (firstRow < 0) firstRow = int(r);
            lastRow = int(r);
            firstColumn = std::min(firstColumn, int(c));
            lastColumn = std::max(lastColumn, int(c));
            textUnits += cell.text.size();
            ++cellCount;
        }
    }

    RecordWriter w(cellCount * 18 + textUnits * 2 + 2048);
    const qsizetype sheetOffsetAt = globals(w, m_sheetName);
    w.patchU32(sheetOffsetAt, std::uint32_t(w.size()));

    bof(w, kWorksheetSubstream);
    w.begin(kDimensions);
    w.u32(firstRow < 0 ? 0 : std::uint32_t(firstRow));
    w.u32(std::uint32_t(lastRow + 1));
    w.u16(lastColumn < 0 ? 0 : std::uint16_t(firstColumn));
    w.u16(std::uint16_t(lastColumn + 1));
    w.u16(0);
    w.end();

    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_rows[r].size(); ++c) {
            const Cell& cell = m_rows[r][c];
            switch (cell.kind) {
                case Kind::Blank:
                    continue;
                case Kind::Text:
                    w.begin(kLabel);
                    break;
                case Kind::Number:
                case Kind::Date:
                case Kind::DateTime:
                    w.begin(kNumber);
                    break;
                case Kind::Boolean:
                    w.begin(kBoolErr);
                    break;
            }
            w.u16(std::uint16_t(r));
            w.u16(std::uint16_t(c));
            w.u16(cell.kind == Kind::Date       ? kXfDate
                  : cell.kind == Kind::DateTime ? kXfDateTime
                                                : kXfGeneral);
            switch (cell.kind) {
                case Kind::Blank:
                    break;
                case Kind::Text:
                    w.string(cell.text);
                    break;
                case Kind::Number:
                case Kind::Date:
                case Kind::DateTime:
                    w.f64(cell.number);
                    break;
                case Kind::Boolean:
                    w.u8(cell.number != 0.0 ? 1 : 0);
                    w.u8(0);  // a boolean, not an error code
                    break;
            }
            w.end();
        }
    }

    w.begin(kWindow2);
    w.u16(0x06B6);  // grid, headers, zeros, default header colour, outline, selected, paged
    w.u16(0);       // top row shown
    w.u16(0);       // left column shown
    w.u16(64);      // header colour: default
    w.u16(0);
    w.u16(0);  // zoom in page break preview: default
    w.u16(0);  // zoom in normal view: default
    w.u32(0);
    w.end();
    w.empty(kEof);
    return w.take();
}

QByteArray Workbook::fileBytes() const {
    QByteArray bytes;
    writeCompoundFile("Workbook", workbookStream(),
                      [&bytes](QByteArrayView file) { bytes = file.toByteArray(); });
    return bytes;
}

void Workbook::save(const QString& path) const {
    const QByteArray stream = workbookStream();
    files::ReplacingFile file(path);
    writeCompoundFile("Workbook", stream, [&file](QByteArrayView bytes) { file.write(bytes); });
    file.commit();
}

}  // namespace sheet
