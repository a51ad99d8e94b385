#pragma once

#include <functional>

#include <QString>

namespace db {
class DbError;
}

// How a window tells the user that database work failed, so that the
// program goes on with nothing half done: a message box with `text`, or,
// without one, the engine's own description of the error.
void reportEngineError(const db::DbError& error, const QString& text = QString());

// Runs database work; an engine error is reported as above and gives false.
bool tryEngineWork(const std::function<void()>& work, const QString& text = QString());

// A new window after its load() (database reads that may throw db::DbError):
// the window, or nullptr after the failure was reported and the window
// deleted. For the factories of child windows.
template <class Window>
Window* loadedWindow(Window* window) {
    if (tryEngineWork([window] { window->load(); })) return window;
    delete window;
    return nullptr;
}
