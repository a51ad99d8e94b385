#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace station {

// "Modify Work Descriptions ": the descriptions employees choose from when
// they punch out.
class WorkMod : public QWidget {
    Q_OBJECT

public:
    explicit WorkMod(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillList();
    void on_lstdescript_itemSelectionChanged();
    void on_CmdAdd_clicked();
    void on_Cmddel_clicked();

    QListWidget* m_lstdescript;
    QLineEdit* m_txtwork;
    QPushButton* m_cmdCancel;
};

}  // namespace station
