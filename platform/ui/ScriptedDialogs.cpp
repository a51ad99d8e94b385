/*
 * Plays back a test's script of dialog answers in place of the real dialogs. The expect methods
 * queue steps; each dialog method first records what it was asked to show in the shown list, then
 * take() hands it the front step only if kind and text match. Mismatches, unscripted dialogs and
 * steps left at destruction all go through fail(), and a dialog without a step gets its cancelling
 * result. Construction installs the instance as the dialog provider; destruction puts back the one
 * it replaced.
 */
#include "platform/ui/ScriptedDialogs.h"

#include <utility>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

namespace ui {

namespace {

// Copied by each instance constructed afterwards; empty until test support sets it, and while
// empty fail() reports nothing.
ScriptedDialogs::FailureHandler& defaultFailureHandler() {
    static ScriptedDialogs::FailureHandler handler;
    return handler;
}

QString kindName(ShownDialog::Kind kind) {
    switch (kind) {
        case ShownDialog::Kind::Message:
            return QStringLiteral("message box");
        case ShownDialog::Kind::Input:
            return QStringLiteral("input box");
        case ShownDialog::Kind::OpenFile:
            return QStringLiteral("file-open dialog");
        case ShownDialog::Kind::SaveFile:
            return QStringLiteral("file-save dialog");
        case ShownDialog::Kind::Folder:
            return QStringLiteral("folder chooser");
        case ShownDialog::Kind::Print:
            return QStringLiteral("print dialog");
        case ShownDialog::Kind::Modal:
            return QStringLiteral("modal window");
    }
    return {};
}

// Names a dialog for failure messages: the kind alone for a null text, otherwise the kind with the
// quoted text, each carriage return written as backslash-r so a two-line message stays on one
// line. An empty but non-null text still gets its quotes.
QString describe(ShownDialog::Kind kind, const QString& text) {
    QString visible = text;
    visible.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text.isNull() ? kindName(kind)
                         : QStringLiteral("%1 \"%2\"").arg(kindName(kind), visible);
}

// What an unscripted box answers: the way out that changes nothing.
Answer refusal(Buttons buttons) {
    // A Yes/No box has no Cancel, so No; a box with only OK can answer nothing else.
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

// An empty title is recorded as the program's title, so shown() holds what a user would see.
QString titleAsShown(const QString& title) { return title.isEmpty() ? programTitle() : title; }

}  // namespace

// The failure handler is copied from the default here, so a later change of the default leaves
// this instance alone; the provider found installed is kept for the destructor.
ScriptedDialogs::ScriptedDialogs()
    : m_failure(defaultFailureHandler()), m_previous(installedDialogProvider()) {
    setDialogProvider(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // The previous provider is restored only while this one is still installed, so an instance
    // installed later is not displaced; then each unused step is reported.
    if (installedDialogProvider() == this) setDialogProvider(m_previous);
    for (const Step& step : m_steps)
        fail(QStringLiteral("scripted %1 was never shown").arg(describe(step.kind, step.text)));
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text, Answer answer,
                                                std::function<void()> whileShown) {
    Step step;
    step.kind = ShownDialog::Kind::Message;
    step.text = text;
    step.answer = answer;
    step.whileShown = std::move(whileShown);
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt,
                                              std::optional<QString> answer) {
    Step step;
    step.kind = ShownDialog::Kind::Input;
    step.text = prompt;
    step.value = std::move(answer);
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(ShownDialog::Kind kind,
                                             std::optional<QString> answer) {
    Step step;
    step.kind = kind;
    // A null text lets the step match a dialog of its kind with any title.
    step.text = QString();
    step.value = std::move(answer);
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> answer) {
    return expectFile(ShownDialog::Kind::OpenFile, std::move(answer));
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> answer) {
    return expectFile(ShownDialog::Kind::SaveFile, std::move(answer));
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> answer) {
    Step step;
    step.kind = ShownDialog::Kind::Folder;
    step.text = QString();
    step.value = std::move(answer);
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrint(bool accept, const QString& outputFile,
                                              std::optional<QPageLayout::Orientation> orientation) {
    Step step;
    step.kind = ShownDialog::Kind::Print;
    step.text = QString();
    step.accept = accept;
    step.outputFile = outputFile;
    step.orientation = orientation;
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& objectName, ModalHandler handler) {
    Step step;
    step.kind = ShownDialog::Kind::Modal;
    step.text = objectName;
    step.handler = std::move(handler);
    m_steps.push_back(std::move(step));
    return *this;
}

void ScriptedDialogs::setFailureHandler(FailureHandler handler) { m_failure = std::move(handler); }

void ScriptedDialogs::setDefaultFailureHandler(FailureHandler handler) {
    defaultFailureHandler() = std::move(handler);
}

void ScriptedDialogs::fail(const QString& what) {
    if (m_failure) m_failure(what);
}

// On an empty script or a mismatch this reports and returns nothing, and the caller answers with
// the dialog's cancelling result.
std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(ShownDialog::Kind kind,
                                                           const QString& text) {
    const QString shown = describe(kind, text);
    if (m_steps.empty()) {
        fail(QStringLiteral("unscripted %1").arg(shown));
        return std::nullopt;
    }
    const Step& next = m_steps.front();
    // A step's null text matches any text of its kind; a non-null one must be equal exactly.
    if (next.kind != kind || (!next.text.isNull() && next.text != text)) {
        // The step stays, so that the dialog it expects can still come.
        fail(QStringLiteral("%1 was shown, but the script expected %2")
                 .arg(shown, describe(next.kind, next.text)));
        return std::nullopt;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

Answer ScriptedDialogs::message(const MessageSpec& spec) {
    ShownDialog shown;
    shown.kind = ShownDialog::Kind::Message;
    shown.text = spec.text;
    shown.buttons = spec.buttons;
    shown.icon = spec.icon;
    shown.defaultButton = spec.defaultButton;
    shown.title = titleAsShown(spec.title);
    // Recorded before the script is consulted, so unscripted and mismatched boxes also appear in
    // shown().
    m_shown.push_back(shown);

    const std::optional<Step> step = take(shown.kind, spec.text);
    if (!step) return refusal(spec.buttons);
    // Runs before the answer is checked, so its effects happen even when that answer is then
    // rejected.
    if (step->whileShown) step->whileShown();
    // An answer that is not one of the box's buttons is reported and replaced by the refusal, so
    // the program never gets an answer its box could not give.
    if (!isAnswerOf(step->answer, spec.buttons)) {
        fail(QStringLiteral("the script answers %1 with a button it does not have")
                 .arg(describe(shown.kind, spec.text)));
        return refusal(spec.buttons);
    }
    return step->answer;
}

std::optional<QString> ScriptedDialogs::input(const InputSpec& spec) {
    ShownDialog shown;
    shown.kind = ShownDialog::Kind::Input;
    shown.text = spec.prompt;
    shown.buttons = Buttons::OkCancel;
    shown.title = titleAsShown(spec.title);
    m_shown.push_back(shown);

    const std::optional<Step> step = take(shown.kind, spec.prompt);
    if (!step) return std::nullopt;
    // A step scripted without a value answers as Cancel does, with nullopt.
    return step->value;
}

std::optional<QString> ScriptedDialogs::showFile(ShownDialog::Kind kind, const FileOpenSpec& spec) {
    ShownDialog shown;
    shown.kind = kind;
    shown.text = spec.title;
    shown.buttons = Buttons::OkCancel;
    shown.title = spec.title;
    shown.file = spec;
    m_shown.push_back(shown);

    const std::optional<Step> step = take(shown.kind, spec.title);
    if (!step) return std::nullopt;
    return step->value;
}

std::optional<QString> ScriptedDialogs::openFile(const FileOpenSpec& spec) {
    return showFile(ShownDialog::Kind::OpenFile, spec);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileSaveSpec& spec) {
    return showFile(ShownDialog::Kind::SaveFile, spec);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const FolderSpec& spec) {
    ShownDialog shown;
    shown.kind = ShownDialog::Kind::Folder;
    shown.text = spec.title;
    shown.buttons = Buttons::OkCancel;
    shown.title = spec.title;
    shown.file.folder = spec.folder;
    m_shown.push_back(shown);

    const std::optional<Step> step = take(shown.kind, spec.title);
    if (!step) return std::nullopt;
    return step->value;
}

bool ScriptedDialogs::print(QPrinter& printer, const PrintSpec& spec) {
    ShownDialog shown;
    shown.kind = ShownDialog::Kind::Print;
    shown.buttons = Buttons::OkCancel;
    shown.print = spec;
    // Taken before the step may change the printer, so shown() holds the printer as the dialog
    // opened on it.
    shown.printerFile = printer.outputFileName();
    shown.printerOrientation = printer.pageLayout().orientation();
    m_shown.push_back(shown);

    const std::optional<Step> step = take(shown.kind, QString());
    // A refused or unscripted print leaves the printer unchanged.
    if (!step || !step->accept) return false;
    if (!step->outputFile.isEmpty()) printer.setOutputFileName(step->outputFile);
    if (step->orientation) printer.setPageOrientation(*step->orientation);
    return true;
}

int ScriptedDialogs::runModal(QWidget& window) {
    ShownDialog shown;
    shown.kind = ShownDialog::Kind::Modal;
    shown.text = window.objectName();
    shown.title = window.windowTitle();
    m_shown.push_back(shown);

    // Tracks whether the window is deleted while shown, by its own close or by the handler, so
    // later steps never touch a deleted widget.
    QPointer<QWidget> guard(&window);
    auto* dialog = qobject_cast<QDialog*>(&window);
    // A dialog run by exec() that deletes itself on close is gone when exec()
    // returns; the script does the same, so that tests see what programs see.
    const bool deletedOnReturn = dialog && window.testAttribute(Qt::WA_DeleteOnClose);
    // Stays Rejected unless the dialog finishes; the finished signal keeps the code for a dialog
    // deleted before end() can ask it.
    int result = QDialog::Rejected;
    QMetaObject::Connection finished;
    if (dialog)
        finished = QObject::connect(dialog, &QDialog::finished, [&result](int r) { result = r; });
    // Gives what exec() would have returned: Rejected for an unscripted window, the live dialog's
    // own result, 0 for a widget that is no dialog, else the code caught from finished.
    // Disconnecting first stops the signal writing to result after this frame returns.
    const auto end = [&](bool refused) {
        QObject::disconnect(finished);
        if (refused)
            result = QDialog::Rejected;
        else if (guard && dialog)
            result = dialog->result();
        else if (!dialog)
            result = 0;
        // close() on a window that deletes itself only schedules the deletion, so it is done here
        // for the window to be gone on return.
        if (deletedOnReturn && guard) delete guard.data();
        return result;
    };

    std::optional<Step> step = take(shown.kind, shown.text);
    if (!step) {
        window.close();
        return end(true);
    }
    // A child widget is made a window of its own so that show() opens it apart, as exec() would.
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    // Clears a result left by an earlier run, so a handler that closes the dialog without done()
    // yields 0, which is Rejected.
    if (dialog) dialog->setResult(0);
    // Shown without blocking, so that its show and activation handlers run as
    // they would in the real loop before the handler acts.
    window.show();
    if (guard) {
        window.activateWindow();
        QApplication::processEvents();
    }
    if (guard && step->handler) step->handler(*guard);
    // The handler must close the window; one left open is reported and closed so that it does not
    // stay on screen.
    if (guard && guard->isVisible()) {
        fail(QStringLiteral("%1 is still open after its handler")
                 .arg(describe(shown.kind, shown.text)));
        guard->close();
    }
    return end(false);
}

}  // namespace ui
