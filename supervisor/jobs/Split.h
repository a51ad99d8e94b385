#pragma once

#include <QString>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace supervisor {

// "Split Job" (Split): divides one split of a job in two. The chosen split
// keeps the quantities, date and people typed for it; a new split of the
// job gets the next free code, the values typed for it and the chosen
// split's item, description, price, minutes, priority and pay group.
//
// From load to the end the chosen split's row is held in edit in the
// window's workspace "infoedit", with no transaction open while the user
// types. Split writes both rows in one short transaction, the search for a
// free code included, so two programs splitting one job cannot take the
// same code.
class Split : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit Split(QWidget* parent = nullptr);
    ~Split() override;

    // Set before load(): the job number as the chooser gives it (padded to
    // ten characters) and the chosen split's code.
    QString record;
    QString recordDup;

    // Finds and locks the chosen split; not found or held by another user,
    // the window has nothing to show (said at its activation, then it
    // closes). Throws db::DbError on other failures.
    void load();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSplit();
    void on_Command1_clicked();
    void on_Command2_clicked();
    bool checksPass();
    // The new split's code, or empty when none is free; throws on failure.
    QString writeSplit();

    db::Workspace m_workspace;
    db::Database m_database;
    db::Recordset m_rows;  // the job's rows, on the chosen split, in edit
    // The chosen split's job-wide values, copied as stored into the new split.
    db::Value m_inventory, m_description, m_money, m_minutes, m_priority, m_group;
    bool m_closing = false;  // closing without the question

    QLabel* m_lbloInvNo = nullptr;
    QLabel* m_lblODesc = nullptr;
    QLabel* m_lblOMoney = nullptr;
    QLabel* m_lblOMinPer = nullptr;
    QLabel* m_lblOPri = nullptr;
    QLabel* m_lblOGroup = nullptr;
    QGroupBox* m_frmOriginal = nullptr;
    QLineEdit* m_txtOQty = nullptr;
    QLineEdit* m_txtORem = nullptr;
    QLineEdit* m_txtODate = nullptr;
    QLineEdit* m_txtOPersons = nullptr;
    QLineEdit* m_txtNQty = nullptr;
    QLineEdit* m_txtNRem = nullptr;
    QLineEdit* m_txtNDate = nullptr;
    QLineEdit* m_txtNPersons = nullptr;
};

}  // namespace supervisor
