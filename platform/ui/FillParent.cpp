/*
 * Keeps a child matched to its parent's size: fillParent installs a ParentFitter, owned by the
 * child, as an event filter on the parent. Each parent resize then sets the child to the parent's
 * rectangle less the margins.
 */
#include "platform/ui/FillParent.h"

#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

class ParentFitter : public QObject {
public:
    ParentFitter(QWidget* child, const QMargins& margins)
        : QObject(child), m_child(child), m_margins(margins) {}

    void fit() {
        if (QWidget* parent = m_child->parentWidget())
            m_child->setGeometry(parent->rect().marginsRemoved(m_margins));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit();
        // Returning false lets the parent still handle its own resize.
        return false;
    }

private:
    QWidget* m_child;
    QMargins m_margins;
};

}  // namespace

void fillParent(QWidget* child, const QMargins& margins) {
    QWidget* parent = child->parentWidget();
    if (!parent) return;
    // Parented to the child, the fitter goes when the child is deleted.
    auto* fitter = new ParentFitter(child, margins);
    parent->installEventFilter(fitter);
    fitter->fit();
}

}  // namespace ui
