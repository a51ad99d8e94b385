#include "platform/ui/Activation.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {

// Queues the activation after the window's next show, then goes.
class ActivationOnShow : public QObject {
public:
    explicit ActivationOnShow(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            // The modal run has begun when the queue is served, so that the
            // window's closing ends it.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    if (window->isVisible()) activateShown(*window);
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void ActivatedChild::nothingToShow(const QString& message) { m_nothingToShow = message; }

void ActivatedChild::closeUnshown(const QString& message) {
    m_nothingToShow = message;
    m_unshown = true;
}

void ActivatedChild::closeShowingNothing(const QString& message) {
    m_nothingToShow = message;
    sayAndClose();
}

void ActivatedChild::runActivation(bool first) {
    if (first && m_checkAgain) {
        auto* window = dynamic_cast<QWidget*>(this);
        whenActivatedAgain(window, [this] { runActivation(false); });
    }
    // The message box takes the activation away and gives it back.
    if (m_closing) return;
    if (foundNothing()) {
        sayAndClose();
        return;
    }
    if (first) activate();
}

void ActivatedChild::sayAndClose() {
    if (m_closing) return;
    m_closing = true;
    msgBox(m_nothingToShow);
    // A dialog's closing is its rejection.
    dynamic_cast<QWidget*>(this)->close();
}

void activateShown(QWidget& window) {
    if (auto* child = dynamic_cast<ActivatedChild*>(&window)) child->runActivation(true);
}

QObject* activateWhenShown(QWidget& window) { return new ActivationOnShow(window); }

bool saidNothingToShow(ActivatedChild& window) {
    if (!window.foundNothing() || !window.m_unshown) return false;
    window.m_closing = true;
    msgBox(window.m_nothingToShow);
    return true;
}

}  // namespace ui
