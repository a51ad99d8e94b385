/*
 * A dialog that copies the working database into a new .mdb file named in the name box or picked
 * in the file, folder and drive lists. Enter in the box and Start both run fileCheck, which
 * completes the name, resolves its folder, rejects a folder that cannot be used and moves the
 * lists there. After that, the file list's folder and selection decide the full path and whether
 * an older file is being replaced. Start refuses the database in use, asks before replacing,
 * builds the new file under a staged name, hides the window while exportTables copies the tables
 * under the host's progress toolbar, and commits. On success the window closes; on failure it
 * reports and is shown again modally.
 */
#include "supervisor/exchange/Export.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "platform/db/DbError.h"
#include "platform/db/SameFile.h"
#include "platform/files/FileError.h"
#include "platform/files/StagedFile.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/FolderPanel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Volumes.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// This is both the extension appended to a name and, as kPattern, the file list's filter and the
// box's first text.
const QString kExtension = QStringLiteral(".mdb");
const QString kPattern = QStringLiteral("*.mdb");
const QString kEnterFilename = QStringLiteral("Please enter filename");
// These limits count the locally encoded bytes rather than characters, so a name of accented
// letters reaches them sooner.
constexpr int kMaxNameBytes = 255;
constexpr int kMaxPathBytes = 4095;

enum class PathProblem { None, DriveUnavailable, InvalidPath, FolderMissing };

// What keeps a folder (and a name in it) from being used, in the order the
// name check reports it.
PathProblem examine(const QString& folder, const QString& name) {
    // The volume is tested first, so an unready drive is reported as a drive problem before any
    // system call touches the folder.
    if (!ui::volumes().ready(ui::FolderPanel::volumeOf(folder)))
        return PathProblem::DriveUnavailable;
    const QByteArray encodedName = QFile::encodeName(name);
    const QByteArray encodedFolder = QFile::encodeName(folder);
    // Example: folder "/data" (5 bytes) and name "x.mdb" (5 bytes) make 5 + 1 + 5 = 11 bytes with
    // the joining slash. A NUL character would cut short the C string given to stat, so it counts
    // as an invalid path.
    if (encodedName.size() > kMaxNameBytes ||
        encodedFolder.size() + 1 + encodedName.size() > kMaxPathBytes || name.contains(QChar(0)) ||
        folder.contains(QChar(0)))
        return PathProblem::InvalidPath;
    struct stat info {};
    // A failed stat is sorted by errno: a missing component means a missing folder; device,
    // medium, I/O and network errors mean an unavailable drive; anything else, such as denied
    // search permission, is an invalid path.
    if (::stat(encodedFolder.constData(), &info) != 0) {
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                return PathProblem::FolderMissing;
            case EIO:
            case ENXIO:
            case ENODEV:
            case ENOMEDIUM:
            case ESTALE:
            case ETIMEDOUT:
            case EHOSTDOWN:
            case EHOSTUNREACH:
                return PathProblem::DriveUnavailable;
            default:
                return PathProblem::InvalidPath;
        }
    }
    if (!S_ISDIR(info.st_mode)) return PathProblem::FolderMissing;
    // The folder must be readable and searchable with the effective ids, so its files can be
    // listed and reached.
    if (::faccessat(AT_FDCWD, encodedFolder.constData(), R_OK | X_OK, AT_EACCESS) != 0)
        return PathProblem::InvalidPath;
    return PathProblem::None;
}

QString problemText(PathProblem problem) {
    switch (problem) {
        case PathProblem::DriveUnavailable:
            return QStringLiteral("Invalid Drive Specification!");
        case PathProblem::InvalidPath:
            return QStringLiteral("Invalid Path");
        case PathProblem::FolderMissing:
            return QStringLiteral("Directory does not exist");
        case PathProblem::None:
            break;
    }
    return QString();
}

bool isPattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// lstat does not follow links, so even a dangling symbolic link counts as something already at the
// path.
bool somethingAt(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// An older file that can be replaced: a plain file in a folder the user may write.
bool replaceable(const QString& path, const QString& folder) {
    // A symbolic link is not followed and so is never a regular file here. Write and search rights
    // on the folder are needed because the new file is renamed into it.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
               0;
}

// Holds the file list while the name check moves it, so that the folder
// list following it does not reset its pattern.
class FileListHeld {
public:
    explicit FileListHeld(ui::FolderPanel& panel) : m_panel(panel) { m_panel.holdFileList(true); }
    ~FileListHeld() { m_panel.holdFileList(false); }
    FileListHeld(const FileListHeld&) = delete;
    FileListHeld& operator=(const FileListHeld&) = delete;

private:
    ui::FolderPanel& m_panel;
};

}  // namespace

// These window hints give a title bar with no system buttons.
Export::Export(OfficeHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName("Export");
    setWindowTitle("Export to Access Database File (*.mdb)");
    setMinimumSize(ui::designSize(6135, 4260));

    m_text1 = ui::named<QLineEdit>(this, "Text1", "*.mdb");
    m_label1 = ui::labelFor(m_text1, "Enter destination Database name and path:", "Label1");
    m_panel = new ui::FolderPanel(this, kPattern);
    m_command1 = ui::named<QPushButton>(this, "Command1", "Start");
    m_command2 = ui::named<QPushButton>(this, "Command2", "Cancel");

    auto* lists = new QGridLayout;
    lists->addWidget(m_panel->files(), 0, 0, 2, 1);
    lists->addWidget(m_panel->folders(), 0, 1);
    lists->addWidget(m_panel->drives(), 1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_text1, 1, 0);
    layout->addLayout(lists, 2, 0);
    layout->addLayout(buttons, 1, 1, 2, 1);
    layout->setRowStretch(2, 1);
    setTabOrder(m_text1, m_panel->files());
    setTabOrder(m_panel->files(), m_panel->folders());
    setTabOrder(m_panel->folders(), m_panel->drives());
    setTabOrder(m_panel->drives(), m_command1);
    setTabOrder(m_command1, m_command2);

    m_text1->installEventFilter(this);
    connect(m_command1, &QPushButton::clicked, this, &Export::on_Command1_clicked);
    connect(m_command2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_panel->files(), &ui::FileList::fileDoubleClicked, this,
            &Export::on_File1_fileDoubleClicked);
}

void Export::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* owner = parentWidget()) ui::centre(this, owner);
}

bool Export::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text1) {
        if (event->type() == QEvent::FocusIn) selectAllText(m_text1);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter runs the same check as Start but exports nothing.
                fileCheck();
                return true;  // the key goes no further
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Export::on_File1_fileDoubleClicked() { m_text1->setText(m_panel->files()->fileName()); }

bool Export::fileCheck() {
    const FileListHeld held(*m_panel);
    ui::FileList* files = m_panel->files();
    QString text = m_text1->text();
    // Examples: "data" becomes "data.mdb", "DATA.MDB" stays as it is, and "x.md" becomes
    // "x.md.mdb". The box is updated at once, so later messages show the completed name.
    if (text.right(4).toLower() != kExtension) {
        text += kExtension;
        m_text1->setText(text);
    }

    // Only "/" separates folders. "/backup/x.mdb" gives "/backup"; "sub/x.mdb" with the list at
    // "/home" gives "/home/sub"; "/x.mdb" has an empty folder part, which is read as the root.
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    const bool bareName = slash < 0;
    const QString name = bareName ? text : text.mid(slash + 1);
    QString folder = files->path();
    if (!bareName) {
        folder = text.left(slash);
        if (folder.isEmpty())
            folder = QStringLiteral("/");
        else if (QDir::isRelativePath(folder))
            folder = QDir(files->path()).filePath(folder);
        // Cleaning drops "." and ".." steps and any trailing slash, so "/home/a/../b/" is examined
        // as "/home/b".
        folder = QDir::cleanPath(folder);
    }
    if (const PathProblem problem = examine(folder, name); problem != PathProblem::None) {
        ui::msgBox(problemText(problem));
        return false;
    }

    // A pattern becomes the list's filter, and the box then takes whatever name the list reports
    // with nothing selected.
    if (isPattern(name)) {
        files->setPath(folder);
        files->setPattern(name);
        files->clearSelection();
        m_text1->setText(files->fileName());
        return true;
    }
    const QString path = QDir(folder).filePath(name);
    // The existing file is selected in the list. This is how Start recognises a replacement: the
    // list's name then equals the box.
    if (QFileInfo(path).isFile()) {
        files->setPath(folder);
        files->setPattern(kPattern);
        files->select(name);
        m_text1->setText(files->fileName());
        return true;
    }
    // A new file: a bare name refers to the file list's folder.
    if (!bareName) {
        // A new file in another folder moves the lists there and leaves only the name in the box,
        // since Start joins the box to the list's folder.
        files->setPath(folder);
        m_text1->setText(name);
    }
    return true;
}

void Export::on_Command1_clicked() {
    if (!fileCheck()) return;
    if (isFieldEmpty(m_text1, "filename")) return;
    const QString text = m_text1->text();
    // fileCheck completes an empty box to ".mdb", so a missing name is caught here rather than by
    // the empty-field check.
    if (text == kExtension) {
        ui::msgBox(kEnterFilename);
        m_text1->setFocus();
        return;
    }
    const QString folder = m_panel->files()->path();
    // The root folder "/" already ends in a slash, giving "/x.mdb" rather than "//x.mdb".
    const QString fullPath =
        folder.endsWith(QLatin1Char('/')) ? folder + text : folder + QLatin1Char('/') + text;
    // Replacing the shared file would leave every program on the old one.
    if (db::sameFile(fullPath, databasePath)) {
        ui::msgBox(QStringLiteral("'") + fullPath +
                   QStringLiteral("' is the database in use and cannot be replaced."));
        return;
    }
    // This is a replacement only when the file list has that same name selected, which fileCheck
    // arranges for an existing file.
    const bool replacing = m_panel->files()->fileName() == text;
    if (replacing) {
        const ui::Answer answer = ui::msgBox(
            fullPath + QStringLiteral("\rThis file already exists.\r\rReplace existing file?"),
            ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
        if (answer != ui::Answer::Yes) return;
        // The older file goes only when the new one is complete.
        if (!replaceable(fullPath, folder)) {
            ui::msgBox(QStringLiteral("Unable to replace file."));
            return;
        }
    } else if (somethingAt(fullPath)) {
        ui::msgBox(databaseExistsMessage(fullPath));
        return;
    }

    // The optional stays empty when StagedFile's constructor throws, so the error message can tell
    // whether there is a staged file to name the target through.
    std::optional<files::StagedFile> file;
    try {
        file.emplace(fullPath, replacing ? files::Replace::Allowed : files::Replace::Refused);
        buildDatabase(file->temporaryPath());
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("Unable to create '%1'.\r%2")
                       .arg(fullPath,
                            file ? file->namingTarget(error.description()) : error.description()));
        return;
    } catch (const files::FileError& error) {
        ui::msgBox(QStringLiteral("Unable to create '%1'.\r%2").arg(fullPath, error.reason()));
        return;
    }

    // The window stays hidden during the copy. It closes on success; on failure the message comes
    // first, then the window returns modally.
    hide();
    QString failure;
    if (exportTables(*file, failure)) {
        close();
        return;
    }
    ui::msgBox(QStringLiteral("Unable to export to '%1'.\r%2").arg(fullPath, failure));
    ui::runModal(*this);
}

bool Export::exportTables(files::StagedFile& file, QString& failure) {
    const ProgressShown shown(m_host, QStringLiteral("Exporting information to Access File"));
    // The toolbar is drawn before the copy; no events run during it.
    ui::doEvents();
    // The range is the table count, eight. Each copied table advances it by one, so it reaches the
    // end just before the commit.
    m_host.progressSet(0, static_cast<int>(exportedTables().size()));
    ui::doEvents();
    try {
        // The test watcher sees each step before the toolbar moves, so a failure it throws at
        // TableCopied leaves the count unadvanced.
        copyTables(file.temporaryPath(), databasePath, [this](CopyStep step, int table) {
            if (copyWatcher) copyWatcher(step, table);
            if (step == CopyStep::TableCopied) m_host.progressUpdate();
        });
        file.commit();
    } catch (const db::DbError& error) {
        failure = file.namingTarget(error.description());
        // The error text names the target through the staged file before the temporary file is
        // discarded.
        file.discard();
        return false;
    } catch (const files::FileError& error) {
        failure = error.reason();
        return false;
    }
    return true;
}

}  // namespace supervisor
