#include "core/EditState.h"

#include <QTimer>

#include "core/EngineError.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"

const QString EditState::kChangedElsewhere =
    QStringLiteral("This record was changed by another user.  The stored values are shown.");

EditState::StoredValues EditState::valuesOf(const db::Recordset& rows, const QStringList& fields) {
    StoredValues values;
    if (fields.isEmpty()) {
        for (int i = 0; i < rows.fieldCount(); ++i) values.push_back(rows.field(i));
    } else {
        for (const QString& name : fields) values.push_back(rows.field(name));
    }
    return values;
}

void EditState::shown(StoredValues values) { m_shown = std::move(values); }

void EditState::setActions(Actions actions) {
    m_actions = std::move(actions);
    setEditing(m_editing);
}

QString EditState::closeCaption(bool editing) {
    return editing ? QStringLiteral("Cancel") : QStringLiteral("Close");
}

bool EditState::changed() {
    if (loading() || m_editing) return m_editing;
    // The begin action may show the record again, which is loading: nothing
    // it changes begins a second edit.
    Loading beginning(*this);
    if (m_actions.begin && m_actions.begin() && storedAsShown()) setEditing(true);
    return m_editing;
}

bool EditState::storedAsShown() {
    if (!m_actions.stored || !m_shown) return true;
    std::optional<StoredValues> now;
    try {
        now = m_actions.stored();
    } catch (const db::DbError& error) {
        if (m_actions.cancel) m_actions.cancel();
        reportEngineError(error);
        return false;
    }
    if (*now == *m_shown) return true;
    // Typed over the values another program replaced, the save would write
    // the older ones back over its change.
    if (m_actions.cancel) m_actions.cancel();
    if (m_actions.showStored) m_actions.showStored();
    ui::msgBox(kChangedElsewhere);
    return false;
}

bool EditState::askSaveChanges() {
    if (!m_editing) return true;
    switch (ui::msgBox(m_question.text, ui::Buttons::YesNoCancel, ui::Icon::None,
                       ui::Answer::Cancel, m_question.title)) {
        case ui::Answer::Yes:
            return m_actions.save && m_actions.save();
        case ui::Answer::No:
            cancel();
            return true;
        default:
            return false;
    }
}

bool EditState::mayLeave(const std::function<void()>& selectBack) {
    if (askSaveChanges()) return true;
    reselect(selectBack);
    // A click or a key goes on with the list once its choice was refused,
    // and marks the entry it reached: the list goes back once more after it.
    const std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(0, [this, alive, selectBack] {
        if (!alive.expired()) reselect(selectBack);
    });
    return false;
}

void EditState::reselect(const std::function<void()>& select) {
    ++m_reselecting;
    struct Done {
        int& count;
        ~Done() { --count; }
    } done{m_reselecting};
    select();
}

void EditState::cancel() {
    if (!m_editing) return;
    if (m_actions.cancel) m_actions.cancel();
    setEditing(false);
}

void EditState::ended() {
    setEditing(false);
    if (!m_actions.stored) return;
    try {
        m_shown = m_actions.stored();
    } catch (const db::DbError&) {
        // Unread, nothing to compare: the window shows the record again.
        m_shown.reset();
    }
}

void EditState::setEditing(bool editing) {
    m_editing = editing;
    if (m_actions.show) m_actions.show(editing);
}
