/*
 * Tests the dialog seam that code reaches through ui::msgBox, ui::inputBox, ui::runModal and
 * ui::dialogs(). Many tests construct a support::TestDialogs, which installs itself as the
 * provider, script the expected dialogs with their answers, run the code, then check the recorded
 * shown() list and done(). CapturingDialogs collects failures in a list instead, so unscripted,
 * mismatched and never-shown steps can be counted. A modal step's handler gets the shown window,
 * and a message raised from inside that handler takes the next step, so steps follow the order in
 * which dialogs appear. The QtDialogs tests run real message boxes and reach them through a
 * zero-delay timer that fires once the box's own event loop runs.
 */
#include <optional>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/Widgets.h"
#include "tests/support/TestClock.h"
#include "tests/support/UiTest.h"

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using Kind = ui::ShownDialog::Kind;

namespace {

// A scripted seam whose failures are collected, for tests of the failures.
struct CapturingDialogs : ui::ScriptedDialogs {
    CapturingDialogs() {
        // Sends every failure to the list, so a test can make calls that fail and then check how
        // many failures there were and what they said.
        setFailureHandler([this](const QString& what) { failures << what; });
    }
    // Clears the handler before the failures member is destroyed, because the base destructor
    // still reports unused steps through the handler (see StepsNeverShownAreReportedAtTheEnd).
    ~CapturingDialogs() override { setFailureHandler({}); }
    // Failure texts in the order they were reported; tests clear the list between their parts.
    QStringList failures;
};

// A small window of the kind the programs have: a box, and an OK button
// whose handler reports through a message box.
class AskName : public QDialog {
public:
    AskName() {
        // The object names here are how scripted modal steps and support::setText and
        // support::click find the window and its widgets.
        setObjectName("frmAsk");
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setObjectName("txtName");
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("cmdOK");
        layout->addWidget(name);
        layout->addWidget(ok);
        // The dialog accepts only on Yes; with any other answer it stays open, which
        // AWindowLeftOpenByItsHandlerFailsAndIsClosed depends on.
        connect(ok, &QPushButton::clicked, this, [this]() {
            if (ui::msgBox("Save " + name->text() + "?\rIt replaces the old name.", Buttons::YesNo,
                           Icon::Question) == Answer::Yes)
                accept();
        });
    }
    // Public so that a test can connect to the box's signals, as
    // NestedModalWindowsTakeTheirStepsInOrder does.
    QLineEdit* name;
};

}  // namespace

TEST(Dialogs, MessageIsRecordedAsShown) {
    support::TestDialogs dialogs;
    // Each msgBox call takes the next step in order and returns that step's answer.
    dialogs.expectMessage("First line\rSecond line", Answer::No)
        .expectMessage({}, Answer::Ok)
        .expectMessage("Stop", Answer::Cancel);

    // The default button given as Cancel is recorded as passed, and the \r line break stays in the
    // recorded text.
    EXPECT_EQ(ui::msgBox("First line\rSecond line", Buttons::YesNoCancel, Icon::Exclamation,
                         Answer::Cancel),
              Answer::No);
    // The fifth argument replaces the title; nullopt as the fourth names no default.
    EXPECT_EQ(ui::msgBox("Anything", Buttons::Ok, Icon::None, std::nullopt, "Own Title"),
              Answer::Ok);
    EXPECT_EQ(ui::msgBox("Stop", Buttons::OkCancel, Icon::Stop), Answer::Cancel);

    ASSERT_EQ(dialogs.shown().size(), 3u);
    const ui::ShownDialog& first = dialogs.shown()[0];
    EXPECT_EQ(first.kind, Kind::Message);
    EXPECT_EQ(first.text, "First line\rSecond line");
    EXPECT_EQ(first.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(first.icon, Icon::Exclamation);
    EXPECT_EQ(first.defaultButton, Answer::Cancel);
    // With no display name set, the title is ui::programTitle().
    EXPECT_EQ(first.title, "Tarnwick");
    EXPECT_EQ(dialogs.shown()[1].title, "Own Title");
    // Without a named default the first button is the default.
    EXPECT_EQ(dialogs.shown()[2].defaultButton, Answer::Ok);
    // done() holds once every scripted step has been taken.
    EXPECT_TRUE(dialogs.done());
}

TEST(Dialogs, RetryCancelBoxesAnswerRetryOrCancel) {
    support::TestDialogs dialogs;
    dialogs.expectMessage("Drive?", Answer::Retry).expectMessage("Drive?", Answer::Cancel);
    EXPECT_EQ(ui::msgBox("Drive?", Buttons::RetryCancel), Answer::Retry);
    EXPECT_EQ(ui::msgBox("Drive?", Buttons::RetryCancel), Answer::Cancel);
    EXPECT_EQ(dialogs.shown().at(0).defaultButton, Answer::Retry);
    // isAnswerOf tells whether a set of buttons offers an answer: Retry is offered only by
    // RetryCancel, and Yes is not among its answers.
    EXPECT_TRUE(ui::isAnswerOf(Answer::Retry, Buttons::RetryCancel));
    EXPECT_FALSE(ui::isAnswerOf(Answer::Retry, Buttons::YesNoCancel));
    EXPECT_FALSE(ui::isAnswerOf(Answer::Yes, Buttons::RetryCancel));
}

TEST(Dialogs, TitleFollowsTheProgramsDisplayName) {
    support::TestDialogs dialogs;
    dialogs.expectMessage("x");
    // The title is read when each box is shown, so a display name set before the call becomes its
    // title.
    QApplication::setApplicationDisplayName("Cutting Station");
    ui::msgBox("x");
    // Reset so later tests see the default title again.
    QApplication::setApplicationDisplayName(QString());
    EXPECT_EQ(dialogs.shown().at(0).title, "Cutting Station");
    EXPECT_EQ(ui::programTitle(), "Tarnwick");
}

TEST(Dialogs, UnscriptedOrMismatchedDialogsFailAndAnswerTheWayOut) {
    CapturingDialogs dialogs;
    // With no step scripted, each call records a failure and answers the way out: No for YesNo,
    // Cancel where it is offered, and nullopt for an input box.
    EXPECT_EQ(ui::msgBox("Delete it?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(ui::msgBox("Save?", Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(ui::msgBox("Drive?", Buttons::RetryCancel), Answer::Cancel);
    EXPECT_EQ(ui::inputBox("Name"), std::nullopt);
    ASSERT_EQ(dialogs.failures.size(), 4);
    // The failure text quotes the text of the box that was refused.
    EXPECT_TRUE(dialogs.failures[0].contains("unscripted message box \"Delete it?\""));

    // A mismatch leaves the step in place for the dialog it expects.
    dialogs.failures.clear();
    dialogs.expectMessage("Expected", Answer::Yes);
    // The text differs, so there is a failure and the way-out answer No; the step is kept, as
    // pending() shows.
    EXPECT_EQ(ui::msgBox("Other", Buttons::YesNo), Answer::No);
    EXPECT_EQ(dialogs.failures.size(), 1);
    EXPECT_EQ(dialogs.pending(), 1);
    EXPECT_EQ(ui::msgBox("Expected", Buttons::YesNo), Answer::Yes);
    EXPECT_TRUE(dialogs.done());

    // An answer the box does not offer is a script error.
    dialogs.failures.clear();
    dialogs.expectMessage("Ok only", Answer::Yes);
    // Yes is not offered by an OK-only box, so the call answers Ok and records one failure.
    EXPECT_EQ(ui::msgBox("Ok only"), Answer::Ok);
    EXPECT_EQ(dialogs.failures.size(), 1);

    // A wrong kind of dialog.
    dialogs.failures.clear();
    dialogs.expectInput("Name", QString("Ann"));
    // The input step is first in line, so the message fails with Ok; the input box then still
    // finds its step.
    EXPECT_EQ(ui::msgBox("Hello"), Answer::Ok);
    EXPECT_EQ(ui::inputBox("Name"), std::optional<QString>("Ann"));
    EXPECT_EQ(dialogs.failures.size(), 1);
    // shown() records every call, failed or not: four unscripted, two in the mismatch part, one
    // OK-only and two here make nine.
    EXPECT_EQ(dialogs.shown().size(), 9u);
}

TEST(Dialogs, StepsNeverShownAreReportedAtTheEnd) {
    QStringList failures;
    {
        ui::ScriptedDialogs dialogs;
        dialogs.setFailureHandler([&](const QString& what) { failures << what; });
        // This step is never taken, so the destructor at the end of the block reports it; that is
        // why the check comes after the block.
        dialogs.expectMessage("Never shown");
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Never shown"));
}

TEST(Dialogs, OtherDialogsAnswerFromTheScript) {
    support::TestDialogs dialogs;
    // The steps must be taken in this order, whatever kind of dialog each one scripts.
    dialogs.expectInput("Enter the name", QString("Ann"))
        .expectInput({}, std::nullopt)
        .expectOpenFile(QString("/tmp/x.twk"))
        .expectOpenFile(std::nullopt)
        .expectFolder(QString("/tmp"))
        .expectPrint(true)
        .expectPrint(false)
        .expectSaveFile(QString("/tmp/Report.pdf"))
        .expectSaveFile(std::nullopt)
        .expectPrint(true, "/tmp/chosen.pdf");

    // The answer comes from the script, not from the third argument.
    EXPECT_EQ(ui::inputBox("Enter the name", {}, "Bob"), std::optional<QString>("Ann"));
    EXPECT_EQ(ui::inputBox("Other"), std::nullopt);
    ui::FileOpenSpec file;
    file.filter = "Tarnwick|*.twk|";
    file.fileName = "default.twk";
    // The spec is recorded as given: shown()[2] keeps its filter and file name.
    EXPECT_EQ(ui::dialogs().openFile(file), std::optional<QString>("/tmp/x.twk"));
    EXPECT_EQ(ui::dialogs().openFile(file), std::nullopt);
    EXPECT_EQ(ui::dialogs().chooseFolder({}), std::optional<QString>("/tmp"));
    QPrinter printer;
    EXPECT_TRUE(ui::dialogs().print(printer, {}));
    EXPECT_FALSE(ui::dialogs().print(printer, {}));
    // A print step without a file leaves the printer's output file name untouched.
    EXPECT_TRUE(printer.outputFileName().isEmpty());
    ui::FileSaveSpec save;
    save.fileName = "/home/ann/Report.pdf";
    // The recorded spec keeps the file name passed in, while the answer is the scripted path.
    EXPECT_EQ(ui::dialogs().saveFile(save), std::optional<QString>("/tmp/Report.pdf"));
    EXPECT_EQ(ui::dialogs().saveFile(save), std::nullopt);
    EXPECT_TRUE(ui::dialogs().print(printer, {}));
    // A print step that names a file sets it as the printer's output file.
    EXPECT_EQ(printer.outputFileName(), "/tmp/chosen.pdf") << "the file chosen as the device";

    // Indexes follow the script: 0 and 1 input, 2 and 3 open, 4 folder, 5 and 6 print, 7 and 8
    // save, 9 print.
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Input);
    EXPECT_EQ(dialogs.shown()[0].title, "Tarnwick");
    EXPECT_EQ(dialogs.shown()[2].file.filter, "Tarnwick|*.twk|");
    EXPECT_EQ(dialogs.shown()[2].file.fileName, "default.twk");
    EXPECT_EQ(dialogs.shown()[5].kind, Kind::Print);
    EXPECT_EQ(dialogs.shown()[7].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.shown()[7].file.fileName, "/home/ann/Report.pdf");
}

TEST(Dialogs, ScriptedProvidersNestAndRestore) {
    // Each script installs itself when constructed and puts back the one before it when destroyed,
    // so scripts nest like a stack.
    EXPECT_EQ(ui::installedDialogProvider(), nullptr);
    {
        support::TestDialogs outer;
        {
            support::TestDialogs inner;
            EXPECT_EQ(ui::installedDialogProvider(), &inner);
        }
        EXPECT_EQ(ui::installedDialogProvider(), &outer);
    }
    EXPECT_EQ(ui::installedDialogProvider(), nullptr);
}

TEST(Dialogs, TestDrivesAModalWindowAndAnswersItsMessage) {
    support::TestDialogs dialogs;
    AskName window;
    // The handler gets the window already visible; clicking OK raises the message, which takes the
    // next step while the handler is still running.
    dialogs
        .expectModal("frmAsk",
                     [](QWidget& shown) {
                         EXPECT_TRUE(shown.isVisible());
                         support::setText(shown, "txtName", "Ann");
                         support::click(shown, "cmdOK");
                     })
        .expectMessage("Save Ann?\rIt replaces the old name.", Answer::Yes);

    // runModal returns the dialog's result: Yes made it accept.
    EXPECT_EQ(ui::runModal(window), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Modal);
    EXPECT_EQ(dialogs.shown()[0].text, "frmAsk");
    EXPECT_EQ(dialogs.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.shown()[1].icon, Icon::Question);
    EXPECT_TRUE(dialogs.done());
}

TEST(Dialogs, AWindowLeftOpenByItsHandlerFailsAndIsClosed) {
    CapturingDialogs dialogs;
    AskName window;
    dialogs
        .expectModal("frmAsk",
                     [](QWidget& shown) {
                         support::setText(shown, "txtName", "Ann");
                         support::click(shown, "cmdOK");
                     })
        .expectMessage({}, Answer::No);  // No: the window stays open

    EXPECT_EQ(ui::runModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs.failures.size(), 1);
    EXPECT_TRUE(dialogs.failures[0].contains("still open"));

    // An unscripted modal window is refused and closed without showing it.
    dialogs.failures.clear();
    AskName other;
    // With no modal step scripted, the window is refused with one failure and the result Rejected.
    EXPECT_EQ(ui::runModal(other), QDialog::Rejected);
    EXPECT_EQ(dialogs.failures.size(), 1);
}

TEST(Dialogs, NestedModalWindowsTakeTheirStepsInOrder) {
    support::TestDialogs dialogs;
    // The outer window opens the inner one from a button and reads its box
    // after it closed; the inner one deletes itself on close.
    QDialog outer;
    outer.setObjectName("frmOuter");
    auto* open = new QPushButton("Open", &outer);
    open->setObjectName("cmdOpen");
    QString chosen;
    QPointer<AskName> innerLeft;
    // This handler runs inside the outer step's handler, so the inner runModal takes the frmInner
    // step before the outer handler returns.
    QObject::connect(open, &QPushButton::clicked, &outer, [&]() {
        auto* inner = new AskName;
        innerLeft = inner;
        inner->setObjectName("frmInner");
        inner->setAttribute(Qt::WA_DeleteOnClose);
        // The name is copied as it changes because the inner window deletes itself on close and
        // cannot be read after runModal.
        QObject::connect(inner->name, &QLineEdit::textChanged, &outer,
                         [&](const QString& text) { chosen = text; });
        if (ui::runModal(*inner) == QDialog::Accepted) {
            EXPECT_TRUE(innerLeft.isNull());  // as after exec()
            ui::msgBox("Chosen: " + chosen);
            // Accepting the outer window makes its runModal return Accepted.
            outer.accept();
        }
    });

    // The steps are listed in the order the dialogs appear: outer, inner, the inner window's Save
    // message, then the outer window's Chosen message.
    dialogs.expectModal("frmOuter", [](QWidget& w) { support::click(w, "cmdOpen"); })
        .expectModal("frmInner",
                     [](QWidget& w) {
                         support::setText(w, "txtName", "Bo");
                         support::click(w, "cmdOK");
                     })
        .expectMessage("Save Bo?\rIt replaces the old name.", Answer::Yes)
        .expectMessage("Chosen: Bo");

    EXPECT_EQ(ui::runModal(outer), QDialog::Accepted);
    EXPECT_TRUE(dialogs.done());
}

TEST(Dialogs, ScriptedPlainWindowIsShownToItsHandler) {
    support::TestDialogs dialogs;
    QWidget window;
    window.setObjectName("frmPlain");
    bool sawItShown = false;
    dialogs.expectModal("frmPlain", [&](QWidget& w) {
        sawItShown = w.isVisible();
        w.close();
    });
    // A plain widget has no dialog result, so runModal returns 0 once the handler closes it.
    EXPECT_EQ(ui::runModal(window), 0);
    EXPECT_TRUE(sawItShown);
}

TEST(QtDialogs, FilterAndTextConversions) {
    // Pairs of name and pattern separated by | become "name (patterns)"; ; between patterns
    // becomes a space, a trailing | adds nothing, and an empty filter gives an empty list.
    EXPECT_EQ(ui::toQtFilters("Tarnwick|*.twk|"), QStringList{"Tarnwick (*.twk)"});
    EXPECT_EQ(ui::toQtFilters("Tarnwick|*.mdb|"), QStringList{"Tarnwick (*.mdb)"});
    EXPECT_EQ(ui::toQtFilters("Data|*.twk;*.mdb|All|*.*"),
              (QStringList{"Data (*.twk *.mdb)", "All (*.*)"}));
    EXPECT_TRUE(ui::toQtFilters("").isEmpty());
    // Both \r and \r\n become \n.
    EXPECT_EQ(ui::toDisplayText("a\rb\r\nc"), "a\nb\nc");
}

TEST(QtDialogs, RealMessageBoxShowsTheSpec) {
    ui::QtDialogs real;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QAbstractButton* defaultButton = nullptr;
    QMessageBox::StandardButtons buttons;
    // Fires only once real.message's modal loop is running, and the box is found as the active
    // modal widget.
    QTimer::singleShot(0, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        defaultButton = box->defaultButton();
        // Clicking No ends the box's loop, so message() returns No.
        box->button(QMessageBox::No)->click();
        EXPECT_EQ(defaultButton, box->button(QMessageBox::Cancel));
    });
    ui::MessageSpec spec;
    spec.text = "Line one\rLine two";
    spec.buttons = Buttons::YesNoCancel;
    spec.icon = Icon::Exclamation;
    spec.defaultButton = Answer::Cancel;
    EXPECT_EQ(real.message(spec), Answer::No);
    EXPECT_EQ(text, "Line one\nLine two");
    EXPECT_EQ(title, "Tarnwick");
    // Icon::Exclamation is shown as QMessageBox::Warning.
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Keys typed on as a real message box comes up were meant for the window
// behind it: none answers the box (Space on its focused button, Enter, a
// button's letter, Escape), however long the typing goes on. Once the
// keyboard has rested half a second, a key answers it as usual.
TEST(QtDialogs, KeysTypedOnAsTheBoxComesUpDoNotAnswerIt) {
    // The key guard's rest is measured on this clock, so advancing it stands in for real waiting.
    support::TestClock clock;
    ui::QtDialogs real;
    bool shownThroughout = false;
    QTimer::singleShot(0, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Keys go where a user's keys would land: the focused button, or the box itself.
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        const auto type = [&](Qt::Key key, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(focused, &press);
            QApplication::sendEvent(focused, &release);
        };
        // Six keys, each 300 ms after the one before, so the keyboard never rests the half second
        // the guard waits for.
        const std::pair<Qt::Key, QString> typedOn[] = {
            {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Y, "y"},
            {Qt::Key_Escape, {}}, {Qt::Key_N, "n"},       {Qt::Key_Space, " "},
        };
        for (const auto& [key, text] : typedOn) {
            clock.advance(300);
            type(key, text);
        }
        // A total of 499 ms falls 1 ms short of the rest, so this Return is still ignored.
        clock.advance(499);
        type(Qt::Key_Return, "\r");
        // Delivers any answer the keys might have given before visibility is checked.
        QCoreApplication::processEvents();
        shownThroughout = box->isVisible();
        // The keyboard has now rested 500 ms since the last key, so Return answers with the
        // default, No.
        clock.advance(500);
        type(Qt::Key_Return, "\r");
    });
    ui::MessageSpec spec;
    spec.text = "Save Changes?";
    spec.buttons = Buttons::YesNo;
    spec.defaultButton = Answer::No;
    EXPECT_EQ(real.message(spec), Answer::No);
    EXPECT_TRUE(shownThroughout);
}

// A key held down as a real message box comes up, pressed for the window
// behind it (Return that confirmed an entry, Space on a button), answers the
// box neither by its auto-repeats, which begin after the keyboard's
// half-second rest, nor by its release, however long it is held. The
// platform marks a repeat as one, or, under X11 when Qt cannot tell yet,
// sends it unmarked: a release and a press of the key at one moment. Once the
// key is let go and the keyboard rests, the key pressed afresh answers.
TEST(QtDialogs, AKeyHeldFromBeforeTheBoxDoesNotAnswerIt) {
    struct Case {
        const char* what;
        Qt::Key key;
        QString text;
        bool marked;  // the repeats marked as auto-repeats
    };
    // Each key is tried with its repeats marked and unmarked.
    const Case cases[] = {
        {"Return, repeats marked", Qt::Key_Return, "\r", true},
        {"Return, repeats unmarked", Qt::Key_Return, "\r", false},
        {"Space, repeats marked", Qt::Key_Space, " ", true},
        {"Space, repeats unmarked", Qt::Key_Space, " ", false},
    };
    // Each case gets a fresh clock and seam, so rest times do not carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TestClock clock;
        ui::QtDialogs real;
        quint64 eventTime = 5'000'000;  // the platform's time of key events, in ms
        const auto send = [&](QWidget* to, QEvent::Type type, bool repeat) {
            QKeyEvent event(type, c.key, Qt::NoModifier, c.text, repeat);
            // Both events of a repeat share this timestamp, so an unmarked pair arrives at one
            // moment.
            event.setTimestamp(eventTime);
            QApplication::sendEvent(to, &event);
        };
        QLineEdit behind;
        behind.show();
        // The first press reaches a line edit behind the box before the box exists, as for a key
        // pressed before it came up.
        send(&behind, QEvent::KeyPress, false);
        bool shownThroughout = false;
        QTimer::singleShot(0, [&]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
            // The first repeat 0.66 s into the hold, then one every 40 ms.
            int step = 660;
            // Fifty repeats: 660 + 49 × 40 = 2620 ms of holding.
            for (int repeat = 0; repeat < 50; ++repeat, step = 40) {
                clock.advance(step);
                eventTime += step;
                send(focused, QEvent::KeyRelease, c.marked);
                send(focused, QEvent::KeyPress, c.marked);
                QCoreApplication::processEvents();
            }
            clock.advance(20);
            eventTime += 20;
            // The key is let go at 2640 ms; this release must not answer either.
            send(focused, QEvent::KeyRelease, false);
            QCoreApplication::processEvents();
            // The default is Yes, so an early answer would give the same result; the box still
            // being visible here is what shows the hold was ignored.
            shownThroughout = box->isVisible();
            clock.advance(500);
            eventTime += 500;
            // After a 500 ms rest, a fresh press answers, and its release comes 90 ms later.
            send(focused, QEvent::KeyPress, false);
            eventTime += 90;
            send(focused, QEvent::KeyRelease, false);
        });
        ui::MessageSpec spec;
        spec.text = "Invalid Date!\rKeep it?";
        spec.buttons = Buttons::YesNo;
        spec.defaultButton = Answer::Yes;
        EXPECT_EQ(real.message(spec), Answer::Yes);
        EXPECT_TRUE(shownThroughout);
    }
}

TEST(QtDialogs, RealMessageBoxIsWideEnoughForItsCaption) {
    ui::QtDialogs real;
    const QString caption = "Record Has Been Modified Elsewhere Meanwhile";
    int width = 0;
    QTimer::singleShot(0, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    ui::MessageSpec spec;
    spec.text = "Ok?";
    spec.title = caption;
    real.message(spec);
    // The box is at least as wide as captionWidth reports for its title.
    EXPECT_GE(width, ui::captionWidth(caption));
}

TEST(QtDialogs, RealModalRunnerWaitsForAPlainWindowToClose) {
    ui::QtDialogs real;
    QWidget window;
    bool wasModal = false;
    QTimer::singleShot(0, [&]() {
        // Checked while runModal waits: the window is shown and modal.
        wasModal = window.isVisible() && window.isModal();
        window.close();
    });
    EXPECT_EQ(real.runModal(window), 0);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
    // Once the window is closed, runModal leaves it hidden and no longer modal.
    EXPECT_FALSE(window.isModal());

    // A window that deletes itself on close ends the wait too.
    auto* gone = new QWidget;
    gone->setAttribute(Qt::WA_DeleteOnClose);
    // The timer has gone as its context, so the call is dropped if the widget is already deleted.
    QTimer::singleShot(0, gone, [gone]() { gone->close(); });
    EXPECT_EQ(real.runModal(*gone), 0);
}

namespace {

// A window that, like the system's windows that find nothing to show, shows
// its message when it becomes active and closes itself.
class ClosesOnActivate : public QDialog {
public:
    ClosesOnActivate() { setObjectName("frmEmpty"); }
    QStringList events;

protected:
    void showEvent(QShowEvent* event) override {
        events << "show";
        QDialog::showEvent(event);
    }
    bool event(QEvent* event) override {
        // Acts on the first activation only; it raises a message and closes the dialog, as a
        // window with nothing to show does.
        if (event->type() == QEvent::WindowActivate && !events.contains("activate")) {
            events << "activate";
            ui::msgBox("There is nothing to show.");
            close();
        }
        return QDialog::event(event);
    }
};

}  // namespace

TEST(Dialogs, ModalWindowIsActivatedBeforeItsHandler) {
    support::TestDialogs dialogs;
    auto* window = new ClosesOnActivate;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself when it closes, so the QPointer tracks whether it is still alive.
    QPointer<ClosesOnActivate> guard(window);
    QStringList seenByHandler;
    dialogs.expectModal("frmEmpty", [&](QWidget&) { seenByHandler = guard->events; })
        .expectMessage("There is nothing to show.");
    // Closing a QDialog rejects it, so the result is Rejected.
    EXPECT_EQ(ui::runModal(*window), QDialog::Rejected);
    // The handler runs after the window was shown and activated.
    EXPECT_EQ(seenByHandler, (QStringList{"show", "activate"}));
    EXPECT_TRUE(dialogs.done());
}

// A window asked to close while a message waits for its answer (the code
// that asked goes on in it afterwards) closes once the last message is
// answered; popups close at once, and so does the message itself.
TEST(Dialogs, AWindowAskedToCloseDuringAMessageClosesOnceItIsAnswered) {
    support::TestDialogs dialogs;
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(window);
    window->show();
    QWidget popup(nullptr, Qt::Popup);
    popup.show();
    // The third argument runs while the message waits for its answer.
    dialogs.expectMessage("First", Answer::Ok, [&] {
        // A close request during the message is refused and the window stays open; the popup
        // closes at once.
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(popup.close());
        EXPECT_EQ(ui::inputBox("Second"), std::optional<QString>("yes"));
        EXPECT_FALSE(window->close());  // once only, after both
    });
    dialogs.expectInput("Second", QString("yes"));
    EXPECT_EQ(ui::msgBox("First"), Answer::Ok);
    ASSERT_TRUE(alive);
    // The close waits until every message is answered, and after that it is only posted.
    EXPECT_TRUE(window->isVisible());
    // Delivers the postponed close; the DeferredDelete pass then runs the deletion that
    // WA_DeleteOnClose requested.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    // With no message waiting, a close is a close.
    QWidget other;
    other.show();
    EXPECT_TRUE(other.close());
}
