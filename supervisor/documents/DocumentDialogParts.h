#pragma once

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace supervisor {

// What the bill-of-materials dialogs (the document dialogs and the bill of
// materials') share.

// Fills cmbJob with every job number once, or every inventory id that has
// bill-of-materials rows, in text order, its text left empty. With none it
// says "There are no active jobs." or "There are no active IDs." and leaves
// the list as it was; false then.
bool fillJobChoices(QComboBox* cmbJob, bool inventoryIds);

// The choice of a job number or an inventory id: the options "Job"
// (OptJob, chosen) and "Inv. ID" (OptInv), each of which fills the editable
// cmbJob with its list when clicked (fillJobChoices), and the combo box.
struct JobChoice {
    QWidget* options;
    QRadioButton* optJob;
    QRadioButton* optInv;
    QComboBox* cmbJob;
};
JobChoice makeJobChoice(QWidget* parent);

// The Total Order of a box that is not empty, read in the user's locale;
// nothing after "The Total Order must be a number." with the focus back in
// the box, when it reads as no number.
std::optional<double> totalOrder(QLineEdit* txtTotal);

}  // namespace supervisor
