/*
 * Acts on widgets found by objectName the way a user or the program would. Every problem is a
 * non-fatal GoogleTest failure, and the helper returns false or an empty value, so the test goes
 * on and can check the result. Each helper first looks the widget up through findNamed, and most
 * of the acting ones refuse hidden or disabled controls. Typing builds key press and release
 * pairs, which are either delivered at once or posted to the event queue.
 */
#include "tests/support/UiTest.h"

#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace support {

namespace {

// The failure is non-fatal, so a dialog mismatch marks the test failed without ending it.
void reportToTest(const QString& what) { ADD_FAILURE() << what.toStdString(); }

bool usable(const QWidget& widget, const QString& name) {
    if (widget.isHidden() || !widget.isEnabled()) {
        ADD_FAILURE() << "control " << name.toStdString() << " is hidden or disabled";
        return false;
    }
    return true;
}

}  // namespace

// Only ScriptedDialogs created after this call take the handler. TestDialogs sets the same handler
// on itself when built.
void failTestOnUnscriptedDialogs() { ui::ScriptedDialogs::setDefaultFailureHandler(reportToTest); }

TestDialogs::TestDialogs() { setFailureHandler(reportToTest); }

QObject* findNamed(const QObject& root, const QString& name, const QMetaObject& type) {
    // The root itself counts. QMetaObject::cast also accepts subclasses, so a QCheckBox is found
    // as a QAbstractButton.
    if (root.objectName() == name && type.cast(const_cast<QObject*>(&root)))
        return const_cast<QObject*>(&root);
    // findChildren searches all descendants, and the first one of the right type wins.
    for (QObject* child : root.findChildren<QObject*>(name)) {
        if (type.cast(child)) return child;
    }
    ADD_FAILURE() << "no " << type.className() << " named " << name.toStdString() << " in "
                  << root.objectName().toStdString();
    return nullptr;
}

bool click(const QObject& root, const QString& name) {
    auto* button = find<QAbstractButton>(root, name);
    if (!button || !usable(*button, name)) return false;
    // click() presses and releases the button, so its signals and any toggle happen as for a mouse
    // click.
    button->click();
    return true;
}

bool setText(const QObject& root, const QString& name, const QString& text) {
    QWidget* widget = find<QWidget>(root, name);
    if (!widget) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A list combo takes no free text, so the entry is chosen instead. choose reports its
            // own failures.
            return choose(root, name, text);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->setPlainText(text);
    } else {
        ADD_FAILURE() << name.toStdString() << " is not a text box";
        return false;
    }
    return true;
}

namespace {

// The press and the release of the key that types `ch`.
std::pair<QKeyEvent*, QKeyEvent*> keyEvents(QChar ch) {
    // For example 'a' gives Qt::Key_A with the text "a". Backspace carries no text, and CR and LF
    // both become Return.
    int key = ch.toUpper().unicode();
    if (ch == QLatin1Char('\b')) key = Qt::Key_Backspace;
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) key = Qt::Key_Return;
    const QString keyText = key == Qt::Key_Backspace ? QString() : QString(ch);
    return {new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, keyText),
            new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, keyText)};
}

}  // namespace

void typeText(QWidget& widget, const QString& text) {
    widget.setFocus(Qt::OtherFocusReason);
    for (const QChar ch : text) {
        const auto [press, release] = keyEvents(ch);
        // sendEvent does not take the events, so they are deleted after delivery.
        const std::unique_ptr<QKeyEvent> pressed(press), released(release);
        QApplication::sendEvent(&widget, press);
        QApplication::sendEvent(&widget, release);
    }
}

void queueKeys(QWidget& widget, const QString& text) {
    widget.setFocus(Qt::OtherFocusReason);
    for (const QChar ch : text) {
        const auto [press, release] = keyEvents(ch);
        // postEvent takes ownership of each event. They wait in the queue, in typing order, until
        // events are next processed.
        QCoreApplication::postEvent(&widget, press);
        QCoreApplication::postEvent(&widget, release);
    }
}

bool typeText(const QObject& root, const QString& name, const QString& text) {
    QWidget* widget = find<QWidget>(root, name);
    if (!widget || !usable(*widget, name)) return false;
    // Keys go to an editable combo's line edit, which is where its text is edited.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        widget = combo->lineEdit();
    typeText(*widget, text);
    return true;
}

QStringList entries(const QObject& root, const QString& name) {
    QStringList texts;
    if (auto* list = find<QListWidget>(root, name))
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QString chosen(const QObject& root, const QString& name) {
    auto* list = find<QListWidget>(root, name);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // Empty when the list is missing or has no current item.
    return item ? item->text() : QString();
}

bool choose(const QObject& root, const QString& name, const QString& text) {
    QWidget* widget = find<QWidget>(root, name);
    if (!widget) return false;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = combo->findText(text, Qt::MatchExactly);
        if (index < 0) {
            ADD_FAILURE() << name.toStdString() << " has no entry \"" << text.toStdString() << "\"";
            return false;
        }
        // Setting the current entry emits the usual change signals, so the program reacts as to a
        // user's choice.
        combo->setCurrentIndex(index);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const auto items = list->findItems(text, Qt::MatchExactly);
        if (items.isEmpty()) {
            ADD_FAILURE() << name.toStdString() << " has no entry \"" << text.toStdString() << "\"";
            return false;
        }
        list->setCurrentItem(items.first());
        return true;
    }
    ADD_FAILURE() << name.toStdString() << " is not a combo or list box";
    return false;
}

bool clickEntry(const QObject& root, const QString& name, const QString& text) {
    auto* list = find<QListWidget>(root, name);
    if (!list || !usable(*list, name)) return false;
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " has no entry \"" << text.toStdString() << "\"";
        return false;
    }
    // The item is scrolled into view first so its rectangle lies inside the viewport, which is the
    // widget that takes an item view's mouse events.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    // Delivers what the click posted before returning, so the test sees its effects.
    QCoreApplication::sendPostedEvents();
    return true;
}

void pressKey(const QObject& root, const QString& name, Qt::Key key) {
    QWidget* widget = find<QWidget>(root, name);
    if (!widget || !usable(*widget, name)) return;
    // keyClick sends the press and the release straight to the widget.
    QTest::keyClick(widget, key);
    QCoreApplication::sendPostedEvents();
}

QStringList highlighted(const QObject& root, const QString& name) {
    QStringList texts;
    if (auto* list = find<QListWidget>(root, name))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) texts << list->item(i)->text();
    return texts;
}

void typeOver(const QObject& root, const QString& name, const QString& text) {
    QWidget* box = find<QWidget>(root, name);
    if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) {
        ADD_FAILURE() << name.toStdString() << " is not a text box";
        return;
    }
    // With all the text selected, the first typed key replaces it.
    edit->selectAll();
    typeText(*edit, text);
}

QString textOf(const QObject& root, const QString& name) {
    QWidget* widget = find<QWidget>(root, name);
    // Types are tried in this order. find has already reported a missing widget, so only a found
    // widget with no text adds a failure.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->toPlainText();
    if (widget) ADD_FAILURE() << name.toStdString() << " shows no text";
    return {};
}

void leave(QWidget& box) {
    // Only the focus-out event is delivered, with the Tab reason; focus is not handed to another
    // widget.
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &event);
}

bool leave(const QObject& root, const QString& name) {
    QWidget* box = find<QWidget>(root, name);
    if (!box) return false;
    leave(*box);
    return true;
}

}  // namespace support
