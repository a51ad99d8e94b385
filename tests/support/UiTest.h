#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/ScriptedDialogs.h"

// Glue between the dialog seam and GoogleTest, and small helpers that act on
// a window's controls by objectName as a user would.
namespace support {

// Makes every ScriptedDialogs created from now on report an unscripted or
// mismatched dialog as a failure of the running test.
void failTestOnUnscriptedDialogs();

// The scripted seam with its failures routed to the running test.
class TestDialogs : public ui::ScriptedDialogs {
public:
    TestDialogs();
};

// The child named `name` of type T, or nullptr with a test failure.
QObject* findNamed(const QObject& root, const QString& name, const QMetaObject& type);
template <class T>
T* find(const QObject& root, const QString& name) {
    return static_cast<T*>(findNamed(root, name, T::staticMetaObject));
}

// Clicks the button (or check box, option button) `name`; a missing, hidden
// or disabled button is a test failure, since no user could click it.
bool click(const QObject& root, const QString& name);
// Sets the text of a text box or editable combo box as code would (change
// handlers run, entry filters do not); on a list combo box chooses the entry
// with exactly that text.
bool setText(const QObject& root, const QString& name, const QString& text);
// Types `text` key by key into the control (entry filters apply).
void typeText(QWidget& widget, const QString& text);
bool typeText(const QObject& root, const QString& name, const QString& text);
// Queues `text` key by key for the control, as keys typed faster than the
// program takes them wait for it; they arrive when events are next processed.
void queueKeys(QWidget& widget, const QString& text);
// Types over the whole text of a text box (or editable combo box), as after
// the box got the focus: the entry filters apply.
void typeOver(const QObject& root, const QString& name, const QString& text);
// The lines of a list box, and the text of its current line ("" when none).
QStringList entries(const QObject& root, const QString& name);
QString chosen(const QObject& root, const QString& name);
// Chooses the entry with exactly this text in a combo or list box.
bool choose(const QObject& root, const QString& name, const QString& text);
// Clicks the entry with exactly this text in a list box with the mouse, and
// presses a key in a control with the focus, as a user does: the control
// handles the whole press and release, then the events they left behind.
bool clickEntry(const QObject& root, const QString& name, const QString& text);
void pressKey(const QObject& root, const QString& name, Qt::Key key);
// The entries a list box shows highlighted (selected).
QStringList highlighted(const QObject& root, const QString& name);
// The text of a text box, label, button or combo box.
QString textOf(const QObject& root, const QString& name);
// Leaving a box as the user does by Tab: the box's checks on leaving run.
void leave(QWidget& box);
bool leave(const QObject& root, const QString& name);

}  // namespace support
