/*
 * Builds and drives the shared removal list window. The constructor lays out the list, headings
 * placed by character column, Refresh, and the action and Cancel buttons in one of two
 * arrangements. load() opens the design's workspace and fills the list from readLines. A press
 * runs askCaution when the design asks it, then mayRemove, then removeLines inside one transaction
 * of the workspace. It ends in removed() after the commit or in removalFailed() after a rollback.
 * The derived window supplies both the lines and the removal.
 */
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
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/common/RemovalMessages.h"

namespace supervisor {

RemovalList::RemovalList(Design design, QWidget* parent)
    : QWidget(parent), m_design(std::move(design)) {
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    ui::setChildDesign(this, {m_design.widthTwips, m_design.heightTwips, ui::Border::Fixed});
    checkAgainWhenActive();

    m_archList = ui::named<QListWidget>(this, "ArchList");
    m_archList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_archList->setToolTip("Ctrl + Click to select multiple jobs");
    // Uniform sizes let the view skip measuring each line, which the fixed-pitch lines allow.
    m_archList->setUniformItemSizes(true);
    ui::useListFont(m_archList);

    // The headings stand over the columns of the padded lines.
    auto* headings = new QWidget(this);
    const QFontMetrics list(m_archList->font());
    // Headings start where the list text does: past the list's frame plus a small margin.
    const int inset = m_archList->frameWidth() + 2;
    for (const Heading& heading : m_design.headings) {
        auto* label = new QLabel(heading.text, headings);
        // A heading at column 10 sits ten widths of 'W' to the right; in the fixed-pitch list font
        // every character is that wide, so it stands over character 10 of the padded lines.
        label->move(inset + list.horizontalAdvance(QString(heading.column, QChar('W'))), 0);
        // Only the first column's heading takes the list as buddy, so its mnemonic moves the focus
        // to the list.
        if (heading.column == 0) label->setBuddy(m_archList);
    }
    // The labels are placed by move rather than by a layout, so the container needs an explicit
    // height to be seen.
    headings->setMinimumHeight(QFontMetrics(headings->font()).height() + 2);

    auto* cmdRefresh = ui::named<QPushButton>(this, "cmdRefresh", "Refresh");
    auto* cmdArch = ui::named<QPushButton>(this, "CmdArch", m_design.action);
    auto* cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");

    auto* column = new QVBoxLayout;
    column->addWidget(headings);
    column->addWidget(m_archList, 1);
    column->addWidget(cmdRefresh);
    if (m_design.arrangement == Arrangement::ButtonsBeside) {
        cmdRefresh->setFixedHeight(ui::twipsToPixels(255));
        column->setSpacing(0);
        auto* buttons = new QVBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cmdArch);
        buttons->addWidget(cmdCancel);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(column, 1);
        layout->addLayout(buttons);
    } else {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cmdArch);
        buttons->addWidget(cmdCancel);
        column->addLayout(buttons);
        setLayout(column);
    }

    setTabOrder(m_archList, cmdRefresh);
    setTabOrder(cmdRefresh, cmdArch);
    setTabOrder(cmdArch, cmdCancel);
    // Focus given to the window goes on to the list.
    setFocusProxy(m_archList);

    connect(cmdRefresh, &QPushButton::clicked, this, &RemovalList::refill);
    connect(cmdArch, &QPushButton::clicked, this, &RemovalList::on_CmdArch_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &RemovalList::closeWindow);
}

// load() may return before opening anything (opensOn false), so only what was opened is closed.
RemovalList::~RemovalList() {
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void RemovalList::load() {
    if (!opensOn()) {
        nothingToShow(m_design.nothingListed);
        return;
    }
    m_workspace = db::Workspace(m_design.workspace);
    m_database = m_workspace.openDatabase(databasePath);
    fillList();
}

void RemovalList::fillList() {
    const QStringList lines = readLines(m_database);
    // Whether lines were there before decides between the immediate "emptied" close and the usual
    // "nothing listed" at the next activation.
    const bool hadLines = m_archList->count() > 0;
    m_archList->clear();
    // All at once: one by one, each line would make the view measure the list again.
    m_archList->addItems(lines);
    // A first fill that is empty defers nothingListed. A Refresh or removal that empties a filled
    // list closes at once with emptied when the design sets it, else it also defers nothingListed.
    if (!lines.isEmpty())
        somethingToShow();
    else if (hadLines && !m_design.emptied.isEmpty())
        closeShowingNothing(m_design.emptied);
    else
        nothingToShow(m_design.nothingListed);
}

void RemovalList::activate() { m_archList->setFocus(); }

// Every row is scanned, so the rows come top to bottom whatever order they were clicked in.
std::vector<int> RemovalList::chosenRows() const {
    std::vector<int> rows;
    for (int row = 0; row < m_archList->count(); ++row)
        if (m_archList->item(row)->isSelected()) rows.push_back(row);
    return rows;
}

void RemovalList::refill() {
    // An engine failure is reported by tryEngineWork and the old lines stay.
    tryEngineWork([this] { fillList(); });
    // The fill may have closed the window; only a visible one takes the focus.
    if (isVisible()) m_archList->setFocus();
}

void RemovalList::on_CmdArch_clicked() {
    // Disabled before the caution question so no second press can start; each early return enables
    // it again.
    setEnabled(false);
    if (m_design.cautionFirst && !askCaution()) {
        setEnabled(true);
        return;
    }
    QStringList chosen;
    for (int row : chosenRows()) chosen << m_archList->item(row)->text();
    bool allowed = false;
    // An engine error inside mayRemove counts as a refusal, just like a false answer: nothing is
    // removed.
    if (!tryEngineWork([&] { allowed = mayRemove(chosen); }) || !allowed) {
        setEnabled(true);
        return;
    }
    try {
        db::Transaction transaction(m_workspace);
        // removeLines and the commit both run inside the try, so a DbError from either leaves the
        // scope uncommitted.
        removeLines(m_database, chosen);
        transaction.commit();
    } catch (const db::DbError& error) {
        // Rolled back when the transaction left its scope.
        setEnabled(true);
        removalFailed(error);
        return;
    }
    // Enabled before removed(), which may refill the list or close the window.
    setEnabled(true);
    removed();
}

// The default report names only the delete action; derived windows override it with their own
// verb.
void RemovalList::removalFailed(const db::DbError&) { ui::msgBox(unableMessage("delete")); }

// The slot behind Cancel, also open to derived windows after their work.
void RemovalList::closeWindow() { close(); }

}  // namespace supervisor
