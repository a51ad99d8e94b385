#pragma once

#include <QString>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

class QComboBox;
class QLineEdit;

namespace supervisor {

// The layout and life of the two windows that put an item under a new id
// (DupInventory, ChangeInventory): the item chosen in cmbID, the new id in
// Text1 (ten characters, selected whole on focus), OK (Command1) and Cancel
// (Command2), a workspace of the window's own, and a question when the
// window is closed any other way. OK writes in one transaction, after the
// new id was found free under the file's write lock; a derived window gives
// the writes.
class InventoryIdWindow : public QWidget {
    Q_OBJECT

public:
    struct Design {
        const char* objectName = "";
        QString caption;
        QString idLabel;    // "Original ID:" or "Old ID:"
        QString workspace;  // the engine workspace's name
        QString closeQuestion;
        QString verb;  // "Duplicate" or "Change", in the press's messages
        // The id is tested before the transaction begins as well.
        bool testFirst = false;
        // When set: shown by OK with no item listed, which then writes nothing.
        QString nothingListed = {};
    };

    explicit InventoryIdWindow(Design design, QWidget* parent = nullptr);
    ~InventoryIdWindow() override;

    // Opens the workspace and lists the items' ids, the first one chosen.
    void load();

protected:
    // The writes of OK inside its transaction; a db::DbError rolls them back.
    virtual void writeNewId(db::Database& database, const QString& chosenId,
                            const QString& newId) = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    // True when an item has the id, by the file's comparison of ids.
    bool idExists(const QString& id);
    // False after saying why.
    bool runOk(const QString& chosenId, const QString& newId);
    void on_Command1_clicked();
    void on_Command2_clicked();

    Design m_design;
    db::Workspace m_workspace;
    db::Database m_database;
    bool m_unload = false;  // the window may close without the question

    QComboBox* m_cmbID = nullptr;
    QLineEdit* m_text1 = nullptr;
};

}  // namespace supervisor
