#pragma once

#include <vector>

#include <QWidget>

#include "platform/db/Value.h"
#include "platform/ui/ChildWindows.h"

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
    // remaining it marks the window to close at its next activation and
    // leaves the lists as they were.
    void listLoad();
    // Right after it is shown, and whenever it becomes the active window
    // again: says that nothing remains and closes, once listLoad found none.
    void activate() override;

private:
    struct Totals {
        long long rows = 0;
        double hours = 0.0;
        double income = 0.0;
    };
    static Totals readTotals(const db::Value& priority, const db::Value* group);
    void showTotals(QLineEdit* hours, QLineEdit* income, const Totals& totals);
    void on_lstPri_currentRowChanged(int row);
    void on_lstGroup_currentRowChanged(int row);
    void on_CmdRefresh_clicked();

    bool m_unload = false;   // tag "Unload"
    bool m_closing = false;  // said so and closing
    bool m_watchingActivation = false;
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
