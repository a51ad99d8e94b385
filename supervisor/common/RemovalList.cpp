#include "supervisor/common/RemovalList.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"

namespace supervisor {

const QString RemovalList::kRemovalFailed = QStringLiteral(
    "Unable to delete records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to delete at one time.\r"
    "Please try again later or select fewer records.");

const QString RemovalList::kCannotBeRecovered = QStringLiteral(
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?");

RemovalList::RemovalList(Design design, QWidget* parent)
    : QWidget(parent), m_design(std::move(design)) {
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    ui::setChildDesign(this, {m_design.widthTwips, m_design.heightTwips, ui::Border::Fixed});

    m_archList = new QListWidget(this);
    m_archList->setObjectName("ArchList");
    m_archList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_archList->setToolTip("Ctrl + Click to select multiple jobs");
    m_archList->setUniformItemSizes(true);
    ui::useListFont(m_archList);

    // The headings stand over the columns of the padded lines.
    auto* headings = new QWidget(this);
    const QFontMetrics list(m_archList->font());
    const int inset = m_archList->frameWidth() + 2;
    for (const Heading& heading : m_design.headings) {
        auto* label = new QLabel(heading.text, headings);
        label->move(inset + list.horizontalAdvance(QString(heading.column, QChar('W'))), 0);
        if (heading.column == 0) label->setBuddy(m_archList);
    }
    headings->setMinimumHeight(QFontMetrics(headings->font()).height() + 2);

    m_cmdRefresh = new QPushButton("Refresh", this);
    m_cmdRefresh->setObjectName("cmdRefresh");
    m_cmdRefresh->setFixedHeight(ui::twipsToPixels(255));
    auto* cmdArch = new QPushButton(m_design.action, this);
    cmdArch->setObjectName("CmdArch");
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(headings);
    left->addWidget(m_archList, 1);
    left->addWidget(m_cmdRefresh);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdArch);
    buttons->addWidget(cmdCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    setTabOrder(m_archList, m_cmdRefresh);
    setTabOrder(m_cmdRefresh, cmdArch);
    setTabOrder(cmdArch, cmdCancel);
    setFocusProxy(m_archList);

    connect(m_cmdRefresh, &QPushButton::clicked, this, &RemovalList::on_cmdRefresh_clicked);
    connect(cmdArch, &QPushButton::clicked, this, &RemovalList::on_CmdArch_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &RemovalList::on_cmdCancel_clicked);
}

RemovalList::~RemovalList() {
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void RemovalList::load() {
    m_workspace = db::Workspace(m_design.workspace);
    m_database = m_workspace.openDatabase(databasePath);
    fillList();
}

void RemovalList::fillList() {
    const QStringList lines = readLines(m_database);
    const bool hadLines = m_archList->count() > 0;
    m_archList->clear();
    m_archList->addItems(lines);
    m_unload = lines.isEmpty();
    if (m_unload && hadLines && !m_design.emptied.isEmpty()) {
        m_closing = true;
        ui::msgBox(m_design.emptied);
        close();
    }
}

void RemovalList::activate() {
    if (!m_watchingActivation) {
        m_watchingActivation = true;
        ui::whenActivatedAgain(this, [this] { activate(); });
        m_archList->setFocus();
    }
    if (!m_unload || m_closing) return;
    m_closing = true;
    ui::msgBox(m_design.nothingListed);
    close();
}

void RemovalList::on_cmdRefresh_clicked() {
    tryEngineWork([this] { fillList(); });
    if (!m_closing) m_archList->setFocus();
}

void RemovalList::on_CmdArch_clicked() {
    setEnabled(false);
    if (ui::msgBox(kCannotBeRecovered, ui::Buttons::YesNo, ui::Icon::Stop, ui::Answer::No) ==
        ui::Answer::No) {
        setEnabled(true);
        return;
    }
    QStringList chosen;
    for (int row = 0; row < m_archList->count(); ++row)
        if (m_archList->item(row)->isSelected()) chosen << m_archList->item(row)->text();
    bool allowed = false;
    if (!tryEngineWork([&] { allowed = mayRemove(chosen); }) || !allowed) {
        setEnabled(true);
        return;
    }
    const bool removed = removeChosen(chosen);
    setEnabled(true);
    if (!removed) {
        // The lines and their choice stay as they were.
        ui::msgBox(kRemovalFailed);
        return;
    }
    on_cmdRefresh_clicked();
}

bool RemovalList::removeChosen(const QStringList& chosen) {
    try {
        db::Transaction transaction(m_workspace);
        removeLines(m_database, chosen);
        transaction.commit();
        return true;
    } catch (const db::DbError&) {
        // Rolled back: the removal's own message says so.
        return false;
    }
}

void RemovalList::on_cmdCancel_clicked() {
    m_unload = true;
    m_closing = true;
    close();
}

}  // namespace supervisor
