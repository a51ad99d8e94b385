// A second office program for the job windows' tests: it opens the database
// named on its command line and drives one job window offscreen.
//
//   job_peer <db> save <job> <split> <price> <probe>
//       infoEdit: chooses the job and split, types the price and saves; at the
//       write probe point <probe> it writes "inside" and stops for good (to be
//       killed). Writes "saved" when the save went through.
//   job_peer <db> add <job> <item> <pause ms>
//       NewJob: fills the boxes, writes "ready" and waits for a line on stdin,
//       then presses Add; inside the addition's transaction, after the test
//       for the number, it writes "inside" and waits <pause ms>. Writes "added"
//       when the job was added.
//   job_peer <db> split <job> <split> <probe> <pause ms>
//       Split: opens the window on the split, types 5 and 5 as the new
//       split's quantities, writes "ready" and waits for a line on stdin,
//       then presses Split; at the write probe point <probe> it writes
//       "inside" and waits <pause ms> (for good when negative).
//   job_peer <db> specs <job> <probe> <pause ms>
//       specs: chooses the job, writes "ready" and waits for a line, then
//       types a company; at the write probe <probe> it writes "inside" and
//       waits <pause ms> (for good when negative). Writes "editing" when
//       the edit began, then holds it until a line comes on stdin.
// Every message box shown is written as "message <text>" and answered with
// its default button. Exit code 0 unless the peer itself failed.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "core/WriteProbe.h"
#include "platform/ui/Dialogs.h"
#include "supervisor/jobs/InfoEdit.h"
#include "supervisor/jobs/NewJob.h"
#include "supervisor/jobs/Specs.h"
#include "supervisor/jobs/Split.h"
#include "supervisor/main/WindowRegistry.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

void say(const QString& line) {
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Message boxes written out and answered with their default button.
class Answering : public ui::DialogProvider {
public:
    Answering() { ui::setDialogProvider(this); }
    ~Answering() override { ui::setDialogProvider(nullptr); }
    ui::Answer message(const ui::MessageSpec& spec) override {
        say("message " + QString(spec.text).replace('\r', ' '));
        return spec.defaultButton;
    }
    std::optional<QString> input(const ui::InputSpec&) override { return std::nullopt; }
    std::optional<QString> openFile(const ui::FileOpenSpec&) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileSaveSpec&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const ui::FolderSpec&) override { return std::nullopt; }
    bool print(QPrinter&, const ui::PrintSpec&) override { return false; }
    int runModal(QWidget&) override { return 0; }
};

template <class T>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found) {
        std::fprintf(stderr, "job peer: no control %s\n", name);
        std::exit(3);
    }
    return found;
}

void choose(QWidget& window, const char* list, const QString& text) {
    auto* box = child<QListWidget>(window, list);
    const auto items = box->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        std::fprintf(stderr, "job peer: %s has no %s\n", list, qPrintable(text));
        std::exit(3);
    }
    box->setCurrentItem(items.front());
}

int save(char** argv) {
    supervisor::InfoEdit window;
    window.load();
    window.show();
    choose(window, "List", argv[3]);
    choose(window, "DupList", argv[4]);
    child<QLineEdit>(window, "txtMoney")->setText(argv[5]);
    const std::string probe = argv[6];
    setWriteProbe([probe](const char* point) {
        if (probe != point) return;
        say("inside");
        for (;;) pause();
    });
    child<QAbstractButton>(window, "cmdUpdate")->click();
    if (child<QAbstractButton>(window, "CmdCancelExit")->text() == "Close") say("saved");
    return 0;
}

// At the write probe `probe`: "inside", then a pause (for good when negative).
void stopAt(const std::string& probe, int pauseMs) {
    setWriteProbe([probe, pauseMs](const char* point) {
        if (probe != point) return;
        say("inside");
        if (pauseMs < 0)
            for (;;) pause();
        ::usleep(static_cast<useconds_t>(pauseMs) * 1000);
    });
}

void waitForLine() {
    std::string line;
    std::getline(std::cin, line);
}

int split(char** argv) {
    supervisor::Split window;
    window.record = argv[3];
    window.recordDup = argv[4];
    window.load();
    window.show();
    child<QLineEdit>(window, "txtNQty")->setText("5");
    child<QLineEdit>(window, "txtNRem")->setText("5");
    stopAt(argv[5], QString(argv[6]).toInt());
    say("ready");
    waitForLine();
    child<QAbstractButton>(window, "Command1")->click();
    return 0;
}

int specs(char** argv) {
    supervisor::Specs window;
    window.load();
    window.show();
    choose(window, "List", argv[3]);
    stopAt(argv[4], QString(argv[5]).toInt());
    say("ready");
    waitForLine();
    child<QLineEdit>(window, "txtCompany")->setText("Peer Co");
    if (child<QAbstractButton>(window, "CmdCancelExit")->text() == "Cancel") say("editing");
    waitForLine();
    return 0;
}

int add(char** argv) {
    const supervisor::WindowRegistry noDocuments;  // asked for, nothing is shown
    support::TestOfficeHost host(noDocuments);
    auto* window = new supervisor::NewJob(host);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->load();
    window->show();
    child<QLineEdit>(*window, "txtNumber")->setText(argv[3]);
    child<QComboBox>(*window, "cmbInvNo")->setEditText(argv[4]);
    child<QLineEdit>(*window, "txtMoney")->setText("10");
    child<QLineEdit>(*window, "txtMinPer")->setText("30");
    child<QLineEdit>(*window, "txtQty")->setText("100");
    child<QLineEdit>(*window, "txtPri")->setText("1");
    child<QLineEdit>(*window, "txtDate")->setText("03/02/2026");
    const int pauseMs = QString(argv[5]).toInt();
    setWriteProbe([pauseMs](const char* point) {
        if (std::string(point) != "newjob.checked") return;
        say("inside");
        ::usleep(static_cast<useconds_t>(pauseMs) * 1000);
    });
    QPointer<QWidget> alive(window);
    say("ready");
    std::string go;
    std::getline(std::cin, go);
    child<QAbstractButton>(*window, "Add")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!alive) say("added");
    delete alive.data();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    const QString mode = argc > 2 ? argv[2] : "";
    if (!((mode == "save" && argc == 7) || (mode == "add" && argc == 6) ||
          (mode == "split" && argc == 7) || (mode == "specs" && argc == 6))) {
        std::fprintf(stderr,
                     "usage: job_peer <db> save <job> <split> <price> <probe>\n"
                     "       job_peer <db> add <job> <item> <pause ms>\n"
                     "       job_peer <db> split <job> <split> <probe> <pause ms>\n"
                     "       job_peer <db> specs <job> <probe> <pause ms>\n");
        return 2;
    }
    Answering answering;
    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "job peer: cannot open the database\n");
        return 2;
    }
    if (mode == "split") return split(argv);
    if (mode == "specs") return specs(argv);
    return mode == "save" ? save(argv) : add(argv);
}
