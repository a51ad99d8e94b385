#include "core/MaterialLines.h"

void MaterialLines::reset() {
    m_lines.assign(1, MaterialLine{});
    m_current = 0;
}

void MaterialLines::add() {
    MaterialLine line;
    line.material = kNoMaterial;
    m_lines.push_back(line);
    m_current = count() - 1;
}

void MaterialLines::removeCurrent() {
    if (count() < 2) return;
    m_lines.erase(m_lines.begin() + m_current);
    m_current %= count();
}

void MaterialLines::next() { m_current = (m_current + 1) % count(); }

void MaterialLines::previous() { m_current = m_current == 0 ? count() - 1 : m_current - 1; }

void MaterialLines::setCurrent(int index) {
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
