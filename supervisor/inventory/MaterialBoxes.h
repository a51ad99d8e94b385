#pragma once

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace supervisor {

// The entries of a material that the catalogue window and new material entry
// share: the frame "Material" with the name box txtMaterial, and the frame
// "Price" with the box txtPrice and the options optInch ("Per Inch",
// selected) and optItem ("Per Item").
struct MaterialBoxes {
    explicit MaterialBoxes(QWidget* parent);

    QGroupBox* material;
    QGroupBox* price;
    QLineEdit* txtMaterial;
    QLineEdit* txtPrice;
    QRadioButton* optInch;
    QRadioButton* optItem;
};

}  // namespace supervisor
