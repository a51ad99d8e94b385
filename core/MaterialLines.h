#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace db {
class Recordset;
class Value;
}  // namespace db

// The list entry that means "no material chosen": 30 dashes.
inline const QString kNoMaterial = QString(30, QLatin1Char('-'));
// The only list entry of a job whose item has no bill-of-materials rows.
inline const QString kNoMaterialPlaceholder =
    QStringLiteral("Cannot be selected") + QString(22, QLatin1Char(' '));

// One material-use line of a cutting clock-out: what a cutting station's
// punch-out and the office's administrator punches record as a CUTS row.
struct MaterialLine {
    QString material;
    float unitsPerPly = 0;
    float inchesPerPly = 0;
    float totalPly = 0;
    float totalUnits = 0;
};

// The material-use lines of a window and the line shown; there is always at
// least one line and the current line is always a valid index.
class MaterialLines {
public:
    MaterialLines() { reset(); }

    // One line without material and with numbers 0, shown.
    void reset();
    // Appends a line without material (the no-material entry) and shows it.
    void add();
    // Removes the shown line; the line that followed it is shown (line 0
    // after the last). The last remaining line is never removed.
    void removeCurrent();
    void next();
    void previous();

    int count() const { return static_cast<int>(m_lines.size()); }
    int current() const { return m_current; }
    void setCurrent(int index);
    MaterialLine& currentLine() { return m_lines[m_current]; }
    const MaterialLine& currentLine() const { return m_lines[m_current]; }
    const std::vector<MaterialLine>& lines() const { return m_lines; }

    // The first line whose material is the no-material entry, or -1.
    int firstWithoutMaterial() const;
    // The same, counting the placeholder as no material either, or -1.
    int firstWithoutMaterialOrPlaceholder() const;

private:
    std::vector<MaterialLine> m_lines;
    int m_current = 0;
};

// Adds the line as a new CUTS row through `cuts`, a record set on CUTS open
// for adding: the employee's cut on the job at `time` (the clock-out's) and
// `station`. FPRICE stays empty; the reports price the row.
void addCutRow(db::Recordset& cuts, const MaterialLine& line, const QString& employeeId,
               const QString& job, const db::Value& time, std::int32_t station);
