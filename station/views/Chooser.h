#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace station {

// The modal choosers of the history views: one list `List1` and no buttons;
// an entry is chosen by double-clicking it, which closes the chooser.
class Chooser : public QDialog {
    Q_OBJECT
public:
    Chooser(const QString& objectName, const QString& caption, int widthTwips, int heightTwips,
            int listWidthTwips, int listHeightTwips, QWidget* parent = nullptr);

    // Whether an entry was double-clicked, and its text.
    bool chosen() const { return m_chosen; }
    QString choice() const { return m_choice; }

protected:
    QListWidget* list() const { return m_list1; }

private:
    void on_List1_itemDoubleClicked(QListWidgetItem* item);

    QListWidget* m_list1 = nullptr;
    bool m_chosen = false;
    QString m_choice;
};

}  // namespace station
