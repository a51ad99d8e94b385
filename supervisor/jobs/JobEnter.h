#pragma once

#include <QDialog>

#include "platform/ui/Activation.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace supervisor {

class OfficeHost;

// The job chooser "Select the desired Job" (JobEnter): one line per split,
// the job number padded to 12 characters followed by the split code. OK (or a
// double click on a line) leaves the text of the box split at fixed places in
// the host's currentJob (characters 1 to 10) and currentJobSplit (from the
// 13th on), with cancelAction false; Cancel sets cancelAction true.
//
// Combo1 is a simple combo box: the edit box "Combo1" with its list
// "Combo1List" always shown under it; choosing a line puts it in the box.
class JobEnter : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit JobEnter(OfficeHost& host, QWidget* parent = nullptr);

    // Reads the splits; with none, the window says so when it is shown and
    // closes cancelled.
    void load();

    // Cancel, also by the Escape key.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_Command1_clicked();
    void on_Combo1List_currentRowChanged(int row);
    void on_Combo1List_itemDoubleClicked(QListWidgetItem* item);

    OfficeHost& m_host;
    QLineEdit* m_combo1 = nullptr;
    QListWidget* m_list = nullptr;
};

}  // namespace supervisor
