#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QPageLayout>
#include <QString>

#include "platform/ui/Dialogs.h"

namespace ui {

// One dialog that was shown, as the test double saw it.
struct ShownDialog {
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Print, Modal };
    Kind kind = Kind::Message;
    QString text;  // message text, input prompt, file dialog title, or the window's objectName
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::Ok;
    QString title;      // as shown: the program's title when none was given
    FileOpenSpec file;  // file dialogs: what they proposed
    // The print dialog: what it offered, and the printer it opened on (its
    // output file, empty for a printer, and its orientation).
    PrintSpec print;
    QString printerFile;
    QPageLayout::Orientation printerOrientation = QPageLayout::Portrait;
};

// The test double of the dialog seam. Installs itself while it lives. Each
// dialog shown takes the next step of the script, in order; a dialog that does
// not match that step, or that nobody scripted, is reported through the
// failure handler (tests route it to a test failure) and answered with Cancel
// (No for Yes/No boxes).
class ScriptedDialogs : public DialogProvider {
public:
    using ModalHandler = std::function<void(QWidget& window)>;
    using FailureHandler = std::function<void(const QString& what)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The next dialog must be a message box; when `text` is given it must show
    // exactly that text ("\r" between lines). `whileShown`, if given, runs
    // while the box is shown, before it is answered: what a user or another
    // part of the program does meanwhile.
    ScriptedDialogs& expectMessage(const QString& text, Answer answer = Answer::Ok,
                                   std::function<void()> whileShown = {});
    ScriptedDialogs& expectInput(const QString& prompt, std::optional<QString> answer);
    ScriptedDialogs& expectOpenFile(std::optional<QString> answer);
    ScriptedDialogs& expectSaveFile(std::optional<QString> answer);
    ScriptedDialogs& expectFolder(std::optional<QString> answer);
    // Accepted with an output file, the printer chosen prints into that PDF
    // file, as a user choosing a file as the device would have it; with an
    // orientation, the user turned the page to it.
    ScriptedDialogs& expectPrint(bool accept, const QString& outputFile = {},
                                 std::optional<QPageLayout::Orientation> orientation = {});
    // The next dialog must be the modal window of this objectName. The handler
    // gets the window while it is shown; it fills boxes and clicks buttons,
    // and the window must have closed when the handler returns.
    ScriptedDialogs& expectModal(const QString& objectName, ModalHandler handler);

    const std::vector<ShownDialog>& shown() const { return m_shown; }
    bool done() const { return m_steps.empty(); }  // every scripted step was used
    int pending() const { return static_cast<int>(m_steps.size()); }
    void setFailureHandler(FailureHandler handler);
    // The handler used by every new instance (test support sets it once).
    static void setDefaultFailureHandler(FailureHandler handler);

    Answer message(const MessageSpec& spec) override;
    std::optional<QString> input(const InputSpec& spec) override;
    std::optional<QString> openFile(const FileOpenSpec& spec) override;
    std::optional<QString> saveFile(const FileSaveSpec& spec) override;
    std::optional<QString> chooseFolder(const FolderSpec& spec) override;
    bool print(QPrinter& printer, const PrintSpec& spec) override;
    int runModal(QWidget& window) override;

private:
    struct Step {
        ShownDialog::Kind kind;
        QString text;
        Answer answer = Answer::Ok;
        std::optional<QString> value;
        bool accept = false;
        QString outputFile;
        std::optional<QPageLayout::Orientation> orientation;
        ModalHandler handler;
        std::function<void()> whileShown;
    };
    std::optional<Step> take(ShownDialog::Kind kind, const QString& text);
    ScriptedDialogs& expectFile(ShownDialog::Kind kind, std::optional<QString> answer);
    std::optional<QString> showFile(ShownDialog::Kind kind, const FileOpenSpec& spec);
    void fail(const QString& what);

    std::deque<Step> m_steps;
    std::vector<ShownDialog> m_shown;
    FailureHandler m_failure;
    DialogProvider* m_previous = nullptr;
};

}  // namespace ui
