#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "supervisor/inventory/MaterialInstances.h"

namespace db {
class DbError;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// The material instances editor "Material Instances" (frminstances): the
// BRKDWN lines of one inventory item, listed by material; Accept adds a
// line from the entries, a clicked line can be deleted. Modeless, of fixed
// size and without a control box; it writes through mainDb.
class Frminstances : public QWidget {
    Q_OBJECT

public:
    explicit Frminstances(QWidget* parent = nullptr);

    // The item and the job label the chooser found, set before load().
    QString invId;
    QString job;

    // Shows the item and job and lists the item's lines and materials, each
    // with its message when there are none. Throws db::DbError.
    void load();
    // The chooser's new item while the editor is open: the labels and lists
    // are read again, the entries emptied.
    void choose(const QString& invId, const QString& job);

    // The open editor, nullptr when none is.
    static Frminstances* loaded();

private:
    void showItem();
    void fillLists();
    // Back to adding, with the lists read again and their messages. The
    // entries stay as they are.
    void reload();
    void clearEntries();
    void setDeleting(bool deleting);
    // Someone else changed the lines: says so and reads them again.
    void failedUpdate();
    // The file or another program refused the change: says so, with why.
    void failedUpdate(const db::DbError& error);
    // The entries as a new line, after the entry tests; nullopt after the
    // message of the first test that failed.
    std::optional<InstanceLine> testedEntries() const;
    void addLine();
    void deleteLine();

    void on_LstMaterial_itemSelectionChanged();
    void on_CmdAccept_clicked();
    void on_cmdClose_clicked();

    bool m_deleting = false;            // a clicked line is shown: "Delete" / "Cancel"
    std::vector<InstanceLine> m_lines;  // the list's lines, in its order
    InstanceLine m_clicked;             // the line shown for deleting

    QListWidget* m_lstMaterial = nullptr;
    QLabel* m_lbljob = nullptr;
    QLabel* m_lblInvNo = nullptr;
    QComboBox* m_cmbMaterial = nullptr;
    QLineEdit* m_txtQuantity = nullptr;
    QLineEdit* m_txtLength = nullptr;
    QLineEdit* m_txtColor = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace supervisor
