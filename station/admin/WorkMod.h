#pragma once

#include <QWidget>

class MainForm;
class QLineEdit;
class QListWidget;
class QPushButton;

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
    void Lstdescript_Click();
    void CmdAdd_Click();
    void Cmddel_Click();

    QListWidget* m_lstdescript;
    QLineEdit* m_txtwork;
    QPushButton* m_cmdCancel;
};

// Opens the window as a child of the main window; its menu item menWorkMod
// is disabled while it is open.
void openWorkMod(MainForm& main);
