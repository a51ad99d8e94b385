/*
 * Shows a file-system model's folders as a single-column tree rooted at a volume. setPath chooses
 * the shown root, expands the entries down to the folder, highlights it and records it as the
 * opened folder. A double-click or Enter reaches setPath through open. makeFolder creates folders
 * inside the opened one, through the model when possible.
 */
#include "platform/ui/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>

#include "platform/ui/Volumes.h"

namespace ui {

namespace {

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool isBelow(const QString& folder, const QString& root) {
    // Compares on a "/" boundary, so "/data2" is not below "/data", while a root of "/" needs no
    // extra slash.
    return folder == root || folder.startsWith(root.endsWith('/') ? root : root + QLatin1Char('/'));
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeView(parent), m_model(new QFileSystemModel(this)) {
    setObjectName("Dir1");
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(false);  // so that makeFolder can add an entry
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column) hideColumn(column);
    header()->hide();
    // Names cannot be edited in place, even though the model is writable.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeView::doubleClicked, this, &FolderList::open);
}

bool FolderList::setPath(const QString& folder, const QString& root) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    const QString path = cleanFolder(folder);
    QString shownRoot = root.isEmpty() ? m_root : cleanFolder(root);
    // The given or kept root is used only when the folder lies below it; otherwise the folder's
    // own volume root is used, or "/" when none is found.
    if (shownRoot.isEmpty() || !isBelow(path, shownRoot)) {
        shownRoot = volumeOf(path, volumes().list());
        if (shownRoot.isEmpty()) shownRoot = QStringLiteral("/");
    }
    if (shownRoot != m_root) {
        m_root = shownRoot;
        // setRootPath returns the root's index, which becomes the view's top entry.
        setRootIndex(m_model->setRootPath(m_root));
    }
    // The entries from the root down to the folder, opened.
    for (QString step = path; isBelow(step, m_root) && step != m_root;) {
        expand(m_model->index(step));
        const QString up = QFileInfo(step).path();
        // The parent of "/" is "/" itself, so this stops the walk from looping.
        if (up == step) break;
        step = up;
    }
    const QModelIndex index = m_model->index(path);
    // When the model gives no entry for the folder, nothing is highlighted, but the path is still
    // recorded below.
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    // The view is updated even for the same folder; only a real change emits pathChanged.
    if (path == m_path) return true;
    m_path = path;
    emit pathChanged();
    return true;
}

void FolderList::open(const QModelIndex& index) {
    if (index.isValid()) setPath(m_model->filePath(index));
}

QModelIndex FolderList::indexOf(const QString& folder) const {
    return m_model->index(cleanFolder(folder));
}

bool FolderList::makeFolder(const QString& name) {
    const QModelIndex parent = m_model->index(m_path);
    // Through the model the new entry shows in the tree at once; without an entry for the opened
    // folder, the folder is made on disk directly.
    if (parent.isValid()) return m_model->mkdir(parent, name).isValid();
    return QDir(m_path).mkdir(name);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace ui
