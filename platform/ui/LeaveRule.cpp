/*
 * Classifies a focus-out by its Qt focus reason. Tab, back-tab, mouse and shortcut moves count as
 * leaving; every other reason does not, and neither does a non-widget or hidden box.
 */
#include "platform/ui/LeaveRule.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {

bool userLeftBox(const QObject* box, const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const auto* widget = qobject_cast<const QWidget*>(box);
    // A box hidden along with its closing window fails isVisible and does not count.
    if (!widget || !widget->isVisible()) return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
        case Qt::OtherFocusReason:
        case Qt::NoFocusReason:
            return false;
    }
    // Reached only for reasons outside the listed ones.
    return false;
}

}  // namespace ui
