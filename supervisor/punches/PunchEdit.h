#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "platform/db/Recordset.h"
#include "platform/ui/Activation.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class Grid;
}

namespace supervisor {

struct PunchSelection;
enum class PunchOrder;

// The punch editor "Edit Punches" (PunchEdit), a child window: the cleared
// punches of the program's punch selection in a grid, one row per punch with
// its employee's name, sorted by a click on a sortable heading. A click on a
// row shows that punch under the grid, where its time, firsts, seconds and
// problem flags are corrected and saved. Each row keeps its punch's row id,
// so the punch shown and saved is always the one clicked.
class PunchEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit PunchEdit(PunchSelection& selection, QWidget* parent = nullptr);

    // Fills the grid; with no punch to list it is not shown
    // (ui::unlessNothingToShow says so).
    void load();
    // Lists the selection anew, as the selection window's OK does with an
    // open editor; with no punch to list it says so and closes.
    void reload();

private:
    void on_Grid_sectionClicked(int col);
    void on_Grid_cellClicked(int row, int col);
    void on_cmdEdit_clicked();
    // Reloads the grid in the order of the clicked heading (fillPunchGrid).
    void fillPunchGrid(const QString& caption);
    void showPunches(db::Recordset& rows);
    void setGridDesign();
    void listAgain(PunchOrder order);
    void clearPunchDetail();
    void showPunch(int row);
    std::optional<std::int32_t> wholeNumber(QLineEdit* box, const QString& field);
    void savePunch(qint64 punch, db::Date time, std::int32_t firsts, std::int32_t seconds);
    void highlightShownPunch();

    PunchSelection& m_selection;
    std::vector<qint64> m_punches;  // the row id of each data row's punch
    std::optional<int> m_shownRow;  // the data row whose punch the detail area shows

    ui::Grid* m_grid = nullptr;
    QLabel* m_lblEmploy = nullptr;
    QLabel* m_lblJob = nullptr;
    QLabel* m_lblInOut = nullptr;
    QLabel* m_lblStation = nullptr;
    QLabel* m_lblType = nullptr;
    QLineEdit* m_txtDate = nullptr;
    QLineEdit* m_txtFirsts = nullptr;
    QLineEdit* m_txtSeconds = nullptr;
    QCheckBox* m_chkBadCuts = nullptr;
    QCheckBox* m_chkMissingCuts = nullptr;
    QCheckBox* m_chkMachineTrouble = nullptr;
    QCheckBox* m_chkBadFabric = nullptr;
};

}  // namespace supervisor
