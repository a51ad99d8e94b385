#include "platform/ui/Dialogs.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Activation.h"
#include "platform/ui/QtDialogs.h"

namespace ui {

namespace {

DialogProvider* g_provider = nullptr;

// While the program waits on a message, a window asked to close (from the
// window list, the main window closing, assistive technology) would be
// gone when the answer comes back to the code that asked: it closes once
// the last message is answered and that code is done.
class ClosesAfterMessages : public QObject {
public:
    void begin() {
        if (m_depth++ == 0) qApp->installEventFilter(this);
    }
    void end() {
        if (--m_depth > 0) return;
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& window : std::exchange(m_deferred, {}))
            if (window) QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The message box itself, and the popups and tips that come and go.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && (widget == modal || modal->isAncestorOf(widget))) return false;
        if (widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip) return false;
        event->ignore();
        bool known = false;
        for (const QPointer<QWidget>& window : m_deferred) known = known || window == widget;
        if (!known) m_deferred.emplace_back(widget);
        return true;
    }

private:
    int m_depth = 0;
    std::vector<QPointer<QWidget>> m_deferred;
};

ClosesAfterMessages& closesAfterMessages() {
    static ClosesAfterMessages guard;
    return guard;
}

// Keys typed on while a message comes up were meant for the window behind it:
// those still waiting to be delivered are dropped, so that once the message
// is answered they do not land in what the window shows then.
void dropWaitingKeys() {
    for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::removePostedEvents(nullptr, type);
}

// The scope of one message.
class Waiting {
public:
    Waiting() { closesAfterMessages().begin(); }
    ~Waiting() { closesAfterMessages().end(); }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

QtDialogs& realDialogs() {
    static QtDialogs real;
    return real;
}

}  // namespace

void setDialogProvider(DialogProvider* provider) { g_provider = provider; }

DialogProvider* installedDialogProvider() { return g_provider; }

DialogProvider& dialogs() { return g_provider ? *g_provider : realDialogs(); }

QString programTitle() {
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

Answer defaultAnswerFor(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Retry;
    }
    return Answer::Ok;
}

bool isAnswerOf(Answer answer, Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return answer == Answer::Ok;
        case Buttons::OkCancel:
            return answer == Answer::Ok || answer == Answer::Cancel;
        case Buttons::YesNo:
            return answer == Answer::Yes || answer == Answer::No;
        case Buttons::YesNoCancel:
            return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
        case Buttons::RetryCancel:
            return answer == Answer::Retry || answer == Answer::Cancel;
    }
    return false;
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, std::optional<Answer> defaultButton,
              const QString& title) {
    MessageSpec spec;
    spec.text = text;
    spec.buttons = buttons;
    spec.icon = icon;
    spec.defaultButton = defaultButton.value_or(defaultAnswerFor(buttons));
    spec.title = title;
    const Waiting waiting;
    dropWaitingKeys();
    return dialogs().message(spec);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    const Waiting waiting;
    return dialogs().input(InputSpec{prompt, title, defaultText});
}

int runModal(QWidget& window) {
    QPointer<QObject> activation;
    if (dynamic_cast<ActivatedChild*>(&window)) activation = activateWhenShown(window);
    const int result = dialogs().runModal(window);
    // A run that never showed the window leaves no activation for a later show.
    delete activation.data();
    return result;
}

}  // namespace ui
