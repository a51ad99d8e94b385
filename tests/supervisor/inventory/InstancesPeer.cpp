// A second program adding material instances, for the test of two programs
// adding lines to one item at the same moment. It opens the file named first
// in a workspace of its own, prints "ready", waits for a line "go", adds
// COUNT lines of material "Peer" to item INVID one at a time, as the editor
// adds them, and prints "done" (or "error N").
//
//     instances_peer FILE INVID COUNT
#include <cstdlib>
#include <iostream>
#include <string>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "supervisor/inventory/MaterialInstances.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    db::Workspace workspace(QStringLiteral("Peer"));
    supervisor::InstanceLine line;
    line.material = QStringLiteral("Peer");
    line.quantity = QStringLiteral("1");
    line.length = QStringLiteral("1");
    line.color = QStringLiteral("None");
    try {
        db::Database database = workspace.openDatabase(QString::fromLocal8Bit(argv[1]));
        std::cout << "ready" << std::endl;
        std::string go;
        std::getline(std::cin, go);
        const QString invId = QString::fromLocal8Bit(argv[2]);
        for (int i = std::atoi(argv[3]); i > 0; --i)
            supervisor::addMaterialInstance(database, invId, line);
    } catch (const db::DbError& error) {
        std::cout << "error " << error.number() << std::endl;
        return 1;
    }
    std::cout << "done" << std::endl;
    return 0;
}
