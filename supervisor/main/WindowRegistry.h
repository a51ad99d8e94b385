#pragma once

#include <functional>
#include <map>

#include <QHash>
#include <QString>

class QWidget;

namespace supervisor {

class OfficeHost;

// Values a menu item hands the window it opens before the window loads, by
// the name of the window's public member: "record" and "recordDup" of Split
// after the job chooser, "table" of RestoreJob after the archive-year
// chooser, "Filter" and "fileType" of ImportJob. A member the item does not
// name reads as the empty text.
using WindowInputs = QHash<QString, QString>;

// Makes a window: sets the inputs into its members, reads (load()) and
// returns it, not yet shown; nullptr when it could not be made, after
// telling the user (loadedWindow does both).
using WindowFactory = std::function<QWidget*(OfficeHost& host, const WindowInputs& inputs)>;

// Work a menu item of the main window runs without a window of its own
// ("menProgJobtot"): the subsystem that owns the work registers it, so the
// main window knows none of the subsystems.
using OfficeCommand = std::function<void(OfficeHost& host)>;

// The office program's windows by their system names ("inventoryEdit",
// "JobArchiveSel", "ExcelPort"). Each subsystem folder registers its own in
// one function that programs/Supervisor calls; the main window's menu items
// name the window they open and stay disabled while it is not registered.
//
//     void registerInventoryWindows(WindowRegistry& registry) {
//         registry.add("inventoryEdit", [](OfficeHost& host) {
//             return loadedWindow(new InventoryEdit(host));
//         });
//     }
class WindowRegistry {
public:
    // Registers the factory of a window name; a name registered twice is a
    // programming error (std::logic_error).
    void add(const QString& name, WindowFactory factory);
    // The same for a window that takes no inputs.
    void add(const QString& name, std::function<QWidget*(OfficeHost& host)> factory);

    bool contains(const QString& name) const;
    // The factory of a name; nullptr when it is not registered.
    const WindowFactory* find(const QString& name) const;

    // Registers the work of a command menu item by the item's name; twice is
    // a programming error, as for windows.
    void addCommand(const QString& item, OfficeCommand command);
    // The command of a menu item; nullptr when none is registered.
    const OfficeCommand* command(const QString& item) const;

private:
    std::map<QString, WindowFactory> m_factories;
    std::map<QString, OfficeCommand> m_commands;
};

}  // namespace supervisor
