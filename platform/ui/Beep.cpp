/*
 * Beeps through an optional installed handler or the system beep, counting every call.
 */
#include "platform/ui/Beep.h"

#include <utility>

#include <QApplication>

namespace ui {

namespace {

int g_count = 0;

std::function<void()>& beepHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void beep() {
    // The call is counted even when a handler replaces the sound.
    ++g_count;
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

int beepCount() { return g_count; }

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }

}  // namespace ui
