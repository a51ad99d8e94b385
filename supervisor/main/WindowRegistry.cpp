/*
 * Keeps the office program's window factories and menu commands by name. Each name may be
 * registered only once, and lookups return a pointer into the map, or nullptr when the name is
 * unknown.
 */
#include "supervisor/main/WindowRegistry.h"

#include <stdexcept>

namespace supervisor {

void WindowRegistry::add(const QString& name, WindowFactory factory) {
    // emplace leaves the first registration in place; the duplicate is reported, not stored.
    if (!m_factories.emplace(name, std::move(factory)).second)
        throw std::logic_error("window registered twice: " + name.toStdString());
}

void WindowRegistry::add(const QString& name, std::function<QWidget*(OfficeHost& host)> factory) {
    add(name,
        [make = std::move(factory)](OfficeHost& host, const WindowInputs&) { return make(host); });
}

bool WindowRegistry::contains(const QString& name) const { return m_factories.count(name) > 0; }

const WindowFactory* WindowRegistry::find(const QString& name) const {
    const auto found = m_factories.find(name);
    // std::map nodes do not move when later entries are added, so the pointer stays valid while
    // the registry lives.
    return found == m_factories.end() ? nullptr : &found->second;
}

void WindowRegistry::addCommand(const QString& item, OfficeCommand command) {
    if (!m_commands.emplace(item, std::move(command)).second)
        throw std::logic_error("command registered twice: " + item.toStdString());
}

const OfficeCommand* WindowRegistry::command(const QString& item) const {
    const auto found = m_commands.find(item);
    return found == m_commands.end() ? nullptr : &found->second;
}

}  // namespace supervisor
