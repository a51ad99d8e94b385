/*
 * Builds a named, sunken horizontal line frame as a child of the parent.
 */
#include "platform/ui/HorizontalRule.h"

#include <QFrame>

namespace ui {

QFrame* horizontalRule(QWidget* parent, const char* name) {
    auto* rule = new QFrame(parent);
    rule->setObjectName(name);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace ui
