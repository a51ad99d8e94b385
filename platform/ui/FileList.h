#pragma once

#include <QListWidget>
#include <QString>

namespace ui {

// The file list "File1": the files of one folder whose names match its
// pattern ("*.mdb"; several separated by ";"), letter case ignored, sorted.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Moves to a folder; raises pathChanged when it differs. False, changing
    // nothing, when it is no folder.
    bool setPath(const QString& folder);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // The selected file's name, "" when none is selected.
    QString fileName() const;
    // Selects the file of exactly that name; false, selecting nothing, when
    // the list does not hold it.
    bool select(const QString& name);
    // Reads the folder again.
    void refresh();

signals:
    void pathChanged();
    // A file of the list was double-clicked.
    void fileDoubleClicked();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

}  // namespace ui
