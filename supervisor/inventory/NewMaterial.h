#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;

namespace supervisor {

// "Add New Material" (NewMaterial): adds one material to the catalogue and
// closes. A name that the catalogue holds in any letter case is refused,
// also when another program adds it at the same moment: the test is made
// again in the transaction of the insert.
class NewMaterial : public QWidget {
    Q_OBJECT

public:
    explicit NewMaterial(QWidget* parent = nullptr);

private:
    enum class Outcome { Added, Exists, Failed };

    void on_cmdAdd_clicked();
    Outcome addMaterial();
    void refuseExisting();

    QLineEdit* m_txtMaterial = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    QRadioButton* m_optInch = nullptr;
};

}  // namespace supervisor
