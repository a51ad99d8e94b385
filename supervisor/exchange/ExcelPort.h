#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class FolderPanel;
}

namespace supervisor {

class OfficeHost;

// "Export Tables to Excel" (ExcelPort): writes the ticked tables to
// "JobInfo.xls", "InvID.xls" and "MatInfo.xls" in the folder chosen in the
// drive and folder lists, with a button that makes a new folder there.
// Export hides the window without unloading it: the next choice of its menu
// item shows it again with its ticks and folder, and meanwhile it counts as
// an open window. While an export runs, its menu item is disabled.
class ExcelPort : public QWidget {
    Q_OBJECT

public:
    explicit ExcelPort(OfficeHost& host, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_CmdNew_clicked();
    void on_CmdExport_clicked();

    OfficeHost& m_host;
    QCheckBox* m_chkJob;
    QCheckBox* m_chkInv;
    QCheckBox* m_chkMat;
    ui::FolderPanel* m_panel;
    QPushButton* m_cmdNew;
    QLabel* m_picture1;
    QPushButton* m_cmdExport;
    QPushButton* m_cmdClose;
    bool m_exporting = false;
};

}  // namespace supervisor
