#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "tests/support/office/OfficeFixture.h"

class QListWidget;

namespace support {

// Test base of the two job editors on JobEditorWindow: the job browser
// (infoEdit, on INFO) and the archive editor (infoArchEdit, on a yearly
// archive table). A fixture names its table and how it finds a split's row;
// the base holds what both windows show and do alike.
class JobEditorTest : public OfficeTest {
protected:
    // What both say in the same words.
    static const QString kLocked;
    static const QString kSaveFailed;
    static const QString kQuestion;

    void TearDown() override;

    // The table the window edits ("INFO", "INFO2025").
    virtual QString jobTable() const = 0;
    // The rowid of a split of the job the fixture's lines name.
    virtual qint64 rowid(const char* job, const char* split) = 0;
    // The check box that groups the job list ("ChkPri", "chkDate").
    virtual QString groupingBox() const = 0;

    static QListWidget* list(QWidget& w, const char* name);
    static bool ticked(QWidget& w, const char* name);
    // Opens the window on a split of a job line.
    QWidget& openOn(const QString& line, const char* split);
    // The lock peer takes a split and holds it, as another program; true when it could.
    bool peerHolds(PeerProcess& peer, const char* job, const char* split) {
        return peer.send(QStringLiteral("edit %1 %2").arg(jobTable()).arg(rowid(job, split))) ==
               "ok";
    }
    // Whether the lock peer can take a split (and lets it go again).
    bool peerCanEdit(PeerProcess& peer, const char* job, const char* split) {
        return OfficeTest::peerCanEdit(peer, jobTable(), rowid(job, split));
    }

    // Keys typed over a box of the shown split: the entry filter takes back
    // each key it refuses with a beep, and only what it keeps begins an edit,
    // which Cancel then ends.
    struct TypedCase {
        const char* box;
        QString typed;
        QString shown;
        int beeps;
        bool edit;
    };
    void expectTyped(QWidget& w, const std::vector<TypedCase>& cases);

    // A text set in a box and the box left: the message it says ("" for
    // none), the text it shows afterwards (nullptr: not looked at); Cancel
    // after each.
    struct LeftCase {
        const char* box;
        const char* text;
        const char* shown;
        const char* message;
    };
    void expectLeft(QWidget& w, const std::vector<LeftCase>& cases);

    // Where an open edit is left, for the save question.
    enum class Leave { OtherJob, OtherSplit, CloseBox, Sort, Grouping };
    void leaveEdit(QWidget& w, Leave where, const QString& otherJobLine);
    // Ends an edit still open with Cancel, then closes the window with Close.
    void closeEditor(QPointer<QWidget>& w);

    // An edit of split "a" of a job line, left by a click or a key in either
    // list and refused at the save question (Cancel, or Yes with a save that
    // a check refuses): both lists stay on, and highlight, the edited job
    // and split, and Update then saves the edit there. `job` is the line's
    // job number; a key goes from the line to the next.
    void expectRefusedLeavesKeepTheEditedSplit(const QString& line, const char* job,
                                               const QString& otherLine);
};

}  // namespace support
