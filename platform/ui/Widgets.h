#pragma once

#include <functional>
#include <utility>

#include <QFont>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// A control of type T, child of `parent`, with the object name by which the
// system and the tests know it. `args` are what its constructor takes before
// the parent: a caption, a title, a text.
//
//     auto* cmdSave = ui::named<QPushButton>(this, "CmdSave", "Save");
//     m_txtQty = ui::named<QLineEdit>(frame, "txtQty");
//     m_frmJob = ui::named<QGroupBox>(this, "FrameJob", "Job");
template <class T, class... Args>
T* named(QWidget* parent, const QString& objectName, Args&&... args) {
    T* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(objectName);
    return control;
}

// The label that names `box`: its buddy, so that the label's mnemonic and a
// screen reader reach the box. A child of the box's parent; named only where
// the system names it.
//
//     grid->addWidget(ui::labelFor(m_txtQty, "&Quantity:"), 0, 0);
QLabel* labelFor(QWidget* box, const QString& text, const QString& objectName = {});

// A text box that selects its whole text when it gets the focus, so that
// typing replaces the value: the system's entry boxes.
QLineEdit* entryBox(QWidget* parent, const QString& objectName);

// A drop-down list box that also takes typed text, as it stands: Enter adds
// no entry to the list, and typing completes nothing unless asked to
// complete from the list's entries.
enum class Completion { Off, FromList };
QComboBox* typedCombo(QWidget* parent, const QString& objectName,
                      Completion completion = Completion::Off);

// Runs `changed` whenever the text the combo box shows changes: a key typed,
// an entry of another text chosen, the program setting it. Choosing the
// entry it shows already, or the box matching its typed text to an entry of
// its list as it is left, changes nothing and runs nothing: an editing window
// connects its combo boxes so, never to their activation.
void onTextChange(QComboBox* box, QObject* context, const std::function<void()>& changed);

// A push button that Enter in a box of its dialog does not press (it is no
// auto-default button): a click, its mnemonic or Space presses it.
QPushButton* noDefaultButton(QWidget* parent, const QString& objectName, const QString& caption);

// The control with its own font made bold (a caption, a frame's title).
template <class T>
T* bold(T* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
    return control;
}

// Moves the window so that its middle stands over the middle of `over`, or of
// the primary screen without one, as far as the screen reaches: a window of
// its own stays wholly on the screen, its top left corner first. A window
// not yet shown is first sized to what its contents need (adjustSize), so
// that it is centred at its size.
void centre(QWidget* window, const QWidget* over = nullptr);

// The width at which a window manager's title bar shows `caption` whole: the
// caption in a title bar's usual font (the desktop's sans serif, bold),
// centred, with room on either side for the frame's icon and three buttons.
// The original platform's dialogs without a control box had no buttons
// beside their caption; window managers here draw them all the same.
int captionWidth(const QString& caption);

// Widens a window of a fixed width (after setFixedSize) to captionWidth of
// its caption where it is narrower, so that its caption is not cut.
void roomForCaption(QWidget* window);

}  // namespace ui
