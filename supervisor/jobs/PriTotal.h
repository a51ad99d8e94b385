#pragma once

#include <vector>

#include <QWidget>

#include "platform/db/Value.h"
#include "platform/ui/Activation.h"

class QLineEdit;
class QListWidget;

namespace supervisor {

// "Job Priority Totals" (PriTotal): the hours of work and the expected income
// of the splits with items remaining (FREM > 0, closed or not), by priority
// and, within the chosen priority, by pay group. It only reads INFO; each
// choice reads afresh. Splits without a priority are listed first as an
// empty entry, as splits without a pay group are in the group list.
class PriTotal : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit PriTotal(QWidget* parent = nullptr);

    void load() { listLoad(); }
    // Fills the priority list and chooses its first entry; with nothing
    // remaining it leaves the lists as they were, and the window says so
    // and closes when it is next activated: right after it is shown, or
    // whenever it becomes the active window again.
    void listLoad();

private:
    struct Totals {
        long long rows = 0;
        double hours = 0.0;
        double income = 0.0;
    };
    static Totals readTotals(const db::Value& priority, const db::Value* group);
    // False, the income box left empty, when the income is too large for an
    // amount.
    static bool showTotals(QLineEdit* hours, QLineEdit* income, const Totals& totals);
    // The totals of the chosen priority's pay group of lstGroup's `row`;
    // false when its income is too large to show.
    bool showGroupTotals(int row);
    void on_lstPri_currentRowChanged(int row);
    void on_lstGroup_currentRowChanged(int row);
    void on_CmdRefresh_clicked();

    std::vector<db::Value> m_priorities;  // FPRI of each lstPri entry (Null: none)
    std::vector<db::Value> m_groups;      // FGROUP of each lstGroup entry (Null: none)

    QListWidget* m_lstPri = nullptr;
    QListWidget* m_lstGroup = nullptr;
    QLineEdit* m_txtGroupHours = nullptr;
    QLineEdit* m_txtGroupIncome = nullptr;
    QLineEdit* m_txtHours = nullptr;
    QLineEdit* m_txtIncome = nullptr;
};

}  // namespace supervisor
