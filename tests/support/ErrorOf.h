#pragma once

#include <functional>

#include "platform/db/DbError.h"

namespace support {

// The engine error number an action throws, or 0 when it throws none.
inline int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::DbError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace support
