/*
 * A modal year chooser for the job archives. load() fills the list from the archive tables
 * currently in the main database. The dialog hands its outcome back only through the host's
 * cancelAction and table. OK sets cancelAction false and table to "info" plus the chosen year;
 * Cancel, and any other reject, set cancelAction true.
 */
#include "supervisor/archive/JobArchiveSel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

JobArchiveSel::JobArchiveSel(OfficeHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName("JobArchiveSel");
    setWindowTitle("Select Archive Year");
    setMinimumSize(ui::designSize(3135, 1800));

    m_lstTables = ui::named<QListWidget>(this, "lstTables");
    m_lstTables->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* command1 = ui::named<QPushButton>(this, "Command1", "OK");
    command1->setDefault(true);
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Cancel");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_lstTables, 1);
    layout->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &JobArchiveSel::on_Command1_clicked);
    connect(command2, &QPushButton::clicked, this, &JobArchiveSel::reject);
}

void JobArchiveSel::load() {
    // The file's table list as it is now: other workspaces create and drop archives.
    for (const ArchiveTable& table : archiveTables(mainDb, ArchiveKind::Job))
        m_lstTables->addItem(QStringLiteral("%1").arg(table.year(), 4, 10, QLatin1Char('0')));
    if (m_lstTables->count() == 0) {
        // With no archive, the action counts as cancelled before the window closes unshown.
        m_host.cancelAction = true;
        closeUnshown(QStringLiteral("No archives exist in the database"));
        return;
    }
    // Selecting the first year means OK finds a current item without the user picking one.
    m_lstTables->setCurrentRow(0);
}

void JobArchiveSel::on_Command1_clicked() {
    const QListWidgetItem* year = m_lstTables->currentItem();
    m_host.cancelAction = false;
    // Without a current item, the table is "info" alone.
    m_host.table = QStringLiteral("info") + (year ? year->text() : QString());
    accept();
}

void JobArchiveSel::reject() {
    m_host.cancelAction = true;
    QDialog::reject();
}

}  // namespace supervisor
