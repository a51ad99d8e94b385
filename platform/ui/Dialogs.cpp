#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Activation.h"
#include "platform/ui/QtDialogs.h"

namespace ui {

namespace {

DialogProvider* g_provider = nullptr;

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
    return dialogs().message(spec);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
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
