#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/Database.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// The choice a line holds until a material is chosen; never stored.
extern const QString kNoMaterialChosen;

// One line of an item's bill of materials while an inventory window edits it.
struct BillLine {
    QString material = kNoMaterialChosen;
    double inches = 0.0;
    std::int32_t quantity = 0;
    bool cutSheet = false;
    bool stripCutSheet = false;
    QString color;
    std::int32_t rowKey = -1;  // FINDEX of its INVID row; -1 while not stored
};

// The bill of materials of the inventory windows: the list of lines
// ("Bill of Materials", lstMaterial, with Add Material and Remove Material)
// and the frame "Current Material" that shows and edits the selected line.
// The quantity, inches and colour boxes store into their line when the user
// leaves them; a material priced per item hides Inches and gives the line 1
// inch. Every change a user makes is signalled with changed(), after the
// panel has made it.
class CurrentMaterial : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The hint of "Cannot Remove Last Material!" naming Remove Inventory.
        bool removeHint = false;
    };
    explicit CurrentMaterial(Options options, QWidget* parent = nullptr);

    // The database the material prices are read from.
    void setDatabase(const db::Database& database) { m_database = database; }
    // The catalogue's names, after the empty choice.
    void setMaterials(const QStringList& names);
    // The names of the catalogue in that database, in name order.
    void readCatalogue();

    // The lines, the list built anew from them, and line `row` selected
    // (the last one when there are fewer); with no line the frame is off.
    void setLines(std::vector<BillLine> lines, int row = 0);
    const std::vector<BillLine>& lines() const { return m_lines; }
    std::vector<BillLine>& lines() { return m_lines; }
    int currentLine() const { return m_current; }
    // Selects a line and shows it in the frame.
    void selectLine(int row);
    // What the user left in the boxes of the frame, as leaving each one
    // (inches, quantity, colour) stores it.
    void storeBoxes();
    // The quantity and inches boxes read again as leaving them checks them,
    // storing nothing: a box refused on leaving left its line's older value,
    // which a save must not store while the box shows another. False at the
    // first refused, with the box's message and the focus in it.
    bool boxesAcceptable() const;

    enum class LineCheck { Material, Quantity, Color };
    // The checks of every line, in list order and for each line in the
    // given order. The first failure says so, selects its line and gives
    // false.
    bool checkLines(const std::vector<LineCheck>& order);

    QListWidget* list() const { return m_lstMaterial; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine(int row);
    // The catalogue's unit of the chosen material: Inches shown or hidden.
    void showPricing();
    void emitChanged();
    void on_lstMaterial_currentRowChanged(int row);
    void on_cmbMaterial_currentIndexChanged(int index);
    void on_cmdAdd_clicked();
    void on_cmdRemove_clicked();
    void on_chkCS_clicked(bool ticked);
    void on_chkSCS_clicked(bool ticked);
    void on_txtQty_left();
    void on_txtInches_left();
    void on_txtColor_left();

    Options m_options;
    db::Database m_database;
    std::vector<BillLine> m_lines;
    int m_current = -1;
    int m_loading = 0;  // a line being shown: the boxes' changes are not the user's

    QListWidget* m_lstMaterial = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QGroupBox* m_frame = nullptr;
    QComboBox* m_cmbMaterial = nullptr;
    QLineEdit* m_txtQty = nullptr;
    QLabel* m_lblInch = nullptr;
    QLineEdit* m_txtInches = nullptr;
    QLineEdit* m_txtColor = nullptr;
    QCheckBox* m_chkCS = nullptr;
    QCheckBox* m_chkSCS = nullptr;
};

}  // namespace supervisor
