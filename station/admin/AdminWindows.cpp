/*
 * Helpers shared by the station's administration windows. They show a window as a workspace child
 * with a fixed frame, tell a user leaving a box apart from focus moved by the program, read a
 * list's selection and set the fixed-pitch list font.
 */
#include "station/admin/AdminWindows.h"

#include <QAction>
#include <QFocusEvent>
#include <QFont>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/MdiChild.h"
#include "station/MainForm.h"

void showAdminChild(MainForm& main, const char* menuItem, QWidget* window) {
    auto* trigger = main.findChild<QAction*>(menuItem);
    ui::showSingleChild(main.mdiArea(), trigger, window);
    // Only a window placed in a QMdiSubWindow frame gets the fixed border and size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->adjustSize();
        // Within the main window's workspace where the contents allow it (the
        // list gives way), so the window's buttons stay in sight.
        const QSize room = main.mdiArea()->viewport()->size();
        // A 700x500 frame in a 600x550 viewport becomes 600x500. In a 300x200 viewport it is held
        // at its minimumSizeHint, say 400x300, even though that exceeds the viewport.
        frame->setFixedSize(frame->size().boundedTo(room).expandedTo(frame->minimumSizeHint()));
        frame->show();
    }
}

bool userLeftBox(const QObject* box, const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const auto* widget = qobject_cast<const QWidget*>(box);
    // A hidden box never counts, so focus lost while its window closes is ignored.
    if (!widget || !widget->isVisible()) return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        // Only these reasons count; focus lost to another window, a popup or a setFocus call
        // returns false.
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void useListFont(QListWidget* list) {
    QFont courier("Courier");
    // The TypeWriter hint lets font matching fall back to a fixed-pitch font when Courier is not
    // installed.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    list->setFont(courier);
}
