/*
 * Lists one folder's files in a single-selection list. setPath and setPattern store the folder or
 * the ";"-separated name patterns, and then refresh reads the folder again each time. select and
 * fileName work on the item texts, so they reflect only the last refresh.
 */
#include "platform/ui/FileList.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setObjectName("File1");
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The lambda drops the clicked item, so listeners read the selection through fileName.
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}

bool FileList::setPath(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // In cleaned absolute form, "/data/" and "/data/x/.." both equal "/data", so moving between
    // them raises no pathChanged.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const bool moved = path != m_path;
    m_path = path;
    // Rereads the files even when the folder is unchanged.
    refresh();
    if (moved) emit pathChanged();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    m_pattern = pattern;
    refresh();
}

QString FileList::fileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool FileList::select(const QString& name) {
    clearSelection();
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text() == name) {
            setCurrentRow(row);
            item(row)->setSelected(true);
            return true;
        }
    }
    return false;
}

void FileList::refresh() {
    clear();
    if (m_path.isEmpty()) return;
    QDir folder(m_path);
    // "*.mdb;;*.ldb" gives two filters, with empty parts dropped; an empty pattern gives no
    // filter, so every file shows.
    folder.setNameFilters(m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    // Hidden files are listed; folders are not, since Dirs is absent.
    folder.setFilter(QDir::Files | QDir::Hidden);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(folder.entryList());
}

}  // namespace ui
