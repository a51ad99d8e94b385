#include "core/EditState.h"

#include "platform/ui/Dialogs.h"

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
    if (m_actions.begin && m_actions.begin()) setEditing(true);
    return m_editing;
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

void EditState::ended() { setEditing(false); }

void EditState::setEditing(bool editing) {
    m_editing = editing;
    if (m_actions.show) m_actions.show(editing);
}
