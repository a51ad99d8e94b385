#pragma once

#include <vector>

#include <QString>

#include "supervisor/main/OfficeWindows.h"

namespace supervisor {

// One entry of the main window's menu bar: a menu, a menu item or a
// separator, in the order they stand.
struct MenuEntry {
    enum class Type { Menu, Item, Separator };
    Type type = Type::Item;
    QString parent;   // object name of the menu it stands in; empty: the menu bar
    QString name;     // its object name
    QString caption;  // "&" before the access key
    WindowAction action;
    bool visible = true;
    bool checked = false;
};

// The office program's menus, every item with the window it opens and how.
// Later windows plug in by registering their names (WindowRegistry), never
// by changing this table.
const std::vector<MenuEntry>& officeMenu();

}  // namespace supervisor
