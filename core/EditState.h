#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Value.h"

namespace db {
class Recordset;
}

// The edit state of an editing window (the job browser, the specification
// sheet editor, the inventory and archive editors): browsing, or an edit
// open on the shown record while the window holds that record's row lock.
// It knows nothing of the record; the window hands it four actions:
//
//     m_edit.setActions({
//         // The first change: take the locks (lockTestAndHold, core/RowLocks.h).
//         // False when refused, after saying so and showing the stored values.
//         .begin = [this] { return beginJobEdit(); },
//         // updateRecords: true when saved; it calls m_edit.ended() itself.
//         .save = [this] { return updateRecords(); },
//         // Release the lock without writing (CancelUpdate).
//         .cancel = [this] { m_jobRows.cancelUpdate(); },
//         // The captions and buttons of the state.
//         .show = [this](bool editing) {
//             m_cmdCancelExit->setText(EditState::closeCaption(editing));
//             m_cmdUpdate->setEnabled(editing);
//         },
//     });
//
// and calls it from its handlers:
//
//     void FrmX::showSplit() {                   // filling the boxes starts no edit
//         EditState::Loading loading(m_edit);
//         ...
//     }
//     connect(box, &QLineEdit::textChanged, this, [this] { m_edit.changed(); });
//     void FrmX::on_List_currentRowChanged(int) {
//         if (m_edit.reselecting()) return;      // the window's own selection
//         if (!m_edit.mayLeave([this] { m_list->setCurrentRow(m_shownRow); })) return;
//         showSplit();
//     }
//     void FrmX::on_CmdCancelExit_clicked() {
//         if (!m_edit.editing()) return (void)close();
//         m_edit.cancel();                       // the lock released, then
//         showSplit();                           // the stored values again
//     }
//     void FrmX::closeEvent(QCloseEvent* e) { if (!m_edit.askSaveChanges()) e->ignore(); }
//
// The question before an open edit is left asks Yes (save; its result is the
// answer), No (cancel the edit and go on) or Cancel (stay).
//
// An edit starts from the values shown only when the file still holds them:
// the window says what it showed, and gives the stored values as the lock
// of a new edit holds them. Another program's change meanwhile ends the
// beginning edit, the stored values shown again and the change said:
//
//     m_edit.setActions({..., .stored = [this] { return EditState::valuesOf(m_rows); },
//                        .showStored = [this] { showSplit(); }});
//     void FrmX::showSplit() { ...; m_edit.shown(EditState::valuesOf(m_rows)); }
class EditState {
public:
    // A shown record's stored values, in a fixed order.
    using StoredValues = std::vector<db::Value>;

    struct Actions {
        std::function<bool()> begin = {};
        std::function<bool()> save = {};
        std::function<void()> cancel = {};
        std::function<void(bool editing)> show = {};
        // The shown record's stored values as the file holds them now, read
        // under the lock the begin action took (db::DbError when they cannot
        // be read). Without it, nothing is compared.
        std::function<StoredValues()> stored = {};
        // Shows the record as stored, dropping what was typed.
        std::function<void()> showStored = {};
    };

    // Said when an edit begins on a record another program changed since it
    // was shown.
    static const QString kChangedElsewhere;

    // The question asked before an open edit is left.
    struct Question {
        QString text = QStringLiteral("The current record has been modified.\rSave Changes?");
        QString title = QStringLiteral("Record Has been modified");
    };

    EditState() = default;
    explicit EditState(Question question) : m_question(std::move(question)) {}
    EditState(const EditState&) = delete;
    EditState& operator=(const EditState&) = delete;

    // The values of every field of the current row, or of the fields named.
    static StoredValues valuesOf(const db::Recordset& rows, const QStringList& fields = {});

    // The window's actions; `show` runs at once with the browsing state.
    void setActions(Actions actions);

    // The caption of the window's Close button: "Close" while browsing,
    // "Cancel" while an edit is open.
    static QString closeCaption(bool editing);

    bool editing() const { return m_editing; }

    // While the window puts a record's values into its controls ("DataLoad"),
    // changes start no edit. Nests.
    class Loading {
    public:
        explicit Loading(EditState& state) : m_state(state) { ++m_state.m_loading; }
        ~Loading() { --m_state.m_loading; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        EditState& m_state;
    };
    bool loading() const { return m_loading > 0; }

    // The window has shown a record: the stored values it showed.
    void shown(StoredValues values);

    // A shown value changed (a key, a click): the first change while
    // browsing begins the edit, unless the record changed elsewhere since
    // it was shown. True when an edit is open afterwards.
    bool changed();

    // Before the shown record is left (another record chosen, the window
    // closing): true when the caller may go on. While editing it asks the
    // question: Yes saves (the save's result is the answer), No cancels the
    // edit, Cancel gives false.
    bool askSaveChanges();

    // A choice of another record in a list: true when the window may show
    // it. Otherwise `selectBack` puts the list back on the shown record as a
    // reselection, which the list's handler ignores, at once and again once
    // the click or key that made the choice is done with the list.
    bool mayLeave(const std::function<void()>& selectBack);

    // A selection the window makes itself ("Reset"): while `select` runs,
    // reselecting() is true and the list's handler does nothing.
    void reselect(const std::function<void()>& select);
    bool reselecting() const { return m_reselecting > 0; }

    // The Cancel button, or No at the question: releases the lock (the cancel
    // action) and goes back to browsing. The window shows the stored values.
    void cancel();

    // The edit ended without the cancel action: saved, or its lock lost.
    // What the file holds now is what the window shows.
    void ended();

private:
    void setEditing(bool editing);
    // After the begin action held the record: false, with the edit let go,
    // the stored values shown and the change said, when the record changed
    // elsewhere since it was shown.
    bool storedAsShown();

    Question m_question;
    Actions m_actions;
    bool m_editing = false;
    int m_loading = 0;
    int m_reselecting = 0;
    std::optional<StoredValues> m_shown;
    // Lives as long as the state: a reselection queued for later runs only then.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
