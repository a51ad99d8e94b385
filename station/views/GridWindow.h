#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/Activation.h"

class QPushButton;
namespace ui {
class Grid;
}

namespace station {

class StationHost;

// The design the history and cutting grid windows share: one grid
// `MSFlexGrid1` and one Close button, filled at load and closed at
// activation when the load found nothing.
class GridWindow : public QWidget, public ui::ActivatedChild {
    Q_OBJECT
public:
    struct Design {
        QString objectName;
        QString caption;  // the key is appended directly
        int widthTwips = 0;
        int heightTwips = 0;
        QString closeName;
        int closeFromRight = 0;   // twips from the window's right edge
        int closeFromBottom = 0;  // twips above the window's bottom edge
        QString emptyMessage;
    };

    GridWindow(StationHost& host, const Design& design, QWidget* parent = nullptr);

    // Reads the rows for the window's key; with none the window says so
    // when it is shown and closes (foundNothing()).
    virtual void load() = 0;

protected:
    ui::Grid* grid() const { return m_grid; }
    // Appends the key to the design caption.
    void setKey(const QString& key);
    // No row for the key: the window shows its message when activated.
    void markNothingFound() { nothingToShow(m_design.emptyMessage); }
    // Format string, then the column widths (twips).
    void setFormat(const QString& format, const QList<int>& widths);
    // After the last row: removes the empty data row the grid holds before filling.
    void finishFill();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    StationHost& m_host;

private:
    Design m_design;
    ui::Grid* m_grid = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace station
