/*
 * Builds the list window shared by the archive presses: column labels sized from the list font, a
 * multi-select list, and the Refresh, press and Cancel buttons. load() asks opensOn() and then
 * fill() whether there is anything to show. When there is not, it sets m_unload, and activate()
 * later shows emptyAtLoad() and closes. refill() does the same at once after Refresh, with
 * emptiedOnRefill(). The window opens its own "Archive" workspace and database in load() and
 * closes them in its destructor.
 */
#include "supervisor/archive/ArchiveList.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

ArchiveList::ArchiveList(OfficeHost& host, const Design& design, QWidget* parent)
    : QWidget(parent), m_host(host) {
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    ui::setChildDesign(this, {design.widthTwips, design.heightTwips, ui::Border::Fixed});

    m_archList = new QListWidget(this);
    m_archList->setObjectName("ArchList");
    m_archList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_archList->setToolTip("Ctrl + Click to select multiple jobs");
    ui::useListFont(m_archList);

    // The labels stand over the columns of the padded lines.
    auto* labels = new QHBoxLayout;
    labels->setSpacing(0);
    // The left margin adds the list's frame width, so the labels start over the item text rather
    // than over the frame.
    labels->setContentsMargins(m_archList->frameWidth() + 2, 0, 0, 0);
    const QFontMetrics metrics(m_archList->font());
    for (const auto& [text, characters] : design.columns) {
        auto* label = new QLabel(text, this);
        // Addresses are compared, not text, so a repeated caption cannot end the fixed widths
        // early. The last label gets no fixed width, and the stretch after it takes the rest of
        // the row.
        if (&text != &design.columns.back().first)
            label->setFixedWidth(metrics.horizontalAdvance(QString(characters, QLatin1Char(' '))));
        labels->addWidget(label);
    }
    labels->addStretch();

    auto* cmdRefresh = new QPushButton("Refresh", this);
    cmdRefresh->setObjectName("cmdRefresh");
    m_cmdArch = new QPushButton(design.action, this);
    m_cmdArch->setObjectName("CmdArch");
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdArch);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addWidget(m_archList, 1);
    layout->addWidget(cmdRefresh);
    layout->addLayout(buttons);
    setTabOrder(m_archList, cmdRefresh);
    setTabOrder(cmdRefresh, m_cmdArch);
    setTabOrder(m_cmdArch, cmdCancel);
    setFocusProxy(m_archList);

    // The press goes to the subclass's press().
    connect(m_cmdArch, &QPushButton::clicked, this, [this] { press(); });
    connect(cmdCancel, &QPushButton::clicked, this, &ArchiveList::on_cmdCancel_clicked);
    connect(cmdRefresh, &QPushButton::clicked, this, &ArchiveList::on_cmdRefresh_clicked);
}

ArchiveList::~ArchiveList() {
    // Either may be unopened when load() returned early. The database is closed before the
    // workspace it was opened through.
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void ArchiveList::load() {
    // Nothing to open on: the workspace stays unset, and activate() will report and close.
    if (!opensOn()) {
        m_unload = true;
        return;
    }
    m_workspace = db::Workspace(QStringLiteral("Archive"));
    m_database = m_workspace.openDatabase(databasePath);
    // A DbError from openDatabase or fill() reaches the caller of load(). An empty fill marks the
    // window for activate().
    m_unload = !fill();
}

void ArchiveList::activate() {
    // This runs on every activation; only a window marked m_unload shows the message and closes.
    if (!m_unload) return;
    ui::msgBox(emptyAtLoad());
    close();
}

void ArchiveList::setLines(const QStringList& lines) {
    m_archList->clear();
    // All at once: one by one, each line would make the view measure the list again.
    m_archList->addItems(lines);
}

std::vector<int> ArchiveList::selectedRows() const {
    std::vector<int> rows;
    // Rows are scanned top to bottom, so the result is ascending; no selection gives an empty
    // vector.
    for (int row = 0; row < m_archList->count(); ++row)
        if (m_archList->item(row)->isSelected()) rows.push_back(row);
    return rows;
}

void ArchiveList::refill() {
    bool filled = true;
    // When the engine work fails, it has already been reported, and returning here keeps the
    // window and its current lines.
    if (!tryEngineWork([&] { filled = fill(); })) return;
    m_archList->setFocus();
    // filled starts true, so only a fill that ran and found nothing closes the window.
    if (filled) return;
    m_unload = true;
    ui::msgBox(emptiedOnRefill());
    close();
}

void ArchiveList::closeWindow() {
    m_unload = true;
    close();
}

void ArchiveList::on_cmdCancel_clicked() { closeWindow(); }

void ArchiveList::on_cmdRefresh_clicked() { refill(); }

}  // namespace supervisor
