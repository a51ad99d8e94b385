#pragma once

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QString;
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

// The largest total order the bill of materials prints within its columns.
// A row's figures grow with the total order times the row's pieces and
// inches a unit; the narrowest of them is the yards, "###,##0.00" in the
// ten print columns between Yards (55) and Price/Inch (65), which hold
// "9,999.99" but not "10,000.00". For a row of one piece of one inch a
// unit, 359999 gives 9,999.97 yards (and total inches and price of six
// digits, well within theirs); 360000 would push the rest of the line down.
// A row of more inches reaches that width at a smaller order: no order can
// keep every row in its columns, so this is the bound for the unit row.
inline constexpr int kMaxTotalOrder = 359999;

// The most units one colour may take: the remaining count beside the list
// is a 16-bit whole number.
inline constexpr int kMaxColorUnits = 32767;

// The whole number from 1 to `last` that `text` is: digits, with the
// regional thousands separator between them and blanks around them. Nothing
// for any other text, also for those the regional reader takes as a number
// (a sign, a fraction, an exponent, a currency symbol).
std::optional<int> countIn(const QString& text, int last);

// The Total Order of a box that is not empty: a whole number from 1 to
// kMaxTotalOrder. Nothing after "The Total Order must be a number." for a
// text that reads as no number, or the range message for any other, with
// the focus back in the box.
std::optional<int> totalOrder(QLineEdit* txtTotal);

// The units of a colour entry: a whole number from 1 to kMaxColorUnits.
// Nothing after the range message for "Units", with the focus back in the
// box and its text as typed.
std::optional<int> colorUnitsIn(QLineEdit* txtunit);

}  // namespace supervisor
