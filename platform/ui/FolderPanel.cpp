/*
 * Ties the drive, folder and optional file lists together so that a change in one moves the
 * others. It remembers, per volume, the folder last shown there, plus the last drive and folder
 * shown together. The constructor seats every list on the home folder before connecting their
 * signals, so this setup triggers no handler.
 */
#include "platform/ui/FolderPanel.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/Dialogs.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/Volumes.h"

namespace ui {

FolderPanel::FolderPanel(QWidget* window, const QString& filePattern)
    : QObject(window),
      m_drives(new DriveList(window)),
      m_folders(new FolderList(window)),
      m_filePattern(filePattern) {
    if (!filePattern.isEmpty()) {
        m_files = new FileList(window);
        m_files->setPattern(filePattern);
    }
    // The home folder, where the user may write, or the root when there is none.
    const QString home = QFileInfo(QDir::homePath()).isDir() ? QDir::homePath() : QDir::rootPath();
    m_drives->setDrive(volumeOf(home));
    // The drive's root is passed as the tree root, so the folder shows under its own drive.
    m_folders->setPath(home, m_drives->drive());
    m_currentFolder[m_drives->drive()] = m_folders->path();
    if (m_files) m_files->setPath(home);
    m_lastDrive = m_drives->drive();
    m_lastFolder = m_files ? m_files->path() : m_folders->path();

    connect(m_drives, &DriveList::driveChanged, this, &FolderPanel::on_Drive1_driveChanged);
    connect(m_folders, &FolderList::pathChanged, this, &FolderPanel::on_Dir1_pathChanged);
    if (m_files) connect(m_files, &FileList::pathChanged, this, &FolderPanel::on_File1_pathChanged);
}

QString FolderPanel::volumeOf(const QString& folder) {
    const QString volume = ui::volumeOf(folder, volumes().list());
    return volume.isEmpty() ? QStringLiteral("/") : volume;
}

void FolderPanel::on_Drive1_driveChanged() {
    const QString drive = m_drives->drive();
    for (;;) {
        const auto current = m_currentFolder.find(drive);
        const QString folder =
            current != m_currentFolder.end() && QFileInfo(current->second).isDir() ? current->second
                                                                                   : drive;
        // The drive must answer and accept the folder. Otherwise the user chooses between
        // repeating this check and going back.
        if (volumes().ready(drive) && m_folders->setPath(folder, drive)) {
            m_lastDrive = drive;
            return;
        }
        if (msgBox("Specified Drive Unavailable", Buttons::RetryCancel) != Answer::Retry) {
            // Cancel restores both lists to the last pair shown together.
            m_drives->setDrive(m_lastDrive);
            m_folders->setPath(m_lastFolder, m_lastDrive);
            return;
        }
    }
}

void FolderPanel::on_Dir1_pathChanged() {
    const QString folder = m_folders->path();
    // Keyed by the folder's computed volume, so a folder reached through the file list is
    // remembered under its own drive.
    m_currentFolder[volumeOf(folder)] = folder;
    if (!m_files) {
        m_lastFolder = folder;
        return;
    }
    if (m_fileListHeld) return;
    // Each opened folder shows the panel's own pattern again, replacing any pattern set on the
    // file list since.
    m_files->setPattern(m_filePattern);
    m_files->setPath(folder);
}

void FolderPanel::on_File1_pathChanged() {
    const QString folder = m_files->path();
    // Called without a root, so the tree keeps its root when the folder lies below it. Its
    // pathChanged comes back to on_Dir1_pathChanged, which sets the file list to the same path: a
    // reread with no new pathChanged.
    m_folders->setPath(folder);
    m_drives->setDrive(volumeOf(folder));
    m_lastFolder = folder;
}

}  // namespace ui
