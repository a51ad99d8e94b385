#include "platform/ui/Widgets.h"

#include <memory>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/EntryFilter.h"

namespace ui {

QLabel* labelFor(QWidget* box, const QString& text, const QString& objectName) {
    auto* label = new QLabel(text, box->parentWidget());
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    label->setBuddy(box);
    return label;
}

QLineEdit* entryBox(QWidget* parent, const QString& objectName) {
    auto* box = named<QLineEdit>(parent, objectName);
    selectAllOnFocus(box);
    return box;
}

QComboBox* typedCombo(QWidget* parent, const QString& objectName, Completion completion) {
    auto* box = named<QComboBox>(parent, objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (completion == Completion::Off) box->setCompleter(nullptr);
    return box;
}

void onTextChange(QComboBox* box, QObject* context, const std::function<void()>& changed) {
    auto shown = std::make_shared<QString>(box->currentText());
    const auto compare = [shown, changed](const QString& text) {
        if (text == *shown) return;
        *shown = text;
        changed();
    };
    if (box->isEditable())
        QObject::connect(box, &QComboBox::editTextChanged, context, compare);
    else
        QObject::connect(box, &QComboBox::currentTextChanged, context, compare);
}

QPushButton* noDefaultButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* button = named<QPushButton>(parent, objectName, caption);
    button->setAutoDefault(false);
    return button;
}

void centre(QWidget* window, const QWidget* over) {
    if (!window->isVisible()) window->adjustSize();
    QPoint middle;
    if (over) {
        middle = over->mapToGlobal(over->rect().center());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        middle = screen->geometry().center();
    } else {
        return;
    }
    // A window inside another is placed in its parent's coordinates.
    if (!window->isWindow() && window->parentWidget())
        middle = window->parentWidget()->mapFromGlobal(middle);
    window->move(middle - window->rect().center());
}

}  // namespace ui
