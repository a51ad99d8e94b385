#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

namespace ui {

// The folder list "Dir1": the folders of a volume as a tree. Its folder is
// the one it opened (a double-click, or Enter on the highlighted one), not
// the one highlighted.
class FolderList : public QTreeView {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Opens a folder, shown under `root` when it lies below it, else under
    // its own volume's root; raises pathChanged when the folder differs.
    // False, changing nothing, when it is no folder.
    bool setPath(const QString& folder, const QString& root = QString());
    // Opens the folder of an entry, as a double-click on it does.
    void open(const QModelIndex& index);
    // The entry of a folder, invalid while the list does not show it.
    QModelIndex indexOf(const QString& folder) const;
    // Makes a folder of that name in the opened one and shows it; the list
    // stays on its folder. False when none could be made.
    bool makeFolder(const QString& name);

signals:
    void pathChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileSystemModel* m_model;
    QString m_path;
    QString m_root;
};

}  // namespace ui
