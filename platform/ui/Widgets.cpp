/*
 * Helpers that build named Qt controls with the system's behaviour, tie combo box text changes to
 * a callback, and place and widen windows. Placement and caption width work on widget geometry and
 * font metrics alone; nothing here keeps state.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <memory>

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/EntryFilter.h"

namespace ui {

QLabel* labelFor(QWidget* box, const QString& text, const QString& objectName) {
    // Parented to the box's parent, so the box must already have one for the label to sit in the
    // same layout.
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
    // The last text seen, shared by each copy of the lambda that the connection keeps; it starts
    // as the text at connect time, so only a real change runs `changed`.
    auto shown = std::make_shared<QString>(box->currentText());
    const auto compare = [shown, changed](const QString& text) {
        if (text == *shown) return;
        *shown = text;
        changed();
    };
    // An editable box reports typing through editTextChanged; a plain one only through
    // currentTextChanged.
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
    if (!window->isWindow()) {
        if (window->parentWidget()) middle = window->parentWidget()->mapFromGlobal(middle);
        window->move(middle - window->rect().center());
        return;
    }
    // On the screen, however near its edge the window it is centred over
    // stands; one larger than the screen keeps its caption in sight.
    QPoint at = middle - window->rect().center();
    const QScreen* screen = QGuiApplication::screenAt(middle);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const QSize size = window->frameGeometry().size();
        // Clamps into the available area. With a room 1920 wide, a 400-wide window placed at 1700
        // moves to 1520; one 2000 wide clamps to the left edge, keeping its caption in sight.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
    }
    window->move(at);
}

int captionWidth(const QString& caption) {
    QFont font(QStringLiteral("Sans"), 8);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 4;
    // Four button squares on each side, the icon and three buttons, each the font height plus 4:
    // at a height of 14 that adds 144 to the caption.
    return metrics.horizontalAdvance(caption) + 2 * 4 * button;
}

void roomForCaption(QWidget* window) {
    // Only a fixed-width window is touched, and it is only ever widened.
    if (window->minimumWidth() != window->maximumWidth()) return;
    const int needed = captionWidth(window->windowTitle());
    if (window->width() < needed) window->setFixedWidth(needed);
}

}  // namespace ui
