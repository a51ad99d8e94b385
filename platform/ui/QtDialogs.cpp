#include "platform/ui/QtDialogs.h"

#include <utility>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QSpacerItem>

#include "platform/ui/Clock.h"
#include "platform/ui/Widgets.h"

namespace ui {

namespace {

// The window the dialog belongs to: the active one, unless it is hidden (for
// instance closed and about to be deleted, which would take the dialog along).
QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// A dialog on the heap, since its parent window may be deleted while it runs.
template <class D>
class Owned {
public:
    template <class... Args>
    explicit Owned(Args&&... args) : m_dialog(new D(std::forward<Args>(args)...)) {}
    ~Owned() { delete m_dialog.data(); }
    D* operator->() const { return m_dialog.data(); }
    D* get() const { return m_dialog.data(); }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<D> m_dialog;
};

QString shownTitle(const QString& title) { return title.isEmpty() ? programTitle() : title; }

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Exclamation:
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtButton(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// A key by its place on the keyboard where the platform tells it, so that a
// release matches its press whatever the modifiers made of the key between.
qint64 keyOf(const QKeyEvent& key) {
    return key.nativeScanCode() != 0 ? -static_cast<qint64>(key.nativeScanCode()) : key.key();
}

// A message box takes no key until the keyboard has rested a moment since it
// came up: keys typed on meanwhile were meant for the window behind it, and
// one of them would otherwise answer it unseen (Space its focused button,
// Enter its default one, a letter its button's mnemonic). Nor does a key
// held down from before answer it: its auto-repeats, which begin after the
// rest, and its release (Space clicks on release) belong to a press the box
// never had. It answers only keys pressed after it came up.
//
// The platform does not always mark an auto-repeat as one: under X11 a
// repeat is a release and a press of the key at the same moment, and Qt
// tells them apart only when both have arrived already. A press at the
// moment of the key's last release is taken for the repeat it is.
class TypedOnGuard : public QObject {
public:
    explicit TypedOnGuard(QWidget* box) : m_box(box), m_lastKey(clock().nowMs()) {
        qApp->installEventFilter(this);
    }
    ~TypedOnGuard() override { qApp->removeEventFilter(this); }
    TypedOnGuard(const TypedOnGuard&) = delete;
    TypedOnGuard& operator=(const TypedOnGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
            type != QEvent::KeyRelease && type != QEvent::Shortcut)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !m_box || (widget != m_box && !m_box->isAncestorOf(widget))) return false;
        // A shortcut (a button's letter) comes of the key press just judged.
        if (type == QEvent::Shortcut) return !m_pressTaken;
        const auto& key = *static_cast<const QKeyEvent*>(event);
        if (type == QEvent::KeyRelease) {
            m_releasedAt[keyOf(key)] = key.timestamp();
            return !m_taken.contains(keyOf(key));
        }
        m_pressTaken = takesPress(key);
        return !m_pressTaken;
    }

private:
    bool takesPress(const QKeyEvent& key) {
        const qint64 id = keyOf(key);
        const qint64 now = clock().nowMs();
        const auto released = m_releasedAt.constFind(id);
        const bool repeat =
            key.isAutoRepeat() || (key.timestamp() != 0 && released != m_releasedAt.cend() &&
                                   *released == key.timestamp());
        if (repeat && m_taken.contains(id)) return true;
        // A key held from before, or one typed on: the keyboard is not at rest.
        if (repeat || (!m_listening && now - m_lastKey < kRest)) {
            m_lastKey = now;
            m_taken.remove(id);
            return false;
        }
        m_listening = true;
        m_taken.insert(id);
        return true;
    }

    static constexpr qint64 kRest = 500;  // ms without a key
    QPointer<QWidget> m_box;
    qint64 m_lastKey;
    bool m_listening = false;
    bool m_pressTaken = false;
    QSet<qint64> m_taken;                 // keys whose last press the box took
    QHash<qint64, quint64> m_releasedAt;  // each key's last release, in event time
};

// Ends the modal loop of a plain window once it is hidden (closed or unloaded).
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isVisible()) m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop& m_loop;
};

// A file dialog for opening or saving. A name that does not exist yet is
// accepted: the caller may create it; saving asks before replacing a file.
std::optional<QString> runFileDialog(const FileOpenSpec& spec, QFileDialog::AcceptMode mode) {
    Owned<QFileDialog> dialog(dialogParent(), spec.title, spec.folder);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = toQtFilters(spec.filter);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    if (!spec.fileName.isEmpty()) {
        const QFileInfo proposed(spec.fileName);
        if (proposed.isAbsolute()) dialog->setDirectory(proposed.absolutePath());
        dialog->selectFile(proposed.fileName());
    }
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

}  // namespace

QStringList toQtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        if (patterns.isEmpty()) continue;
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString toDisplayText(const QString& text) {
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

Answer QtDialogs::message(const MessageSpec& spec) {
    Owned<QMessageBox> box(toQtIcon(spec.icon), shownTitle(spec.title), toDisplayText(spec.text),
                           toQtButtons(spec.buttons), dialogParent());
    box->setTextFormat(Qt::PlainText);
    // A short text under a long caption ("Record Has Been Modified"): the box
    // sizes itself to the text, and the window manager cuts the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth(box->windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (isAnswerOf(spec.defaultButton, spec.buttons))
        box->setDefaultButton(toQtButton(spec.defaultButton));
    {
        const TypedOnGuard guard(box.get());
        box->exec();
    }
    const QMessageBox::StandardButton clicked =
        box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    switch (clicked) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        default:
            return spec.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const InputSpec& spec) {
    Owned<QInputDialog> dialog(dialogParent());
    dialog->setWindowTitle(shownTitle(spec.title));
    dialog->setLabelText(toDisplayText(spec.prompt));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(spec.defaultText);
    if (dialog->exec() != QDialog::Accepted || !dialog) return std::nullopt;
    return dialog->textValue();
}

std::optional<QString> QtDialogs::openFile(const FileOpenSpec& spec) {
    return runFileDialog(spec, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileSaveSpec& spec) {
    return runFileDialog(spec, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::chooseFolder(const FolderSpec& spec) {
    const QString folder =
        QFileDialog::getExistingDirectory(dialogParent(), spec.title, spec.folder);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

bool QtDialogs::print(QPrinter& printer, const PrintSpec& spec) {
    Owned<QPrintDialog> dialog(&printer, dialogParent());
    dialog->setOption(QAbstractPrintDialog::PrintToFile, !spec.hidePrintToFile);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, !spec.noPageNums);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, !spec.noSelection);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The dialog proposes a file of its own (the printer's, or one named
    // after the document in the working folder); its box takes ours.
    if (!spec.fileName.isEmpty())
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            box->setText(spec.fileName);
    return dialog->exec() == QDialog::Accepted && dialog;
}

int QtDialogs::runModal(QWidget& window) {
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    if (auto* dialog = qobject_cast<QDialog*>(&window)) return dialog->exec();

    // A plain window: modal while it is shown, then back to normal.
    QPointer<QWidget> guard(&window);
    if (window.isVisible()) window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
    return 0;
}

}  // namespace ui
