#pragma once

#include <QString>
#include <QWidget>

#include "supervisor/exchange/ExportCopy.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace files {
class StagedFile;
}

namespace ui {
class FolderPanel;
}

namespace supervisor {

class OfficeHost;

// "Export to Access Database File (*.mdb)" (Export): copies the working
// tables into a new database file of the system's schema, named in the name
// box or chosen in the drive, folder and file lists. Start checks the name
// (fileCheck), builds the new file under a hidden temporary name beside the
// final one and copies the eight tables into it in one transaction while
// the progress toolbar counts them; only a complete copy takes the final
// name, replacing an older file the user agreed to replace. The window hides
// while it copies, closes after a copy and comes back, modal, after a failed
// one. Its own buttons are the only way out.
class Export : public QWidget {
    Q_OBJECT

public:
    explicit Export(OfficeHost& host, QWidget* parent = nullptr);

    // Tests and completes the name box's text and moves the lists to the
    // folder it names; false after a message. Paths use "/" alone; a bare
    // name lies in the file list's folder, ".mdb" is added when missing, and
    // a name with "*" or "?" becomes the file list's pattern.
    bool fileCheck();

    // Watches the copy, after the progress toolbar; tests make a table's
    // copy fail through it.
    CopyWatcher copyWatcher;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_Command1_clicked();
    void on_File1_fileDoubleClicked();
    bool exportTables(files::StagedFile& file, QString& failure);

    OfficeHost& m_host;
    QLabel* m_label1;
    QLineEdit* m_text1;
    ui::FolderPanel* m_panel;
    QPushButton* m_command1;
    QPushButton* m_command2;
};

}  // namespace supervisor
