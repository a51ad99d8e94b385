#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Exclamation, Warning, Stop, Question, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// Everything a message box shows. Lines of `text` are separated by "\r", as
// the system writes them; the real box shows each on a line of its own.
struct MessageSpec {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::Ok;
    QString title;  // empty: the program's title
};

struct InputSpec {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileOpenSpec {
    QString title;
    QString filter;    // as the system writes it: "Tarnwick|*.twk|"
    QString fileName;  // proposed file name (or full path)
    QString folder;
    bool hideReadOnly = true;
};

// The file-save dialog shows the same: its title, filter, proposed name and
// folder (hideReadOnly is not read). It asks before an existing file is
// replaced.
using FileSaveSpec = FileOpenSpec;

struct FolderSpec {
    QString title;
    QString folder;
};

struct PrintSpec {
    bool hidePrintToFile = true;
    bool noPageNums = true;
    bool noSelection = true;
    // The file the dialog proposes for printing to a file; none: its own.
    QString fileName;
};

// The seam every dialog of the programs goes through: the real Qt dialogs in
// the programs, a script in tests.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual Answer message(const MessageSpec& spec) = 0;
    virtual std::optional<QString> input(const InputSpec& spec) = 0;        // nullopt: Cancel
    virtual std::optional<QString> openFile(const FileOpenSpec& spec) = 0;  // nullopt: Cancel
    virtual std::optional<QString> saveFile(const FileSaveSpec& spec) = 0;  // nullopt: Cancel
    virtual std::optional<QString> chooseFolder(const FolderSpec& spec) = 0;
    virtual bool print(QPrinter& printer, const PrintSpec& spec) = 0;  // false: Cancel
    // Shows a window modally and returns when it has closed; the result is
    // QDialog::result() of a dialog, 0 for any other window.
    virtual int runModal(QWidget& window) = 0;
};

// Installs a provider (nullptr: the real dialogs). Not owned.
void setDialogProvider(DialogProvider* provider);
DialogProvider& dialogs();
// The provider installed by setDialogProvider (nullptr: the real dialogs).
DialogProvider* installedDialogProvider();

// The button a box takes as default when the caller names none: its first.
Answer defaultAnswerFor(Buttons buttons);
// Whether `answer` is one of the buttons of such a box.
bool isAnswerOf(Answer answer, Buttons buttons);

// The program's title, shown by message boxes without a title of their own.
QString programTitle();

// Shortcuts through the installed provider. A message drops the keys still
// waiting to be delivered: typed before it came up, they were meant for the
// window behind it.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              std::optional<Answer> defaultButton = std::nullopt, const QString& title = {});
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});
// Runs a window modally; an ActivatedChild (platform/ui/Activation.h) is
// activated once the run has shown it.
int runModal(QWidget& window);

}  // namespace ui
