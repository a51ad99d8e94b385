#pragma once

#include <QString>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Activation.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace supervisor {

class OfficeHost;

// "Material Database" (materialEdit): the material catalogue, one material
// at a time, with its name, price and pricing unit, and the printed material
// listing.
//
// The first change locks the shown MATIND row in the program's own
// workspace until Update, Cancel or No at the save question; no transaction
// is open meanwhile. Update writes the row in a short transaction that also
// tests the new name against the other rows, since every table refers to a
// material by its name. Each list entry stands for its own row, so that an
// older file with one name on two rows still shows and edits both.
class MaterialEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit MaterialEdit(OfficeHost& host, QWidget* parent = nullptr);
    ~MaterialEdit() override;

    // Reads the catalogue and shows its first material; with none, the
    // window says so when it is activated and closes.
    void load();

    // True when the shown material may be left: nothing pending, or the
    // pending edit saved or discarded at the question.
    bool continueAction();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void on_lstMaterial_currentRowChanged(int row);
    // Shows the material of an entry as stored.
    void showMaterial(int row);
    // The entry's material has gone: says so, and the entry leaves the list.
    void materialGone();
    bool openCurrent(QListWidgetItem* entry);
    bool beginMaterialEdit();
    void showEditState(bool editing);
    bool updateMaterial();
    // After a save: the entry takes the stored name and its sorted place.
    void placeEntry(const QString& name);
    void on_cmdUpdate_clicked();
    void on_CmdClose_clicked();
    void on_CmdPrint_clicked();
    void showAgain();

    OfficeHost& m_host;
    db::Recordset m_current;  // the shown MATIND row; in edit while an edit is open
    EditState m_edit;
    bool m_closing = false;  // closing without a question
    int m_shown = -1;        // the shown entry of lstMaterial

    QListWidget* m_lstMaterial = nullptr;
    QLineEdit* m_txtMaterial = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    QRadioButton* m_optInch = nullptr;
    QRadioButton* m_optItem = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace supervisor
