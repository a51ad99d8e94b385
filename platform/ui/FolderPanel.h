#pragma once

#include <map>

#include <QObject>
#include <QString>

class QWidget;

namespace ui {

class DriveList;
class FileList;
class FolderList;

// The drive, folder and file lists of a window that chooses a folder or a
// file in one: "Drive1", "Dir1" and, when the window asks for it, "File1",
// made as children of the window, which lays them out. They open on the
// user's home folder and follow each other:
//   - another drive chosen: the folder list moves to that drive's current
//     folder (the one it last showed there, else its root); when the drive
//     does not answer, "Specified Drive Unavailable" with Retry and Cancel:
//     Retry tries again, Cancel puts back the last drive and folder;
//   - the folder list opened a folder: the file list follows it, showing
//     the files of its pattern again, unless the window holds it;
//   - the file list moved to a folder: the folder and drive lists follow.
// The last drive and folder are those the lists last showed together.
class FolderPanel : public QObject {
    Q_OBJECT

public:
    // Without a file pattern there is no file list.
    explicit FolderPanel(QWidget* window, const QString& filePattern = QString());

    DriveList* drives() const { return m_drives; }
    FolderList* folders() const { return m_folders; }
    FileList* files() const { return m_files; }  // nullptr without a file list

    QString lastDrive() const { return m_lastDrive; }
    QString lastFolder() const { return m_lastFolder; }

    // While held, the folder list's changes leave the file list alone: the
    // window moves the file list itself and the folder list follows it.
    void holdFileList(bool held) { m_fileListHeld = held; }
    // The volume a folder lies on, among the drive list's.
    static QString volumeOf(const QString& folder);

private:
    void on_Drive1_driveChanged();
    void on_Dir1_pathChanged();
    void on_File1_pathChanged();

    DriveList* m_drives;
    FolderList* m_folders;
    FileList* m_files = nullptr;
    QString m_filePattern;
    QString m_lastDrive;
    QString m_lastFolder;
    bool m_fileListHeld = false;
    std::map<QString, QString> m_currentFolder;  // by volume root
};

}  // namespace ui
