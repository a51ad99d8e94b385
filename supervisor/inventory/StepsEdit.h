#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "platform/db/Value.h"
#include "platform/ui/Activation.h"
#include "supervisor/inventory/ItemRows.h"

class QListWidget;
class QPushButton;

namespace supervisor {

// "Step Modification" (StepsEdit): the ordered production steps of one
// inventory item and the assignment of its materials to them, kept in the
// item's INVID rows. Every action is written at once through mainDb, in one
// short transaction of mainWorkspace: whole, or not at all and said so,
// with the lists read again from the file. It takes no lock of the item.
class StepsEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit StepsEdit(QWidget* parent = nullptr);

    // Reads the ids; with none, the window says so when activated and closes.
    void load();

private:
    // A held row: what the window knows of one of the item's rows.
    struct HeldRow {
        ItemRow row;
        db::Value money;
        db::Value minutes;
        db::Value priority;
        db::Value order;
    };

    void on_lstID_currentRowChanged(int row);
    void on_lstStep_currentRowChanged(int row);
    void showItem(const QString& id);
    void showStep(int row);
    std::vector<ItemRow> heldRows() const;
    // Runs an action's writes and then the three passes that write the
    // window's state into the rows, in one transaction; after a failure the
    // lists are read again from the file, on step `stepAfterFailure`.
    bool write(const std::function<void()>& writes);
    void saveStepAssignments();
    // The placeholder of a step, with the item-wide values of `from`.
    void addPlaceholder(const QString& step, int order, const HeldRow* from);
    void deletePlaceholder(const QString& step);
    void on_cmdAdd_clicked();
    void on_cmdRemove_clicked();
    void on_Command1_clicked();
    void on_Command2_clicked();
    void moveStep(int by);

    bool m_rereading = false;  // the lists read again after a failure: nothing written
    QString m_id;
    std::vector<HeldRow> m_held;
    std::vector<std::int32_t> unassignedKeys;
    std::vector<std::int32_t> assignedKeys;
    QString currentStep;

    QListWidget* m_lstID = nullptr;
    QListWidget* m_lstMat = nullptr;
    QListWidget* m_lstStep = nullptr;
    QListWidget* m_lstStepMat = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QPushButton* m_cmdUp = nullptr;
    QPushButton* m_cmdDown = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace supervisor
