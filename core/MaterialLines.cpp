/*
 * Keeps an ordered list of material lines with one current position that always points inside the
 * list, and writes a line as a new cut row. The list never becomes empty through these methods,
 * and moving through it wraps at both ends.
 */
#include "core/MaterialLines.h"

#include "platform/db/Recordset.h"

void MaterialLines::reset() {
    // Start over with a single default line as the current one.
    m_lines.assign(1, MaterialLine{});
    m_current = 0;
}

void MaterialLines::add() {
    MaterialLine line;
    // A line added through add starts with kNoMaterial and becomes the current line.
    line.material = kNoMaterial;
    m_lines.push_back(line);
    m_current = count() - 1;
}

void MaterialLines::removeCurrent() {
    // The last remaining line is never removed.
    if (count() < 2) return;
    m_lines.erase(m_lines.begin() + m_current);
    // Removing the last line wraps the position to the front; example: three lines with current 2
    // leave two lines with current 0.
    m_current %= count();
}

void MaterialLines::next() { m_current = (m_current + 1) % count(); }

void MaterialLines::previous() { m_current = m_current == 0 ? count() - 1 : m_current - 1; }

void MaterialLines::setCurrent(int index) {
    // An index outside the list is ignored and the current line stays.
    if (index >= 0 && index < count()) m_current = index;
}

int MaterialLines::firstWithoutMaterial() const {
    for (int i = 0; i < count(); ++i)
        if (m_lines[i].material == kNoMaterial) return i;
    return -1;
}

int MaterialLines::firstWithoutMaterialOrPlaceholder() const {
    for (int i = 0; i < count(); ++i)
        if (m_lines[i].material == kNoMaterial || m_lines[i].material == kNoMaterialPlaceholder)
            return i;
    return -1;
}

void addCutRow(db::Recordset& cuts, const MaterialLine& line, const QString& employeeId,
               const QString& job, const db::Value& time, std::int32_t station) {
    // The cut's figures are stored as Single and the station as Long; update writes the new row,
    // so `cuts` must be open for adding.
    cuts.addNew();
    cuts.setField("FMATERIAL", db::Value(line.material));
    cuts.setField("FIN_PLY", db::Value::fromSingle(line.inchesPerPly));
    cuts.setField("FUN_PLY", db::Value::fromSingle(line.unitsPerPly));
    cuts.setField("FTOT_PLY", db::Value::fromSingle(line.totalPly));
    cuts.setField("FTOT_UNITS", db::Value::fromSingle(line.totalUnits));
    cuts.setField("FEMPLOYEE", db::Value(employeeId));
    cuts.setField("FJOB", db::Value(job));
    cuts.setField("FTIME", time);
    cuts.setField("FSTATION", db::Value::fromLong(station));
    cuts.update();
}
