#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "supervisor/jobs/JobFigures.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace supervisor {

// The frames "Job", "Current Split" and "Progress" that the job editors
// share (the job browser infoEdit and the archive editor infoArchEdit), with
// their controls named as both windows name them: the boxes filled from a
// split's row, the progress figures shown, and the checks of the boxes.
class JobEditBoxes {
public:
    struct Design {
        // The job browser has "Cut?" and its all-cut box; the archive has none.
        bool withCut = true;
        // The all-closed box: "chkTfinish" in the job browser.
        const char* allClosedName = "chkTfinish";
        // How a message of "Remaining" names it.
        const char* remainingLabel = "Remaining quantity";
    };
    // Makes the frames and their controls in `parent`, after the controls
    // that come before them in the window's tab order.
    void build(QWidget* parent, Design design);

    QGroupBox* jobFrame = nullptr;
    QGroupBox* splitFrame = nullptr;
    QGroupBox* progressFrame = nullptr;

    QComboBox* cmbInvNo = nullptr;
    QLineEdit* txtMoney = nullptr;
    QLineEdit* txtMinPer = nullptr;
    QLineEdit* txtDescript = nullptr;
    QLineEdit* txtPri = nullptr;
    QLineEdit* txtGroup = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtBDate = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtRem = nullptr;
    QLineEdit* txtPerson = nullptr;
    QCheckBox* ChkFinish = nullptr;
    QCheckBox* chkcut = nullptr;  // nullptr without "Cut?"
    QLabel* lblHrsRem = nullptr;
    QLabel* lblHrsP = nullptr;
    QLabel* lblDaysRem = nullptr;
    QLabel* lblDaysP = nullptr;
    QLabel* lblTqty = nullptr;
    QLabel* lblTRem = nullptr;
    QCheckBox* allClosed = nullptr;
    QCheckBox* chkcutall = nullptr;  // nullptr without "Cut?"
    QLabel* lblTHrsRem = nullptr;
    QLabel* lblTDaysRem = nullptr;

    // The ten text boxes, in the window's reading order.
    std::vector<QLineEdit*> textBoxes() const;

    // Every change of a box's text or of the inventory number (a key, a
    // choice of another id from the list) is a change of the shown values:
    // `changed` runs.
    void onChange(QWidget* window, const std::function<void()>& changed);

    // The inventory ids of the item list: every item with rows in INVID.
    void fillInventoryIds(db::Database& database, EditState& edit);

    // The boxes of a split from its row, an empty field showing empty or 0
    // as the job editors show it; not the ticks.
    void showRow(const db::Recordset& row);
    // Empty boxes and figures, as before a job is chosen.
    void clear();

    FigureInputs figureInputs(const StoredSplit& stored, const JobSums& sums,
                              int listedSplits) const;
    void showFigures(const JobFigures& figures);

    // The boxes a save needs, each named in turn by isFieldEmpty's message;
    // false at the first empty one.
    bool requiredFilled() const;
    // Every box a save converts, checked again before it writes (a box
    // refused on leaving may still hold what was refused): false at the
    // first whose text is no value of its field, with the box's message
    // and the focus in it.
    bool valuesConvert() const;

    // The check of a box the user left: validateField with its type and
    // label, then the figures where they depend on the box. A value
    // normalised while browsing starts no edit.
    void checkLeftBox(QLineEdit* box, EditState& edit, const std::function<void()>& calcFields);

private:
    // The check of a box on leaving: validateField's type and label, and
    // whether the figures depend on the box.
    struct Check {
        QLineEdit* box;
        const char* type;
        const char* label;
        bool figures;
    };
    std::vector<Check> checks() const;

    Design m_design;
};

}  // namespace supervisor
