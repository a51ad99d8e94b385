#include "core/EngineError.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

void reportEngineError(const db::DbError& error, const QString& text) {
    ui::msgBox(text.isEmpty() ? error.description() : text);
}

bool tryEngineWork(const std::function<void()>& work, const QString& text) {
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        reportEngineError(error, text);
        return false;
    }
}
