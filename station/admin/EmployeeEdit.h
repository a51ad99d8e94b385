#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/Activation.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "station/admin/EmployeeBoxes.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace station {

// "Edit Employee": changes one employee while holding the lock of its row.
// The edit starts at the first change of a box and holds the row's lock,
// taken in a workspace of the window's own, until Update or Cancel.
class EmployeeEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    // Lists the employees; with none the window says so when it is shown
    // and closes.
    explicit EmployeeEdit(QWidget* parent = nullptr);
    ~EmployeeEdit() override;

    // True when whatever the caller is about to do (select another employee,
    // close the window) may go on; with an open edit it asks whether to save.
    bool continueAction();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void on_Lstemployee_itemSelectionChanged();
    void loadLine(int index);
    void beginEmployeeEdit();
    void on_Cmdedit_clicked();
    bool updateEmployee();
    void on_CmdCancel_clicked();
    void cancelEdit();
    // Opens or ends the edit: CmdCancel reads "Cancel" and Update is enabled
    // while it is open.
    void setEditOpen(bool open);
    QString loadedId() const;

    EmployeeBoxes m_boxes;
    QListWidget* m_lstemployee;
    QCheckBox* m_chkactive;
    QPushButton* m_cmdedit;
    QPushButton* m_cmdCancel;

    db::Workspace m_workspace;
    db::Database m_database;
    db::Recordset m_editRow;  // open from the start of an edit to Update or Cancel
    QString m_editId;         // FID and FNAME as they were when the edit began
    QString m_editName;
    bool m_editOpen = false;

    int m_loadedIndex = -1;  // the line whose values the boxes show
    bool m_dataLoad = false;
    bool m_listReset = false;
    bool m_filling = false;
};

}  // namespace station
