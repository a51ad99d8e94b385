/*
 * A dialog that writes the ticked tables as sheet files into the folder chosen in a drive and
 * folder panel, and can make a new folder there. The constructor builds the widgets and layouts
 * and sends clicks on the picture label over the New button through an event filter to the same
 * handler. Export hides the window and disables the host's menu item. It then exports each ticked
 * sheet in turn through exportSheet until one fails, the window is gone or the program is ending,
 * and afterwards enables the item again. m_exporting stops a second export from starting while one
 * is running.
 */
#include "supervisor/exchange/ExcelPort.h"

#include <optional>

#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/FolderPanel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/exchange/SheetExport.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/OfficeWindows.h"

namespace supervisor {

namespace {

const QString kMenuItem = QStringLiteral("menProgExcel");

// The answer becomes a path: one name, inside the folder list's folder.
bool isOneName(const QString& name) {
    // A slash, a NUL or a dot name would leave the shown folder: "a/b" and ".." are both refused.
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool somethingAt(const QString& path) {
    // lstat rather than stat, so a dangling symbolic link also counts as a name that is taken.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace

ExcelPort::ExcelPort(OfficeHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_host(host) {
    setObjectName("ExcelPort");
    setWindowTitle("Export Tables to Excel");
    setMinimumSize(ui::designSize(5700, 5100));

    auto* label1 = ui::named<QLabel>(this, "Label1", "Check the tables to Export");
    m_chkJob = ui::named<QCheckBox>(this, "chkJob", "Job Information Table");
    m_chkInv = ui::named<QCheckBox>(this, "chkInv", "Inventory ID Table");
    m_chkMat = ui::named<QCheckBox>(this, "chkMat", "Material Information Table");
    auto* label2 = ui::named<QLabel>(this, "Label2", "'path + JobInfo.xls'");
    auto* label3 = ui::named<QLabel>(this, "Label3", "'path + InvID.xls'");
    auto* label4 = ui::named<QLabel>(this, "Label4", "'path + MatInfo.xls'");
    auto* label5 = ui::named<QLabel>(this, "Label5", "Select the folder to export to");
    m_panel = new ui::FolderPanel(this);
    label5->setBuddy(m_panel->folders());

    m_cmdNew = ui::named<QPushButton>(this, "CmdNew");
    m_cmdNew->setToolTip("New Folder");
    const QIcon folderPicture = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    m_cmdNew->setFixedSize(ui::designSize(480, 420));
    // The picture lies over the button; a click on either makes the folder.
    m_picture1 = ui::named<QLabel>(m_cmdNew, "Picture1");
    m_picture1->setPixmap(folderPicture.pixmap(16, 16));
    m_picture1->setAlignment(Qt::AlignCenter);
    // The button's size is fixed above, so a geometry set once from its rect keeps covering it.
    m_picture1->setGeometry(m_cmdNew->rect());
    // The label would take the mouse events itself, so the filter passes its clicks to the
    // handler.
    m_picture1->installEventFilter(this);

    m_cmdExport = ui::named<QPushButton>(this, "CmdExport", "Export");
    m_cmdClose = ui::named<QPushButton>(this, "CmdClose", "Close");

    auto* tables = new QGridLayout;
    tables->addWidget(m_chkJob, 0, 0);
    tables->addWidget(label2, 0, 1);
    tables->addWidget(m_chkInv, 1, 0);
    tables->addWidget(label3, 1, 1);
    tables->addWidget(m_chkMat, 2, 0);
    tables->addWidget(label4, 2, 1);
    tables->setColumnStretch(1, 1);
    auto* folders = new QGridLayout;
    folders->addWidget(m_panel->drives(), 0, 0);
    folders->addWidget(m_cmdNew, 0, 1);
    folders->addWidget(m_panel->folders(), 1, 0, 1, 2);
    folders->setColumnStretch(0, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdExport);
    buttons->addWidget(m_cmdClose);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addLayout(tables, 1, 0);
    layout->addWidget(label5, 2, 0);
    layout->addLayout(folders, 3, 0);
    layout->addLayout(buttons, 3, 1);
    layout->setRowStretch(3, 1);
    setTabOrder(m_chkJob, m_chkInv);
    setTabOrder(m_chkInv, m_chkMat);
    setTabOrder(m_chkMat, m_panel->drives());
    setTabOrder(m_panel->drives(), m_cmdNew);
    setTabOrder(m_cmdNew, m_panel->folders());
    setTabOrder(m_panel->folders(), m_cmdExport);
    setTabOrder(m_cmdExport, m_cmdClose);

    connect(m_cmdNew, &QPushButton::clicked, this, &ExcelPort::on_CmdNew_clicked);
    connect(m_cmdExport, &QPushButton::clicked, this, &ExcelPort::on_CmdExport_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void ExcelPort::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::centre(this);
}

bool ExcelPort::eventFilter(QObject* watched, QEvent* event) {
    // Only a release on the picture counts, and it is consumed so that the label handles it no
    // further.
    if (watched == m_picture1 && event->type() == QEvent::MouseButtonRelease) {
        on_CmdNew_clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExcelPort::on_CmdNew_clicked() {
    const std::optional<QString> answer =
        ui::inputBox("Please enter the name of the new folder.", "New Folder");
    // A cancelled box gives no value; a cancelled box and an empty answer both leave the folder
    // list untouched.
    if (!answer || answer->isEmpty()) return;
    const QString& name = *answer;
    const QString folder = m_panel->folders()->path();
    // makeFolder is reached only for a single name that is not yet taken. Every failure gives the
    // same message.
    if (!isOneName(name) || somethingAt(QDir(folder).filePath(name)) ||
        !m_panel->folders()->makeFolder(name))
        ui::msgBox(QStringLiteral("Unable to create folder '%1'.").arg(name));
}

void ExcelPort::on_CmdExport_clicked() {
    // Hiding comes before the m_exporting test, so a press during a running export only hides the
    // window.
    hideStayingLoaded(*this);
    if (m_exporting) return;
    // Window events run after every row: the menu item must not start the
    // same export again meanwhile.
    m_exporting = true;
    m_host.setMenuItemEnabled(kMenuItem, false);
    // The QPointer becomes null if the window is deleted while the export processes events. The
    // loop and the final reset check it before touching members.
    QPointer<ExcelPort> self(this);
    // The folder, the ticks and the host are copied into locals, so the loop never reads members
    // that may have been freed.
    const QString folder = m_panel->lastFolder();
    const bool ticked[] = {m_chkJob->isChecked(), m_chkInv->isChecked(), m_chkMat->isChecked()};
    OfficeHost& host = m_host;
    const auto keepGoing = [&host] { return !host.programEnding(); };
    // After the first sheet that fails, the later ticked sheets are not tried.
    for (size_t i = 0; i < sheetFiles().size() && self; ++i)
        if (ticked[i] && !exportSheet(sheetFiles()[i], folder, host, keepGoing)) break;
    // While the program is ending, the menu item stays disabled.
    if (!host.programEnding()) host.setMenuItemEnabled(kMenuItem, true);
    // Written only while the window still exists; after deletion, the member no longer exists.
    if (self) m_exporting = false;
}

}  // namespace supervisor
